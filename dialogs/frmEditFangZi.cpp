/*
 * Edits the text, vertical offset and line-break behaviour of a volta and reads them back through
 * ReadTextInfo, which serves both the result and the preview. Two pictures follow the input: a
 * schematic of the chosen way of breaking, cut from one picture of all combinations that is drawn
 * once, and a volta symbol built from the ABC text of the current values. Text and offset changes
 * go through the inherited RedrawPreview, while the two continue lists redraw the schematic
 * directly.
 */
#include "frmEditFangZi.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "frmEditAttachFangZi.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Index in rdgText of the item for free text. It has to match the order in which
// HMI_CreateVoltaTextChoice sets up the group.
constexpr int32_t OtherTextItem = 5;
constexpr int32_t WrapCellWidth = 244;
constexpr int32_t WrapCellHeight = 61;
// These counts have to match the entries of the two combo boxes, because ReadTextInfo turns a list
// index straight into the enum value.
constexpr int32_t LeftTypeCount = 3;
constexpr int32_t RightTypeCount = 4;
constexpr double OffsetLimit = 9999.9;

// One way of breaking: at the left the end of a line, where the volta's left half runs to the line's end
// or on over one or two measures; at the right the start of the next line, where the right half runs from
// the line's start, over one or two measures, or not at all.
void DrawWrapCell(QPainter &P, int32_t ALeft, int32_t ARight) {
    constexpr int Half = WrapCellWidth / 2;
    constexpr int StaffY = 46;
    constexpr int VoltaY = 18;
    constexpr int HookY = 30;
    const QPen Thin(QColor(0x80, 0x80, 0x80), 1);
    const QPen Volta(Qt::black, 2);
    P.setPen(Thin);
    P.drawLine(6, StaffY, Half - 8, StaffY);
    P.drawLine(Half + 8, StaffY, WrapCellWidth - 6, StaffY);
    // Barlines: the measures of the ending line, then those of the next.
    const int LeftBars[] = {14, 44, 74, 104};
    const int RightBars[] = {Half + 8, Half + 38, Half + 68, Half + 98};
    for (int X : LeftBars)
        P.drawLine(X, StaffY - 8, X, StaffY + 8);
    for (int X : RightBars)
        P.drawLine(X, StaffY - 8, X, StaffY + 8);
    P.setPen(QPen(Qt::black, 1, Qt::DashLine));
    P.drawLine(Half, 4, Half, WrapCellHeight - 4);
    P.setPen(Volta);
    // Left half: from the second barline, to the line's end or over one or two measures.
    const int LeftStart = LeftBars[1];
    // The volta starts at x = 44. Type 1 ends it at LeftBars[2] = 74 and type 2 at LeftBars[3] =
    // 104, one and two measures on; the line-end type runs to 114, where the staff stops. The cap
    // at 3 keeps the index inside the array.
    const int LeftEnd = ALeft == fzctlLineEnd ? Half - 8 : LeftBars[std::min(1 + ALeft, 3)];
    // Only the start gets a hook; the half stays open at the right because the volta goes on in
    // the next line.
    P.drawLine(LeftStart, HookY, LeftStart, VoltaY);
    P.drawLine(LeftStart, VoltaY, LeftEnd, VoltaY);
    P.setFont(QFont(P.font().family(), 8));
    P.drawText(QRect(LeftStart + 3, VoltaY + 1, 24, 14), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1."));
    if (ARight == fzctrNone) return;
    // With Half = 122 the bars stand at 130, 160, 190 and 220. Type 1 ends at 160 and type 2 at
    // 190, while the line-start type is a stub of 14 px ending at 144. The closing hook belongs to
    // this half.
    const int RightEnd = ARight == fzctrLineStart ? RightBars[0] + 14 : RightBars[std::min(int(ARight), 3)];
    P.drawLine(Half + 8, VoltaY, RightEnd, VoltaY);
    P.drawLine(RightEnd, VoltaY, RightEnd, HookY);
}
} // namespace

const QImage &TVek4FormEditFangZi::WrapTypesPicture() {
    // Drawn at the first call and then reused, so a change of selection only copies a cell.
    static const QImage Picture = [] {
        QImage I(WrapCellWidth, WrapCellHeight * LeftTypeCount * RightTypeCount, QImage::Format_RGB32);
        I.fill(Qt::white);
        QPainter P(&I);
        P.setRenderHint(QPainter::Antialiasing, false);
        for (int32_t L = 0; L < LeftTypeCount; ++L)
            for (int32_t R = 0; R < RightTypeCount; ++R) {
                // Each translation has to start from the untouched origin. Without save and
                // restore the offsets would add up, and the third cell would land at 61 + 122 =
                // 183 instead of 122.
                P.save();
                P.translate(0, WrapTypeCellTop(L, R));
                DrawWrapCell(P, L, R);
                P.restore();
            }
        return I;
    }();
    return Picture;
}

