#include "Vek4.ABC.SectionLyrics.h"

#include "Vek4.ABC.Common.h"

namespace {

bool IsDigitAt(const QString &Text, int32_t P, int32_t End) {
    return P <= End && ABC_IsDigitChar(Text[P]);
}

// Past a run of digits; P when there is none.
int32_t SkipDigits(const QString &Text, int32_t P, int32_t End) {
    while (IsDigitAt(Text, P, End))
        ++P;
    return P;
}

// Past a "(" and its matching ")"; -1 when unmatched.
int32_t SkipParenGroup(const QString &Text, int32_t P, int32_t End) {
    const int32_t close =
        ABC_FindMatchingClose(Text, TKtRange::Create2(P, End), QStringLiteral("("), QStringLiteral(")"));
    return close < 0 ? -1 : close + 1;
}

// A horizontal location: "@@" n, "@" n ("," m | "." digits | "L" | "R"), or a run of "|" and "/".
// Returns the position after it, -1 when there is none.
int32_t SkipHorzLocation(const QString &Text, int32_t P, int32_t End) {
    if (P > End) return -1;
    if (Text[P] == u'|' || Text[P] == u'/') {
        while (P <= End && (Text[P] == u'|' || Text[P] == u'/'))
            ++P;
        return P;
    }
    if (Text[P] != u'@') return -1;
    ++P;
    if (P <= End && Text[P] == u'@') {
        const int32_t q = SkipDigits(Text, P + 1, End);
        return q > P + 1 ? q : -1;
    }
    const int32_t q = SkipDigits(Text, P, End);
    if (q == P || q > End) return -1;
    const char16_t c = Text[q].unicode();
    if (c == u',' || c == u'.') {
        const int32_t r = SkipDigits(Text, q + 1, End);
        return r > q + 1 ? r : -1;
    }
    if (c == u'L' || c == u'l' || c == u'R' || c == u'r') return q + 1;
    return -1;
}

} // namespace

void TrecVek4ABCParseInfo_Section_Lyrics::Clear() {
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
}

bool ABC_SectionLyrics_FindVersePrefix(const QString &Text, const TKtRange &Range, TKtRange &PrefixRange) {
    PrefixRange = TKtRange::Invalid();
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t start = Range.StartIndex, end = Range.GetEndIndex();
    if (Text[start] != u'W' && Text[start] != u'w') return false;
    int32_t p = start + 1;
    const int32_t numberEnd = SkipDigits(Text, p, end);
    if (numberEnd > p) {
        int32_t verse = 0, last = -1;
        if (!ABC_ParseInteger(Text, TKtRange::Create2(p, numberEnd - 1), verse, last) || verse < 1)
            return false;
        p = numberEnd;
        if (p <= end && Text[p] == u'-') {
            if (!IsDigitAt(Text, p + 1, end) || Text[p + 1] == u'0' || IsDigitAt(Text, p + 2, end))
                return false;
            p += 2;
        }
    }
    if (p <= end && Text[p] != u':') {
        if (Text[p] == u'(') p = SkipParenGroup(Text, p, end);
        if (p < 0) return false;
        p = SkipHorzLocation(Text, p, end);
        if (p < 0) return false;
        if (p <= end && Text[p] == u'(') p = SkipParenGroup(Text, p, end);
        if (p < 0) return false;
    }
    if (p > end || Text[p] != u':') return false;
    PrefixRange = TKtRange::Create2(start, p);
    return true;
}
