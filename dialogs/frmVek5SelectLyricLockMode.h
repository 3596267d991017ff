#pragma once
// "设置歌词锁定模式": whether the lyrics after a place where notes are added or removed move with their
// notes, with a help text on the three modes.

#include "Vek4.FormInfo.ShellDialogs.h"
#include "Vek4.HMI.ModalDialog.h"

class QPushButton;
class TVek4HMIRadioGroup;

class TVek5FormSelectLyricLockMode : public TVek4ModalDialog {
public:
    TVek5FormSelectLyricLockMode();

    void SetHMIFromInfo(const TrecVek4FormInfo_SelectLyricLockMode &AInfo);
    // No item chosen leaves the mode as it was.
    void GetInfoFromHMI(TrecVek4FormInfo_SelectLyricLockMode &AInfo) const;

    // What "帮助" shows.
    static QString HelpText();

    TVek4HMIRadioGroup *rdgMode;
    QPushButton *btnHelp;
};
