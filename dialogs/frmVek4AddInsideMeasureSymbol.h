#pragma once
// "转换成小节内部符号": which sign the caret's measure becomes (a long rest, a free rest or a measure
// repeat) and the count of measures it stands for, with a preview of the sign.

#include "Vek4.FormInfo.AttachmentTools.h"
#include "Vek4.HMI.Binding.h"

class QPlainTextEdit;
class QSpinBox;

class TVek4FormAddInsideMeasureSymbol : public TVek4BoundDialog<TrecVek4FormInfo_AddInsideMeasureSymbol> {
public:
    TVek4FormAddInsideMeasureSymbol();

    // The count is shown from the record's text, 4 when that is no whole number.
    void SetHMIFromInfo(const TrecVek4FormInfo_AddInsideMeasureSymbol &AInfo);
    // From the defaults: the type chosen and the count as decimal text.
    void GetInfoFromHMI(TrecVek4FormInfo_AddInsideMeasureSymbol &AInfo) const;

    TVek4HMIRadioGroup *rdgSelectType;
    QSpinBox *sedCount;
    TVek4HMIImage *imgPreview;
    QPlainTextEdit *memNote;

protected:
    void UpdatePreview() override;
};
