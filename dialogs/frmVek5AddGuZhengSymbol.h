#pragma once
// "添加古筝符号": one of six guzheng technique marks, each radio button beside a picture of its mark.

#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.HMI.ModalDialog.h"

#include <array>

class QRadioButton;
class TVek4HMIImage;

class TVek5FormAddGuZhengSymbol : public TVek4ModalDialog {
public:
    TVek5FormAddGuZhengSymbol();

    // A number outside 1 to 5 checks "板前花".
    void SetHMIFromInfo(const TrecVek5FormInfo_AddGuZhengSymbol &AInfo);
    // The first checked in the order of the record's numbers; 1 when none is checked.
    void GetInfoFromHMI(TrecVek5FormInfo_AddGuZhengSymbol &AInfo) const;

    // By the record's numbers: 板前花, 正板花, 上箭头, 下箭头, 上波浪, 下波浪.
    std::array<QRadioButton *, 6> rdbtnMarks{};
    std::array<TVek4HMIImage *, 6> imgMarks{};
};
