#pragma once
// "设置分组连谱号": the parts of a system grouped under sub-braces, typed as a short text of part counts.

#include "Vek4.FormInfo.GroupedBraces.h"
#include "Vek4.HMI.ModalDialog.h"

class QPlainTextEdit;
class TVek4HMILabeledEdit;

class TFormVek5SetupGroupedBraces : public TVek4ModalDialog {
public:
    TFormVek5SetupGroupedBraces();

    // The text confirmed last, else a grouping suited to the part count (which becomes the one
    // remembered).
    void SetHMIFromInfo(const TrecVek5FormInfo_SetupGroupedBraces &AInfo);
    void GetInfoFromHMI(TrecVek5FormInfo_SetupGroupedBraces &AInfo) const;
    // A text that groups no part, or more parts than there are, is refused with "数据填写有误！"; a valid
    // one is remembered.
    bool Check_Main(bool bShowMessage) override;

    TVek4HMILabeledEdit *ledInfo;
    QPlainTextEdit *memNote;

private:
    int32_t FTotalPartCount = 0;
};

// The default grouping for a part count (3 to 20), else empty.
QString SetupGroupedBraces_DefaultText(int32_t ATotalPartCount);
// The grouping confirmed last in this run, empty at start.
QString &SetupGroupedBraces_RememberedText();
