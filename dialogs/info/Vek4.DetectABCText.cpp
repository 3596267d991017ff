/*
 * Rewrites freely typed text so that keys, meters, tempo marks and notes stand in braces, and
 * leaves other text outside them. DetectABCText first brings words and variant spellings into one
 * notation, then strips the braces it can rebuild, cuts the result into tokens, tidies the
 * separators and writes the tokens out. "C调 3/4 每分钟120拍 高音5" becomes "1=C 3/4 J=120 5g" and then
 * "{1=C,3/4} {J=120} {5g}". The order matters, because the tokeniser knows only the notation that
 * the replacements produce.
 */
#include "Vek4.DetectABCText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// tkOther alone means unknown text; a separator counts as known when the content of a brace group
// is judged.
enum TTokenKind : uint8_t { tkKey, tkMeter, tkKeyName, tkTempo, tkNote, tkOther, tkSeparator };

// Holds a position and not the characters, so the string it was cut from must stay unchanged while
// tokens are in use.
struct TToken {
    TTokenKind Kind;
    size_t Start;
    size_t Length;
};

void ReplaceAll(std::u16string &W, std::u16string_view AFrom, std::u16string_view ATo) {
    // An empty search text is found at every position, so the loop would not end.
    if (AFrom.empty()) return;
    // The search goes on behind the inserted text, so a replacement that contains AFrom is not
    // replaced again.
    for (size_t p = W.find(AFrom); p != std::u16string::npos; p = W.find(AFrom, p + ATo.size()))
        W.replace(p, AFrom.size(), ATo);
}

char16_t Lower(char16_t C) {
    return C >= u'A' && C <= u'Z' ? char16_t(C - u'A' + u'a') : C;
}

