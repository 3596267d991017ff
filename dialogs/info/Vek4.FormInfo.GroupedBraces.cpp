/*
 * Turns the typed grouping into sub-braces by walking the text once while Counted keeps the first
 * part not yet grouped. "32E4H" gives a square brace over parts 0 to 2, none over 3 and 4, and a
 * curly one over 5 to 8.
 */
#include "Vek4.FormInfo.GroupedBraces.h"

TVek5GroupedBraceItems TrecVek5FormInfo_SetupGroupedBraces::GetGroupedBraceItemArray() const {
    TVek5GroupedBraceItems Items;
    int32_t Counted = 0;
    for (qsizetype i = 0; i < sBracesInfo.size(); ++i) {
        const QChar C = sBracesInfo[i];
        if (C < u'1' || C > u'9') continue;
        const int32_t Count = C.unicode() - u'0';
        const QChar Next = i + 1 < sBracesInfo.size() ? sBracesInfo[i + 1] : QChar();
        // Consumes the suffix with its digit.
        if (Next == u'E' || Next == u'H') ++i;
        if (Next != u'E') Items.push_back({TKtRange::Create(Counted, Count), Next == u'H'});
        Counted += Count;
    }
    return Items;
}

bool TrecVek5FormInfo_SetupGroupedBraces::IsValid() const {
    const TVek5GroupedBraceItems Items = GetGroupedBraceItemArray();
    // Items ascend, so the last one reaches furthest.
    return TotalPartCount >= 1 && !Items.empty() && Items.back().PartRange.GetEndIndex() < TotalPartCount;
}
