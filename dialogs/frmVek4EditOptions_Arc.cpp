/*
 * Edits how arcs are drawn: their default shape, the condition for turning flat, the length that
 * condition may use, and two vertical gaps. Values pass between the controls and the record
 * through the bindings, and the preview is drawn from CurrentInfo(). Two things go beyond plain
 * binding: the choice of condition enables or disables the length field, and GetInfoFromHMI
 * presets the condition from FInfo before the controls are read.
 */
#include "frmVek4EditOptions_Arc.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.OptionValues.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {
using TInfo = TrecVek4FormInfo_EditOptions_Arc;
} // namespace

TVek4FormEditOptions_Arc::TVek4FormEditOptions_Arc() {
    setObjectName(QStringLiteral("TVek4FormEditOptions_Arc"));
    setWindowTitle(QStringLiteral("设置弧线"));
    rdgDefaultShape =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgDefaultShape"), QStringLiteral("默认形状"),
                               {QStringLiteral("圆顶,尖头"), QStringLiteral("圆顶,粗头"),
                                QStringLiteral("平顶,尖头"), QStringLiteral("平顶,粗头")});
    rdgCaseForConvertToFlat = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgCaseForConvertToFlat"), QStringLiteral("何时从圆顶转换到平顶"),
        {QStringLiteral("从不"), QStringLiteral("跨小节"), QStringLiteral("超长"),
         QStringLiteral("跨小节且超长")});

    auto *values = new QGroupBox(this);
    auto *grid = new QGridLayout(values);
    lblMaxLengthForConvertToFlat = HMI_CreateValueLabel(
        values, QStringLiteral("lblMaxLengthForConvertToFlat"), QStringLiteral("弧线转换时的超长门槛(mm)："));
    lblGapCoefY_Arc_Underlay = HMI_CreateValueLabel(values, QStringLiteral("lblGapCoefY_Arc_Underlay"),
                                                    QStringLiteral("垂直间隙-弧线与音符："));
    lblGapCoefY_Arcs = HMI_CreateValueLabel(values, QStringLiteral("lblGapCoefY_Arcs"),
                                            QStringLiteral("垂直间隙-弧线与弧线："));
    // HMI_AddValueRow returns the arrows of the row it adds. The bindings below take them as
    // UpDown, so the rows must be built first.
    UpDownMaxLengthForConvertToFlat = HMI_AddValueRow(grid, 0, lblMaxLengthForConvertToFlat,
                                                      QStringLiteral("UpDownMaxLengthForConvertToFlat"));
    UpDownGapCoefY_Arc_Underlay =
        HMI_AddValueRow(grid, 1, lblGapCoefY_Arc_Underlay, QStringLiteral("UpDownGapCoefY_Arc_Underlay"));
    UpDownGapCoefY_Arcs = HMI_AddValueRow(grid, 2, lblGapCoefY_Arcs, QStringLiteral("UpDownGapCoefY_Arcs"));

    // The threshold counts only for the cases that ask whether the arc is long.
    rdgCaseForConvertToFlat->OnClick = [this] {
        const int32_t item = rdgCaseForConvertToFlat->ItemIndex();
        // Items 2 ("超长") and 3 ("跨小节且超长") use the length. With item 0 or 1, with no item chosen
        // (-1), or with the whole group disabled, the field and its arrows are greyed out.
        const bool bLength = rdgCaseForConvertToFlat->isEnabled() && (item == 2 || item == 3);
        lblMaxLengthForConvertToFlat->setEnabled(bLength);
        UpDownMaxLengthForConvertToFlat->setEnabled(bLength);
    };
    Bindings.BindWith<TVek4SymbolArcShape>(
        rdgDefaultShape, [](TInfo &I) -> TVek4SymbolArcShape & { return I.Value.DefaultShape; });
    // The table follows the captions of the group: item 0 is cfactfNever and item 3 is
    // cfactfWrapOrOverMeasureAndOverLength. A new caption needs its entry at the same place, and
    // the item numbers tested in the OnClick handler above must still fit.
    Bindings.BindWith<TVek4CaseForArcConvertToFlat>(
        rdgCaseForConvertToFlat,
        [](TInfo &I) -> TVek4CaseForArcConvertToFlat & { return I.Value.CaseForConvertToFlat; },
        {.Values = {cfactfNever, cfactfWrapOrOverMeasure, cfactfWrapOrOverLength,
                    cfactfWrapOrOverMeasureAndOverLength}});
    // The length is in millimetres, as its caption says, and moves in whole steps down to 1; no
    // upper limit is given.
    Bindings.BindWith<float>(lblMaxLengthForConvertToFlat,
                             [](TInfo &I) -> float & { return I.Value.MaxLengthForConvertToFlat; },
                             {.Decimals = 1, .UpDown = UpDownMaxLengthForConvertToFlat, .Step = 1, .Min = 1});
    // The gaps move by 0.05 and so need two decimals, where the length does with one. No limits
    // are given for them here.
    Bindings.BindWith<float>(lblGapCoefY_Arc_Underlay,
                             [](TInfo &I) -> float & { return I.Value.GapCoefY_Arc_Underlay; },
                             {.Decimals = 2, .UpDown = UpDownGapCoefY_Arc_Underlay, .Step = 0.05});
    Bindings.BindWith<float>(lblGapCoefY_Arcs, [](TInfo &I) -> float & { return I.Value.GapCoefY_Arcs; },
                             {.Decimals = 2, .UpDown = UpDownGapCoefY_Arcs, .Step = 0.05});

    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(420, 90));
    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    // Loads a local record with the factory settings into the controls, then redraws, so the
    // sample matches them at once.
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TInfo I;
        I.Value.SetToDefault();
        Bindings.SetHMIFromInfo(I);
        RedrawPreview();
    });
    auto *groups = new QHBoxLayout;
    groups->addWidget(rdgDefaultShape);
    groups->addWidget(rdgCaseForConvertToFlat);
    auto *main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addWidget(values);
    main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    QHBoxLayout *buttons = CreateButtons(false, false);
    buttons->insertWidget(0, btnDefault);
    main->addLayout(buttons);
}

