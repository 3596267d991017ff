/*
 * Edits a text that stands among the notes, keeping it in readable form in a one-line edit and in
 * escaped form in the info record. SetHMIFromInfo unescapes the stored text into the edit, the
 * keys and the menu run the same tools on it, and GetInfoFromHMI escapes it again. Each change of
 * the edit asks for a new preview, which places the text as a quoted voice on a scaled-down paper
 * width. Wrapping is split in two: WrapText decides where to break, and the width function passed
 * to it, here MeasureText, does the measuring.
 */
#include "frmVek4EditText.h"

#include "MyUtils.GDIPlus.Drawing.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.FormInfo.TitleTexts.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "frmVek5DetectABCText.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>

#include <vector>

namespace {

// Two characters, a backslash and an "n", not a real newline: the edit has one line and the text
// carries its breaks in this written form.
const QString LineBreak = QStringLiteral("\\n");

// The menu's items in order ("---" a separator): the ready-made texts first, then the line-break tools,
// the paste, the heading of the insertions and the codes they insert, and the auto-correction.
struct TMenuItem {
    // For a tool the caption is also its key: OnMenuItem recognises tools by the start of their
    // captions, so renaming one here means changing the test there.
    QString Caption;
    QString Text; // a ready-made text or an insertion; empty for a tool
    bool bInsert = false;
};

// The order matters, since the menu reports a choice by its position. The list is static because
// Choosable hands out pointers into it.
const std::vector<TMenuItem> &MenuItems() {
    static const std::vector<TMenuItem> Items{
        {QStringLiteral("(间奏略)"), QStringLiteral("(间奏略)")},
        {QStringLiteral("省略号……"), QStringLiteral("……")},
        {QStringLiteral("制谱：XXX"), QStringLiteral("制谱：XXX")},
        {QStringLiteral("本谱使用Vekarn简谱软件制作"), QStringLiteral("本谱使用Vekarn简谱软件制作")},
        {QStringLiteral("三、长音练习 ({1=bE})"), QStringLiteral("三、长音练习 ({1=bE})")},
        {QStringLiteral("此曲筒音作{5d}，以{4/4}拍为主"), QStringLiteral("此曲筒音作{5d}，以{4/4}拍为主")},
        {QStringLiteral("定弦 56125612"),
         QStringLiteral("{1=G,4/4} ( 定弦 {5dd} {6dd} {1d} {2d} {5} {6} {1g} {2g} )")},
        {QStringLiteral("多行文字-左对齐"), QStringLiteral("第一行\\n还有第二行\\n哈哈还有第三行")},
        {QStringLiteral("多行文字-右对齐"), QStringLiteral("{第一行\\n还有第二行\\n哈哈还有第三行}")},
        {QStringLiteral("---"), {}},
        {QStringLiteral("超宽折行(自动插入换行符\\n)"), {}},
        {QStringLiteral("在光标处插入换行符\\n"), {}},
        {QStringLiteral("删除所有换行符\\n"), {}},
        {QStringLiteral("---"), {}},
        {QStringLiteral("粘贴文字(允许多行)"), {}},
        {QStringLiteral("---"), {}},
        {QStringLiteral("在光标处插入："), {}},
        {QStringLiteral("-->全角空格"), QStringLiteral("\u3000"), true},
        {QStringLiteral("-->音符"), QStringLiteral("{6d}"), true},
        {QStringLiteral("-->调号"), QStringLiteral("{1=bE}"), true},
        {QStringLiteral("-->拍号"), QStringLiteral("{2/4}"), true},
        {QStringLiteral("-->调号拍号"), QStringLiteral("{1=F,3/4}"), true},
        {QStringLiteral("-->间隔"), QStringLiteral("{Gap:5.0}"), true},
        {QStringLiteral("-->长休止"), QStringLiteral("{ims:0,25.0,4}"), true},
        {QStringLiteral("-->自由休止"), QStringLiteral("{ims:1,25.0,0}"), true},
        {QStringLiteral("---"), {}},
        {QStringLiteral("自动更正…"), {}},
    };
    return Items;
}

// The menu's items without the separators, as the buttoned edit counts them.
std::vector<const TMenuItem *> Choosable() {
    // Positions shift by one after each separator: the wrap tool is entry 10 of MenuItems, but
    // entry 9 here, because the separator before it is left out. The disabled heading "在光标处插入：" is
    // still counted.
    std::vector<const TMenuItem *> R;
    for (const TMenuItem &I : MenuItems())
        if (I.Caption != QStringLiteral("---")) R.push_back(&I);
    return R;
}

// The list of shortcuts is plain text, so a change to the AddKey calls in the constructor has to
// be repeated here.
QString HelpText() {
    return QStringList{QStringLiteral("“标准文字”编辑窗口帮助"),
                       QString(37, u'-'),
                       QString(),
                       QStringLiteral("标准文字的特点是："),
                       QStringLiteral("(1) 只能是单行的，无法自动折行。但也可使用\\n来强制换行。"),
                       QStringLiteral("(2) 永远跟音符在一起混合排版(仿佛是一种特殊的音符)，占用排版空间。"),
                       QStringLiteral("(3) 通过使用ABC代码，可以夹杂调号拍号等。"),
                       QStringLiteral("(4) 典型的用途是谱字混排，比如“此处省略间奏”，或者在乐谱末尾加注。"),
                       QStringLiteral("(5) 标准模式下按F5即可添加标准文字。双击标准文字即可编辑。"),
                       QString(),
                       QStringLiteral("注意："),
                       QStringLiteral("(1) 如果想让文字出现在音符的上方(或者下方)，应当使用特殊文字。"),
                       QStringLiteral("(2) 如果有大段文字并且希望能够自动折行，尽量使用文本框。"),
                       QString(),
                       QStringLiteral("本窗口相关快捷键："),
                       QStringLiteral("(1) F1-->如果超宽自动插入换行符\\n"),
                       QStringLiteral("(2) F2-->人工插入换行符\\n"),
                       QStringLiteral("(3) F3-->删除所有换行符\\n"),
                       QStringLiteral("(4) F4-->示范填写(弹出菜单)"),
                       QStringLiteral("(5) F5-->粘贴文字(允许多行)"),
                       QStringLiteral("(6) F8-->自动更正")}
        .join(u'\n');
}

// The length of the unit of AText at AIndex: a brace element up to its closing brace (the rest of the
// text when it has none), an escape, a surrogate pair or one character.
int32_t UnitLength(const QString &AText, int32_t AIndex) {
    // AIndex must lie inside the text. "{4/4}" gives 5, "\x0022" gives 6 and "\n" gives 2. A "\x"
    // with fewer than four characters after it counts as a two-character escape, and a single
    // backslash at the very end as one plain character.
    const int32_t n = int32_t(AText.size());
    const QChar C = AText[AIndex];
    if (C == u'{') {
        const int32_t Close = int32_t(AText.indexOf(u'}', AIndex + 1));
        return (Close < 0 ? n : Close + 1) - AIndex;
    }
    if (C == u'\\' && AIndex + 1 < n) {
        if (AText[AIndex + 1] == u'x' && AIndex + 6 <= n) return 6;
        return 2;
    }
    if (C.isHighSurrogate() && AIndex + 1 < n && AText[AIndex + 1].isLowSurrogate()) return 2;
    return 1;
}

} // namespace

