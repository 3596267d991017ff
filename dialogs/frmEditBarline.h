#pragma once
// The barline editor: one of the eight barline styles, with a preview of the barline. Only the style is
// written back; the volta, style index, scale and control options of the barline come back as given.

#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.HMI.Binding.h"

// The names of the barline styles, in the order of TVek4BarlineStyle.
const QStringList &BarlineStyleDisplayNames();

class TVek4FormEditBarline : public TVek4BoundDialog<TrecVek4FormInfo_EditBarline> {
public:
    TVek4FormEditBarline();

    TVek4HMIRadioGroup *rdgStyle;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};
