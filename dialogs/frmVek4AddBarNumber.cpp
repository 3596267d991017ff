/*
 * Gathers how bar numbers are counted and how they look, and previews the result. SetHMIFromInfo
 * loads a record into the controls and GetInfoFromHMI reads it back. The place and the scale have
 * no control that keeps their value, so they live in FPosYCoef and FScaleXY, with two labels to
 * show them. The handlers connected in the constructor ask for a redraw, and UpdatePreview then
 * draws from whatever the controls and the two floats hold at that moment.
 */
#include "frmVek4AddBarNumber.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.TextElement.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdlib>

namespace {
// One click changes the place or the scale by this much, so a place of -2.00 goes to -1.95 on a
// click up. Two decimals in the labels are enough to show each step.
constexpr float PosAndScaleStep = 0.05f;

// The position in this list is the FrameType kept in the record and handed to the text builder, so
// the order must not change. The rows run plain, dashed and inverted with the same six shapes,
// which puts a shape's dashed form six places further on: 2 is the small-rounded rectangle, 8 the
// same one dashed.
const char16_t *const FrameTypeNames[] = {
    u"矩形",      u"矩形-微圆角",      u"矩形-小圆角",      u"矩形-大圆角",      u"椭圆",      u"圆",
    u"矩形-虚线", u"矩形-微圆角-虚线", u"矩形-小圆角-虚线", u"矩形-大圆角-虚线", u"椭圆-虚线", u"圆-虚线",
    u"矩形-反白", u"矩形-微圆角-反白", u"矩形-小圆角-反白", u"矩形-大圆角-反白", u"椭圆-反白", u"圆-反白"};
} // namespace

// ADigitCount is a least width, never a cut: 7 with three digits gives "007", but 123 with two
// digits stays "123". The value is widened to 64 bits before its sign is dropped, because the
// lowest 32-bit number has no positive counterpart in 32 bits.
QString AddBarNumber_PreviewText(int32_t AStart, int32_t ADigitCount, int32_t AFrameType) {
    // The sign stands before the zeros: -7 with two digits is "-07".
    const QString Digits = QStringLiteral("%1").arg(std::abs(qint64(AStart)), ADigitCount, 10, QChar(u'0'));
    return TextElement_GetABCText_BarNumber((AStart < 0 ? QStringLiteral("-") : QString()) + Digits,
                                            AFrameType);
}