void TVek4FormEditOptions_Arc::GetInfoFromHMI(TInfo &AInfo) const {
    // Copied before AInfo is reset, so the value is kept even if AInfo and FInfo are the same
    // object.
    const TVek4CaseForArcConvertToFlat shown = FInfo.Value.CaseForConvertToFlat;
    // Fields that no control is bound to leave here with their default values, whatever AInfo held
    // on entry.
    AInfo.SetToDefault();
    // The case with no item: what the dialog was opened with, unless an item was chosen.
    AInfo.Value.CaseForConvertToFlat = shown;
    // This must come last, so that a chosen item overwrites the preset condition. If the dialog
    // opened with a condition that has no item, a click on "从不" makes it cfactfNever; without a
    // click the preset stays, as long as the binding leaves the field alone when nothing is
    // chosen.
    TVek4BoundDialog::GetInfoFromHMI(AInfo);
}

void TVek4FormEditOptions_Arc::UpdatePreview() {
    TVek4HMIDocOptionsPreview options;
    options.Set(&TrecVek4DocOptions::Param_Arc, CurrentInfo().Value);
    // The sample nests brackets within brackets and lets two pairs enclose a "|", so the gap
    // between arcs and the cross-measure condition both have a case to show.
    HMI_DrawOptionSample(imgPreview->Bitmap(),
                         QStringLiteral("(1 (2 {3}2)) (3 | 5g) ((4g_5_ 4_3_ 2_3_) | 5---) |"));
}

bool ShowDialog_EditOptions_Arc(TrecVek4FormInfo_EditOptions_Arc &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditOptions_Arc>(AInfo, ACentreOn);
}