TVek4FormEditText::TVek4FormEditText() {
    setObjectName(QStringLiteral("TVek4FormEditText"));
    setWindowTitle(QStringLiteral("插入标准文字"));
    SetEditCaptions(QStringLiteral("插入标准文字"), QStringLiteral("修改标准文字"),
                    QStringLiteral("删除标准文字"));
    QStringList Captions;
    for (const TMenuItem &I : MenuItems())
        Captions << I.Caption;
    btnedText = new TVek4HMIButtonedEdit(this, QStringLiteral("btnedText"), Captions);
    btnedText->setMinimumWidth(500);
    btnedText->OnMenuItem = [this](int32_t AIndex, const QString &) { OnMenuItem(AIndex); };
    // The heading only names the group of insertions below it, so it is greyed out.
    for (QAction *A : btnedText->Menu()->actions())
        if (A->text() == QStringLiteral("在光标处插入：")) A->setEnabled(false);
    // The tool menu takes the place of the edit's standard context menu, so a right click opens
    // the same menu as the button and F4.
    btnedText->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnedText, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APt) { btnedText->Menu()->popup(btnedText->mapToGlobal(APt)); });
    connect(btnedText, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(600, 120));
    btnSample = HMI_CreateButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"));
    btnHelp = HMI_CreateButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    connect(btnSample, &QPushButton::clicked, this, [this] { btnedText->PopupMenu(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowMessage(HelpText()); });

    auto *gbText = new QGroupBox(QStringLiteral("文字"), this);
    gbText->setObjectName(QStringLiteral("gbText"));
    (new QVBoxLayout(gbText))->addWidget(btnedText);
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    (new QVBoxLayout(gbPreview))->addWidget(imgPreview);
    auto *Main = new QVBoxLayout(this);
    Main->addWidget(gbText);
    Main->addWidget(gbPreview);
    QHBoxLayout *Buttons = CreateButtons(true, true);
    Buttons->insertWidget(0, btnSample);
    Buttons->insertWidget(0, btnHelp);
    Main->addLayout(Buttons);

    AddKey(Qt::Key_F1, Qt::NoModifier, [this] { Wrap(); });
    AddKey(Qt::Key_F1, Qt::ShiftModifier, [this] { ShowMessage(HelpText()); });
    AddKey(Qt::Key_F2, Qt::NoModifier, [this] { InsertLineBreak(); });
    AddKey(Qt::Key_F3, Qt::NoModifier, [this] { RemoveAllLineBreaks(); });
    AddKey(Qt::Key_F4, Qt::NoModifier, [this] { btnedText->PopupMenu(); });
    AddKey(Qt::Key_F5, Qt::NoModifier, [this] { PasteText(); });
    AddKey(Qt::Key_F8, Qt::NoModifier, [this] { AutoCorrect(); });
    btnedText->setFocus();
}

