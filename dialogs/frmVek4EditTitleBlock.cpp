/*
 * Edits the lines of a title block: the text, font size and vertical position of each, beside a
 * preview that can be clicked to select a line. A record enters through SetHMIFromInfo; from then
 * on the edits and position labels are the working state, which CurrentInfo reads back for drawing
 * and alignment and GetInfoFromHMI hands out on OK. Font sizes go another way: a step is written
 * at once to the shared font settings, so the constructor saves them and the destructor restores
 * them unless the dialog ends with OK. Setup has to come before SetHMIFromInfo, which reads the
 * page symbol flag.
 */
#include "frmVek4EditTitleBlock.h"

#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.Format.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.FormInfo.TitleTexts.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.TitleBlock.Layout.h"
#include "frmVek4EditTitleBlock_GetABCText.h"
#include "frmVek4EditTitleBlock_SimpleSetup.h"
#include "frmVek4EditTitleBlock_SimpleSetup_Expression.h"
#include "frmVek5DetectABCText.h"
#include "frmVek5EditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// The limit applies when the texts are read out, not while typing: of 301 characters in an edit,
// the record and the preview get the first 300. The count is in QString's UTF-16 units.
constexpr int32_t MaxItemTextLength = 300;
constexpr float FontSizeStep = 0.25f;
// Keeps a size above zero however often the down arrow is clicked.
constexpr float FontSizeFloor = 0.1f;
constexpr double LinePosStep = 0.5;

// One constant for the menu entry, the text that entry writes and the sample, so that the three
// stay alike.
const QString IntroSentence = QStringLiteral("本谱使用Vekarn简谱软件制作");

// What a menu item or key of an item opens.
enum TSubDialog : int32_t { sdQuickSetup, sdPicker, sdPickerOld, sdAutoCorrect };

// What differs from row to row: the caption without its colon, and the menu entries. The order of
// the entries matters, because OnMenuItem acts on their index; an empty list leaves the row
// without a menu button.
struct TRow {
    const char16_t *Caption;
    QStringList Menu;
};

const std::array<TRow, SectionTitle_TextItemCount> &Rows() {
    // Row i belongs to item type i, so the order here has to follow the item enumeration. The
    // table is built on the first call and shared afterwards, which lets the constructor keep
    // references into it.
    static const std::array<TRow, SectionTitle_TextItemCount> Table{{
        {u"引语", {IntroSentence}},
        {u"曲名",
         {QStringLiteral("简易设定标题…"), QStringLiteral("分散对齐"), QStringLiteral("十五的月亮"),
          QStringLiteral("十五的月亮  -->分散对齐")}},
        {u"副标题", {}},
        {u"副标题2", {}},
        {u"调号拍号",
         {QStringLiteral("简易设定调号拍号…"), QStringLiteral("编辑调号拍号…"), QStringLiteral("---"),
          QStringLiteral("自动更正…")}},
        {u"词曲作者",
         {QStringLiteral("简易设定词曲作者…"), QStringLiteral("编辑词曲作者…"),
          QStringLiteral("编辑词曲作者2…")}},
        {u"速度表情",
         {QStringLiteral("简易设定速度表情…"), QStringLiteral("编辑速度表情…"), QStringLiteral("---"),
          QStringLiteral("自动更正…")}},
    }};
    return Table;
}

// The font size of an item lives under its font role, so sizes are read and written through this
// mapping. An index outside the items gives fuDefault instead of an invalid cast.
TVek4FontUsage RoleOf(int32_t AItem) {
    return AItem >= 0 && AItem < SectionTitle_TextItemCount
               ? TitleBlock_GetFontUsage(TVek4SectionTitleItemType(AItem))
               : fuDefault;
}

// Plain ASCII letters only: digits, punctuation and accented letters count as not Latin here,
// which decides the spaces that RemoveTitleScatterSpaces keeps.
bool IsLatinLetter(QChar C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

// The title without the spaces put between its characters to spread them: every no-break space, a space at
// either end and every space that does not stand between two Latin letters (words of a Latin title keep
// theirs).
QString RemoveTitleScatterSpaces(const QString &AText) {
    QString R;
    const qsizetype n = AText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar C = AText[i];
        if (C.unicode() == 0x00A0) continue;
        // The tests for the first and last position come first, so that the neighbours are never
        // read outside the string. Neighbours are taken from the original text, not from the
        // result: "My Song" keeps its space, "十 五" becomes "十五", "No. 1" becomes "No.1", and of
        // two spaces in a row both go, since each has a space beside it.
        if (C == u' ' &&
            (i == 0 || i == n - 1 || !IsLatinLetter(AText[i - 1]) || !IsLatinLetter(AText[i + 1])))
            continue;
        R += C;
    }
    return R;
}

