/*
 * Edits a text box on a page: its text, font role, colour, alignment, frame, width and position.
 * SetHMIFromInfo unescapes the stored text into the memo, and GetInfoFromHMI escapes it again and
 * cuts it to MaxTextLength. The controls are the only state between the two, so the previews and
 * the alignment buttons also start from GetInfoFromHMI, through a temporary symbol made by
 * BuildSymbol. AdjustPos measures that symbol and writes the new position into the offset edits,
 * whose change asks for a new preview.
 */
#include "frmVek4EditMemo.h"

#include "MyUtils.GDIPlus.Drawing.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.Memo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <algorithm>

namespace {
constexpr double OffsetLimit = 10000; // mm; far beyond any paper
// Stands in when the width edit holds no usable number; empty offsets fall back to 0 instead.
constexpr double DefaultLayoutWidth = 170;

// Fixed notation with a point in every locale: 12.34 becomes "12.3". The edits keep nothing but
// this text, so further decimals do not come back out of the dialog.
QString OneDecimal(double AValue) {
    return QString::number(AValue, 'f', 1);
}
} // namespace

TVek4FormEditMemo::TVek4FormEditMemo() {
    setObjectName(QStringLiteral("TVek4FormEditMemo"));
    setWindowTitle(QStringLiteral("编辑文本框"));
    SetEditCaptions(QStringLiteral("添加文本框"), QStringLiteral("修改文本框"), QStringLiteral("删除文本框"));
    // Enter makes a new line of the memo; Ctrl+Enter confirms.
    SetOKNeedsCtrlEnter(true);

    memRealText = HMI_CreateMemo(this, QStringLiteral("memRealText"));
    memRealText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memRealText->setMinimumSize(300, 120);
    QStringList Roles;
    // Item 0 is fuDefault. The conversions elsewhere subtract and add 1, which fits only while
    // fuDefault has the value 1 and the roles are consecutive.
    for (int32_t u = fuDefault; u <= fuWaterMark; ++u)
        Roles << FontUsage_GetDisplayName(TVek4FontUsage(u));
    cbbFontUsage = HMI_CreateComboBox(this, QStringLiteral("cbbFontUsage"), Roles);
    cbbFontUsage->setMaxVisibleItems(28);
    sedPageIndex = HMI_CreateSpinEdit(this, QStringLiteral("sedPageIndex"), 1, 99);
    // The page is shown but cannot be changed here; GetInfoFromHMI still reads it back, so the box
    // must be filled for an existing text box.
    sedPageIndex->setEnabled(false);
    ledOffsetX = new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetX"), QStringLiteral("偏移X:"));
    ledOffsetY = new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetY"), QStringLiteral("偏移Y:"));
    ledLayoutWidth =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledLayoutWidth"), QStringLiteral("最大宽度:"));
    UpDownOffsetX = new TVek4HMIUpDown(this, QStringLiteral("UpDownOffsetX"));
    UpDownOffsetY = new TVek4HMIUpDown(this, QStringLiteral("UpDownOffsetY"));
    UpDownLayoutWidth = new TVek4HMIUpDown(this, QStringLiteral("UpDownLayoutWidth"));
    // Offsets may be negative, placing the box beyond the left or top edge, whereas the width
    // below starts at 0.
    UpDownOffsetX->OnClick = CheckedStep(ledOffsetX, 1, 0.5, -OffsetLimit, OffsetLimit);
    UpDownOffsetY->OnClick = CheckedStep(ledOffsetY, 1, 0.5, -OffsetLimit, OffsetLimit);
    UpDownLayoutWidth->OnClick = CheckedStep(ledLayoutWidth, 1, 0.5, 0, OffsetLimit);
    for (QLineEdit *E : {static_cast<QLineEdit *>(ledLayoutWidth), static_cast<QLineEdit *>(ledOffsetX),
                         static_cast<QLineEdit *>(ledOffsetY)}) {
        AddNumericEdit(E);
        // textChanged also fires when code sets the text, so filling the dialog, stepping and
        // aligning all lead to a redraw without extra calls.
        connect(E, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    }
    ColorBox = new TVek4HMIColorBox(this, QStringLiteral("ColorBox"));
    cbWithFrame = HMI_CreateCheckBox(this, QStringLiteral("cbWithFrame"), QStringLiteral("绘制边框"));
    rdgAlign = new TVek4HMIRadioGroup(this, QStringLiteral("rdgAlign"), QStringLiteral("内部对齐"),
                                      {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")}, 3);
    rdgAdjustPos_Horz =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgAdjustPos_Horz"), QStringLiteral("水平对齐"),
                               {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")});
    rdgAdjustPos_Vert =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgAdjustPos_Vert"), QStringLiteral("垂直对齐"),
                               {QStringLiteral("页眉"), QStringLiteral("上"), QStringLiteral("中"),
                                QStringLiteral("下"), QStringLiteral("页脚")});
    imgPreview_Page = new TVek4HMIImage(this, QStringLiteral("imgPreview_Page"), QSize(200, 260));
    imgPreview_Text = new TVek4HMIImage(this, QStringLiteral("imgPreview_Text"), QSize(300, 110));

    connect(memRealText, &QPlainTextEdit::textChanged, this, [this] { RedrawPreview(); });
    connect(cbbFontUsage, &QComboBox::currentIndexChanged, this, [this] { RedrawPreview(); });
    connect(cbWithFrame, &QCheckBox::toggled, this, [this] { RedrawPreview(); });
    ColorBox->OnChange = [this] { RedrawPreview(); };
    rdgAlign->OnClick = [this] { RedrawPreview(); };
    rdgAdjustPos_Horz->OnClick = [this] { AdjustPos(true, rdgAdjustPos_Horz->ItemIndex()); };
    rdgAdjustPos_Vert->OnClick = [this] { AdjustPos(false, rdgAdjustPos_Vert->ItemIndex()); };

    auto *gbText = new QGroupBox(QStringLiteral("文字"), this);
    (new QVBoxLayout(gbText))->addWidget(memRealText);
    auto *Fields = new QGridLayout;
    Fields->addWidget(HMI_CreateLabel(this, QStringLiteral("页：")), 0, 0);
    Fields->addWidget(sedPageIndex, 0, 1);
    Fields->addWidget(HMI_CreateLabel(this, QStringLiteral("字体：")), 1, 0);
    Fields->addWidget(cbbFontUsage, 1, 1, 1, 2);
    Fields->addWidget(HMI_CreateLabel(this, QStringLiteral("颜色：")), 2, 0);
    Fields->addWidget(ColorBox, 2, 1, 1, 2);
    HMI_AddEditRow(Fields, 3, ledOffsetX, UpDownOffsetX);
    HMI_AddEditRow(Fields, 4, ledOffsetY, UpDownOffsetY);
    HMI_AddEditRow(Fields, 5, ledLayoutWidth, UpDownLayoutWidth);
    Fields->addWidget(cbWithFrame, 6, 0, 1, 3);
    auto *gbAdjust = new QGroupBox(QStringLiteral("调整位置"), this);
    auto *AdjustRow = new QHBoxLayout(gbAdjust);
    AdjustRow->addWidget(rdgAdjustPos_Horz);
    AdjustRow->addWidget(rdgAdjustPos_Vert);
    auto *Left = new QVBoxLayout;
    Left->addWidget(gbText, 1);
    Left->addLayout(Fields);
    Left->addWidget(rdgAlign);
    Left->addWidget(gbAdjust);
    auto *gbPage = new QGroupBox(QStringLiteral("预览(页面)"), this);
    (new QVBoxLayout(gbPage))->addWidget(imgPreview_Page);
    auto *gbTextPreview = new QGroupBox(QStringLiteral("预览(文字)"), this);
    (new QVBoxLayout(gbTextPreview))->addWidget(imgPreview_Text);
    auto *Right = new QVBoxLayout;
    Right->addWidget(gbPage);
    Right->addWidget(gbTextPreview);
    Right->addStretch(1);
    auto *Columns = new QHBoxLayout;
    Columns->addLayout(Left, 1);
    Columns->addLayout(Right);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Columns);
    Main->addLayout(CreateButtons(true, true));
    memRealText->setFocus();
}

TVek4FormEditMemo::~TVek4FormEditMemo() = default;

QString TVek4FormEditMemo::EscapeText(const QString &AText) {
    return ABC_EscapeUserText(AText, true);
}

// Walks the text in whole units, an escape sequence, a surrogate pair or a single character, and
// stops before the unit that would pass the limit. The result may therefore be shorter than
// AMaxLength. With a limit of 5 and four letters followed by a surrogate pair, the pair would end
// at 6, so just the four letters are returned.
QString TVek4FormEditMemo::CutEscapedText(const QString &AText, int32_t AMaxLength) {
    const int32_t n = int32_t(AText.size());
    if (n <= AMaxLength) return AText;
    int32_t i = 0;
    while (i < n) {
        int32_t Next = i + 1;
        char16_t Code = 0;
        int32_t LastPos = -1;
        // A backslash that does not start a valid escape counts as one ordinary character. LastPos
        // is the index of the escape's last character, hence the plus one.
        if (AText[i] == u'\\' && ABC_ParseEscape(AText, TKtRange::Create(i, n - i), Code, LastPos))
            Next = LastPos + 1;
        else if (AText[i].isHighSurrogate() && i + 1 < n && AText[i + 1].isLowSurrogate())
            Next = i + 2;
        if (Next > AMaxLength) break;
        i = Next;
    }
    return AText.left(i);
}

QString TVek4FormEditMemo::UnescapeText(const QString &AText) {
    return ABC_UnescapeText(AText);
}

void TVek4FormEditMemo::SetHMIFromInfo(const TrecVek4FormInfo_EditMemo &AInfo) {
    const TrecVek4PagePos &Location = AInfo.Value.Header.Location;
    const TrecVek4SymbolMemoPrivateOptions &O = AInfo.Value.Memo.PrivateOptions;
    // Pages count from 0 in the record and from 1 on screen. The spin box clamps to its range of 1
    // to 99.
    sedPageIndex->setValue(Location.PageIndex + 1);
    ledOffsetX->setText(OneDecimal(Location.PosAtPage.x()));
    ledOffsetY->setText(OneDecimal(Location.PosAtPage.y()));
    ledLayoutWidth->setText(OneDecimal(O.LayoutWidth));
    const int32_t Role = int32_t(O.FontUsage) - 1;
    // A role that is not in the list leaves the box without a selection, which GetInfoFromHMI then
    // reads as fuMemo1.
    cbbFontUsage->setCurrentIndex(Role >= 0 && Role < cbbFontUsage->count() ? Role : -1);
    rdgAlign->SetItemIndex(int32_t(O.Align));
    cbWithFrame->setChecked(O.bWithFrame);
    memRealText->setPlainText(UnescapeText(O.GetABCText()));
    ColorBox->SetColor(O.Color, O.bAutoColor);
}

void TVek4FormEditMemo::GetInfoFromHMI(TrecVek4FormInfo_EditMemo &AInfo) const {
    AInfo.EditType = GetEditType();
    // Must come before the fields are written, as it resets the record. Whatever has no control
    // here gets its default instead of keeping what the caller passed in.
    AInfo.Value.SetToDefaultForMemo();
    TrecVek4PagePos &Location = AInfo.Value.Header.Location;
    TrecVek4SymbolMemoPrivateOptions &O = AInfo.Value.Memo.PrivateOptions;
    Location.PageIndex = sedPageIndex->value() - 1;
    Location.PosAtPage = TGPPointF(HMI_EditNumberOr(ledOffsetX, 0), HMI_EditNumberOr(ledOffsetY, 0));
    O.LayoutWidth = float(HMI_EditNumberOr(ledLayoutWidth, DefaultLayoutWidth));
    const int32_t Role = cbbFontUsage->currentIndex();
    O.FontUsage = Role >= 0 ? TVek4FontUsage(Role + 1) : fuMemo1;
    // With no item chosen the index is negative; the maximum turns it into 0, the left alignment.
    O.Align = TVek4TextAlignType(std::max(0, rdgAlign->ItemIndex()));
    O.bWithFrame = cbWithFrame->isChecked();
    // Escaping comes first because the limit applies to the stored form, which can be longer than
    // what the user typed. Cutting before it could let the result exceed MaxTextLength.
    O.SetABCText(CutEscapedText(EscapeText(memRealText->toPlainText()), MaxTextLength));
    ColorBox->GetColor(O.Color, O.bAutoColor);
}

// Requires at least one character above the blank, so text made of spaces, tabs and line breaks
// alone is refused.
bool TVek4FormEditMemo::Check_Main(bool bShowMessage) {
    const QString Text = memRealText->toPlainText();
    if (std::any_of(Text.cbegin(), Text.cend(), [](QChar C) { return C.unicode() > 0x20; })) return true;
    if (bShowMessage) ShowMessage(QStringLiteral("存在非法数值！"));
    return false;
}

// Excess length is announced but does not fail the check: the result is still true, and
// GetInfoFromHMI does the cutting. The length is measured on the escaped text, so the number in
// the message can be higher than the count of typed characters.
bool TVek4FormEditMemo::Check(bool bShowMessage) {
    if (!TVek4ModalDialog::Check(bShowMessage)) return false;
    const int32_t Length = int32_t(EscapeText(memRealText->toPlainText()).size());
    if (bShowMessage && Length > MaxTextLength)
        ShowMessage(QStringLiteral("文字字数过多，超过了%1字(目前是%2字)，将被截断。")
                        .arg(MaxTextLength)
                        .arg(Length));
    return true;
}

// Builds a symbol from the current controls, placed at the entered offsets. Returns null when the
// text is blank, so callers must test for it. The caller owns the symbol and may alter it freely
// without touching the dialog's values.
std::unique_ptr<TVek4SymbolMemo> TVek4FormEditMemo::BuildSymbol() const {
    if (memRealText->toPlainText().trimmed().isEmpty()) return nullptr;
    TrecVek4FormInfo_EditMemo Info;
    GetInfoFromHMI(Info);
    auto Symbol = std::make_unique<TVek4SymbolMemo>(Info.Value.Memo);
    Symbol->Update(true);
    Symbol->SetPos(Info.Value.Header.Location.PosAtPage);
    return Symbol;
}

// Computes one coordinate from the paper margins and the measured size of the box, and leaves the
// other alone. Blank text, a box without extent or an item outside the table changes nothing.
void TVek4FormEditMemo::AdjustPos(bool bHorz, int32_t AItem) {
    const std::unique_ptr<TVek4SymbolMemo> Symbol = BuildSymbol();
    if (!Symbol) return;
    const TGPRectF B = Symbol->BoundsWithPos();
    if (B.width() <= 0 || B.height() <= 0) return;
    const TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
    const double Left = P.MarginLeft, Right = P.Width - P.MarginRight;
    const double Top = P.MarginTop, Bottom = P.Height - P.MarginBottom;
    const double w = B.width(), h = B.height();
    double V = 0;
    if (bHorz) {
        // With paper 210 wide, both margins 20 and a box 50 wide, the layout area runs from 20 to
        // 190, and the three items give 20, 80 and 140.
        const double Table[] = {Left, (Left + Right) / 2 - w / 2, Right - w};
        if (AItem < 0 || AItem >= int32_t(std::size(Table))) return;
        V = Table[AItem];
    } else {
        // The first item puts the top edge half-way down the top margin, the last puts the bottom
        // edge half-way down the bottom margin. With height 297, margins of 20 and a box 10 high,
        // the values are 10, 20, 143.5, 267 and 277.
        const double Table[] = {Top / 2, Top, (Top + Bottom) / 2 - h / 2, Bottom - h,
                                Bottom + P.MarginBottom / 2 - h};
        if (AItem < 0 || AItem >= int32_t(std::size(Table))) return;
        V = Table[AItem];
    }
    (bHorz ? ledOffsetX : ledOffsetY)->setText(OneDecimal(V));
    // Setting an edit to the text it already holds emits no textChanged, so the redraw is
    // requested here as well.
    RedrawPreview();
}

// The text preview draws from a fresh record at its own scale, while the page preview gets the
// symbol itself. With blank text only the page preview is redrawn, and it stays plain grey.
void TVek4FormEditMemo::UpdatePreview() {
    std::unique_ptr<TVek4SymbolMemo> Symbol = BuildSymbol();
    if (Symbol) {
        TrecVek4FormInfo_EditMemo Info;
        GetInfoFromHMI(Info);
        HMI_DrawRecordCenteredToImage<TVek4SymbolMemo>(imgPreview_Text->Bitmap(), Info.Value.Memo, 0.9f,
                                                       true);
        imgPreview_Text->update();
    }
    DrawPagePreview(Symbol.get());
}

void TVek4FormEditMemo::DrawPagePreview(TVek4SymbolMemo *ASymbol) {
    QImage &Bitmap = imgPreview_Page->Bitmap();
    // Clearing and requesting the repaint come before the early returns, so an old page does not
    // remain when there is nothing to draw. Painting happens later, so the drawing below still
    // appears.
    Bitmap.fill(QColor(128, 128, 128));
    imgPreview_Page->update();
    if (!ASymbol) return;
    const TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
    // The scale divides by both paper sizes.
    if (P.Width <= 0 || P.Height <= 0) return;
    TVek4HMISurface S(Bitmap);
    TKtGraphics *g = S.G();
    const double W = TVek4HMICommon::Pixel2mm(Bitmap.width());
    const double H = TVek4HMICommon::Pixel2mm(Bitmap.height());
    // The tighter direction decides, and 0.95 leaves a grey rim. For a view of 50 by 50 mm and
    // paper of 200 by 250, the ratios are 0.25 and 0.2, so s is 0.19.
    const double s = 0.95 * std::min(W / P.Width, H / P.Height);
    g->ScaleTransform(float(s), float(s));
    // After scaling, units are paper millimetres and the view measures W / s by H / s. In the same
    // example that is about 263.2 each way, so the paper starts at about 31.6 and 6.6.
    const double x0 = (W / s - P.Width) / 2, y0 = (H / s - P.Height) / 2;
    TKtGDIPlusDrawing::FillRect_WorldUnit(g, TGPRectF(x0, y0, P.Width, P.Height), 0xFFFFFFFFu);

    // Corner marks of the layout area: from each corner half-way into the two margins beside it.
    const TGPColor Mark = 0xFFD3D3D3u;
    const double L = x0 + P.MarginLeft, R = x0 + P.Width - P.MarginRight;
    const double T = y0 + P.MarginTop, B = y0 + P.Height - P.MarginBottom;
    for (const bool bLeft : {true, false})
        for (const bool bTop : {true, false}) {
            const TGPPointF C(bLeft ? L : R, bTop ? T : B);
            // The signs point away from the layout area: a left margin of 20 gives -10, a right
            // one +10.
            const double dx = bLeft ? -P.MarginLeft / 2 : P.MarginRight / 2;
            const double dy = bTop ? -P.MarginTop / 2 : P.MarginBottom / 2;
            TKtGDIPlusDrawing::DrawHairLine(g, C, TGPPointF(C.x(), C.y() + dy), Mark);
            TKtGDIPlusDrawing::DrawHairLine(g, C, TGPPointF(C.x() + dx, C.y()), Mark);
        }

    // Black replaces the chosen colour on this preview; the text preview keeps it. The change
    // stays in the temporary symbol.
    ASymbol->SetColor(0xFF000000u);
    // The symbol's position counts from the paper's corner, so it is shifted by where the paper
    // was drawn. This must precede BoundsWithPos, or the dashed frame would miss the text.
    ASymbol->SetPos(ASymbol->GetPos() + TGPPointF(x0, y0));
    TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, ASymbol->BoundsWithPos(), 0x60FF0000u);
    HMI_DrawSymbolAtPoint(ASymbol, g);
}
