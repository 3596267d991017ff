/*
 * Lets the user edit a brace attached to a symbol and shows the result at once on its page.
 * SetHMIFromInfo fills the controls from a record and notes which symbol the brace hangs on;
 * ReadBrace goes the other way, for both GetInfoFromHMI and the preview. Changed controls lead
 * through RedrawPreview to UpdatePreview, which also works out from the brace's position how many
 * parts it covers and writes the counts to the spin edits. UpdatePosAndLength runs in the opposite
 * direction, from counts to offset and lengths. Both need FModel and a valid FAttachTo to work
 * with the page.
 */
#include "frmEditAttachBrace.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachBrace.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace {
// Lengths step only while the result stays at or above their least value, with this tolerance.
constexpr double LengthTolerance = 0.01;
// The preview's colours: the symbol the brace hangs on, the brace, the rest of the page, hidden symbols.
constexpr TGPColor AnchorColor = 0xFF000000u;
// The bytes are alpha, red, green and blue from the highest down, so this is opaque blue.
constexpr TGPColor BraceColor = 0xFF0000FFu;
constexpr TGPColor OthersColor = 0xFF808080u;
constexpr TGPColor HiddenColor = 0xFFC0C0C0u;
// The plain curly brace has no extra line.
constexpr int32_t PlainCurlyIndex = 1;
} // namespace