// The preview picture, telling where it was clicked.
class TPreviewImage : public TVek4HMIImage {
public:
    using TVek4HMIImage::TVek4HMIImage;
    // Gets the point in the widget's own coordinates. It may stay empty, in which case a press
    // does nothing.
    std::function<void(QPoint)> OnMouseDown;

protected:
    // The base handler is not called, so the press ends here and is not passed on to the parent
    // widget.
    void mousePressEvent(QMouseEvent *AEvent) override {
        if (OnMouseDown) OnMouseDown(AEvent->position().toPoint());
    }
};

// The keys are listed by hand: a change to the AddKey calls in the constructor has to be repeated
// here.
QString HelpText() {
    return QStringList{QStringLiteral("“标题”编辑窗口帮助"),
                       QString(37, u'-'),
                       QString(),
                       QStringLiteral("本窗口相关快捷键："),
                       QString(),
                       QStringLiteral("F1-->切换标题的分散对齐"),
                       QStringLiteral("F2-->简易设定调号拍号"),
                       QStringLiteral("Shift+F2-->编辑调号拍号"),
                       QStringLiteral("F3-->简易设定词曲作者"),
                       QStringLiteral("Shift+F3-->编辑词曲作者"),
                       QStringLiteral("F4-->简易设定速度表情"),
                       QStringLiteral("Shift+F4-->编辑速度表情"),
                       QStringLiteral("F6-->自动更正调号拍号"),
                       QStringLiteral("F8-->自动更正速度表情"),
                       QStringLiteral("F9-->令词曲作者和副标题的顶部都与调号拍号的顶部平齐."),
                       QStringLiteral("F11-->令词曲作者和副标题的中部都与调号拍号的中部平齐."),
                       QString(),
                       QStringLiteral("菜单“编辑-->设置文本字体…”可设置标题内部的各项字体."),
                       QString(),
                       QString(24, u'-'),
                       QString(),
                       QStringLiteral("为获得标准效果，经常需要使用大括号、ABC代码以及转义字符.")}
        .join(u'\n');
}

} // namespace

