/*
 * Reads and writes comma lists of an optional key followed by meters, and searches bare text for
 * the first key, meter and tempo. The search cuts the text into elements and looks only inside
 * closed brace groups, trying each group as a key-and-meters list first and as a tempo second. The
 * parsers reset their results before they read anything and return false with EndPos at -1 when
 * nothing fits, so callers never see values from an earlier call.
 */
#include "Vek4.ABC.SymbolKeyAndMeters.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolKeySignature.h"
#include "Vek4.ABC.SymbolMeter.h"

#include <cmath>

namespace {

// Only the end is taken from Piece, so pieces must come in text order. For "1=C,2/4" at 0 the key
// covers 0..2 and the meter 4..6, which makes 0..6 with the comma inside.
void Extend(TKtRange &R, const TKtRange &Piece) {
    R = R.IsValid() ? TKtRange::Create2(R.StartIndex, Piece.GetEndIndex()) : Piece;
}

bool IsRawBlank(QChar C) {
    return C == u' ' || C == u'\t';
}

// The position after the element of a bare text that starts at P. Only braced groups can be keys,
// meters or tempos; everything else is skipped the way the text reader cuts it. Inner is set for a
// braced group with content.
int32_t NextElement(const QString &Text, int32_t P, int32_t End, TKtRange &Inner) {
    Inner = TKtRange::Invalid();
    int32_t Last = -1;
    bool bEscaped = false;
    const QChar First = ABC_ReadCharOrEscape(Text, TKtRange::Create2(P, End), Last, bEscaped);
    if (First.unicode() < 33) {
        // A run of white space, raw or escaped.
        while (P <= End) {
            // Last is the end of the character or of its whole escape, so going on at Last + 1
            // never stops in the middle of an escape.
            if (ABC_ReadCharOrEscape(Text, TKtRange::Create2(P, End), Last, bEscaped).unicode() >= 33) break;
            P = Last + 1;
        }
        return P;
    }
    // The raw character is tested here, not First, so a brace written as an escape opens no group.
    if (Text[P] == u'{') {
        const int32_t Close =
            ABC_FindMatchingClose(Text, TKtRange::Create2(P, End), QStringLiteral("{"), QStringLiteral("}"));
        if (Close < 0) {
            // An unclosed "{" is passed over up to the next raw blank with Inner left invalid: of
            // "{1=C 2/4" this skips "{1=C".
            while (P <= End && !IsRawBlank(Text[P]))
                ++P;
            return P;
        }
        if (Close > P + 1) Inner = TKtRange::Create2(P + 1, Close - 1);
        return Close + 1;
    }
    // Plain text runs up to "{" or a blank, raw or escaped.
    while (P <= End && Text[P] != u'{' && !IsRawBlank(Text[P])) {
        const QChar C = ABC_ReadCharOrEscape(Text, TKtRange::Create2(P, End), Last, bEscaped);
        // P still stands on the escape here, so the next call starts there and takes it as white
        // space.
        if (bEscaped && (C == u' ' || C == u'\t')) break;
        P = Last + 1;
    }
    return P;
}

} // namespace

bool ABC_KeyAndMeters_Parse(const QString &Text, const TKtRange &Range,
                            TrecVek4ABCParseInfo_KeyAndMeters &Info, int32_t &EndPos) {
    Info.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    TKtRange Items = Range;
    // The braces go only when the first one closes at the very end of the range; "{1=C},{2/4}"
    // keeps them.
    if (Text[Range.StartIndex] == u'{' &&
        ABC_FindMatchingClose(Text, Range, QStringLiteral("{"), QStringLiteral("}")) == Range.GetEndIndex()) {
        if (Range.Length <= 2) return false;
        Items = TKtRange::Create(Range.StartIndex + 1, Range.Length - 2);
    }
    const TKtRangeArray List = ABC_SplitRangeByChar(Text, Items, u',', true, true);
    if (List.empty()) return false;
    size_t I = 0;
    if (List[0].IsNonEmpty()) {
        TrecVek4ABCParseInfo_KeySignature Key;
        int32_t Last = -1;
        // The key parser stops at the key letter, so comparing Last with the item's end is what
        // refuses "1=Cm".
        if (ABC_KeySignature_Parse(Text, List[0], Key, Last) && Last == List[0].GetEndIndex()) {
            Info.KeyAndMeters.Key = Key.KeySignature;
            ABC_TokenItems_AddArray(Info.TokenItems, Key.TokenItems);
            Extend(Info.ABCTextRange, Key.ABCTextRange);
            I = 1;
        }
    }
    for (; I < List.size(); ++I) {
        TrecVek4ABCParseInfo_Meter Meter;
        int32_t Last = -1;
        if (!List[I].IsNonEmpty() || !ABC_Meter_Parse(Text, List[I], Meter, Last) ||
            Last != List[I].GetEndIndex())
            break;
        Info.KeyAndMeters.Meters.push_back(Meter.Value.Meter);
        ABC_TokenItems_AddArray(Info.TokenItems, Meter.TokenItems);
        Extend(Info.ABCTextRange, Meter.ABCTextRange);
    }
    // Neither a key nor a meter came out, as with "{xyz}".
    if (!Info.IsValid()) {
        Info.SetToInvalid();
        return false;
    }
    // Items may remain behind EndPos even though the result is true, so a caller that needs the
    // whole range read must compare.
    EndPos = Info.ABCTextRange.GetEndIndex();
    return true;
}

