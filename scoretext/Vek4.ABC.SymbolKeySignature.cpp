/*
 * Reads one key in a single pass, where State decides which characters may come next and the key
 * letter ends the pass. Key is filled only at that letter, so a failed call leaves it reset.
 */
#include "Vek4.ABC.SymbolKeySignature.h"

#include "Vek4.ABC.Common.h"

bool ABC_KeySignature_Parse(const QString &Text, const TKtRange &Range,
                            TrecVek4ABCParseInfo_KeySignature &Key, int32_t &EndPos) {
    Key.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    // What the previous character was decides what may follow.
    enum TState { ksStart, ksDigit, ksEquals, ksAccidental };
    TState State = ksStart;
    int32_t Digit = 0;
    TrecVek4KeySignature Result;
    for (int32_t P = Range.StartIndex; P <= Range.GetEndIndex(); ++P) {
        const char16_t U = Text[P].unicode();
        if (U >= u'1' && U <= u'7' && State == ksStart) {
            Digit = U - u'0';
            State = ksDigit;
        } else if (U == u'=' && State == ksDigit) {
            Result.bWithOneIs = true;
            Result.DigitWithinOneIs = Digit;
            State = ksEquals;
        } else if ((U == u'#' || U == u'b') && (State == ksStart || State == ksEquals)) {
            Result.Accidental = U == u'#' ? 1 : -1;
            State = ksAccidental;
        } else if (U >= u'A' && U <= u'G' && State != ksDigit) {
            // Indexed from A, with C as 0 and B as 6. "1=bB" therefore ends with digit 1,
            // accidental -1 and main key 6.
            static constexpr int32_t MainKeys[7] = {5, 6, 0, 1, 2, 3, 4}; // A..G
            Result.MainKey = MainKeys[U - u'A'];
            Key.aType = pitKey;
            Key.KeySignature = Result;
            Key.ABCTextRange = TKtRange::Create2(Range.StartIndex, P);
            ABC_TokenItems_Add(Key.TokenItems, ttKeyAndMeters, Key.ABCTextRange);
            EndPos = P;
            return true;
        } else {
            return false;
        }
    }
    // The range ran out before a key letter, as with "1=" or "#".
    return false;
}