// Works on a copy, since replace changes the string in place. Only these two codes are turned
// back; others, such as "\n", stay visible in the edit.
QString TVek4FormEditText::UnescapeText(const QString &AText_ABC) {
    QString T = AText_ABC;
    return T.replace(QStringLiteral("\\s"), QStringLiteral(" "))
        .replace(QStringLiteral("\\x0022"), QStringLiteral("\""));
}

// The quote must be coded because the text is later put between double quotes in a voice, where a
// bare one would end it early. For example, a "b" becomes a\s\x0022b\x0022.
QString TVek4FormEditText::EscapeText(const QString &AText) {
    QString T = AText;
    return T.replace(u' ', QStringLiteral("\\s")).replace(u'"', QStringLiteral("\\x0022"));
}

// The preview fields are set before the text, because setText can trigger textChanged and with it
// a redraw that uses them.
void TVek4FormEditText::SetHMIFromInfo(const TrecVek4FormInfo_EditText &AInfo) {
    FX_Left = AInfo.ForPreview_X_Left;
    FABCText_Left = AInfo.ForPreview_ABCText_Left;
    FFirstSymbolRefPt = AInfo.ForPreview_FirstSymbolRefPt;
    btnedText->setText(UnescapeText(AInfo.Text_ABC));
}

// Only these two fields are written; the preview data in AInfo stays as the caller set it.
void TVek4FormEditText::GetInfoFromHMI(TrecVek4FormInfo_EditText &AInfo) const {
    AInfo.EditType = GetEditType();
    AInfo.Text_ABC = EscapeText(btnedText->text());
}