bool IsLatinLetter(char16_t C) {
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

bool IsDigit(char16_t C) {
    return C >= u'0' && C <= u'9';
}

bool StartsAt(std::u16string_view W, size_t APos, std::u16string_view AText, bool bCaseSensitive) {
    // This test keeps W[APos + i] in range, so callers may ask near the end of the text.
    if (APos + AText.size() > W.size()) return false;
    for (size_t i = 0; i < AText.size(); ++i) {
        const char16_t a = W[APos + i], b = AText[i];
        if (bCaseSensitive ? a != b : Lower(a) != Lower(b)) return false;
    }
    return true;
}

// The length of the longest text of the list that starts at APos (the first listed among equals); 0 for
// none.
size_t LongestMatch(std::u16string_view W, size_t APos, const std::vector<std::u16string> &ATexts,
                    bool bCaseSensitive) {
    size_t Best = 0;
    // Taking the longest text makes the order of the lists unimportant: at "5gg" the texts "5",
    // "5g" and "5gg" all fit, and stopping at "5" would leave "gg" behind as plain text.
    for (const std::u16string &T : ATexts)
        if (T.size() > Best && StartsAt(W, APos, T, bCaseSensitive)) Best = T.size();
    return Best;
}

const std::array<std::u16string_view, 7> KeyLetters = {u"C", u"D", u"E", u"F", u"G", u"A", u"B"};

const std::vector<std::u16string> &KeyTexts() {
    static const std::vector<std::u16string> R = [] {
        std::vector<std::u16string> v;
        for (const std::u16string_view L : KeyLetters)
            for (const std::u16string_view A : {u"", u"#", u"b"})
                v.push_back(u"1=" + std::u16string(A) + std::u16string(L));
        return v;
    }();
    return R;
}

const std::vector<std::u16string> &MeterTexts() {
    static const std::vector<std::u16string> R = [] {
        std::vector<std::u16string> v;
        const auto Add = [&](int32_t AFrom, int32_t ATo, int32_t ABeat) {
            for (int32_t n = AFrom; n <= ATo; ++n) {
                const std::string s = std::to_string(n) + "/" + std::to_string(ABeat);
                // The string holds only digits and a slash, so widening it character by character
                // is enough.
                v.emplace_back(s.begin(), s.end());
            }
        };
        // The upper number runs from 0 to 2 over 2, to 8 over 4 and to 12 over 8; a meter outside
        // these ranges is not in the list.
        Add(0, 2, 2);
        Add(0, 8, 4);
        Add(0, 12, 8);
        return v;
    }();
    return R;
}

// Matched with case, since a small "b" is the flat sign here and must not be read as the key B.
const std::vector<std::u16string> &KeyNameTexts() {
    static const std::vector<std::u16string> R = [] {
        std::vector<std::u16string> v;
        for (const std::u16string_view A : {u"#", u"b", u""})
            for (const std::u16string_view L : KeyLetters)
                v.push_back(std::u16string(A) + std::u16string(L));
        return v;
    }();
    return R;
}

// Builds accidental, digit and octave marks in that order, as in "#4d". The tokeniser matches
// these without regard to case, so "5D" is a note too and keeps its capital in the result.
const std::vector<std::u16string> &NoteTexts() {
    static const std::vector<std::u16string> R = [] {
        std::vector<std::u16string> v;
        for (char16_t n = u'1'; n <= u'7'; ++n)
            for (const std::u16string_view Octave : {u"dd", u"d", u"", u"g", u"gg"})
                for (const std::u16string_view A : {u"", u"#", u"b"})
                    v.push_back(std::u16string(A) + n + std::u16string(Octave));
        return v;
    }();
    return R;
}

// "J=", "J_=", "J.=", "J2=" or "J2.=" (any case) directly followed by a whole number from 10 to 500.
size_t TempoMatch(std::u16string_view W, size_t APos) {
    // The shortest mark, such as "J=10", has four characters. The subtraction needs APos to be no
    // greater than the size.
    if (W.size() - APos < 4) return 0;
    for (const std::u16string_view Prefix : {u"J2.=", u"J2=", u"J_=", u"J.=", u"J="}) {
        if (!StartsAt(W, APos, Prefix, false)) continue;
        size_t p = APos + Prefix.size();
        int64_t Value = 0;
        size_t Digits = 0;
        // Stopping after nine digits keeps Value small. If a tenth follows, the check below
        // rejects the whole mark instead of accepting its first part.
        while (p < W.size() && IsDigit(W[p]) && Digits < 9) {
            Value = Value * 10 + (W[p] - u'0');
            ++p;
            ++Digits;
        }
        if (Digits == 0 || (p < W.size() && IsDigit(W[p]))) return 0;
        // The number is judged as a whole: "J=120" gives length 5, while "J=1200" gives 0 and is
        // not cut down to 120.
        return Value >= 10 && Value <= 500 ? p - APos : 0;
    }
    return 0;
}

// Protected positions: inside a brace group, braces included, the group holds something the correction
// does not know.
std::vector<TToken> Tokenise(std::u16string_view W, const std::vector<bool> *AProtected);

// An empty content has no tokens and passes, so the braces of "{}" are removed.
bool HoldsOnlyKnownTokens(std::u16string_view AContent) {
    for (const TToken &T : Tokenise(AContent, nullptr))
        if (T.Kind == tkOther) return false;
    return true;
}

TToken NextToken(std::u16string_view W, size_t p) {
    // The order of the attempts decides between overlapping readings: "1=C" and "3/4" both begin
    // with a digit that is also a note, so keys and meters are tried before notes. Needs p inside
    // the text.
    if (const size_t n = LongestMatch(W, p, KeyTexts(), true)) return {tkKey, p, n};
    if (const size_t n = LongestMatch(W, p, MeterTexts(), false)) return {tkMeter, p, n};
    if (const size_t n = LongestMatch(W, p, KeyNameTexts(), true)) {
        // A capital inside a Latin word is text: "Andante", "Bach".
        const bool bInWord =
            (p > 0 && IsLatinLetter(W[p - 1])) || (p + n < W.size() && IsLatinLetter(W[p + n]));
        if (!bInWord) return {tkKeyName, p, n};
    }
    if (const size_t n = TempoMatch(W, p)) return {tkTempo, p, n};
    if (const size_t n = LongestMatch(W, p, NoteTexts(), false)) return {tkNote, p, n};
    if (W[p] == u' ' || W[p] == u',') return {tkSeparator, p, 1};
    // Unknown text advances by one character, so a token has at least length 1 and the loop of
    // Tokenise comes to an end.
    return {tkOther, p, 1};
}

std::vector<TToken> Tokenise(std::u16string_view W, const std::vector<bool> *AProtected) {
    std::vector<TToken> R;
    size_t p = 0;
    while (p < W.size()) {
        // AProtected needs one flag for each character of W. A protected run starts with "{",
        // which no known token contains, so a token found before the run cannot reach into it.
        if (AProtected && (*AProtected)[p]) {
            size_t e = p;
            while (e < W.size() && (*AProtected)[e])
                ++e;
            R.push_back({tkOther, p, e - p});
            p = e;
            continue;
        }
        const TToken T = NextToken(W, p);
        R.push_back(T);
        p += T.Length;
    }
    return R;
}

// Every brace removed but those of groups that hold unknown text; AProtected marks what was kept of such
// groups in the result.
std::u16string RemoveBraces(std::u16string_view W, std::vector<bool> &AProtected) {
    std::vector<bool> Keep(W.size(), false);
    // A stack of the opening braces not yet closed; the group just closed is an outermost one when
    // the stack is empty after the pop.
    std::vector<size_t> Open;
    for (size_t i = 0; i < W.size(); ++i) {
        if (W[i] == u'{') {
            Open.push_back(i);
        } else if (W[i] == u'}' && !Open.empty()) {
            const size_t s = Open.back();
            Open.pop_back();
            // Only outermost groups decide; an inner group of a kept one is kept with it.
            if (!Open.empty()) continue;
            std::u16string Content;
            // Inner braces are left out of the test: "{1{2}}" is judged as "12", two notes, and
            // loses all its braces, while "{abc}" is kept whole.
            for (size_t k = s + 1; k < i; ++k)
                if (W[k] != u'{' && W[k] != u'}') Content += W[k];
            if (!HoldsOnlyKnownTokens(Content)) std::fill(Keep.begin() + s, Keep.begin() + i + 1, true);
        }
    }
    std::u16string R;
    AProtected.clear();
    for (size_t i = 0; i < W.size(); ++i) {
        // Besides the braces of known groups this drops those without a partner, as they are not
        // marked in Keep.
        if (!Keep[i] && (W[i] == u'{' || W[i] == u'}')) continue;
        R += W[i];
        // Pushed together with the character, which keeps the flags as long as the returned text.
        AProtected.push_back(Keep[i]);
    }
    return R;
}

void ReplaceWords(std::u16string &W) {
    // a: full-width forms
    ReplaceAll(W, u"｛", u"{");
    ReplaceAll(W, u"｝", u"}");
    ReplaceAll(W, u"＃", u"#");
    ReplaceAll(W, u"＝", u"=");
    // b: the flat of B
    ReplaceAll(W, u"bb", u"bB");
    // "bB" is the one casing of B flat that the key lists hold, and they are matched with case.
    ReplaceAll(W, u"Bb", u"bB");
    ReplaceAll(W, u"BB", u"bB");
    // c: tempo marks typed in lower case
    ReplaceAll(W, u"j=", u"J=");
    ReplaceAll(W, u"j.=", u"J.=");
    ReplaceAll(W, u"j_=", u"J_=");
    ReplaceAll(W, u"j2=", u"J2=");
    // d: accidentals in words
    for (char16_t n = u'1'; n <= u'7'; ++n)
        ReplaceAll(W, std::u16string(u"降") + n, std::u16string(u"b") + n);
    // Accidentals in words go before the octaves, which look for the sign: "低音升4" becomes "低音#4"
    // here and "#4d" in the next step.
    for (char16_t n = u'1'; n <= u'7'; ++n)
        ReplaceAll(W, std::u16string(u"升") + n, std::u16string(u"#") + n);
    // e: octaves in words, the longer prefixes first
    const struct {
        std::u16string_view Prefix, Suffix;
    } Octaves[] = {{u"倍低音", u"dd"}, {u"低音", u"d"}, {u"中音", u""}, {u"倍高音", u"gg"}, {u"高音", u"g"}};
    // With "低音" tried before "倍低音", "倍低音5" would end as "倍5d" instead of "5dd".
    for (const auto &O : Octaves)
        for (char16_t n = u'1'; n <= u'7'; ++n)
            for (const std::u16string_view A : {u"", u"#", u"b"}) {
                if (O.Suffix.empty() && !A.empty()) continue;
                const std::u16string Note = std::u16string(A) + n;
                ReplaceAll(W, std::u16string(O.Prefix) + Note, Note + std::u16string(O.Suffix));
            }
    // f: keys in words
    for (const std::u16string_view L : KeyLetters) {
        const std::u16string Key(L);
        ReplaceAll(W, u"升" + Key + u"调", u"1=#" + Key);
        ReplaceAll(W, u"#" + Key + u"调", u"1=#" + Key);
        ReplaceAll(W, u"降" + Key + u"调", u"1=b" + Key);
        ReplaceAll(W, u"b" + Key + u"调", u"1=b" + Key);
        // The bare name comes last, or "升C调" would turn into "升1=C" before its own rule saw it.
        ReplaceAll(W, Key + u"调", u"1=" + Key);
    }
}

// "每分钟N拍" (the first "每分钟" only) as a tempo mark.
void ReplaceTempoWords(std::u16string &W) {
    const std::u16string_view Words = u"每分钟";
    const size_t s = W.find(Words);
    if (s == std::u16string::npos) return;
    size_t p = s + Words.size();
    bool bNegative = false;
    if (p < W.size() && W[p] == u'-') {
        bNegative = true;
        ++p;
    }
    const size_t DigitsStart = p;
    int64_t Value = 0;
    while (p < W.size() && IsDigit(W[p])) {
        // The value stops growing once it reaches 1000000000, which rules out an overflow however
        // many digits follow, while p still moves past them all.
        if (Value < 1000000000) Value = Value * 10 + (W[p] - u'0');
        ++p;
    }
    // Without a digit, or with something other than "拍" behind the number, the text is left as
    // typed.
    if (p == DigitsStart || p >= W.size() || W[p] != u'拍') return;
    // A minus sign is carried over, and the range is not tested here: "每分钟-5拍" becomes "J=-5",
    // which TempoMatch then refuses.
    const std::string Mark = "J=" + std::to_string(bNegative ? -Value : Value);
    W.replace(s, p + 1 - s, std::u16string(Mark.begin(), Mark.end()));
}

} // namespace

