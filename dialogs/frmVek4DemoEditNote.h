#pragma once
// A small note form over the note editor's record: the note's score text in an edit box and a preview of
// it. The dialog gallery shows it as the smallest example of a form built on the bindings.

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