TVek4FormEditTitleBlock::TVek4FormEditTitleBlock() {
    setObjectName(QStringLiteral("TVek4FormEditTitleBlock"));
    setWindowTitle(QStringLiteral("编辑标题框"));
    // Has to happen before any size can be stepped, because these values are what the destructor
    // puts back.
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i)
        FSavedSizes[i] = Font_GetSize(RoleOf(i));

    auto *gbContent = new QGroupBox(this);
    gbContent->setObjectName(QStringLiteral("gbContent"));
    // The columns are placed by hand, all in pixels. The width of a text edit follows from its
    // neighbours: 430 - 84 - 8 = 338.
    constexpr int NameX = 8, TextX = 84, SizeX = 430, PosX = 512, RowHeight = 24;
    const auto Caption = [&](const char *AName, const QString &AText, int AX, int AWidth) {
        QLabel *L = HMI_CreateLabel(gbContent, AText);
        L->setObjectName(QLatin1String(AName));
        L->setGeometry(AX, 20, AWidth, 20);
    };
    Caption("lblCaption_Name", QStringLiteral("条目"), NameX, 70);
    Caption("lblCaption_Text", QStringLiteral("文字"), TextX, 100);
    Caption("lblCaption_FontSize", QStringLiteral("字体大小"), SizeX, 70);
    Caption("lblCaption_Pos", QStringLiteral("垂直位置"), PosX, 70);
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i) {
        // A pitch of 27 with rows 24 high leaves a gap of 3: the first row starts at 45, below the
        // column captions, the second at 72.
        const int Top = 45 + 27 * i;
        const TRow &Row = Rows()[i];
        QLabel *Name = HMI_CreateLabel(gbContent, QString::fromUtf16(Row.Caption) + QStringLiteral("："));
        Name->setObjectName(QStringLiteral("lblName%1").arg(i));
        QFont Bold = Name->font();
        Bold.setBold(true);
        Name->setFont(Bold);
        Name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Name->setGeometry(NameX, Top, TextX - NameX - 4, RowHeight);
        auto *Text = new TVek4HMIButtonedEdit(gbContent, QStringLiteral("edtText%1").arg(i), Row.Menu);
        Text->setGeometry(TextX, Top, SizeX - TextX - 8, RowHeight);
        // Items without a menu show no button.
        if (Row.Menu.isEmpty())
            for (QAction *A : Text->actions())
                A->setVisible(false);
        // The row number is captured by value, since the handlers run long after the loop variable
        // is gone. The same holds for the handlers of the two arrow pairs below.
        Text->OnMenuItem = [this, i](int32_t AIndex, const QString &) { OnMenuItem(i, AIndex); };
        // Typing, the menu and the sub-dialogs all change the text through this edit, so this one
        // connection refreshes the preview for each of them.
        connect(Text, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
        QLabel *Size = HMI_CreateLabel(gbContent, QStringLiteral("4.00"));
        Size->setObjectName(QStringLiteral("lblSize%1").arg(i));
        Size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Size->setGeometry(SizeX, Top, 44, RowHeight);
        auto *SizeUpDown = new TVek4HMIUpDown(gbContent, QStringLiteral("UpDownSize%1").arg(i));
        SizeUpDown->setGeometry(SizeX + 48, Top, 18, RowHeight);
        SizeUpDown->OnClick = [this, i](bool bUp) { StepFontSize(i, bUp); };
        QLabel *Pos = HMI_CreateLabel(gbContent, QStringLiteral("0.0"));
        Pos->setObjectName(QStringLiteral("lblPos%1").arg(i));
        Pos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Pos->setGeometry(PosX, Top, 44, RowHeight);
        auto *PosUpDown = new TVek4HMIUpDown(gbContent, QStringLiteral("UpDownPos%1").arg(i));
        PosUpDown->setGeometry(PosX + 48, Top, 18, RowHeight);
        PosUpDown->OnClick = [this, i](bool bUp) { StepLinePos(i, bUp); };
        Array_Name[i] = Name;
        Array_Text[i] = Text;
        Array_Size_Label[i] = Size;
        Array_Size_Updown[i] = SizeUpDown;
        Array_Pos_Label[i] = Pos;
        Array_Pos_Updown[i] = PosUpDown;
    }
    // The rows are not in a layout, so the box has to be given its size: with the seven rows of
    // the table the height is 45 + 27 * 7 + 6 = 240.
    gbContent->setFixedSize(PosX + 80, 45 + 27 * SectionTitle_TextItemCount + 6);

    // The scatter item is checked while the title is braced.
    TVek4HMIButtonedEdit *Title = Array_Text[tbitTitle];
    // The entry is found by its caption, which therefore has to match the one in Rows() exactly;
    // otherwise it would silently lose its check mark.
    for (QAction *A : Title->Menu()->actions())
        if (A->text() == QStringLiteral("分散对齐")) {
            A->setCheckable(true);
            // The mark is worked out afresh each time the menu opens. Clicking a checkable action
            // flips its mark by itself, and the title can also change by typing or F1, so the text
            // alone decides.
            connect(Title->Menu(), &QMenu::aboutToShow, A,
                    [A, Title] { A->setChecked(ABC_IsEnclosedInBraces(Title->text())); });
        }

    auto *Preview = new TPreviewImage(this, QStringLiteral("imgPreview"), QSize(450, 118));
    Preview->OnMouseDown = [this](QPoint APt) { PreviewMouseDown(APt); };
    imgPreview = Preview;
    lblPreview_Pos = HMI_CreateLabel(this, QStringLiteral("位置"));
    lblPreview_Pos->setObjectName(QStringLiteral("lblPreview_Pos"));
    lblPreview_Size = HMI_CreateLabel(this, QStringLiteral("大小"));
    lblPreview_Size->setObjectName(QStringLiteral("lblPreview_Size"));
    UpDownPreview_Pos = new TVek4HMIUpDown(this, QStringLiteral("UpDownPreview_Pos"));
    UpDownPreview_Size = new TVek4HMIUpDown(this, QStringLiteral("UpDownPreview_Size"));
    // The arrows beside the preview act on the selected item and share the step methods with the
    // rows; with nothing selected (-1) they do nothing.
    UpDownPreview_Pos->OnClick = [this](bool bUp) {
        if (FSelectedItem >= 0) StepLinePos(FSelectedItem, bUp);
    };
    UpDownPreview_Size->OnClick = [this](bool bUp) {
        if (FSelectedItem >= 0) StepFontSize(FSelectedItem, bUp);
    };
    auto *GroupBox2 = new QGroupBox(QStringLiteral("预览 (可鼠标点击其中的文字条目并调整位置和大小)"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *PreviewRow = new QHBoxLayout(GroupBox2);
    PreviewRow->addWidget(imgPreview);
    auto *Steps = new QGridLayout;
    Steps->addWidget(lblPreview_Pos, 0, 0);
    Steps->addWidget(UpDownPreview_Pos, 0, 1);
    Steps->addWidget(lblPreview_Size, 1, 0);
    Steps->addWidget(UpDownPreview_Size, 1, 1);
    PreviewRow->addLayout(Steps);
    PreviewRow->addStretch(1);

    btnHelp = HMI_CreateButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    btnSample = HMI_CreateButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"));
    btnEditLyricFont = HMI_CreateButton(this, QStringLiteral("btnEditLyricFont"), QStringLiteral("设置字体"));
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowMessage(HelpText()); });
    connect(btnSample, &QPushButton::clicked, this, [this] { FillSample(); });
    connect(btnEditLyricFont, &QPushButton::clicked, this, [this] {
        ShowMessage(QStringLiteral(
            "在菜单“编辑-->设置文本字体”当中，可以设置标题字体和大小. 相应的快捷键是Ctrl+F5."));
    });

    auto *Main = new QVBoxLayout(this);
    Main->addWidget(gbContent);
    Main->addWidget(GroupBox2);
    QHBoxLayout *Buttons = CreateButtons(true, true);
    Buttons->insertWidget(0, btnEditLyricFont);
    Buttons->insertWidget(0, btnSample);
    Buttons->insertWidget(0, btnHelp);
    Main->addLayout(Buttons);

    AddKey(Qt::Key_F1, Qt::NoModifier, [this] { ToggleScatter(); });
    const struct {
        int Key;
        int32_t Item;
    } SubKeys[] = {
        {Qt::Key_F2, tbitKeyAndMeters}, {Qt::Key_F3, tbitWordsByAndMusicBy}, {Qt::Key_F4, tbitExpression}};
    // The plain key opens the quick setup and Shift with the same key the fuller picker. Item is
    // copied into the handler because the table is local to the constructor.
    for (const auto &K : SubKeys) {
        AddKey(K.Key, Qt::NoModifier, [this, Item = K.Item] { RunSubDialog(Item, sdQuickSetup); });
        AddKey(K.Key, Qt::ShiftModifier, [this, Item = K.Item] { RunSubDialog(Item, sdPicker); });
    }
    AddKey(Qt::Key_F6, Qt::NoModifier, [this] { RunSubDialog(tbitKeyAndMeters, sdAutoCorrect); });
    AddKey(Qt::Key_F8, Qt::NoModifier, [this] { RunSubDialog(tbitExpression, sdAutoCorrect); });
    AddKey(Qt::Key_F9, Qt::NoModifier, [this] { AlignTopsWithKeyAndMeters(); });
    AddKey(Qt::Key_F11, Qt::NoModifier, [this] { AlignMiddlesWithKeyAndMeters(); });
    // Gives the form a valid state even if nobody calls Setup again. It comes last because it sets
    // the focus to one of the text edits, which have to exist by then.
    Setup(false, -1, {});
}

