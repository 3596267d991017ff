#pragma once
// "调整时值": whether every duration of the selection (or of the whole document) is doubled or halved,
// with a sample measure and how each choice would write it. The answer is True for halving.

#include "Vek4.HMI.ModalDialog.h"

class QRadioButton;
class TVek4HMIImage;

class TVek4FormZoomDuration : public TVek4ModalDialog {
public:
    TVek4FormZoomDuration();

    void SetHMIFromInfo(bool bDecrease);
    void GetInfoFromHMI(bool &bDecrease) const;

    QRadioButton *rbIncrease;
    QRadioButton *rbDecrease;
    TVek4HMIImage *Image_Init;
    TVek4HMIImage *Image_Inc;
    TVek4HMIImage *Image_Dec;

protected:
    void UpdatePreview() override;
};