// With characters 10 wide, AXLeft 0 and ARight 35, "ABCDEF" first fits A, B and C. D crosses, so C
// goes with it and the text becomes "AB\nCDEF". The next line starts at C, F crosses there, and
// the result is "AB\nCD\nEF". A "\n" already in the text does not start a new line here: it is
// handed to AWidth as part of the prefix, and the width returned for it decides.
QString TVek4FormEditText::WrapText(const QString &AText, double AXLeft, double ARight,
                                    const TTextWidth &AWidth) {
    QString T = AText;
    int32_t Start = 0;
    while (Start < T.size()) {
        // The units from Start while their prefix fits; Ends[k] is where unit k ends.
        std::vector<int32_t> Ends;
        int32_t i = Start;
        bool bCrossed = false;
        while (i < T.size()) {
            const int32_t Next = i + UnitLength(T, i);
            // The whole prefix is measured each time instead of adding up single widths, so
            // spacing between the characters is counted as well. The price is one measurement per
            // unit.
            if (AXLeft + AWidth(T.mid(Start, Next - Start)) > ARight) {
                bCrossed = true;
                break;
            }
            Ends.push_back(Next);
            i = Next;
        }
        if (!bCrossed) break;
        const int32_t Fitting = int32_t(Ends.size());
        // At least two units must fit. With one, Ends[Fitting - 2] would lie before the start of
        // the list; with none, a break before an element would be inserted at Start again and
        // again without end.
        if (Fitting <= 1) break;
        // A plain character crossing the edge takes the last fitting one with it; an element or an escape
        // goes to the next line alone.
        const bool bPlain = UnitLength(T, i) == 1;
        // A surrogate pair is two units of QString long, so it is not plain in this sense and
        // moves alone like an element.
        const int32_t Break = bPlain ? Ends[Fitting - 2] : i;
        T.insert(Break, LineBreak);
        Start = Break + int32_t(LineBreak.size());
    }
    return T;
}

double TVek4FormEditText::MeasureText(const QString &AText) {
    if (AText.isEmpty()) return 0;
    TKtGraphics Measure(HMI_PreviewDpi, HMI_PreviewDpi);
    const TVek4DestGraphicsScope Scope(&Measure, true);
    TrecVek4HMIBranchText Voice;
    // The text is measured the way the preview draws it, quoted and escaped, so the wrap and the
    // picture agree on what is being laid out.
    Voice.Voice = QStringLiteral("\"") + EscapeText(AText) + QStringLiteral("\"");
    const TrecVek4HMIPlacement P = HMI_PlaceBranchPreview(Voice, TGPPointF(0, 0), &Measure, true);
    return P.bBuilt ? P.Rect.width() : 0;
}

// Every line is taken to begin at FX_Left, also those after a break, and to end at the right
// margin. On paper 210 wide with a right margin of 15 the limit is 195.
void TVek4FormEditText::Wrap() {
    const TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
    btnedText->setText(WrapText(btnedText->text(), FX_Left, P.Width - P.MarginRight, &MeasureText));
}

// Selected text is replaced by the break, as QLineEdit's insert does.
void TVek4FormEditText::InsertLineBreak() {
    btnedText->insert(LineBreak);
}

void TVek4FormEditText::RemoveAllLineBreaks() {
    QString T = btnedText->text();
    // Without a break in the text setText is skipped, because it would move the cursor and clear
    // the undo history for nothing.
    if (T.contains(LineBreak)) btnedText->setText(T.remove(LineBreak));
}

void TVek4FormEditText::PasteText() {
    QClipboard *Clipboard = QGuiApplication::clipboard();
    QString T = Clipboard->text();
    if (T.isEmpty()) return;
    // The pair "\r\n" has to be replaced first; otherwise each such line end would become two
    // breaks.
    T.replace(QStringLiteral("\r\n"), LineBreak).replace(u'\r', LineBreak).replace(u'\n', LineBreak);
    // The changed text must be on the clipboard before paste, which reads it from there. Pasting
    // over the selection, unlike setText, can be undone in the edit.
    Clipboard->setText(T);
    btnedText->selectAll();
    btnedText->paste();
}