// Undoes the steps of StepFontSize, which reach the shared font settings before the user confirms.
// A title stepped from 4.00 to 4.50 and then cancelled is set back to 4.00; sizes that already
// match are not written again.
TVek4FormEditTitleBlock::~TVek4FormEditTitleBlock() {
    // Sizes stepped in a dialog that was not confirmed go back, so that the score keeps the fonts its
    // document names.
    if (ModalResult() == mrOK || !bFontSizeAdjusted) return;
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i)
        if (Font_GetSize(RoleOf(i)) != FSavedSizes[i]) FontInfo_SetSize(RoleOf(i), FSavedSizes[i]);
}

// Chooses between a title block of the score and one placed as a page symbol, and the item
// selected at the start. An index out of range means no selection, stored as -1, which the rest of
// the form tests for. The flag takes effect on the size controls at the next SetHMIFromInfo.
void TVek4FormEditTitleBlock::Setup(bool bForPageSymbol, int32_t AInitItem,
                                    TVek4AskCorrectABCText AAskCorrection) {
    FbForPageSymbol = bForPageSymbol;
    FSelectedItem = AInitItem >= 0 && AInitItem < SectionTitle_TextItemCount ? AInitItem : -1;
    // May be empty; CheckAndCorrectABCText then asks with an ordinary yes/no message.
    FAskCorrection = std::move(AAskCorrection);
    if (bForPageSymbol)
        SetEditCaptions(QStringLiteral("添加特殊标题"), QStringLiteral("修改特殊标题"),
                        QStringLiteral("删除特殊标题"));
    else
        SetEditCaptions(QStringLiteral("设置标题"), QStringLiteral("设置标题"), QStringLiteral("删除标题"));
    // Without a selected item the focus goes to the title, so an index of -1 never reaches the
    // array.
    Array_Text[FSelectedItem >= 0 ? FSelectedItem : int32_t(tbitTitle)]->setFocus();
}