std::u16string DetectABCText(std::u16string_view AText) {
    if (AText.empty()) return {};
    std::u16string W(AText);
    ReplaceWords(W);
    ReplaceTempoWords(W);
    std::vector<bool> Protected;
    // Comes after the replacements, so a group is judged by its rewritten content: "{高音5}" has
    // become "{5g}" by now and counts as known.
    W = RemoveBraces(W, Protected);
    std::vector<TToken> Tokens = Tokenise(W, &Protected);

    // Runs of separators as one; a separator after a key or a meter and before a meter goes; the rest is
    // text, and runs of text are one token.
    std::vector<TToken> Merged;
    for (const TToken &T : Tokens) {
        // "1=C , 3/4" has three separators in a row; as one token they can be tested by a look at
        // the direct neighbours.
        if (T.Kind == tkSeparator && !Merged.empty() && Merged.back().Kind == tkSeparator)
            Merged.back().Length = T.Start + T.Length - Merged.back().Start;
        else
            Merged.push_back(T);
    }
    std::vector<TToken> Kept;
    for (size_t i = 0; i < Merged.size(); ++i) {
        TToken T = Merged[i];
        if (T.Kind == tkSeparator) {
            const bool bBeforeMeter = i + 1 < Merged.size() && Merged[i + 1].Kind == tkMeter;
            const bool bAfterKeyOrMeter =
                i > 0 && (Merged[i - 1].Kind == tkKey || Merged[i - 1].Kind == tkMeter);
            // Only a separator with a key or meter before it and a meter behind it goes, since the
            // output puts its own comma there. In "3/4 1=C" the space stays and the result is
            // "{3/4} {1=C}".
            if (bBeforeMeter && bAfterKeyOrMeter) continue;
            T.Kind = tkOther;
        }
        // The second condition makes sure that the joined token covers one unbroken stretch of W.
        if (T.Kind == tkOther && !Kept.empty() && Kept.back().Kind == tkOther &&
            Kept.back().Start + Kept.back().Length == T.Start)
            Kept.back().Length += T.Length;
        else
            Kept.push_back(T);
    }

    std::u16string R;
    // Returns a view into W, so W must not be changed from here on.
    const auto Text = [&](const TToken &T) { return std::u16string_view(W).substr(T.Start, T.Length); };
    for (size_t i = 0; i < Kept.size();) {
        const TToken &T = Kept[i];
        if (T.Kind == tkKey || T.Kind == tkMeter) {
            R += u'{';
            R += Text(T);
            size_t j = i + 1;
            // Meters that follow directly join the open group: "1=C 3/4 2/4" gives
            // "{1=C,3/4,2/4}". A further key does not join and opens a group of its own.
            while (j < Kept.size() && Kept[j].Kind == tkMeter) {
                R += u',';
                R += Text(Kept[j]);
                ++j;
            }
            R += u'}';
            i = j;
            continue;
        }
        // Text goes out bare, and protected groups still have their own braces in it. The
        // remaining kinds get a pair for each token, so "12" becomes "{1}{2}".
        if (T.Kind == tkOther) {
            R += Text(T);
        } else {
            R += u'{';
            R += Text(T);
            R += u'}';
        }
        ++i;
    }
    return R;
}