TVek4FormAddBarNumber::TVek4FormAddBarNumber() {
    setObjectName(QStringLiteral("TVek4FormAddBarNumber"));
    setWindowTitle(QStringLiteral("批量添加小节序号"));

    auto *gbMode = new QGroupBox(QStringLiteral("模式"), this);
    // Both radio buttons are children of gbMode, which is what makes Qt treat them as one
    // exclusive pair.
    rbEveryLine = new QRadioButton(QStringLiteral("每行行首"), gbMode);
    rbEveryLine->setObjectName(QStringLiteral("rbEveryLine"));
    rbEveryCount = new QRadioButton(QStringLiteral("每隔"), gbMode);
    rbEveryCount->setObjectName(QStringLiteral("rbEveryCount"));
    sedEveryCount = HMI_CreateSpinEdit(gbMode, QStringLiteral("sedEveryCount"), 1, 99);
    sedStart = HMI_CreateSpinEdit(gbMode, QStringLiteral("sedStart"), -99, 999);
    auto *modeGrid = new QGridLayout(gbMode);
    modeGrid->addWidget(rbEveryLine, 0, 0, 1, 3);
    modeGrid->addWidget(rbEveryCount, 1, 0);
    modeGrid->addWidget(sedEveryCount, 1, 1);
    modeGrid->addWidget(HMI_CreateLabel(gbMode, QStringLiteral("个小节")), 1, 2);
    modeGrid->addWidget(HMI_CreateLabel(gbMode, QStringLiteral("起始：")), 2, 0);
    modeGrid->addWidget(sedStart, 2, 1);

    auto *gbStyle = new QGroupBox(QStringLiteral("风格"), this);
    sedDigitCount = HMI_CreateSpinEdit(gbStyle, QStringLiteral("sedDigitCount"), 1, 3);
    QStringList Frames;
    for (const char16_t *Name : FrameTypeNames)
        Frames << QString::fromUtf16(Name);
    cbbFrameType = HMI_CreateComboBox(gbStyle, QStringLiteral("cbbFrameType"), Frames);
    lblPosY = HMI_CreateLabel(gbStyle, QString());
    lblPosY->setObjectName(QStringLiteral("lblPosY"));
    lblScaleXY = HMI_CreateLabel(gbStyle, QString());
    lblScaleXY->setObjectName(QStringLiteral("lblScaleXY"));
    udPosY = new TVek4HMIUpDown(gbStyle, QStringLiteral("udPosY"));
    udScaleXY = new TVek4HMIUpDown(gbStyle, QStringLiteral("udScaleXY"));
    cbOcupy = HMI_CreateCheckBox(gbStyle, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    auto *styleGrid = new QGridLayout(gbStyle);
    styleGrid->addWidget(HMI_CreateLabel(gbStyle, QStringLiteral("位数：")), 0, 0);
    styleGrid->addWidget(sedDigitCount, 0, 1, 1, 2);
    styleGrid->addWidget(HMI_CreateLabel(gbStyle, QStringLiteral("边框：")), 1, 0);
    styleGrid->addWidget(cbbFrameType, 1, 1, 1, 2);
    styleGrid->addWidget(HMI_CreateLabel(gbStyle, QStringLiteral("位置：")), 2, 0);
    styleGrid->addWidget(lblPosY, 2, 1);
    styleGrid->addWidget(udPosY, 2, 2);
    styleGrid->addWidget(HMI_CreateLabel(gbStyle, QStringLiteral("比例：")), 3, 0);
    styleGrid->addWidget(lblScaleXY, 3, 1);
    styleGrid->addWidget(udScaleXY, 3, 2);
    styleGrid->addWidget(cbOcupy, 4, 0, 1, 3);

    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral("1. 本操作针对选区所在的行。\n2. 将会首先删除已有的小节序号。\n"
                                         "3. “起始”指的是选区第一行的行首小节应当对应的小节序号。"));
    memNote->setMaximumHeight(70);
    imgPreview1 = new TVek4HMIImage(this, QStringLiteral("imgPreview1"), QSize(110, 80));
    imgPreview2 = new TVek4HMIImage(this, QStringLiteral("imgPreview2"), QSize(260, 110));

    // Connected only after the controls exist, since the drawing reads several of them. The line
    // mode and the bar interval are left out because the picture of the number does not depend on
    // them.
    const auto Redraw = [this] { RedrawPreview(); };
    connect(sedStart, &QSpinBox::valueChanged, this, Redraw);
    connect(sedDigitCount, &QSpinBox::valueChanged, this, Redraw);
    connect(cbbFrameType, &QComboBox::currentIndexChanged, this, Redraw);
    connect(cbOcupy, &QCheckBox::toggled, this, Redraw);
    // The steps have no bounds: a number may stand anywhere above or below its note, at any size.
    udPosY->OnClick = [this](bool bUp) {
        FPosYCoef += bUp ? PosAndScaleStep : -PosAndScaleStep;
        // The label has no link to the float, so it must be rewritten by hand after each step.
        ShowPosAndScale();
        RedrawPreview();
    };
    udScaleXY->OnClick = [this](bool bUp) {
        FScaleXY += bUp ? PosAndScaleStep : -PosAndScaleStep;
        ShowPosAndScale();
        RedrawPreview();
    };

    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout();
    auto *left = new QVBoxLayout();
    left->addWidget(gbMode);
    left->addWidget(gbStyle);
    top->addLayout(left);
    auto *right = new QVBoxLayout();
    right->addWidget(imgPreview1, 0, Qt::AlignHCenter);
    right->addWidget(imgPreview2);
    right->addWidget(memNote);
    top->addLayout(right, 1);
    main->addLayout(top);
    // CreateButtons returns its row, so that the delete button can be appended to it.
    QHBoxLayout *buttons = CreateButtons(false, false);
    // A second way to close: the selected lines lose their bar numbers.
    btnDelete = HMI_CreateButton(this, QStringLiteral("btnDelete"), QStringLiteral("删除"));
    connect(btnDelete, &QPushButton::clicked, this, [this] { CloseWith(mrOther); });
    buttons->addWidget(btnDelete);
    main->addLayout(buttons);
    // The two labels were created empty; this fills them from the field defaults, "-2.00" and
    // "1.00".
    ShowPosAndScale();
}

