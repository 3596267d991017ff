#pragma once
// A small note form over the note editor's record: the note's score text and a preview of it. The main
// window opens it for the note editor's entry until the full note editor exists; the dialog gallery and the
// tests of the dialog seam use it too.

#include "Vek4.FormInfo.EditNote.h"
#include "Vek4.HMI.Binding.h"

class TVek4FormDemoEditNote : public TVek4BoundDialog<TrecVek4FormInfo_EditNote> {
public:
    TVek4FormDemoEditNote();

    TVek4HMILabeledEdit *ledABCText;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};
