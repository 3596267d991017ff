#pragma once
// The tuplet set-up of a selection: how many notes the tuplet counts and how many underlines its notes
// get, with the total length the tuplet then stands for and a preview of the selection as it would be.

#include "Vek4.FormInfo.AddTupletArc.h"
#include "Vek4.HMI.Binding.h"

class QLabel;
class QSpinBox;

// The length in quarter notes a tuplet of ATupletNumber notes with AUnderlineCount underlines stands for,
// in the meter AMeter: 0 for counts the tuplet table does not hold (a tuplet number of 32, say).
float TupletArc_ReferenceTotalDuration(int32_t AUnderlineCount, int32_t ATupletNumber,
                                       const TrecVek4Meter &AMeter);

class TVek4FormAddTupletArc : public TVek4BoundDialog<TrecVek4FormInfo_AddTupletArc> {
public:
    TVek4FormAddTupletArc();

    // The meter and the selection's text come back as defaults: only the two counts are the answer.
    void GetInfoFromHMI(TrecVek4FormInfo_AddTupletArc &AInfo) const;

    QSpinBox *sedTupletNumber;
    QSpinBox *sedUnderlineCount;
    QLabel *lblTotalDuration;
    QLabel *lblCurrMeter;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};
