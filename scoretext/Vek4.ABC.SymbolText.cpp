#include "Vek4.ABC.SymbolText.h"

#include "Vek4.ABC.Common.h"

bool ABC_Text_Parse(const QString &Text, const TKtRange &Range, bool bInVoice, int32_t &EndPos,
                    TrecVek4ABCParseInfo_Text &AText) {
    AText.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    TKtRange Inner = Range, Whole = Range;
    if (bInVoice) {
        if (Text[Range.StartIndex] != u'"' || Range.Length < 2) return false;
        const int32_t Close = ABC_FindTextInRange(
            Text, TKtRange::Create2(Range.StartIndex + 1, Range.GetEndIndex()), QStringLiteral("\""));
        if (Close < 0) return false;
        Inner = TKtRange::Create2(Range.StartIndex + 1, Close - 1);
        Whole = TKtRange::Create2(Range.StartIndex, Close);
    }
    // Every character of a text starts some element, so a text with any character has one.
    if (Inner.Length <= 0) return false;
    AText.aType = pitText;
    AText.Value.Text_ABC = Text.mid(Inner.StartIndex, Inner.Length);
    AText.ABCTextRange = Whole;
    ABC_TokenItems_Add(AText.TokenItems, ttText, Whole);
    int32_t Last = Whole.GetEndIndex();
    if (bInVoice)
        ABC_ParseTrailingControlOptions(Text, Range, Last + 1, AText.Value.ControlOptions, AText, Last);
    EndPos = Last;
    return true;
}
