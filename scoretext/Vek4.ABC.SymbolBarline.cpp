/*
 * Reads a barline token from left to right: the barline string, the control options that may
 * follow it, then the volta mark. ABC_Barline_Parse drives the other two readers and starts each
 * piece one character after the end of the piece before. Each reader clears its output and sets
 * EndPos to -1 before it looks at the text; on success EndPos is the last character read, not the
 * one after it.
 */
#include "Vek4.ABC.SymbolBarline.h"

#include "Vek4.ABC.Common.h"

bool ABC_Barline_ParsePure(const QString &Text, const TKtRange &Range,
                           TrecVek4ABCParseInfo_Barline_Pure &Pure, int32_t &EndPos) {
    Pure.SetToInvalid();
    EndPos = -1;
    int32_t Last = -1, Index = -1;
    if (!ABC_RangeStartsWithOneOf(Text, Range, BarlineStyle_Texts(), false, false, Last, Index)) return false;
    Pure.aType = pitBarline_Pure;
    // Index is the place of the matched string in BarlineStyle_Texts(), so that list has to keep
    // the order of the TVek4BarlineStyle values.
    Pure.Style = static_cast<TVek4BarlineStyle>(Index);
    Pure.ABCTextRange = TKtRange::Create2(Range.StartIndex, Last);
    ABC_TokenItems_Add(Pure.TokenItems, ttBarline_Pure_Barline, Pure.ABCTextRange);
    // The result is not needed: without options Last keeps the end of the barline string, with
    // them it moves to their "}".
    ABC_ParseTrailingControlOptions(Text, Range, Last + 1, Pure.ControlOptions, Pure, Last);
    EndPos = Last;
    return true;
}

bool ABC_Barline_ParseFangZi(const QString &Text, const TKtRange &Range,
                             TrecVek4BarlineAttachments_FangZi &FangZi, int32_t &EndPos) {
    FangZi.SetToDefault();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range) || Text[Range.StartIndex] != u'[') return false;
    int32_t Last = Range.StartIndex;
    while (Last < Range.GetEndIndex() && !ABC_IsSpaceChar(Text[Last + 1]))
        ++Last;
    FangZi.bWithFangZi = true;
    // For "[1." at 0, Last is 2 and mid(1, 2) gives "1."; a lone "[" gives an empty text and still
    // counts as a mark.
    FangZi.FangZiText = Text.mid(Range.StartIndex + 1, Last - Range.StartIndex);
    EndPos = Last;
    return true;
}

bool ABC_Barline_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Barline &Barline,
                       int32_t &EndPos) {
    Barline.SetToInvalid();
    EndPos = -1;
    TrecVek4ABCParseInfo_Barline_Pure Pure;
    int32_t Last = -1;
    if (!ABC_Barline_ParsePure(Text, Range, Pure, Last)) return false;
    Barline.aType = pitBarline;
    Barline.Value.BarlineStyle = Pure.Style;
    Barline.Value.ControlOptions = Pure.ControlOptions;
    ABC_TokenItems_Add(Barline.TokenItems, ttBarline_Pure, Pure.ABCTextRange);
    ABC_TokenItems_AddArray(Barline.TokenItems, Pure.TokenItems);
    if (Last < Range.GetEndIndex()) {
        const int32_t FangZiStart = Last + 1;
        int32_t FangZiEnd = -1;
        if (ABC_Barline_ParseFangZi(Text, TKtRange::Create2(FangZiStart, Range.GetEndIndex()),
                                    Barline.Value.FangZi, FangZiEnd)) {
            ABC_TokenItems_Add(Barline.TokenItems, ttBarline_FangZi,
                               TKtRange::Create2(FangZiStart, FangZiEnd));
            Last = FangZiEnd;
        }
    }
    Barline.ABCTextRange = TKtRange::Create2(Range.StartIndex, Last);
    EndPos = Last;
    return true;
}
