/*
 * Edits the tuplet number, duration, vertical offset and arrow style of an arc and draws a sample
 * of it. SetHMIFromInfo fills the controls, and ReadABCInfo is the single way back from them,
 * shared by GetInfoFromHMI and UpdatePreview, so the preview shows what would be stored. Two rules
 * tie the controls together: a tuplet number other than 0 rules out an arrow style, and the offset
 * counts only while the force box is ticked. Both are applied again after loading, because Qt's
 * change signals stay silent when a value is set to what it already was.
 */
#include "frmEditArc.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.Arc.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr float PreviewArcLength = 30.0f;
}

TVek4FormEditArc::TVek4FormEditArc() {
    setObjectName(QStringLiteral("TVek4FormEditArc"));
    setWindowTitle(QStringLiteral("修改弧线(标准弧线，普通弧线)"));
    SetEditCaptions(QStringLiteral("从选区两端添加弧线"), QStringLiteral("修改弧线(标准弧线，普通弧线)"),
                    QStringLiteral("删除弧线"));
    sedTupletNumber = HMI_CreateSpinEdit(this, QStringLiteral("sedTupletNumber"), 0, 32);
    sedDuration = HMI_CreateSpinEdit(this, QStringLiteral("sedDuration"), 0, 128);
    cbForceVertLocation =
        HMI_CreateCheckBox(this, QStringLiteral("cbForceVertLocation"), QStringLiteral("强制垂直定位"));
    ledVertOffsetCoef = new TVek4HMILabeledEdit(this, QStringLiteral("ledVertOffsetCoef"),
                                                QStringLiteral("附加偏移(系数)："));
    ledVertOffsetCoef->setText(QStringLiteral("0.00"));
    UpDownVertOffsetCoef = new TVek4HMIUpDown(this, QStringLiteral("UpDownVertOffsetCoef"));
    AddNumericEdit(ledVertOffsetCoef);
    cbbArrowStyle =
        HMI_CreateComboBox(this, QStringLiteral("cbbArrowStyle"),
                           {QStringLiteral("普通"), QStringLiteral("箭头"), QStringLiteral("圆点"),
                            QStringLiteral("箭头及圆点"), QStringLiteral("单侧箭头(倒勾横线)")});
    cbbArrowStyle->setCurrentIndex(0);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(280, 90));

    UpDownVertOffsetCoef->OnClick = CheckedStep(ledVertOffsetCoef, 2, 0.1, -9999.9, 9999.9);
    // The arrow rule runs first so that the preview reads the style already reset.
    connect(sedTupletNumber, &QSpinBox::valueChanged, this, [this] {
        ApplyArrowRule();
        RedrawPreview();
    });
    connect(cbbArrowStyle, &QComboBox::currentIndexChanged, this, [this] { RedrawPreview(); });
    connect(cbForceVertLocation, &QCheckBox::toggled, this, [this] { UpdateVertOffsetEnabled(); });

    auto *Grid = new QGridLayout;
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("连音数：")), 0, 0);
    Grid->addWidget(sedTupletNumber, 0, 1);
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("总时值：")), 1, 0);
    Grid->addWidget(sedDuration, 1, 1);
    auto *DurationNotes = new QVBoxLayout;
    for (const QString &Line :
         {QStringLiteral("总时值指的是弧线内所有音符的总时"),
          QStringLiteral("值,以弧线内最短音符的时值为单位."), QStringLiteral("0代表自动识别。"),
          QStringLiteral("注意：总时值仅对连音数非零时有效。")})
        DurationNotes->addWidget(HMI_CreateLabel(this, Line));
    Grid->addLayout(DurationNotes, 2, 1, 1, 2);
    Grid->addWidget(cbForceVertLocation, 3, 1);
    HMI_AddEditRow(Grid, 4, ledVertOffsetCoef, UpDownVertOffsetCoef);
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("风格：")), 5, 0);
    Grid->addWidget(cbbArrowStyle, 5, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Grid);
    Main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    Main->addLayout(CreateButtons(true, true));
    connect(btnPreview, &QPushButton::clicked, this, [this] { RedrawPreview(); });
    // No toggle has happened yet, so the state of the offset edit and its buttons is matched to
    // the box here.
    UpdateVertOffsetEnabled();
    sedTupletNumber->setFocus();
}

