#include "Vek4.ABC.SymbolMeter.h"

#include "Vek4.ABC.Common.h"

#include <algorithm>

bool ABC_Meter_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Meter &Meter,
                     int32_t &EndPos) {
    Meter.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 3) return false;
    int32_t FenZi = 0, FenMu = 0, Last = -1;
    // Each number is read from its first few characters only, and one written longer is refused: the
    // voice reader tries a meter at every symbol, so reading a long run of digits to its end each time
    // would make a line of digits quadratic to read.
    const auto Digits = [&](int32_t From) {
        return TKtRange::Create(From, std::min(kMaxMeterNumberChars, Range.GetEndIndex() - From + 1));
    };
    if (!ABC_ParseInteger(Text, Digits(Range.StartIndex), FenZi, Last) || FenZi < 0 || FenZi > 99)
        return false;
    const int32_t Slash = Last + 1;
    if (Slash >= Range.GetEndIndex() || Text[Slash] != u'/') return false;
    if (!ABC_ParseInteger(Text, Digits(Slash + 1), FenMu, Last) || FenMu < 0 || FenMu > 99 ||
        (Last < Range.GetEndIndex() && ABC_IsDigitChar(Text[Last + 1])))
        return false;
    Meter.aType = pitMeter;
    Meter.Value.Meter.Initialize(FenZi, FenMu);
    Meter.ABCTextRange = TKtRange::Create2(Range.StartIndex, Last);
    ABC_TokenItems_Add(Meter.TokenItems, ttKeyAndMeters, Meter.ABCTextRange);
    ABC_ParseTrailingControlOptions(Text, Range, Last + 1, Meter.Value.ControlOptions, Meter, Last);
    EndPos = Last;
    return true;
}