void TVek4FormEditTitleBlock::SetHMIFromInfo(const TrecVek4FormInfo_EditTitleBlock &AInfo) {
    // The whole record is kept, so that CurrentInfo can start from it and carry along whatever the
    // controls do not show.
    FInfo = AInfo;
    // A title block on a page takes the document's title fonts; their sizes are not its own to change.
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i) {
        Array_Size_Label[i]->setEnabled(!FbForPageSymbol);
        Array_Size_Updown[i]->setEnabled(!FbForPageSymbol);
        Array_Text[i]->setText(AInfo.Value.GetText(TVek4SectionTitleItemType(i)));
        // From here on the label is the store of the position: GetInfoFromHMI and the steps parse
        // it back. Positions thus have one decimal, and 12.34 comes back as 12.3.
        Array_Pos_Label[i]->setText(QString::asprintf("%.1f", double(AInfo.Value.LinePosArray[i])));
    }
    lblPreview_Size->setEnabled(!FbForPageSymbol);
    UpDownPreview_Size->setEnabled(!FbForPageSymbol);
    RefreshSizeLabels();
}

// Overwrites the edit type, the texts and the positions and leaves the other fields of AInfo as
// they are. Font sizes are not part of it, as they are already in the font settings.
void TVek4FormEditTitleBlock::GetInfoFromHMI(TrecVek4FormInfo_EditTitleBlock &AInfo) const {
    AInfo.EditType = GetEditType();
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i) {
        AInfo.Value.SetText(TVek4SectionTitleItemType(i), Array_Text[i]->text().left(MaxItemTextLength));
        float Pos = 0;
        // A label that cannot be read as a number counts as position 0.
        if (!TextToFloat(Array_Pos_Label[i]->text(), Pos)) Pos = 0;
        AInfo.Value.LinePosArray[i] = Pos;
    }
}

// The state as it would be confirmed now, without touching FInfo. The preview and the alignment of
// the tops use it, so they work on the same cut texts and rounded positions as the result.
TrecVek4FormInfo_EditTitleBlock TVek4FormEditTitleBlock::CurrentInfo() const {
    TrecVek4FormInfo_EditTitleBlock I = FInfo;
    GetInfoFromHMI(I);
    return I;
}

// Offers the corrections but never holds the dialog back: the result of the check is dropped on
// purpose of the return below, so declining keeps the user's text and still closes. Without
// messages nothing is checked.
bool TVek4FormEditTitleBlock::Check(bool bShowMessage) {
    if (bShowMessage) CheckAndCorrectABCText();
    return true;
}

// Returns True only when both texts needed no correction; it is False after a correction too,
// whether it was taken or declined. Both proposals are gathered into one message, so the user
// answers once for the two items.
bool TVek4FormEditTitleBlock::CheckAndCorrectABCText() {
    const int32_t Items[] = {tbitKeyAndMeters, tbitExpression};
    QString Message;
    QString Corrected[2];
    for (int32_t k = 0; k < 2; ++k) {
        const QString Old = Array_Text[Items[k]]->text();
        Corrected[k] = DetectABCText(Old);
        // Both texts are passed in a single arg call. With two chained calls, a "%2" typed by the
        // user in the first text would be replaced by the second.
        if (Corrected[k] != Old) Message += QStringLiteral("“%1”应为\"%2\".\r\n").arg(Old, Corrected[k]);
    }
    if (Message.isEmpty()) return true;
    const bool bTake =
        FAskCorrection ? FAskCorrection(Message) : AskYesNo(Message, QStringLiteral("操作提示"));
    // Both items are written, also when only one differed; for the other, Corrected holds its old
    // text, so nothing changes.
    if (bTake)
        for (int32_t k = 0; k < 2; ++k)
            Array_Text[Items[k]]->setText(Corrected[k]);
    return false;
}

// Braces around the title stand for the spread setting. Putting them on also removes spaces typed
// to spread the title by hand: "十 五" becomes "{十五}", and the next call gives "十五". The removed
// spaces do not come back.
void TVek4FormEditTitleBlock::ToggleScatter() {
    const QString Title = Array_Text[tbitTitle]->text();
    Array_Text[tbitTitle]->setText(ABC_IsEnclosedInBraces(Title)
                                       ? ABC_RemoveEnclosingBraces(Title)
                                       : QStringLiteral("{") + RemoveTitleScatterSpaces(Title) +
                                             QStringLiteral("}"));
}

