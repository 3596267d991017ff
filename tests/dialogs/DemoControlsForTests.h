#pragma once
// The demonstration form and its record, which gtest prints one field a line.

#include "frmVek4DemoControls.h"

#include <ostream>

inline void PrintTo(const TrecVek4FormInfo_DemoControls &AInfo, std::ostream *AStream) {
    *AStream << "\n" << AInfo.ToText().toStdString();
}