void TVek4FormEditArc::UpdateVertOffsetEnabled() {
    const bool bForced = cbForceVertLocation->isChecked();
    ledVertOffsetCoef->setEnabled(bForced);
    UpDownVertOffsetCoef->setEnabled(bForced);
}

// With tuplet number 0 the style list is open. Going from 0 to 3 disables it and puts it back to
// aasNone; returning to 0 enables it again but does not bring back the earlier style.
void TVek4FormEditArc::ApplyArrowRule() {
    const bool bArrow = sedTupletNumber->value() == 0;
    cbbArrowStyle->setEnabled(bArrow);
    if (!bArrow) {
        // Resetting the list would otherwise fire its own redraw, on top of the one the tuplet
        // number's handler makes right afterwards.
        const QSignalBlocker Blocker(cbbArrowStyle);
        cbbArrowStyle->setCurrentIndex(aasNone);
    }
}

void TVek4FormEditArc::SetHMIFromInfo(const TrecVek4FormInfo_EditArc &AInfo) {
    const TrecVek4ArcABCInfo &A = AInfo.ArcABCInfo;
    sedTupletNumber->setValue(A.TupletNumber);
    ledVertOffsetCoef->setText(QString::number(A.ExtraVertOffsetCoef, 'f', 2));
    cbbArrowStyle->setCurrentIndex(A.ArrowStyle);
    sedDuration->setValue(A.Duration);
    cbForceVertLocation->setChecked(AInfo.IsForceVertLocation());
    UpdateVertOffsetEnabled();
    // Must come after the arrow style is set: a record with tuplet number 3 and an arrow would
    // otherwise show that arrow, as setting the index ignores the rule.
    ApplyArrowRule();
}

TrecVek4ArcABCInfo TVek4FormEditArc::ReadABCInfo() const {
    TrecVek4ArcABCInfo A;
    A.TupletNumber = sedTupletNumber->value();
    A.Duration = sedDuration->value();
    // An unticked box means offset 0 whatever the edit holds: with "0.50" in it, ticked gives 0.5
    // and unticked 0. The text itself stays, so ticking the box again brings the value back.
    A.ExtraVertOffsetCoef =
        cbForceVertLocation->isChecked() ? float(HMI_EditNumberOr(ledVertOffsetCoef, 0)) : 0.0f;
    // A combo box without a selection reports -1; this and anything past the last style become
    // aasNone instead of an invalid enum value.
    const int32_t Arrow = cbbArrowStyle->currentIndex();
    A.ArrowStyle = TVek4ArcArrowStyle(Arrow >= 0 && Arrow <= ArcArrowStyle_Last ? Arrow : aasNone);
    return A;
}

void TVek4FormEditArc::GetInfoFromHMI(TrecVek4FormInfo_EditArc &AInfo) const {
    // The whole ArcABCInfo is replaced by a freshly built one, while the rest of AInfo keeps what
    // the caller put there.
    AInfo.ArcABCInfo = ReadABCInfo();
}

void TVek4FormEditArc::UpdatePreview() {
    imgPreview->Bitmap().fill(Qt::white);
    TrecVek4SymbolArc Rec;
    Rec.SetToDefault();
    Rec.ABCInfo = ReadABCInfo();
    // The length has to be set before the next call, which derives the height and thickness from
    // it, and both before the symbol is built from the record.
    Rec.ArcLength_Full = PreviewArcLength;
    Rec.GetArcHeightAndThicknessFromArcLength();
    TVek4SymbolArc Symbol(Rec);
    Symbol.Update(true);
    Symbol.SetColor(0xFF000000u);
    HMI_DrawSymbolCenteredToImage(imgPreview->Bitmap(), &Symbol, true, 0.9f, false);
    imgPreview->update();
}