// A position is the vertical middle of a line, so equal tops need a different position for each
// height. The items are therefore laid out once, just to measure them, and the new position is the
// top of the key and meters plus half the item's own height: with a top of 10.0 and a height of
// 5.0 it is 12.5.
void TVek4FormEditTitleBlock::AlignTopsWithKeyAndMeters() {
    const TrecVek4FormInfo_EditTitleBlock I = CurrentInfo();
    TGPRectF Bounds;
    TVek4TitleBlockPathes Paths;
    TVek4TitleBlockItemRects Rects{};
    {
        // A drawing surface used for measuring only, at the preview's resolution. The scope is
        // declared after it and so ends before it is destroyed; the rectangles are declared
        // outside the block because they are needed afterwards.
        TKtGraphics Measure(HMI_PreviewDpi, HMI_PreviewDpi);
        const TVek4DestGraphicsScope Scope(&Measure, true);
        TitleBlock_CreatePathes(DocOptions().GetLayoutRectForTitleBlock_Preview(), I.Value, Bounds, Paths,
                                true, Rects);
    }
    const TGPRectF KeyAndMeters = Rects[tbitKeyAndMeters];
    // With no key and meters to be seen there is no top to align to, and the positions stay.
    // Likewise an item without an extent is skipped below.
    if (KeyAndMeters.isEmpty()) return;
    for (const int32_t Item : {int32_t(tbitSubTitle), int32_t(tbitWordsByAndMusicBy)})
        if (!Rects[Item].isEmpty())
            Array_Pos_Label[Item]->setText(
                QString::asprintf("%.1f", KeyAndMeters.top() + Rects[Item].height() / 2));
    RedrawPreview();
}

// Since positions are middles, copying the number is enough and nothing has to be measured. Unlike
// the alignment of the tops, this also moves items that are empty at the moment.
void TVek4FormEditTitleBlock::AlignMiddlesWithKeyAndMeters() {
    for (const int32_t Item : {int32_t(tbitSubTitle), int32_t(tbitWordsByAndMusicBy)})
        Array_Pos_Label[Item]->setText(Array_Pos_Label[tbitKeyAndMeters]->text());
    RedrawPreview();
}

void TVek4FormEditTitleBlock::StepFontSize(int32_t AItem, bool bUp) {
    if (FbForPageSymbol || AItem < 0 || AItem >= SectionTitle_TextItemCount) return;
    const TVek4FontUsage Role = RoleOf(AItem);
    // A step down from 0.25 would give 0 and is held at 0.10; the next step up then gives 0.35, so
    // sizes need not stay on multiples of the step.
    const float Size = std::max(FontSizeFloor, Font_GetSize(Role) + (bUp ? FontSizeStep : -FontSizeStep));
    // The size has to be in the font settings before the labels and the preview are refreshed,
    // because the labels read it from there. The flag set next tells the destructor that there is
    // something to undo, and the caller that fonts have changed.
    FontInfo_SetSize(Role, Size);
    bFontSizeAdjusted = true;
    RefreshSizeLabels();
    RedrawPreview();
}

// Works on the number in the label: 12.0 becomes 11.5 with the up arrow and 12.5 with the down
// arrow. There is no limit, so a position may become negative. Unlike the size, it can also be
// changed for a page symbol.
void TVek4FormEditTitleBlock::StepLinePos(int32_t AItem, bool bUp) {
    if (AItem < 0 || AItem >= SectionTitle_TextItemCount) return;
    float Pos = 0;
    if (!TextToFloat(Array_Pos_Label[AItem]->text(), Pos)) Pos = 0;
    // Positions grow downwards: the up arrow lifts the line.
    Array_Pos_Label[AItem]->setText(
        QString::asprintf("%.1f", double(Pos) + (bUp ? -LinePosStep : LinePosStep)));
    RedrawPreview();
}

// Uses the rectangles left by the last UpdatePreview. Where two overlap, the item with the lower
// index wins; a click beside all of them clears the selection. Items not drawn hold an empty
// rectangle, which contains no point.
void TVek4FormEditTitleBlock::PreviewMouseDown(QPoint APt) {
    FSelectedItem = -1;
    for (int32_t i = 0; i < int32_t(BoundsArray_Items_Scaled_Device.size()); ++i)
        if (BoundsArray_Items_Scaled_Device[i].contains(APt)) {
            FSelectedItem = i;
            break;
        }
    RedrawPreview();
}

