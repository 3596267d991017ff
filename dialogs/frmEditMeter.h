#pragma once
// The meter editor: one of the listed meters, or any numerator and denominator in the two spins (the
// list follows the spins and the spins the list), with a preview of the meter. Only the meter is written
// back; style index, scale and control options come back as given.

#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.HMI.ModalDialog.h"

class QSpinBox;
class TVek4HMIImage;
class TVek4HMIRadioGroup;

class TVek4FormEditMeter : public TVek4ModalDialog {
public:
    TVek4FormEditMeter();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditMeter &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditMeter &AInfo) const;

    TVek4HMIRadioGroup *rdgMeters;
    QSpinBox *speFenZi;
    QSpinBox *speFenMu;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;

private:
    // The meter of the spins, shown in the list (no item when it is not listed).
    void SpinsChanged();
    void SetSpins(const TrecVek4Meter &AMeter);
};