void TVek4FormEditText::AutoCorrect() {
    TrecVek5FormInfo_DetectABCText I;
    I.ABCText_Old = btnedText->text();
    // The edit changes only when the dialog returns true.
    if (ShowDialog_DetectABCText(I, this)) btnedText->setText(I.ABCText_New);
}

// AIndex counts the items without separators. An item with a text either goes in at the cursor
// (bInsert) or replaces the whole edit; an item without one is a tool. The heading matches no tool
// and does nothing.
void TVek4FormEditText::OnMenuItem(int32_t AIndex) {
    const std::vector<const TMenuItem *> Items = Choosable();
    if (AIndex < 0 || AIndex >= int32_t(Items.size())) return;
    const TMenuItem &I = *Items[AIndex];
    if (!I.Text.isEmpty()) {
        if (I.bInsert)
            btnedText->insert(I.Text);
        else
            btnedText->setText(I.Text);
        return;
    }
    if (I.Caption.startsWith(QStringLiteral("超宽折行")))
        Wrap();
    else if (I.Caption.startsWith(QStringLiteral("在光标处插入换行符")))
        InsertLineBreak();
    else if (I.Caption.startsWith(QStringLiteral("删除所有换行符")))
        RemoveAllLineBreaks();
    else if (I.Caption.startsWith(QStringLiteral("粘贴文字")))
        PasteText();
    else if (I.Caption.startsWith(QStringLiteral("自动更正")))
        AutoCorrect();
}

void TVek4FormEditText::UpdatePreview() {
    QImage &Bitmap = imgPreview->Bitmap();
    Bitmap.fill(Qt::white);
    // update only schedules a repaint, so calling it before the drawing is enough, and it covers
    // each early return below.
    imgPreview->update();
    const TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
    if (P.Width <= 0) return;
    TVek4HMISurface S(Bitmap);
    TKtGraphics *g = S.G();
    const double W = TVek4HMICommon::Pixel2mm(Bitmap.width());
    const double H = TVek4HMICommon::Pixel2mm(Bitmap.height());
    // Scales the full paper width to the image width: paper 210 wide on an image 105 wide gives
    // 0.5. Positions on the paper are multiplied by s before drawing, and the voices get it as
    // their Scale.
    const double s = W / P.Width;
    for (const double x : {P.MarginLeft * s, (P.Width - P.MarginRight) * s})
        TKtGDIPlusDrawing::DrawDashedLine(g, TGPPointF(x, 200), TGPPointF(x, 0), 0xFF808080u);
    if (btnedText->text().isEmpty()) return;
    TrecVek4HMIBranchText Voice;
    Voice.Voice = QStringLiteral("\"") + EscapeText(btnedText->text()) + QStringLiteral("\"");
    Voice.Scale = float(s);
    // The first placement, with true, only supplies the height; the second one draws the text
    // centred vertically with it.
    const TrecVek4HMIPlacement Measured = HMI_PlaceBranchPreview(Voice, TGPPointF(0, 0), g, true);
    if (!Measured.bBuilt) return;
    const TrecVek4HMIPlacement Placed =
        HMI_PlaceBranchPreview(Voice, TGPPointF(FX_Left * s, (H - Measured.Rect.height()) / 2), g, false);
    TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, Placed.Rect, 0x60FF0000u);
    if (FABCText_Left.isEmpty()) return;
    TrecVek4HMIBranchText Left;
    Left.Voice = FABCText_Left;
    Left.Scale = float(s);
    // What stands to the left of the text is drawn at the height of the placed text, so both sit
    // on one line.
    HMI_LayoutBranchPreview(Left, TGPPointF(FFirstSymbolRefPt.x() * s, Placed.Pos.y()), g);
}