// Replaces the text of each item, so the second subtitle becomes empty; sizes and positions stay
// as they are.
void TVek4FormEditTitleBlock::FillSample() {
    const QString Texts[SectionTitle_TextItemCount] = {IntroSentence,
                                                       QStringLiteral("{十五的月亮}"),
                                                       QStringLiteral("女声独唱"),
                                                       QString(),
                                                       QStringLiteral("{1=G,2/4}"),
                                                       QStringLiteral("{张三,李四、王五}"),
                                                       QStringLiteral("{J=70}  稍慢，真挚、深情地")};
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i) {
        // Holds back textChanged, so that filling the rows causes one redraw at the end instead of
        // one for each text.
        const QSignalBlocker Block(Array_Text[i]);
        Array_Text[i]->setText(Texts[i]);
    }
    RedrawPreview();
}

// All labels are read again after a step, not just the one stepped, so that items with the same
// font role would show the same size.
void TVek4FormEditTitleBlock::RefreshSizeLabels() {
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i)
        Array_Size_Label[i]->setText(QString::asprintf("%.2f", double(Font_GetSize(RoleOf(i)))));
}

// The redraw is asked for here as well because Qt sends no textChanged when the new text equals
// the old one.
void TVek4FormEditTitleBlock::SetItemText(int32_t AItem, const QString &AText) {
    Array_Text[AItem]->setText(AText);
    RedrawPreview();
}

// Turns the index of a menu entry into its action; the numbers follow the order of the entries in
// Rows() and have to be changed together with it.
void TVek4FormEditTitleBlock::OnMenuItem(int32_t AItem, int32_t AIndex) {
    switch (AItem) {
    case tbitIntro:
        SetItemText(AItem, IntroSentence);
        return;
    case tbitTitle:
        if (AIndex == 0)
            RunSubDialog(AItem, sdQuickSetup);
        else if (AIndex == 1)
            ToggleScatter();
        else if (AIndex == 2)
            SetItemText(AItem, QStringLiteral("十五的月亮"));
        else if (AIndex == 3)
            SetItemText(AItem, QStringLiteral("{十五的月亮}"));
        return;
    case tbitKeyAndMeters:
    case tbitExpression:
        // Whatever follows the second entry is the auto-correction, so it does not matter whether
        // the "---" entry takes up an index of its own.
        RunSubDialog(AItem, AIndex == 0 ? sdQuickSetup : AIndex == 1 ? sdPicker : sdAutoCorrect);
        return;
    case tbitWordsByAndMusicBy:
        // The third entry opens the other picker for the authors; the shortcuts reach only the
        // first two.
        RunSubDialog(AItem, AIndex == 0 ? sdQuickSetup : AIndex == 1 ? sdPicker : sdPickerOld);
        return;
    default:
        return;
    }
}

void TVek4FormEditTitleBlock::RunSubDialog(int32_t AItem, int32_t AKind) {
    // Every sub-dialog starts from its own defaults, except the auto-correction, which starts from the
    // item's text; what it gives replaces the item's text only when confirmed.
    QString Text;
    bool bOK = false;
    // Shared by the pickers whose record gives its text in ABCText. The form's type appears in no
    // argument and cannot be deduced, so each call names it through operator(). The record is
    // passed by value; only Text and bOK leave the lambda.
    const auto Pick = [&]<class TForm, class TInfo>(TInfo AInfo) {
        AInfo.SetToDefault();
        bOK = HMI_RunDialog<TForm>(AInfo, this);
        Text = AInfo.ABCText;
    };
    // Tested before the item, because the auto-correction works the same way for whichever item it
    // is asked for.
    if (AKind == sdAutoCorrect) {
        TrecVek5FormInfo_DetectABCText I;
        I.ABCText_Old = Array_Text[AItem]->text();
        bOK = ShowDialog_DetectABCText(I, this);
        Text = I.ABCText_New;
    } else if (AItem == tbitTitle) {
        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title I;
        bOK = ShowDialog_EditTitleBlock_SimpleSetup_Title(I, this);
        Text = I.ToABCText();
    } else if (AItem == tbitKeyAndMeters) {
        if (AKind == sdQuickSetup) {
            TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters I;
            bOK = ShowDialog_EditTitleBlock_SimpleSetup_KeyAndMeters(I, this);
            Text = I.ToABCText();
        } else
            Pick.template operator()<TVek4FormEditTitleBlock_KeyAndMeters_GetABCText>(
                TrecVek4FormInfo_GetABCTextOfKeyAndMeters());
    } else if (AItem == tbitWordsByAndMusicBy) {
        if (AKind == sdQuickSetup) {
            TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy I;
            bOK = ShowDialog_EditTitleBlock_SimpleSetup_WordsByAndMusicBy(I, this);
            Text = I.ToABCText();
        } else if (AKind == sdPicker)
            Pick.template operator()<TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New>(
                TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy_New());
        else
            Pick.template operator()<TVek4FormEditTitleBlock_WordsByAndMusicBy_GetABCText>(
                TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy());
    } else if (AItem == tbitExpression) {
        if (AKind == sdQuickSetup) {
            TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression I;
            bOK = HMI_RunDialog<TVek4FormEditTitleBlock_SimpleSetup_Expression>(I, this);
            Text = I.ToABCText();
        } else
            Pick.template operator()<TVek4FormEditTitleBlock_Expression_GetABCText>(
                TrecVek4FormInfo_GetABCTextOfExpression());
    } else
        return;
    // Text has been set even after a cancelled dialog, so this test is what protects the item's
    // present text.
    if (bOK) SetItemText(AItem, Text);
}

