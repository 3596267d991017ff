#pragma once
// The accompaniment marker editor: the start or the end of an accompaniment, with a preview of the mark.
// Only the kind is written back; style index, scale and control options come back as given.

#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.HMI.Binding.h"

class TVek4FormEditAccompMarker : public TVek4BoundDialog<TrecVek4FormInfo_EditAccompMarker> {
public:
    TVek4FormEditAccompMarker();

    TVek4HMIRadioGroup *rdgType;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};
