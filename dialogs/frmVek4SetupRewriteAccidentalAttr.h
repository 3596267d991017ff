#pragma once
// "改写升降记号": for each of the five enharmonic pairs (#1/b2 ... #6/b7) whether notes keep their
// spelling, take the sharp or take the flat. The answer is always a custom choice.

#include "Vek4.Basic.Common.h"
#include "Vek4.HMI.ModalDialog.h"

#include <array>

class QPlainTextEdit;
class TVek4HMIRadioGroup;

class TVek4FormSetupRewriteAccidentalAttr : public TVek4ModalDialog {
public:
    TVek4FormSetupRewriteAccidentalAttr();

    void SetHMIFromInfo(const TrecVek4RewriteAccidentAttr &AInfo);
    void GetInfoFromHMI(TrecVek4RewriteAccidentAttr &AInfo) const;

    TVek4HMIRadioGroup *rdg12;
    TVek4HMIRadioGroup *rdg23;
    TVek4HMIRadioGroup *rdg45;
    TVek4HMIRadioGroup *rdg56;
    TVek4HMIRadioGroup *rdg67;
    QPlainTextEdit *memNote;

private:
    std::array<TVek4HMIRadioGroup *, 5> Groups() const { return {rdg12, rdg23, rdg45, rdg56, rdg67}; }
};
