#pragma once
// Meters in the voice text: "N/M" with both numbers in 0..99 ("0/4" is a free meter), then optional
// control options. A denominator that no meter has ("3/0") still reads: the symbol shows what was
// typed, and the lengths derived from it read as 0.

#include "Vek4.ABC.SymbolCommon.h"

struct TrecVek4ABCParseInfo_Meter : TrecVek4ABCParseInfo_SymbolHeader {
    TrecVek4SymbolMeter Value;

    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// A meter's numbers are at most 99; eight characters (sign included) leave room for leading zeros. A
// number written longer is no meter's.
inline constexpr int32_t kMaxMeterNumberChars = 8;

bool ABC_Meter_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Meter &Meter,
                     int32_t &EndPos);
