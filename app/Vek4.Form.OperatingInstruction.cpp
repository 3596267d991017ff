/*
 * Shows parsed help text as a tree of categories and items above a read-only text box, and
 * searches it through two windows placed beside the viewer. Tree clicks, the previous and next
 * buttons and search hits end in ShowItem, which moves the current id pair and updates the text
 * and the tree together. Search keeps its hits as id pairs and gives the results window their
 * captions in the same order, so a row number there is an index into SearchResults_IdPair. That
 * window reports a chosen row through OnGoto. Hiding the viewer from within the program posts a
 * message to the main window.
 */
#include "Vek4.Form.OperatingInstruction.h"

#include "Vek4.Form.Messages.h"
#include "Vek4.Platform.WindowMessage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Appears only in the message for an empty help text; nothing here opens a file by this name.
const QString kHelpFileName = QStringLiteral("VekOperatingInstruction.txt");
// What the text box shows before an item is chosen.
const QString kWelcomeText = QStringLiteral("欢迎使用Vekarn。\r\n\r\n"
                                            "点击上方的分类和条目查看操作说明；\r\n"
                                            "“上一条”和“下一条”逐条浏览，“搜索”按关键词查找。");
// The keyword window is fixed at this size, while the results window only starts at its own size
// and can be resized.
constexpr int32_t kKeywordWindowWidth = 266;
constexpr int32_t kKeywordWindowHeight = 123;
constexpr int32_t kResultsWindowWidth = 250;
constexpr int32_t kResultsWindowHeight = 457;