// Lays out the current values, scales the result to the width of the picture, and records where
// each item landed for PreviewMouseDown.
void TVek4FormEditTitleBlock::UpdatePreview() {
    QImage &Bitmap = imgPreview->Bitmap();
    Bitmap.fill(Qt::white);
    // Cleared before the early return below, so that a click on an empty preview cannot hit
    // rectangles of an earlier drawing.
    BoundsArray_Items_Scaled_Device.assign(SectionTitle_TextItemCount, QRect());
    imgPreview->update();
    const TrecVek4FormInfo_EditTitleBlock I = CurrentInfo();
    TVek4HMISurface S(Bitmap);
    TKtGraphics *g = S.G();
    const double PreviewWidth = TVek4HMICommon::Pixel2mm(Bitmap.width());
    const TGPRectF LayoutRect = DocOptions().GetLayoutRectForTitleBlock_Preview();
    TGPRectF Bounds;
    TVek4TitleBlockPathes Paths;
    TVek4TitleBlockItemRects Rects{};
    TitleBlock_CreatePathes(LayoutRect, I.Value, Bounds, Paths, false, Rects);
    // Guards the division below and ends with a blank picture when there is nothing to draw.
    if (PreviewWidth <= 0 || LayoutRect.width() <= 0 || Bounds.isEmpty()) return;
    // One factor for both directions keeps the proportions. A picture 120 wide for a layout 180
    // wide gives 2/3, so a point at 30 is drawn at 20.
    const double Scale = PreviewWidth / LayoutRect.width();
    const QTransform T = QTransform::fromScale(Scale, Scale);
    for (const std::vector<TKtPathPtr> &Line : Paths)
        for (const TKtPathPtr &Path : Line) {
            if (!Path) continue;
            // The path is held by pointer, so the scaling is applied to a copy and the laid out
            // one keeps its coordinates.
            TKtPath Scaled(*Path);
            Scaled.Transform(T);
            TKtGDIPlusPath::PathFill(g, &Scaled, 0xFF000000u);
        }
    // The rectangles are scaled like the paths and then turned into device pixels, the units in
    // which a click is compared with them.
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i)
        if (!Rects[i].isEmpty()) BoundsArray_Items_Scaled_Device[i] = S.ToDevice(T.mapRect(Rects[i]));
    // A selected item without text gets no frame but stays selected, so the frame returns once it
    // has something to show.
    if (FSelectedItem >= 0 && !Rects[FSelectedItem].isEmpty())
        TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, T.mapRect(Rects[FSelectedItem]), 0xFFFF0000u);
}

// Returns True only on OK; otherwise AInfo keeps its values and bFontSizeAdjusted is False, in
// line with the form's destructor putting the sizes back on leaving. When the flag comes back
// True, the new sizes are already in the font settings.
bool ShowDialog_EditTitleBlock(TrecVek4FormInfo_EditTitleBlock &AInfo, bool &bFontSizeAdjusted,
                               bool bForPageSymbol, int32_t AInitItem, TVek4AskCorrectABCText AAskCorrection,
                               QWidget *ACentreOn) {
    bFontSizeAdjusted = false;
    TVek4FormEditTitleBlock Form;
    Form.CentreOn(ACentreOn);
    HMI_FillDialog(Form, AInfo, [&](TVek4FormEditTitleBlock &AForm) {
        // The question handler is moved into the form, so this setup is good for a single call.
        AForm.Setup(bForPageSymbol, AInitItem, std::move(AAskCorrection));
    });
    if (Form.Execute() != mrOK) return false;
    Form.GetInfoFromHMI(AInfo);
    bFontSizeAdjusted = Form.bFontSizeAdjusted;
    return true;
}