// The step from one left type to the next is the height of its four right types, 4 x 61 = 244,
// which equals the cell width used here. A change of the cell size or of RightTypeCount has to
// keep that equality or replace the factor. Left 2 with right 3 gives 488 + 183 = 671, the last
// cell of the 732 px picture.
int32_t TVek4FormEditFangZi::WrapTypeCellTop(int32_t ALeft, int32_t ARight) {
    return ALeft * WrapCellWidth + ARight * WrapCellHeight;
}

// The start values are set before the signals are connected, so no redraw runs while the images
// and lists it reads are still missing.
TVek4FormEditFangZi::TVek4FormEditFangZi() {
    setObjectName(QStringLiteral("TVek4FormEditFangZi"));
    setWindowTitle(QStringLiteral("编辑房子"));
    SetEditCaptions(QStringLiteral("添加房子"), QStringLiteral("修改房子"), QStringLiteral("删除房子"));
    HMI_CreateVoltaTextChoice(this, QStringLiteral("(其他)"), rdgText, lblOtherText, cbbOtherText);
    ledExtraOffsetY =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledExtraOffsetY"), QStringLiteral("附加偏移(系数)："));
    ledExtraOffsetY->setText(QStringLiteral("0.00"));
    UpDownExtraOffsetY = new TVek4HMIUpDown(this, QStringLiteral("UpDownExtraOffsetY"));
    cbbContinueTypeLeft = HMI_CreateComboBox(
        this, QStringLiteral("cbbContinueTypeLeft"),
        {QStringLiteral("延续到行末"), QStringLiteral("延续一个小节"), QStringLiteral("延续两个小节")});
    cbbContinueTypeRight = HMI_CreateComboBox(this, QStringLiteral("cbbContinueTypeRight"),
                                              {QStringLiteral("延续到行首"), QStringLiteral("延续一个小节"),
                                               QStringLiteral("延续两个小节"), QStringLiteral("无")});
    cbbContinueTypeLeft->setCurrentIndex(0);
    cbbContinueTypeRight->setCurrentIndex(0);
    imgPreviewForWrapTypes = new TVek4HMIImage(this, QStringLiteral("imgPreviewForWrapTypes"),
                                               QSize(WrapCellWidth, WrapCellHeight));
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(300, 70));
    memRemark = HMI_CreateMemo(this, QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setPlainText(
        QStringLiteral("房子添加之后，可以修改和删除：\n"
                       "(1)  (在标准模式或者扩展模式下,)鼠标双击房子，将会弹出“修改房子”对话框。在\n"
                       "此对话框当中可以对房子进行修改和删除。\n"
                       "(2) 在扩展模式下，点击房子，按上下方向键可以调整其垂直位置。\n"
                       "(3) 在扩展模式下,鼠标单击房子，按Delete键即可删除房子。\n"
                       "这里的房子，指的是标准房子。另有特殊房子。当标准房子无法满足要求时，可以\n"
                       "使用特殊房子。"));
    memRemark->setMinimumHeight(130);
    memRemark->setMinimumWidth(520);

    // The offset steps without the dialog's check: a text that is no number is left alone.
    UpDownExtraOffsetY->OnClick = [this](bool bUp) {
        if (HMI_UpDown_Adjust(ledExtraOffsetY, 2, 0.05, bUp, -OffsetLimit, OffsetLimit)) RedrawPreview();
    };
    // The group decides whether the free text counts, so the enabled state is brought up to date
    // before the redraw.
    rdgText->OnClick = [this] {
        UpdateOtherTextEnabled();
        RedrawPreview();
    };
    connect(cbbOtherText, &QComboBox::currentTextChanged, this, [this] { RedrawPreview(); });
    connect(ledExtraOffsetY, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    // These lists change the schematic, so it is redrawn directly without rebuilding the volta
    // symbol.
    for (QComboBox *C : {cbbContinueTypeLeft, cbbContinueTypeRight})
        connect(C, &QComboBox::currentIndexChanged, this, [this] { DrawWrapPreview(); });

    auto *OtherRow = new QHBoxLayout;
    OtherRow->addWidget(lblOtherText);
    OtherRow->addWidget(cbbOtherText, 1);
    auto *OffsetRow = new QGridLayout;
    HMI_AddEditRow(OffsetRow, 0, ledExtraOffsetY, UpDownExtraOffsetY);
    auto *gbWrap = new QGroupBox(QStringLiteral("折行处理"), this);
    auto *WrapGrid = new QGridLayout(gbWrap);
    WrapGrid->addWidget(HMI_CreateLabel(gbWrap, QStringLiteral("左半边：")), 0, 0);
    WrapGrid->addWidget(cbbContinueTypeLeft, 0, 1);
    WrapGrid->addWidget(HMI_CreateLabel(gbWrap, QStringLiteral("右半边：")), 1, 0);
    WrapGrid->addWidget(cbbContinueTypeRight, 1, 1);
    WrapGrid->addWidget(imgPreviewForWrapTypes, 0, 2, 2, 1);
    auto *gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    auto *RemarkLayout = new QVBoxLayout(gbRemark);
    RemarkLayout->addWidget(memRemark);
    auto *Main = new QVBoxLayout(this);
    Main->addWidget(rdgText);
    Main->addLayout(OtherRow);
    Main->addLayout(OffsetRow);
    Main->addWidget(gbWrap);
    Main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    Main->addWidget(gbRemark);
    Main->addLayout(CreateButtons(true, true));
    connect(btnPreview, &QPushButton::clicked, this, [this] { RedrawPreview(); });
    UpdateOtherTextEnabled();
}

void TVek4FormEditFangZi::UpdateOtherTextEnabled() {
    const bool bOther = rdgText->ItemIndex() == OtherTextItem;
    cbbOtherText->setEnabled(bOther);
    lblOtherText->setEnabled(bOther);
}

void TVek4FormEditFangZi::SetHMIFromInfo(const TrecVek4FormInfo_EditFangZi &AInfo) {
    const TrecVek4FangZiTextInfo &T = AInfo.AFangZiTextInfo;
    HMI_SetVoltaTextChoice(rdgText, cbbOtherText, T.RealText);
    // Called directly so that the enabled state is right whether or not setting the group runs its
    // OnClick.
    UpdateOtherTextEnabled();
    // Two decimals are all that survives the dialog: an offset of 0.127 is shown as "0.13" and
    // read back as 0.13.
    ledExtraOffsetY->setText(QString::number(T.ExtraYOffset, 'f', 2));
    cbbContinueTypeLeft->setCurrentIndex(T.ContinueType_Left);
    cbbContinueTypeRight->setCurrentIndex(T.ContinueType_Right);
}

// Reads the controls without changing them, so it can run at any moment, also while the user is
// halfway through typing a number.
TrecVek4FangZiTextInfo TVek4FormEditFangZi::ReadTextInfo() const {
    TrecVek4FangZiTextInfo T;
    T.RealText = HMI_ReadVoltaTextChoice(rdgText, cbbOtherText);
    // The 0 is the fallback for an edit that holds no usable number.
    T.ExtraYOffset = float(HMI_EditNumberOr(ledExtraOffsetY, 0));
    const int32_t Left = cbbContinueTypeLeft->currentIndex();
    const int32_t Right = cbbContinueTypeRight->currentIndex();
    // A combo box without a selection reports -1; that, or an index past the known types, becomes
    // the first type instead of an invalid enum value.
    T.ContinueType_Left = TVek4FangZiContinueType_Left(Left >= 0 && Left < LeftTypeCount ? Left : 0);
    T.ContinueType_Right = TVek4FangZiContinueType_Right(Right >= 0 && Right < RightTypeCount ? Right : 0);
    return T;
}

// Replaces the text info as a whole and leaves the rest of the caller's record as it was.
void TVek4FormEditFangZi::GetInfoFromHMI(TrecVek4FormInfo_EditFangZi &AInfo) const {
    AInfo.AFangZiTextInfo = ReadTextInfo();
}

void TVek4FormEditFangZi::DrawWrapPreview() {
    QImage &Bitmap = imgPreviewForWrapTypes->Bitmap();
    Bitmap.fill(Qt::white);
    // An index of -1 is raised to 0, in line with ReadTextInfo, so the cell lookup stays inside
    // the picture.
    const int32_t Left = std::max(0, cbbContinueTypeLeft->currentIndex());
    const int32_t Right = std::max(0, cbbContinueTypeRight->currentIndex());
    QPainter P(&Bitmap);
    P.drawImage(QPoint(0, 0),
                WrapTypesPicture().copy(0, WrapTypeCellTop(Left, Right), WrapCellWidth, WrapCellHeight));
    P.end();
    imgPreviewForWrapTypes->update();
}

// Redraws both pictures. The volta takes the way through the record's ABC text, so the preview
// shows the text form of the input rather than the bare controls.
void TVek4FormEditFangZi::UpdatePreview() {
    DrawWrapPreview();
    QImage &Bitmap = imgPreview->Bitmap();
    Bitmap.fill(Qt::white);
    TrecVek4FormInfo_EditFangZi Info;
    Info.AFangZiTextInfo = ReadTextInfo();
    TrecVek4SymbolFangZi Rec;
    Rec.SetToDefault();
    Rec.Text_ABC = Info.GetABCText();
    // The length is given in millimetres: 70 percent of the bitmap's width, which leaves a margin
    // at both sides once the symbol is centred.
    Rec.FangZiLength = 0.7f * TVek4HMICommon::Pixel2mm(Bitmap.width());
    TVek4SymbolFangZi Symbol(Rec);
    // The symbol is updated from its record before it is coloured and drawn.
    Symbol.Update(true);
    Symbol.SetColor(0xFF000000u);
    HMI_DrawSymbolCenteredToImage(Bitmap, &Symbol, false, 1, false);
    imgPreview->update();
}