// QString::replace works in place, so the copy leaves the caller's text intact. A lone CR or LF
// passes through unchanged.
QString ForMemo(const QString &AText) {
    QString s = AText;
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The button belongs to AParent but sits in no layout, so the caller has to position it. Without a
// focus policy a click leaves the keyboard focus where it was.
QPushButton *MakeButton(QWidget *AParent, const char *AName, const QString &ACaption, QSize ASize) {
    auto *b = new QPushButton(ACaption, AParent);
    b->setObjectName(QString::fromLatin1(AName));
    b->setFixedSize(ASize);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

QStringList OperatingInstruction_SearchSuggestions() {
    return {QStringLiteral("临时声部"),   QStringLiteral("一音多字"), QStringLiteral("合唱谱"),
            QStringLiteral("无定次反复"), QStringLiteral("长休止"),   QStringLiteral("倚音"),
            QStringLiteral("和弦")};
}

QPoint OperatingInstruction_SearchWindowPos(const QRect &AViewer, int32_t AMainWindowLeft,
                                            const QSize &ASize) {
    constexpr int32_t kGap = 30;
    constexpr int32_t kLeftRoom = 100;
    // QRect::right() is left + width - 1, hence the + 1. With the main window at 0 and a 250-pixel
    // search window, a viewer at 400 gives x = 400 - 30 - 250 = 120. A 300-pixel-wide viewer at 80
    // has too little room on its left and gives 379 + 1 + 30 = 410.
    const int32_t x = AViewer.left() - AMainWindowLeft >= kLeftRoom ? AViewer.left() - kGap - ASize.width()
                                                                    : AViewer.right() + 1 + kGap;
    // A 457-pixel window beside a 600-pixel viewer starts 71 pixels below the viewer's top; beside
    // a 300-pixel viewer the offset is -78, so it starts above it.
    const int32_t y = AViewer.top() + (AViewer.height() - ASize.height()) / 2;
    return {x, y};
}

// ---------------------------------------------------------------------------------------------------
// Results window

TVek4FormOperatingInstruction_SearchResults::TVek4FormOperatingInstruction_SearchResults(
    const QString &AKeyword, const QStringList &AResults, QWidget *AParent)
    : QDialog(AParent) {
    setObjectName(QStringLiteral("TVek4FormOperatingInstruction_SearchResults"));
    setWindowTitle(QStringLiteral("操作指南-搜索结果"));
    // Closing deletes the window, which is why the viewer holds it in a QPointer that turns null
    // by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kResultsWindowWidth, kResultsWindowHeight);
    auto *layout = new QVBoxLayout(this);
    lblKeyword = new QLabel(QStringLiteral("您搜索的关键词是：%1").arg(AKeyword), this);
    lblKeyword->setWordWrap(true);
    ListBox = new QListWidget(this);
    ListBox->addItems(AResults);
    auto *buttons = new QHBoxLayout;
    btnPrev = new QPushButton(QStringLiteral("上一条"), this);
    btnNext = new QPushButton(QStringLiteral("下一条"), this);
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    for (QPushButton *b : {btnPrev, btnNext, btnClose})
        buttons->addWidget(b);
    layout->addWidget(lblKeyword);
    layout->addWidget(ListBox, 1);
    layout->addLayout(buttons);
    // The one way to a row for both buttons and the double click. It rejects rows outside the
    // list, then selects the row before OnGoto runs, so the next step starts from there.
    const auto go = [this](int32_t ARow) {
        if (ARow < 0 || ARow >= ListBox->count()) return;
        ListBox->setCurrentRow(ARow);
        if (OnGoto) OnGoto(ARow);
    };
    // currentRow() is -1 while no row is current; max(-2, 0) then picks the first row. On row 0
    // the button shows row 0 again.
    connect(btnPrev, &QPushButton::clicked, this, [this, go] { go(std::max(ListBox->currentRow() - 1, 0)); });
    // From -1 this picks row 0, and on the last of five rows it stays at 4. An empty list gives
    // min(0, -1) = -1, which go rejects.
    connect(btnNext, &QPushButton::clicked, this,
            [this, go] { go(std::min(ListBox->currentRow() + 1, ListBox->count() - 1)); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this, go] { go(ListBox->currentRow()); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

// ---------------------------------------------------------------------------------------------------
// Viewer

TVek4FormOperatingInstruction::TVek4FormOperatingInstruction(QWidget *AParent, const QStringList *ALines)
    : QWidget(AParent) {
    setObjectName(QStringLiteral("TVek4FormOperatingInstruction"));
    setWindowTitle(QStringLiteral("操作指南"));
    // Parsing has to come before CreateHMI, which fills the tree from FCategoryItems and picks the
    // opening text by whether it is empty.
    FCategoryItems = OperatingInstruction_Parse(ALines ? *ALines : LoadStringsOfOperatingInstruction());
    CreateHMI();
}

TVek4FormOperatingInstruction::~TVek4FormOperatingInstruction() {
    // As a child the results window would otherwise be deleted by the base destructor, after this
    // class's members. Deleting it here ends its OnGoto callback, which captures this, while they
    // still exist. The pointer is null if the user has closed the window.
    if (FResultsWindow) delete FResultsWindow.data();
}

void TVek4FormOperatingInstruction::CreateHMI() {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    CategoryButtons = new QTreeWidget(this);
    CategoryButtons->setObjectName(QStringLiteral("CategoryButtons"));
    CategoryButtons->setHeaderHidden(true);
    CategoryButtons->setRootIsDecorated(true);
    CategoryButtons->setWordWrap(true);

    auto *buttonPanel = new QWidget(this);
    buttonPanel->setFixedHeight(52);
    btnSearch = MakeButton(buttonPanel, "btnSearch", QStringLiteral("搜索"), {65, 32});
    btnPrev = MakeButton(buttonPanel, "btnPrev", QStringLiteral("上一条"), {72, 22});
    btnNext = MakeButton(buttonPanel, "btnNext", QStringLiteral("下一条"), {72, 22});
    btnWrap = MakeButton(buttonPanel, "btnWrap", QStringLiteral("折行"), {65, 32});
    // Fixed positions inside the 52-pixel panel: the two narrow buttons are stacked, the upper one
    // taking y 3 to 24 and the lower one 26 to 47.
    btnSearch->move(9, 9);
    btnPrev->move(95, 3);
    btnNext->move(95, 26);
    btnWrap->move(182, 9);

    FmemRemark = new QPlainTextEdit(this);
    FmemRemark->setObjectName(QStringLiteral("FmemRemark"));
    FmemRemark->setReadOnly(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(15);
    FmemRemark->setFont(font);
    FmemRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Wrapping and the hidden horizontal bar belong together; ToggleMemoHorzScrollBar switches
    // them as a pair, so the first click on btnWrap turns wrapping off.
    FmemRemark->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FmemRemark->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    layout->addWidget(CategoryButtons, 1);
    layout->addWidget(buttonPanel);
    layout->addWidget(FmemRemark, 1);

    connect(btnSearch, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { Previous(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnWrap, &QPushButton::clicked, this, [this] { ToggleMemoHorzScrollBar(); });
    connect(CategoryButtons, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *AItem) {
        // Only items have a parent, so a click on a category leaves the shown text alone. The
        // positions in the tree serve directly as category and item ids.
        if (AItem && AItem->parent())
            ShowItem({CategoryButtons->indexOfTopLevelItem(AItem->parent()),
                      AItem->parent()->indexOfChild(AItem)});
    });

    FillCategoryButtons();
    FmemRemark->setPlainText(FCategoryItems.IsEmpty() ? QStringLiteral("没有找到文件：%1").arg(kHelpFileName)
                                                      : ForMemo(kWelcomeText));
}

// Adds categories and items in index order, so an entry's position in the tree equals its id.
// ShowItem and the click handler rely on this; sorting the tree or leaving entries out would make
// them address the wrong item.
void TVek4FormOperatingInstruction::FillCategoryButtons() {
    CategoryButtons->clear();
    for (int32_t c = 0; c < FCategoryItems.GetItemsCount(); ++c) {
        auto *cat = new QTreeWidgetItem(CategoryButtons, {FCategoryItems.GetTitle(c, true)});
        QFont bold = cat->font(0);
        bold.setBold(true);
        cat->setFont(0, bold);
        for (int32_t i = 0; i < FCategoryItems.GetItemsCount(c); ++i)
            new QTreeWidgetItem(cat, {FCategoryItems.GetCaption(c, i, true)});
    }
    CategoryButtons->collapseAll();
    // The pair -1, -1 means that no item is current.
    FCurrID_Cat = -1;
    FCurrID_Item = -1;
}

void TVek4FormOperatingInstruction::ShowItem(const TIdPair &AId) {
    // Checked before anything changes, so an unknown id leaves the current item and its text as
    // they were.
    if (!FCategoryItems.GetItem(AId.CatId, AId.ItemId)) return;
    FCurrID_Cat = AId.CatId;
    FCurrID_Item = AId.ItemId;
    FmemRemark->setPlainText(ForMemo(FCategoryItems.GetText(AId.CatId, AId.ItemId, true)));
    if (QTreeWidgetItem *cat = CategoryButtons->topLevelItem(AId.CatId)) {
        cat->setExpanded(true);
        if (QTreeWidgetItem *item = cat->child(AId.ItemId)) {
            // Selecting from code emits no itemClicked, so this does not call ShowItem again.
            CategoryButtons->setCurrentItem(item);
            CategoryButtons->scrollToItem(item);
        }
    }
}

void TVek4FormOperatingInstruction::Next() {
    const TIdPair next = FCategoryItems.GetNext(GetCurrentId());
    // An unchanged id means there is nowhere to go; skipping ShowItem then keeps the text's scroll
    // position.
    if (next != GetCurrentId()) ShowItem(next);
}

void TVek4FormOperatingInstruction::Previous() {
    const TIdPair previous = FCategoryItems.GetPrevious(GetCurrentId());
    if (previous != GetCurrentId()) ShowItem(previous);
}

void TVek4FormOperatingInstruction::ToggleMemoHorzScrollBar() {
    // The text box itself holds the wrap state, so there is no separate flag to keep in step.
    if (IsMemoWrapped()) {
        FmemRemark->setLineWrapMode(QPlainTextEdit::NoWrap);
        FmemRemark->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        FmemRemark->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        FmemRemark->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

bool TVek4FormOperatingInstruction::IsMemoWrapped() const {
    return FmemRemark->lineWrapMode() != QPlainTextEdit::NoWrap;
}

QString TVek4FormOperatingInstruction::GetMemoText() const {
    return FmemRemark->toPlainText();
}

QPoint TVek4FormOperatingInstruction::SearchWindowPos(const QSize &ASize) const {
    const QWidget *main = window();
    // The viewer is a child widget, so its corner is mapped to the screen to match the main
    // window's frame, which is already in screen coordinates.
    const QRect viewer(mapToGlobal(QPoint(0, 0)), size());
    return OperatingInstruction_SearchWindowPos(viewer, main ? main->frameGeometry().left() : 0, ASize);
}

// AKeyword supplies the initial text and receives the trimmed keyword only on success; after a
// cancel it is unchanged.
bool TVek4FormOperatingInstruction::AskKeyword_Window(QString &AKeyword) {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("操作指南-搜索"));
    dialog.setFixedSize(kKeywordWindowWidth, kKeywordWindowHeight);
    auto *layout = new QVBoxLayout(&dialog);
    auto *combo = new QComboBox(&dialog);
    combo->setEditable(true);
    combo->addItems(OperatingInstruction_SearchSuggestions());
    combo->setEditText(AKeyword);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addWidget(new QLabel(QStringLiteral("请输入关键词："), &dialog));
    layout->addWidget(combo);
    layout->addWidget(buttons);
    // OK needs a keyword.
    const auto update = [ok, combo] { ok->setEnabled(!combo->currentText().trimmed().isEmpty()); };
    connect(combo, &QComboBox::editTextChanged, &dialog, update);
    // The initial text was set before the signal was connected, so the button's first state has to
    // be set by hand.
    update();
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The fixed size is already known here, so the window can be placed before exec shows it.
    dialog.move(SearchWindowPos(dialog.size()));
    if (dialog.exec() != QDialog::Accepted || combo->currentText().trimmed().isEmpty()) return false;
    AKeyword = combo->currentText().trimmed();
    return true;
}

void TVek4FormOperatingInstruction::Search() {
    if (FCategoryItems.IsEmpty()) return;
    QString keyword;
    const bool bAsked = AskKeyword ? AskKeyword(keyword) : AskKeyword_Window(keyword);
    // The keyword is checked again because an AskKeyword callback may return true with an empty
    // one.
    if (!bAsked || keyword.isEmpty()) return;
    SearchResults_IdPair = FCategoryItems.Search(keyword);
    SearchResults_Strings.clear();
    for (const TIdPair &id : SearchResults_IdPair)
        SearchResults_Strings << FCategoryItems.GetCaption(id.CatId, id.ItemId, true);
    if (SearchResults_IdPair.empty()) {
        const QString text = QStringLiteral("您搜索的关键词是：%1\r\n\r\n哇，竟然没有找到相关内容！\r\n\r\n"
                                            "建议调整搜索关键词试试。")
                                 .arg(keyword);
        // The callback receives the text with its CR LF line ends; only the message box gets it
        // converted.
        if (ShowMessage)
            ShowMessage(text);
        else
            QMessageBox::information(this, QStringLiteral("操作指南-搜索"), ForMemo(text));
        return;
    }
    // At most one results window exists: the previous one goes before the new one is made, since
    // its rows would no longer match the new hits.
    if (FResultsWindow) delete FResultsWindow.data();
    FResultsWindow = new TVek4FormOperatingInstruction_SearchResults(keyword, SearchResults_Strings, this);
    // Set before show(), because changing window flags hides a visible widget. A tool window stays
    // above the viewer's window without blocking it.
    FResultsWindow->setWindowFlag(Qt::Tool);
    FResultsWindow->OnGoto = [this](int32_t AIndex) { GotoSearchResults(AIndex); };
    FResultsWindow->move(SearchWindowPos(FResultsWindow->size()));
    FResultsWindow->show();
}

void TVek4FormOperatingInstruction::GotoSearchResults(int32_t AIndex) {
    // The row comes from a callback and is checked against the hits of the latest search.
    if (AIndex < 0 || AIndex >= int32_t(SearchResults_IdPair.size())) return;
    ShowItem(SearchResults_IdPair[size_t(AIndex)]);
}

void TVek4FormOperatingInstruction::hideEvent(QHideEvent *AEvent) {
    QWidget::hideEvent(AEvent);
    // Spontaneous hide events come from the window system, for instance on minimising, and are not
    // reported. Hiding a parent widget is not spontaneous for the viewer, so it posts the message
    // too.
    if (!AEvent->spontaneous()) WindowMessage_PostToMainWindow(WM_OperatingInstructionFormHide, 0, 0);
}