QString ABC_KeyAndMeters_ToABCText(const TrecVek4KeyAndMeters &KeyAndMeters, bool bWithDaKuoHao) {
    QStringList Items;
    // An invalid key is left out together with its comma. With no meters either, the braced form
    // is "{}", which ABC_KeyAndMeters_Parse refuses.
    if (KeyAndMeters.Key.IsValid()) Items.append(KeyAndMeters.Key.ToABCString(false));
    for (const TrecVek4Meter &Meter : KeyAndMeters.Meters)
        Items.append(Meter.ToABCString(false));
    const QString S = Items.join(u',');
    return bWithDaKuoHao ? QLatin1Char('{') + S + QLatin1Char('}') : S;
}

bool ABC_ParseTempoPrefix(const QString &Text, const TKtRange &Range, int32_t &Tempo,
                          TVek4TempoIsType &TempoIsType, int32_t &EndPos) {
    Tempo = 0;
    TempoIsType = tit4th;
    EndPos = -1;
    // Indexed by TVek4TempoIsType.
    static const QStringList Prefixes = {QStringLiteral("J="), QStringLiteral("J_="), QStringLiteral("J.="),
                                         QStringLiteral("J2="), QStringLiteral("J2.=")};
    int32_t PrefixEnd = -1, Which = -1, Value = 0, Last = -1;
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 4 ||
        !ABC_RangeStartsWithOneOf(Text, Range, Prefixes, false, true, PrefixEnd, Which) ||
        PrefixEnd >= Range.GetEndIndex())
        return false;
    if (!ABC_ParseInteger(Text, TKtRange::Create2(PrefixEnd + 1, Range.GetEndIndex()), Value, Last) ||
        Last != Range.GetEndIndex() || Value < 10 || Value > 500)
        return false;
    Tempo = Value;
    // Which is the position in Prefixes, so that list, TVek4TempoIsType and the Factors table
    // further down must keep the same order.
    TempoIsType = static_cast<TVek4TempoIsType>(Which);
    EndPos = Last;
    return true;
}

void ABC_Text_GetMeterAndKeyAndTempo(const QString &Text, TrecVek5MeterAndKeyAndTempo &Value) {
    // Everything starts unset, so the early return below, taken when the text holds a backslash
    // followed by "n", reports nothing found.
    Value.SetToInvalid();
    // A text with a line break is a single text element.
    if (Text.contains(QStringLiteral("\\n"))) return;
    const int32_t End = static_cast<int32_t>(Text.size()) - 1;
    bool bKey = false, bTempo = false;
    int32_t P = 0;
    while (P <= End) {
        TKtRange Inner;
        const int32_t Next = NextElement(Text, P, End, Inner);
        // Moves on by at least one character, so the loop ends whatever NextElement returns.
        P = Next > P ? Next : P + 1;
        if (!Inner.IsNonEmpty()) continue;
        TrecVek4ABCParseInfo_KeyAndMeters Group;
        int32_t Last = -1;
        if (ABC_KeyAndMeters_Parse(Text, Inner, Group, Last)) {
            if (!bKey && Group.KeyAndMeters.Key.IsValid()) {
                Value.Key = Group.KeyAndMeters.Key;
                bKey = true;
            }
            // The parts may come from different groups: "{1=C} {2/4,3/4}" gives C and 2/4, since
            // only the first meter of a group counts.
            if (!Value.MeterIsValid() && !Group.KeyAndMeters.Meters.empty())
                Value.Meter = Group.KeyAndMeters.Meters.front();
            continue;
        }
        int32_t Tempo = 0;
        TVek4TempoIsType TempoIsType = tit4th;
        if (!bTempo && ABC_ParseTempoPrefix(Text, Inner, Tempo, TempoIsType, Last)) {
            static constexpr double Factors[5] = {1.0, 0.5, 1.5, 2.0, 3.0};
            // Converts to quarter beats: "{J.=60}" gives 60 * 1.5 = 90, and "{J_=101}" gives 50.5,
            // which lround takes up to 51.
            Value.Tempo = static_cast<int32_t>(std::lround(Tempo * Factors[TempoIsType]));
            bTempo = true;
        }
    }
}
