#pragma once
// "设置水平定位(全局间距)": the advance widths of notes (from a formula or from a table of eight lengths) and
// the minimum gaps, through seven presets, widening and narrowing, and (expanded) every value by its
// arrows; two previews drawn under the values being edited. The form opens collapsed.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

#include <array>

class QCheckBox;

class TVek4FormEditOptions_HorzSpacing : public TVek4BoundDialog<TrecVek4FormInfo_EditOptions_HorzSpacing> {
public:
    TVek4FormEditOptions_HorzSpacing();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditOptions_HorzSpacing &AInfo);
    // The document's values with every control taken into them.
    void GetInfoFromHMI(TrecVek4FormInfo_EditOptions_HorzSpacing &AInfo) const;
    // The table must rise from 1.0, whether or not it is used.
    bool Check_Main(bool bShowMessage) override;

    bool IsExpanded() const { return FbExpanded; }
    void SetExpanded(bool bValue);

    TVek4HMIRadioGroup *rdgFavorites;
    TVek4HMIImage *imgPreview1, *imgPreview2;
    QGroupBox *gbRemark, *gbAW, *gbParams, *gbAWCoefTable, *gbMinGap;
    QPushButton *btnEnlargeOrNarrow, *btnIncAW, *btnDecAW, *btnUpdateAWCoefTableFromParams;
    QComboBox *cbbRefDuration;
    TVek4HMILabeledEdit *lblRefAWCoef, *lblPowerFactor;
    // In the order of AWDurationTable: 16th, 8th, dotted 8th, 4th, dotted 4th, half, dotted half, whole.
    std::array<TVek4HMILabeledEdit *, 8> lblAWCoefTable{};
    QCheckBox *cbUseAWCoefTable;
    TVek4HMILabeledEdit *lblGap_Note_Note, *lblGap_Note_Note_FullBeat, *lblGap_Note_Note_NonFullBeat_To4th,
        *lblGap_Note_Barline, *lblGap_Note_Other;
    QCheckBox *cbNoteBarlineGapIsFixed, *cbCompactGraceAndAccidentalGapX, *cbCompactAccompMarkerGapX;

protected:
    void UpdatePreview() override;

private:
    void FillForm(const TrecVek4FormInfo_EditOptions_HorzSpacing &AInfo);
    TrecVek4FormInfo_EditOptions_HorzSpacing ReadForm() const;
    // The table or the parameters, as the check box says.
    void ApplyTableMode();
    bool FbExpanded = false;
};

bool ShowDialog_EditOptions_HorzSpacing(TrecVek4FormInfo_EditOptions_HorzSpacing &AInfo,
                                        QWidget *ACentreOn = nullptr);
