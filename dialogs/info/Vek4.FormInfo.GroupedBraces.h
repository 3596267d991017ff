#pragma once
// The record of the grouped-brace dialog: how many parts the system has and the grouping typed as text,
// with the sub-braces that text asks for.

#include "MyUtils.Range.h"

#include <QString>

#include <cstdint>
#include <vector>

// One sub-brace of a grouped request: the parts it joins (indexes within the system) and whether it is
// curly rather than square.
struct TVek5GroupedBraceItem {
    TKtRange PartRange;
    bool bIsHuaKao = false;

    friend bool operator==(const TVek5GroupedBraceItem &, const TVek5GroupedBraceItem &) = default;
};
using TVek5GroupedBraceItems = std::vector<TVek5GroupedBraceItem>;

struct TrecVek5FormInfo_SetupGroupedBraces {
    int32_t TotalPartCount = 0;
    // Each digit 1 to 9 is a group of that many parts after those counted so far: followed by "E" it gets
    // no brace, by "H" a curly one, else a square one. Other characters are skipped.
    QString sBracesInfo;

    void SetToDefault() { *this = TrecVek5FormInfo_SetupGroupedBraces(); }
    TVek5GroupedBraceItems GetGroupedBraceItemArray() const;
    // At least one part and one sub-brace, the last ending within the parts.
    bool IsValid() const;
};