// Creates the controls, then connects them, then lays them out. Defaults such as the right-hand
// direction are set before the handlers are attached, so they ask for no redraw. Widgets get a Qt
// parent and inner layouts pass to the layout they are added to, so nothing here is deleted by
// hand.
TVek4FormEditAttachBrace::TVek4FormEditAttachBrace() {
    setObjectName(QStringLiteral("TVek4FormEditAttachBrace"));
    setWindowTitle(QStringLiteral("修改连谱号"));
    SetEditCaptions(QStringLiteral("添加连谱号"), QStringLiteral("修改连谱号"), QStringLiteral("删除连谱号"));
    // The order of the items matters: ReadBrace casts the index straight to TVek4AttachBraceStyle,
    // PlainCurlyIndex means the second item, and index 0 is handed to the model as a flag of its
    // own.
    rdgStyle = new TVek4HMIRadioGroup(this, QStringLiteral("rdgStyle"), QStringLiteral("类型"),
                                      {QStringLiteral("直括号"), QStringLiteral("花括号"),
                                       QStringLiteral("花括号2"), QStringLiteral("花括号3")},
                                      4);
    rdgDirection = new TVek4HMIRadioGroup(this, QStringLiteral("rdgDirection"), QStringLiteral("方向"),
                                          {QStringLiteral("左"), QStringLiteral("右")}, 2);
    rdgDirection->SetItemIndex(1);
    auto *Place = new QGroupBox(QStringLiteral("位置和长短"), this);
    ledOffsetCoefX =
        new TVek4HMILabeledEdit(Place, QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X："));
    ledOffsetCoefY =
        new TVek4HMILabeledEdit(Place, QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y："));
    ledBracketLength =
        new TVek4HMILabeledEdit(Place, QStringLiteral("ledBracketLength"), QStringLiteral("长度(mm):"));
    ledExtraLineLength =
        new TVek4HMILabeledEdit(Place, QStringLiteral("ledExtraLineLength"), QStringLiteral("出头(mm):"));
    UpDownOffsetX = new TVek4HMIUpDown(Place, QStringLiteral("UpDownOffsetX"));
    UpDownOffsetY = new TVek4HMIUpDown(Place, QStringLiteral("UpDownOffsetY"));
    UpDownBracketLength = new TVek4HMIUpDown(Place, QStringLiteral("UpDownBracketLength"));
    UpDownExtraLineLength = new TVek4HMIUpDown(Place, QStringLiteral("UpDownExtraLineLength"));
    // QSpinBox clamps what setValue gives it, so counts that UpdatePreview writes back outside 1
    // to 30 or 0 to 9 show as the nearest limit.
    sedTotalPartsCount = HMI_CreateSpinEdit(Place, QStringLiteral("sedTotalPartsCount"), 1, 30);
    sedExtralinePartsCount = HMI_CreateSpinEdit(Place, QStringLiteral("sedExtralinePartsCount"), 0, 9);
    sbtnUpdatePosAndLength =
        HMI_CreateButton(Place, QStringLiteral("sbtnUpdatePosAndLength"), QStringLiteral("修正长短和位置"));
    cbOcupy = HMI_CreateCheckBox(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    cbHide = HMI_CreateCheckBox(this, QStringLiteral("cbHide"), QStringLiteral("隐藏"));
    auto *PreviewBox = new QGroupBox(QStringLiteral("预览"), this);
    imgPreview2 = new TVek4HMIImage(PreviewBox, QStringLiteral("imgPreview2"), QSize(320, 240));
    cbZoomIn = HMI_CreateCheckBox(PreviewBox, QStringLiteral("cbZoomIn"), QStringLiteral("放大"));
    cbZoomIn->setChecked(true);
    cbAuxLine = HMI_CreateCheckBox(PreviewBox, QStringLiteral("cbAuxLine"), QStringLiteral("辅助线"));
    cbAuxLine->setChecked(true);
    memRemark = HMI_CreateMemo(this, QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setPlainText(QStringLiteral("连谱号是一种Attachments符号，并且还是一种线条符号：\n"
                                           "\n"
                                           "(1)在标准模式或扩展模式，双击连谱号将会弹出“修改连谱号\n"
                                           "”对话框进行修改和删除。\n"
                                           "\n"
                                           "(2)在扩展模式，鼠标拖动中间部位可以移动位置，拖动两端\n"
                                           "可以调整长短；按上下左右方向键可移动位置；按Delete键可\n"
                                           "删除； 还可以复制粘贴。\n"));
    for (QLineEdit *E :
         {static_cast<QLineEdit *>(ledOffsetCoefX), static_cast<QLineEdit *>(ledOffsetCoefY),
          static_cast<QLineEdit *>(ledBracketLength), static_cast<QLineEdit *>(ledExtraLineLength)}) {
        AddNumericEdit(E);
        connect(E, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    }

    // The offsets may go negative, and their limits are wide enough to leave them practically
    // unbounded.
    UpDownOffsetX->OnClick = CheckedStep(ledOffsetCoefX, 2, 0.1, -1e9, 1e9);
    UpDownOffsetY->OnClick = CheckedStep(ledOffsetCoefY, 2, 0.2, -1e9, 1e9);
    // The bracket steps down to 5 mm at the least, the extra line down to 0.
    UpDownBracketLength->OnClick = LengthStep(ledBracketLength, 5);
    UpDownExtraLineLength->OnClick = LengthStep(ledExtraLineLength, 0);
    // The style decides whether an extra line exists, so its controls are switched before the
    // redraw.
    rdgStyle->OnClick = [this] {
        UpdateExtraLineEnabled();
        RedrawPreview();
    };
    rdgDirection->OnClick = [this] { RedrawPreview(); };
    // The two part counts are left out on purpose of this wiring: UpdatePreview writes them, and
    // they are read only when the refit button is pressed.
    for (QCheckBox *C : {cbHide, cbZoomIn, cbAuxLine})
        connect(C, &QCheckBox::toggled, this, [this] { RedrawPreview(); });
    connect(sbtnUpdatePosAndLength, &QPushButton::clicked, this, [this] { UpdatePosAndLength(); });

    auto *Grid = new QGridLayout(Place);
    int32_t Row = 0;
    // Row is 4 after the loop, so the counts and the button continue below the four edits.
    for (auto [Edit, UpDown] :
         {std::pair{ledOffsetCoefX, UpDownOffsetX}, std::pair{ledOffsetCoefY, UpDownOffsetY},
          std::pair{ledBracketLength, UpDownBracketLength},
          std::pair{ledExtraLineLength, UpDownExtraLineLength}})
        HMI_AddEditRow(Grid, Row++, Edit, UpDown);
    Grid->addWidget(HMI_CreateLabel(Place, QStringLiteral("总声部数量：")), Row, 0);
    Grid->addWidget(sedTotalPartsCount, Row++, 1);
    Grid->addWidget(HMI_CreateLabel(Place, QStringLiteral("出头声部数量：")), Row, 0);
    Grid->addWidget(sedExtralinePartsCount, Row++, 1);
    Grid->addWidget(sbtnUpdatePosAndLength, Row, 0, 1, 3);
    auto *PreviewLayout = new QVBoxLayout(PreviewBox);
    PreviewLayout->addWidget(imgPreview2);
    auto *PreviewRow = new QHBoxLayout;
    PreviewRow->addWidget(cbZoomIn);
    PreviewRow->addWidget(cbAuxLine);
    PreviewRow->addStretch();
    PreviewLayout->addLayout(PreviewRow);
    auto *Left = new QVBoxLayout;
    Left->addWidget(rdgStyle);
    Left->addWidget(rdgDirection);
    Left->addWidget(Place);
    Left->addWidget(cbOcupy);
    Left->addWidget(cbHide);
    auto *Right = new QVBoxLayout;
    Right->addWidget(PreviewBox);
    Right->addWidget(memRemark);
    auto *Top = new QHBoxLayout;
    Top->addLayout(Left);
    Top->addLayout(Right);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(CreateButtons(true, true));
}

// Returns a handler for an up-down button that moves AEdit by 0.5 mm. The handler keeps the bare
// pointer, so the edit has to live as long as the up-down that holds it; here both are children of
// the same box. A failing check ends the step without a message.
std::function<void(bool bUp)> TVek4FormEditAttachBrace::LengthStep(QLineEdit *AEdit, double AMin) {
    return [this, AEdit, AMin](bool bUp) {
        if (!Check(false)) return;
        const double V = HMI_EditNumberOr(AEdit, 0) + (bUp ? 0.5 : -0.5);
        // With AMin 5, stepping down from 5.5 gives 5.0, which passes 4.99 and is taken; from 5.0
        // it gives 4.5 and the edit stays as it was. The tolerance keeps a rounding error from
        // refusing a result that equals the minimum.
        if (V < AMin - LengthTolerance) return;
        AEdit->setText(QString::number(V, 'f', 1));
        RedrawPreview();
    };
}

// Only the access changes. The number stays in the edit and ReadBrace still stores it, so it is
// there again when another style is picked.
void TVek4FormEditAttachBrace::UpdateExtraLineEnabled() {
    const bool bEnabled = rdgStyle->ItemIndex() != PlainCurlyIndex;
    ledExtraLineLength->setEnabled(bEnabled);
    UpDownExtraLineLength->setEnabled(bEnabled);
}

// The kind is tested before anything is stored, so a record of another kind leaves the remembered
// symbol untouched too.
void TVek4FormEditAttachBrace::SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo) {
    if (!AInfo.Value.IsBrace()) return;
    const TrecVek4SymbolAttachBrace &B = AInfo.Value.Brace;
    FAttachTo = AInfo.AttachTo;
    FAttachIndexToModify = AInfo.AttachIndexToChange;
    ledOffsetCoefX->setText(QString::number(AInfo.Value.Header.OffsetCoef.x(), 'f', 2));
    ledOffsetCoefY->setText(QString::number(AInfo.Value.Header.OffsetCoef.y(), 'f', 2));
    ledBracketLength->setText(QString::number(B.BracketLength, 'f', 1));
    // The record's style holds both the shape and whether it is hidden. It is split here between
    // the radio group and cbHide, and ReadBrace joins the two again.
    rdgStyle->SetItemIndex(int32_t(BraceStyle_ToVisible(B.Style)));
    cbHide->setChecked(BraceStyle_IsHide(B.Style));
    // The two directions have the enum values 2 and 3, the radio items 0 and 1: value 3 selects
    // item 1, the right, and ReadBrace adds the 2 back.
    rdgDirection->SetItemIndex(int32_t(B.Direction) - 2);
    // The left bit alone decides the tick, because ReadBrace sets or clears left and right
    // together.
    cbOcupy->setChecked((B.Ocupy & (1u << atotLeft)) != 0);
    ledExtraLineLength->setText(QString::number(B.Length_ExtraLine, 'f', 1));
    UpdateExtraLineEnabled();
}

void TVek4FormEditAttachBrace::ReadBrace(TrecVek4SectionItem_Attachments &AValue) const {
    AValue.Header.OffsetCoef =
        QPointF(HMI_EditNumberOr(ledOffsetCoefX, 0), HMI_EditNumberOr(ledOffsetCoefY, 0));
    TrecVek4SymbolAttachBrace &B = AValue.Brace;
    B.BracketLength = float(HMI_EditNumberOr(ledBracketLength, 15.0));
    // A radio group without a selection would give a negative index; it counts as the first item.
    const TVek4AttachBraceStyle Style = TVek4AttachBraceStyle(std::max(rdgStyle->ItemIndex(), 0));
    B.Style = cbHide->isChecked() ? BraceStyle_ToHide(Style) : Style;
    B.Direction = TVek4AttachBraceDirection(std::max(rdgDirection->ItemIndex(), 0) + 2);
    B.Ocupy = cbOcupy->isChecked() ? TVek4AttachmentsOcupyTypes((1u << atotLeft) | (1u << atotRight))
                                   : TVek4AttachmentsOcupyTypes();
    B.Length_ExtraLine = float(HMI_EditNumberOr(ledExtraLineLength, 0));
}

void TVek4FormEditAttachBrace::GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const {
    if (AInfo.Value.IsBrace()) ReadBrace(AInfo.Value);
}

bool TVek4FormEditAttachBrace::Check_Main(bool bShowMessage) {
    if (!Check_Others() || HMI_EditNumberOr(ledBracketLength, 0) > 4) return true;
    if (bShowMessage) ShowMessage(QStringLiteral("存在非法数值！"));
    return false;
}

// Fits the brace to the staff lines that start at the symbol's own line. All results are worked
// out before an edit is touched, so a missing symbol, last line or answer from the model leaves
// the old numbers in place. The X offset is not changed.
void TVek4FormEditAttachBrace::UpdatePosAndLength() {
    const TVek4Symbol *Anchor = FModel ? FModel->Basic_GetSymbol(FAttachTo) : nullptr;
    if (!Anchor) return;
    const int32_t First = FModel->GetLineIndexFromBasicIndex(FAttachTo);
    const int32_t Last = _FindNextNonEmpty_WithOffset(*FModel, First, sedTotalPartsCount->value());
    float Top = 0, Extra = 0, Length = 0;
    if (Last < 0 || !FModel->SystemBrace_GetYInfoFromLineInfo(TKtRange::Create2(First, Last),
                                                              sedExtralinePartsCount->value(),
                                                              rdgStyle->ItemIndex() == 0, Top, Extra, Length))
        return;
    // Top is a position on the page, while the record keeps an offset from the symbol in digit
    // coefficients. UpdatePreview makes the reverse conversion when it places the brace.
    const float OffsetY = HeightToDigitCoef(Top - float(FModel->Basic_GetPagePos(FAttachTo).PosAtPage.y()));
    if (!std::isfinite(OffsetY)) return;
    {
        // Without the blockers each setText would ask for a redraw with some numbers new and
        // others old. One redraw follows when all three fit together.
        const QSignalBlocker B1(ledOffsetCoefY), B2(ledBracketLength), B3(ledExtraLineLength);
        ledOffsetCoefY->setText(QString::number(OffsetY, 'f', 2));
        ledBracketLength->setText(QString::number(Length, 'f', 1));
        ledExtraLineLength->setText(QString::number(Extra, 'f', 1));
    }
    RedrawPreview();
}

// Builds a temporary brace from a default record and the current controls, so the page model's own
// symbols are not replaced by the edit.
void TVek4FormEditAttachBrace::UpdatePreview() {
    QImage &Bitmap = imgPreview2->Bitmap();
    Bitmap.fill(Qt::white);
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddBrace();
    ReadBrace(Info.Value);
    TVek4SymbolAttachBrace Brace(Info.Value.Brace);
    Brace.Update(true);
    if (!FModel || !FModel->Basic_GetSymbol(FAttachTo)) {
        // No page to show it on: the brace alone.
        HMI_DrawSymbolCenteredToImage(Bitmap, &Brace, true, 0.9f, false);
        imgPreview2->update();
        return;
    }
    const TrecVek4PagePos AnchorPos = FModel->Basic_GetPagePos(FAttachTo);
    // The brace is placed as on the page: the symbol's position plus the offset turned into page
    // units.
    Brace.SetPos(AnchorPos.PosAtPage + DigitCoefToPoint(Info.Value.Header.OffsetCoef));
    TrecVek4References_AuxInfo Aux;
    Aux.SetToDefault();
    // Hidden symbols are shown in their pale colour; otherwise ticking cbHide could leave nothing
    // to see.
    Aux.bShowHidedSymbol = true;
    Aux.bShowReturn = false;
    Aux.AttachmentsSymbol_bShow = false;
    {
        // The surface lives only in this block, so drawing on the bitmap has ended before the
        // widget is asked to repaint.
        TVek4HMISurface Surface(Bitmap);
        TKtGraphics *g = Surface.G();
        const float Zoom = cbZoomIn->isChecked() ? 2.0f : 1.0f;
        // W and H are the part of the page that fits in the image, in millimetres; at zoom 2 it is
        // half as wide and high.
        const float W = TVek4HMICommon::Pixel2mm(Bitmap.width()) / Zoom;
        const float H = TVek4HMICommon::Pixel2mm(Bitmap.height()) / Zoom;
        // Puts the symbol at half the width and a quarter of the height, leaving more room below
        // it. With 80 by 60 mm visible and the symbol at (100, 50), the shift is (40 - 100, 15 -
        // 50) = (-60, -35).
        const TGPPointF Translate(W / 2 - AnchorPos.PosAtPage.x(), H / 4 - AnchorPos.PosAtPage.y());
        FModel->ForPreview_DrawBackgroundAndSymbol(g, Translate, Zoom, &Brace, FAttachTo,
                                                   FAttachIndexToModify, HiddenColor, OthersColor, BraceColor,
                                                   AnchorColor, Aux, cbAuxLine->isChecked());
    }
    imgPreview2->update();
    // The parts the brace now covers.
    const TGPRectF B = Brace.BoundsWithPos();
    int32_t Extra = 0, Total = 0;
    // When no lines match the brace's top and lengths, the counts keep their last values.
    if (SystemBrace_GetLineInfoFromYInfo(*FModel, AnchorPos.PageIndex, rdgStyle->ItemIndex() == 0, Extra,
                                         Total, float(B.top()), Info.Value.Brace.GetExtraLineLength(),
                                         Info.Value.Brace.BracketLength)) {
        const QSignalBlocker B1(sedTotalPartsCount), B2(sedExtralinePartsCount);
        sedTotalPartsCount->setValue(Total);
        sedExtralinePartsCount->setValue(Extra);
    }
}