// Fixed notation with two decimals also hides the small rounding drift that repeated float steps
// build up.
void TVek4FormAddBarNumber::ShowPosAndScale() {
    lblPosY->setText(QString::number(FPosYCoef, 'f', 2));
    lblScaleXY->setText(QString::number(FScaleXY, 'f', 2));
}

void TVek4FormAddBarNumber::SetHMIFromInfo(const TrecVek4FormInfo_AddBarNumber &AInfo) {
    // Qt does not let the checked button of an exclusive pair be unchecked directly. When
    // bEveryLine is false, it is the second call that moves the mark, so both are needed.
    rbEveryLine->setChecked(AInfo.Mode.bEveryLine);
    rbEveryCount->setChecked(!AInfo.Mode.bEveryLine);
    // Spin boxes pull a value into their range: an interval of 0 shows as 1 and a start of 1500 as
    // 999, and GetInfoFromHMI then returns the shown value.
    sedEveryCount->setValue(AInfo.Mode.EveryCount);
    sedStart->setValue(AInfo.Mode.Start);
    sedDigitCount->setValue(AInfo.Style.DigitCount);
    // A frame number outside the list, 18 for example, selects nothing instead of a wrong frame.
    cbbFrameType->setCurrentIndex(AInfo.Style.FrameType >= 0 && AInfo.Style.FrameType < cbbFrameType->count()
                                      ? AInfo.Style.FrameType
                                      : -1);
    FPosYCoef = AInfo.Style.PosYCoef;
    FScaleXY = AInfo.Style.ScaleXY;
    cbOcupy->setChecked(AInfo.Style.bOcupy);
    ShowPosAndScale();
}

void TVek4FormAddBarNumber::GetInfoFromHMI(TrecVek4FormInfo_AddBarNumber &AInfo) const {
    AInfo.Mode.bEveryLine = rbEveryLine->isChecked();
    AInfo.Mode.EveryCount = sedEveryCount->value();
    AInfo.Mode.Start = sedStart->value();
    AInfo.Style.DigitCount = sedDigitCount->value();
    // With nothing selected the caller's FrameType is left as it was, so a record that came in
    // with an unlisted frame keeps it if the caller passes the same record again.
    if (cbbFrameType->currentIndex() >= 0) AInfo.Style.FrameType = cbbFrameType->currentIndex();
    AInfo.Style.PosYCoef = FPosYCoef;
    AInfo.Style.ScaleXY = FScaleXY;
    AInfo.Style.bOcupy = cbOcupy->isChecked();
}

void TVek4FormAddBarNumber::GetInfoFromHMI_OtherResult(TrecVek4FormInfo_AddBarNumber &AInfo) const {
    AInfo.SetToDeleteRequest();
}

void TVek4FormAddBarNumber::UpdatePreview() {
    // With no frame selected the preview falls back to the first one, as -1 is not a position in
    // the list. The text is kept in a field so that PreviewText can return it.
    FPreviewText = AddBarNumber_PreviewText(sedStart->value(), sedDigitCount->value(),
                                            std::max(cbbFrameType->currentIndex(), 0));
    TrecVek4SymbolAttachText Rec;
    // The text is score language, not a text as typed: its escapes must stay escapes.
    Rec.InitializeToNormalText(QString(), fuAttachText1, 0);
    Rec.SetABCText(FPreviewText);
    TVek4SymbolAttachText Number(Rec);
    Number.Update(true);
    Number.SetColor(0xFF000000u);
    HMI_DrawSymbolCenteredToImage(imgPreview1->Bitmap(), &Number, true, 0.9f, true);
    TrecVek4HMIBranchText Voice;
    Voice.Voice = QStringLiteral("| 3_5_ 6_6__5__ |");
    // The same symbol is drawn a second time, now against a note. Place and scale are passed only
    // here, so clicks on the two up-down controls show in this picture, while the first shows just
    // the text and its frame.
    HMI_DrawBranchToImage_Centered(imgPreview2->Bitmap(), Voice, &Number, 1, TGPPointF(0, FPosYCoef),
                                   TGPPointF(FScaleXY, FScaleXY));
}
