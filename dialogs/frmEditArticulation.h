#pragma once
// The articulation editor: one of the eight articulations, with a preview of its sign. Only the kind is
// written back; style index and scale come back as given.

#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.HMI.Binding.h"

// The names of the articulations, in the order of TVek4Articulation.
const QStringList &ArticulationDisplayNames();

class TVek4FormEditArticulation : public TVek4BoundDialog<TrecVek4FormInfo_EditArticulation> {
public:
    TVek4FormEditArticulation();

    TVek4HMIRadioGroup *rdgType;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};
