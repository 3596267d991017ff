/*
 * Supplies the text tools that score parsing and editing are built on; they work on a QString
 * together with TKtRange index ranges whose end index is inclusive. The value and escape parsers
 * take a range, read from its start and report the last character they used in LastPos, so a
 * caller goes on at LastPos + 1. The splitters and scanners cut a text into lines, comments,
 * tokens and values, always as ranges into the original string, which must not change while they
 * are in use. Changes are therefore collected as replacement items and applied together at the
 * end.
 */
#include "Vek4.ABC.Common.h"

#include <QStringView>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <string>

namespace {

constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';
constexpr char16_t kIdeoSpace = 0x3000;

inline int32_t TextLen(const QString &Text) {
    return static_cast<int32_t>(Text.size());
}

// The characters of a range that the caller has already checked.
inline QStringView RangeView(const QString &Text, const TKtRange &Range) {
    return QStringView(Text).mid(Range.StartIndex, Range.Length);
}

// "Blank" is narrower than "space": nothing above U+0020.
inline bool IsBlankChar(QChar Ch) {
    return Ch.unicode() <= 0x20;
}
inline bool IsBreakChar(QChar Ch) {
    return Ch.unicode() == kCR || Ch.unicode() == kLF;
}
// Finds the line breaks of a text front to back with the fast one-character search: where the next CR
// and the next LF are is kept, so each is searched for once per break and a kind that does not occur
// is searched for once in all.
class TBreakFinder {
public:
    // Keeps a view and not a copy, so the text must outlive the finder and stay unchanged.
    explicit TBreakFinder(const QString &Text) : FText(Text) {}
    // The first CR or LF at or after From; the length of the text when there is none.
    int32_t Next(int32_t From) {
        // A kept position is reused while it is not before From, so From must never go down
        // between calls. In "ab\ncd\r" Next(0) finds the CR at 5 and the LF at 2 and returns 2;
        // Next(3) searches again for LF alone, gets the length 6, and returns the CR at 5.
        if (FNextCR < From) FNextCR = Find(u'\r', From);
        if (FNextLF < From) FNextLF = Find(u'\n', From);
        return std::min(FNextCR, FNextLF);
    }

private:
    int32_t Find(char16_t C, int32_t From) const {
        const qsizetype i = FText.indexOf(QChar(C), From);
        // A miss is stored as the text's length. That is never less than a later From inside the
        // text, so the search for a kind that has run out is not repeated.
        return i < 0 ? static_cast<int32_t>(FText.size()) : static_cast<int32_t>(i);
    }
    QStringView FText;
    // Below every valid From, so the first call searches for both kinds.
    int32_t FNextCR = -1, FNextLF = -1;
};

inline bool IsAsciiLetter(QChar Ch) {
    const char16_t u = Ch.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
inline char16_t AsciiLower(char16_t U) {
    return U >= u'A' && U <= u'Z' ? char16_t(U + (u'a' - u'A')) : U;
}
inline int HexValue(QChar Ch) {
    const char16_t u = Ch.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

QStringView TrimBlank(QStringView S) {
    // The result is a view of the same characters and lives no longer than they do. For an
    // all-blank input b runs up to e, the second loop does nothing and the view is empty.
    qsizetype b = 0, e = S.size();
    while (b < e && IsBlankChar(S[b]))
        ++b;
    while (e > b && IsBlankChar(S[e - 1]))
        --e;
    return S.mid(b, e - b);
}

QString CodeForm(char16_t Code, bool bDecimalCode) {
    // Both forms have a fixed width that holds any 16-bit code, and ABC_ParseDec5 and
    // ABC_ParseHex4 read exactly that many digits. A comma becomes "\00044" or "\x002C". The
    // upper-casing applies to the digits and leaves the "x" small.
    if (bDecimalCode)
        return QStringLiteral("\\") +
               QStringLiteral("%1").arg(static_cast<uint>(Code), 5, 10, QLatin1Char('0'));
    return QStringLiteral("\\x") +
           QStringLiteral("%1").arg(static_cast<uint>(Code), 4, 16, QLatin1Char('0')).toUpper();
}

// A "[" + letters + "]" set; each letter (either case) adds its bit.
bool ParseLetterSet(const QString &Text, const TKtRange &Range, const char *Letters, int32_t &Bits,
                    int32_t &LastPos) {
    // A letter's bit is its place in Letters: with "BIUS", "[bu]" gives 1 + 4 = 5. The order of
    // Letters is thus part of the result's meaning. Bits is set only when the "]" is reached, so a
    // failed parse leaves 0 and -1, while "[]" succeeds with 0.
    Bits = 0;
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range) || Text[Range.StartIndex] != u'[') return false;
    int32_t bits = 0;
    for (int32_t p = Range.StartIndex + 1; p <= Range.GetEndIndex(); ++p) {
        const QChar ch = Text[p];
        if (ch == u']') {
            Bits = bits;
            LastPos = p;
            return true;
        }
        const char16_t up = ch.toUpper().unicode();
        int bit = -1;
        for (int i = 0; Letters[i]; ++i)
            if (up == static_cast<char16_t>(Letters[i])) bit = i;
        // One character outside the set, even a space, rejects the whole list. A repeated letter
        // does no harm, since its bit is just set again.
        if (bit < 0) return false;
        bits |= 1 << bit;
    }
    return false;
}

// The end of a line's content: where its break starts, or the end of the text. The lines are as
// ABC_Scan_GetLineRangeArray gives them with their breaks; a content holds no break character, so what
// ends the range and is one is the break.
int32_t LineContentEnd(const QString &Text, const TKtRange &Line) {
    // e is one past the content. LF is taken off before CR because that is their order from the
    // end: "ab\r\n" goes from 4 to 3 to 2. The comparison with StartIndex keeps a line that is
    // nothing but a break from reaching into the line before it.
    int32_t e = Line.StartIndex + Line.Length;
    if (e > Line.StartIndex && Text[e - 1] == QChar(kLF)) --e;
    if (e > Line.StartIndex && Text[e - 1] == QChar(kCR)) --e;
    return e;
}

// Line comments, given the block comments (sorted by start) so that a "//" inside one is not taken,
// and the lines with their breaks when they are known already (else the breaks are looked for here).
TKtRangeArray LineComments(const QString &Text, const TKtRangeArray &Blocks, const TKtRangeArray *Lines) {
    TKtRangeArray result;
    const int32_t n = TextLen(Text);
    size_t block = 0;
    TBreakFinder breaks(Text);
    size_t line = 0;
    int32_t p = 0;
    while (p < n) {
        int32_t q = p;
        // CR and LF are blank characters too, so without the break test this loop would run on
        // into the next line. Just the leading blanks are skipped, which means that "//" starts a
        // comment as the first thing on a line and not after other text: "a // b" has none.
        while (q < n && !IsBreakChar(Text[q]) && IsBlankChar(Text[q]))
            ++q;
        const int32_t lineEnd =
            Lines && line < Lines->size() ? LineContentEnd(Text, (*Lines)[line++]) : breaks.Next(q);
        if (q + 1 < lineEnd && Text[q] == u'/' && Text[q + 1] == u'/') {
            // q grows from line to line and the blocks are sorted, so block moves forward only and
            // the whole pass stays linear. After the loop the current block is the first that ends
            // at or after q; it holds q if it also starts at or before it.
            while (block < Blocks.size() && Blocks[block].GetEndIndex() < q)
                ++block;
            const bool insideBlock = block < Blocks.size() && Blocks[block].StartIndex <= q;
            if (!insideBlock) result.push_back(TKtRange::Create2(q, lineEnd - 1));
        }
        // Steps over one CR, one LF or a CR LF pair. Given lines are consumed one per round, so
        // they must cover the same text from its start, with their breaks, or they would get out
        // of step with p.
        p = lineEnd;
        if (p < n && Text[p] == kCR) ++p;
        if (p < n && Text[p] == kLF) ++p;
    }
    return result;
}

// Index of the range that holds Pos, in ranges sorted by start and not overlapping; -1 when none.
int32_t IndexOfRangeHolding(const TKtRangeArray &Ranges, int32_t Pos) {
    // Finds the first range that starts after Pos and steps back by one, which leaves the last
    // range starting at or before Pos. Pos may still lie in a gap behind that range, for example
    // on a break when the lines were taken without breaks; then the result is -1.
    auto it = std::upper_bound(Ranges.begin(), Ranges.end(), Pos,
                               [](int32_t P, const TKtRange &R) { return P < R.StartIndex; });
    if (it == Ranges.begin()) return -1;
    --it;
    return it->Include(Pos) ? static_cast<int32_t>(it - Ranges.begin()) : -1;
}

QString NormalizeNewTextBreaks(const QString &S) {
    // CR is the line break that new text is given. The pair has to go first: replacing LF alone
    // first would turn "\r\n" into two breaks. "a\r\nb\nc" becomes "a\rb\rc".
    if (!S.contains(QChar(kLF))) return S;
    QString r = S;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    r.replace(QChar(kLF), QChar(kCR));
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

const QStringList &ABC_FontUsageNames() {
    // ABC_ParseFontUsage casts the index of a name straight to TVek4FontUsage, so the order must
    // match that enum.
    static const QStringList names = {"Core",
                                      "Default",
                                      "Intro",
                                      "Title",
                                      "SubTitle",
                                      "SubTitle2",
                                      "WordsByAndMusicBy",
                                      "KeyAndMeters",
                                      "Expression",
                                      "Lyric",
                                      "LyricPrefix",
                                      "LyricVerseIndex",
                                      "LyricExtra1",
                                      "LyricExtra2",
                                      "DrumPitch",
                                      "AuxInfo",
                                      "Text",
                                      "FangZi",
                                      "AttachText1",
                                      "AttachText2",
                                      "AttachText3",
                                      "AttachText4",
                                      "PartName",
                                      "Memo1",
                                      "Memo2",
                                      "Memo3",
                                      "Memo4",
                                      "WaterMark"};
    return names;
}

const QStringList &ABC_NoteSubStyleNames() {
    static const QStringList names = {"SubStyleNormal",          "SubStyleZip",          "SubStyleSmallSize",
                                      "SubStyleGrace",           "SubStyleItalicNormal", "SubStyleItalicZip",
                                      "SubStyleItalicSmallSize", "SubStyleItalicGrace"};
    return names;
}

const QStringList &ABC_ContinueStyleNames() {
    static const QStringList names = {"Full", "Left", "Right"};
    return names;
}

const QStringList &ABC_ArticulationNames() {
    static const QStringList names = {"DunYin", "ZhongYin", "BaoChiYin", "YanYin",
                                      "BoYin",  "DunYin2",  "BoYin2",    "ChanYin"};
    return names;
}

// ---------------------------------------------------------------------------------------------------
// Text and line-break helpers

QString ABC_IntToStrZeroPad(int32_t Value, int32_t Digits) {
    const QString plain = QString::number(Value);
    // A width outside 2 to 4 or a negative value gives the plain number. Padding never cuts: 7
    // with 3 digits is "007", and 1234 with 2 digits stays "1234".
    if (Value < 0 || Digits < 2 || Digits > 4) return plain;
    return plain.rightJustified(Digits, QLatin1Char('0'));
}

QString ABC_ReplaceRange(const QString &Text, const TKtRange &Range, const QString &S) {
    if (!ABC_RangeIsValid(Text, Range)) return Text;
    QString r = Text;
    r.replace(Range.StartIndex, Range.Length, S);
    return r;
}

void ABC_DeleteBlankLines(QStringList &Lines) {
    // Runs from the back, so that removing a line doesn't move the lines still to be looked at.
    for (qsizetype i = Lines.size() - 1; i >= 0; --i)
        if (ABC_TextIsBlank(Lines[i])) Lines.removeAt(i);
}

QString ABC_LineBreaksToSpaces(const QString &Text) {
    // Characters are swapped one for one, so a CR LF pair gives two spaces and ranges taken from
    // the original still fit the result.
    QString r = Text;
    for (QChar &ch : r)
        if (IsBreakChar(ch)) ch = u' ';
    return r;
}

QString ABC_ReplaceAll(const QString &Text, const QString &Old, const QString &New) {
    // An empty search text would match at every position, so it is turned away first.
    if (Old.isEmpty()) return Text;
    QString r = Text;
    r.replace(Old, New);
    return r;
}

QString ABC_RemoveLF(const QString &Text) {
    QString r = Text;
    r.remove(QChar(kLF));
    return r;
}

QString ABC_TrimLines(const QString &Text) {
    // Blank lines are dropped before the first line with content and kept after it as a bare CR.
    // Each line that is kept ends with a CR, the last one too: " \n a \n\n b" becomes "a\r\rb\r".
    const TKtRangeArray lines = ABC_Scan_GetLineRangeArray(Text, false);
    QString r;
    bool started = false;
    for (const TKtRange &line : lines) {
        const QStringView s = QStringView(Text).mid(line.StartIndex, line.Length);
        const QStringView t = TrimBlank(s);
        if (!started && t.isEmpty()) continue;
        started = true;
        r += t;
        r += QChar(kCR);
    }
    return r;
}

QStringList ABC_TextToLines(const QString &Text, bool bTrim) {
    // A break at the very end adds no empty line, so "a\r" gives one line and an empty text gives
    // none.
    QStringList r;
    for (const TKtRange &line : ABC_Scan_GetLineRangeArray(Text, false)) {
        const QStringView s = QStringView(Text).mid(line.StartIndex, line.Length);
        r.append((bTrim ? TrimBlank(s) : s).toString());
    }
    return r;
}

QChar ABC_CharAt(const QString &Text, int32_t Index) {
    // An index outside the text yields U+0000, which is why the tests built on this one can be
    // asked about any index, such as Index + 1 in ABC_IsCRLFAt at the end of the text.
    if (Index < 0 || Index >= Text.size()) return QChar(0);
    return Text[Index];
}

QChar ABC_UpperCharAt(const QString &Text, int32_t Index) {
    return ABC_CharAt(Text, Index).toUpper();
}

bool ABC_IsCRAt(const QString &Text, int32_t Index) {
    return ABC_CharAt(Text, Index) == QChar(kCR);
}
bool ABC_IsLFAt(const QString &Text, int32_t Index) {
    return ABC_CharAt(Text, Index) == QChar(kLF);
}
bool ABC_IsCROrLFAt(const QString &Text, int32_t Index) {
    return ABC_IsCRAt(Text, Index) || ABC_IsLFAt(Text, Index);
}
bool ABC_IsCRLFAt(const QString &Text, int32_t Index) {
    return ABC_IsCRAt(Text, Index) && ABC_IsLFAt(Text, Index + 1);
}
bool ABC_IsSpaceAt(const QString &Text, int32_t Index) {
    // Tests the bounds itself instead of using ABC_CharAt, whose U+0000 for a missing character
    // would be put to ABC_IsSpaceChar as if it stood in the text.
    return Index >= 0 && Index < Text.size() && ABC_IsSpaceChar(Text[Index]);
}
bool ABC_IsOpenBraceAt(const QString &Text, int32_t Index) {
    return ABC_CharAt(Text, Index) == u'{';
}

// ---------------------------------------------------------------------------------------------------
// Character classes

bool ABC_IsCJKChar(QChar Ch) {
    // A plain bound on the code unit: it also takes in the ideographic space U+3000, the
    // full-width forms, and both halves of a surrogate pair.
    return Ch.unicode() > 0x2FFF;
}

bool ABC_IsSentencePunctuation(QChar Ch) {
    switch (Ch.unicode()) {
    case 0x0021:
    case 0x002C:
    case 0x002E:
    case 0x003A:
    case 0x003B:
    case 0x003F:
    case 0x201D:
    case 0x2026:
    case 0x3001:
    case 0x3002:
    case 0xFF01:
    case 0xFF0C:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
        return true;
    default:
        return false;
    }
}

bool ABC_TextIsBlank(const QString &Text) {
    return std::all_of(Text.begin(), Text.end(), IsBlankChar);
}

bool ABC_RangeIsBlank(const QString &Text, const TKtRange &Range) {
    // No validity guard: an empty range is blank; only the part inside the text is looked at.
    const int32_t s = std::max<int32_t>(Range.StartIndex, 0);
    // Added up in 64 bits, since a large Length on top of StartIndex could overflow 32 bits.
    const int64_t e = std::min<int64_t>(static_cast<int64_t>(Range.StartIndex) + Range.Length, Text.size());
    for (int64_t i = s; i < e; ++i)
        if (!IsBlankChar(Text[i])) return false;
    return true;
}

bool ABC_RangeIsSpaceOnly(const QString &Text, const TKtRange &Range) {
    // A range that is not valid counts as spaces only. ABC_ParseKeyAndValueList relies on this
    // when nothing follows the key's separator. ABC_RangeIsLetterOrDigit answers the opposite way
    // for such a range.
    if (!ABC_RangeIsValid(Text, Range)) return true;
    const QStringView v = RangeView(Text, Range);
    return std::all_of(v.begin(), v.end(), ABC_IsSpaceChar);
}

bool ABC_RangeIsLetterOrDigit(const QString &Text, const TKtRange &Range) {
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const QStringView v = RangeView(Text, Range);
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool ABC_TextIsCJKOrSpace(const QString &Text) {
    return std::all_of(Text.begin(), Text.end(), [](QChar c) { return ABC_IsCJKChar(c) || c == u' '; });
}

bool ABC_IsEllipsis(const QString &Text) {
    // Accepts a run of U+2026 of any length, or three or more full stops. ".." is not enough, and
    // a mix of the two characters is refused.
    if (Text.isEmpty()) return false;
    if (std::all_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() == 0x2026; })) return true;
    return Text.size() >= 3 && std::all_of(Text.begin(), Text.end(), [](QChar c) { return c == u'.'; });
}

// ---------------------------------------------------------------------------------------------------
// Searches and range tools

bool ABC_RangeStartsWith(const QString &Text, const TKtRange &Range, const QString &S, bool bWholeWord,
                         bool bIgnoreCase) {
    if (!ABC_RangeIsValid(Text, Range) || S.isEmpty() || S.size() > Range.Length) return false;
    // Keyword tables are searched with this at every item, so characters are compared here first: a
    // difference of case-sensitive characters, or of ASCII letters in either case, decides at once, and
    // only other characters are left to the full case-folding comparison.
    const QChar *const a = Text.constData() + Range.StartIndex, *const b = S.constData();
    bool bFold = false;
    for (qsizetype i = 0; i < S.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        if (!bIgnoreCase) return false;
        // An ASCII fold can't decide here. The scan stops, and the comparison below goes over all
        // of S again with full case folding.
        if (x >= 128 || y >= 128) {
            bFold = true;
            break;
        }
        if (AsciiLower(x) != AsciiLower(y)) return false;
    }
    if (bFold && QStringView(a, S.size()).compare(S, Qt::CaseInsensitive) != 0) return false;
    // A whole word ends with the range or before a space. "Title" is therefore not found at the
    // start of "Title2", and the character read in the next line is inside the range because S is
    // shorter than it here.
    if (!bWholeWord || S.size() == Range.Length) return true;
    return ABC_IsSpaceChar(Text[Range.StartIndex + S.size()]);
}

bool ABC_RangeStartsWithOneOf(const QString &Text, const TKtRange &Range, const QStringList &Keywords,
                              bool bWholeWord, bool bIgnoreCase, int32_t &LastPos, int32_t &Index) {
    // The longest matching keyword wins, whatever the order of the list: where words need not be
    // whole, "LyricPrefix" is reported as itself and not as "Lyric". Of two equal matches the
    // earlier one stays, because a later one must be longer. LastPos and Index are both -1 when
    // nothing matches.
    LastPos = -1;
    Index = -1;
    qsizetype bestLen = 0;
    if (!bIgnoreCase) {
        // Exact keywords (the barline styles at every barline): compared here character by character.
        if (!ABC_RangeIsValid(Text, Range)) return false;
        const QChar *const a = Text.constData() + Range.StartIndex;
        for (qsizetype i = 0; i < Keywords.size(); ++i) {
            const QString &k = Keywords[i];
            const qsizetype n = k.size();
            // bestLen starts at 0, so an empty keyword is passed over as well.
            if (n <= bestLen || n > Range.Length) continue;
            const QChar *const b = k.constData();
            qsizetype j = 0;
            while (j < n && a[j] == b[j])
                ++j;
            if (j < n) continue;
            if (bWholeWord && n != Range.Length && !ABC_IsSpaceChar(a[n])) continue;
            bestLen = n;
            Index = static_cast<int32_t>(i);
        }
    } else {
        if (!ABC_RangeIsValid(Text, Range)) return false;
        // Most keywords differ from the text in their first character, which is told here without a
        // call when both are ASCII (as ABC_RangeStartsWith tells it).
        const char16_t first = Text[Range.StartIndex].unicode();
        for (qsizetype i = 0; i < Keywords.size(); ++i) {
            const QString &k = Keywords[i];
            // Also keeps empty keywords away from front() below, which needs at least one
            // character.
            if (k.size() <= bestLen) continue;
            const char16_t kFirst = k.front().unicode();
            if (first != kFirst && first < 128 && kFirst < 128 && AsciiLower(first) != AsciiLower(kFirst))
                continue;
            if (ABC_RangeStartsWith(Text, Range, k, bWholeWord, bIgnoreCase)) {
                bestLen = k.size();
                Index = static_cast<int32_t>(i);
            }
        }
    }
    if (Index < 0) return false;
    LastPos = Range.StartIndex + static_cast<int32_t>(bestLen) - 1;
    return true;
}

int32_t ABC_FindTextInRange(const QString &Text, const TKtRange &Range, const QString &S) {
    if (!ABC_RangeIsValid(Text, Range) || S.isEmpty()) return -1;
    // The search sees nothing but the range, so a match that would run past its end is not found.
    // The index is shifted back to one in Text.
    const qsizetype i = RangeView(Text, Range).indexOf(S);
    return i < 0 ? -1 : Range.StartIndex + static_cast<int32_t>(i);
}

int32_t ABC_FindFirstOfTexts(const QString &Text, const TKtRange &Range, const QStringList &Texts,
                             int32_t &Which) {
    Which = -1;
    int32_t best = -1;
    for (qsizetype i = 0; i < Texts.size(); ++i) {
        // The shortened range still lets a text start at best itself: with best 10 and a text of 2
        // characters it ends at 11. The p < best test then refuses that one, so at equal positions
        // the earlier text in the list is reported.
        TKtRange r = Range;
        // Only an occurrence that starts before the best one so far can win.
        if (best >= 0)
            r.SetEndIndex(
                std::min<int32_t>(Range.GetEndIndex(), best - 1 + static_cast<int32_t>(Texts[i].size())));
        const int32_t p = ABC_FindTextInRange(Text, r, Texts[i]);
        if (p >= 0 && (best < 0 || p < best)) {
            best = p;
            Which = static_cast<int32_t>(i);
        }
    }
    return best;
}

int32_t ABC_FindFirstOfChars(const QString &Text, const TKtRange &Range, const QString &Chars,
                             int32_t &Which) {
    Which = -1;
    if (!ABC_RangeIsValid(Text, Range)) return -1;
    const QChar *const t = Text.constData(), *const c = Chars.constData();
    const qsizetype n = Chars.size();
    // The position in the text decides, not the order of Chars; Which tells the character that was
    // met there.
    for (int32_t p = Range.StartIndex; p <= Range.GetEndIndex(); ++p)
        for (qsizetype i = 0; i < n; ++i)
            if (t[p] == c[i]) {
                Which = static_cast<int32_t>(i);
                return p;
            }
    return -1;
}

static int32_t FindSpaceOrNot(const QString &Text, const TKtRange &Range, bool bFromEnd, bool bSpace) {
    if (!ABC_RangeIsValid(Text, Range)) return -1;
    if (bFromEnd) {
        for (int32_t p = Range.GetEndIndex(); p >= Range.StartIndex; --p)
            if (ABC_IsSpaceChar(Text[p]) == bSpace) return p;
    } else {
        for (int32_t p = Range.StartIndex; p <= Range.GetEndIndex(); ++p)
            if (ABC_IsSpaceChar(Text[p]) == bSpace) return p;
    }
    return -1;
}

int32_t ABC_FindSpace(const QString &Text, const TKtRange &Range, bool bFromEnd) {
    return FindSpaceOrNot(Text, Range, bFromEnd, true);
}

int32_t ABC_FindNonSpace(const QString &Text, const TKtRange &Range, bool bFromEnd) {
    return FindSpaceOrNot(Text, Range, bFromEnd, false);
}

TKtRange ABC_TrimRange(const QString &Text, const TKtRange &Range) {
    if (!ABC_RangeIsValid(Text, Range)) return TKtRange::Invalid();
    const QChar *const t = Text.constData();
    int32_t first = Range.StartIndex, last = Range.GetEndIndex();
    while (first <= last && ABC_IsSpaceChar(t[first]))
        ++first;
    // A range of nothing but spaces becomes the invalid range. Past this line t[first] is known to
    // be no space, so the loop from the end stops there at the latest and needs no bound.
    if (first > last) return TKtRange::Invalid();
    while (ABC_IsSpaceChar(t[last]))
        --last;
    return TKtRange::Create2(first, last);
}

QString ABC_GetRangeText(const QString &Text, const TKtRange &Range) {
    if (!ABC_RangeIsValid(Text, Range)) return QString();
    return Text.mid(Range.StartIndex, Range.Length);
}

QString ABC_GetRangeTextIfNonEmpty(const QString &Text, const TKtRange &Range) {
    // The range is not compared with the text's length here; mid() cuts off what lies beyond the
    // end.
    if (Range.IsInvalidOrEmpty()) return QString();
    return Text.mid(Range.StartIndex, Range.Length);
}

TKtRange ABC_GetFirstTokenRange(const QString &Text, const TKtRange &Range) {
    const int32_t first = ABC_FindNonSpace(Text, Range, false);
    if (first < 0) return TKtRange::Invalid();
    // The range searched starts at the token, so the first space found is the one that ends it.
    // Without one, the token reaches to the end of the range.
    const int32_t space = ABC_FindSpace(Text, TKtRange::Create2(first, Range.GetEndIndex()), false);
    return TKtRange::Create2(first, space < 0 ? Range.GetEndIndex() : space - 1);
}

int32_t ABC_FindMatchingClose(const QString &Text, const TKtRange &Range, const QString &Open,
                              const QString &Close) {
    // Counts nesting from the Open that must stand at the start of the range, and returns where
    // the matching Close starts: in "{a{b}c}" that is 6, not 4. It gives -1 when the range ends
    // first.
    if (Open.isEmpty() || Close.isEmpty() || !ABC_RangeStartsWith(Text, Range, Open, false, true)) return -1;
    const QStringView t(Text);
    const int32_t end = Range.StartIndex + Range.Length; // one past the range
    const int32_t openLen = static_cast<int32_t>(Open.size()), closeLen = static_cast<int32_t>(Close.size());
    // With equal delimiters, such as quotes, nothing can nest, so the next occurrence closes.
    const bool same = Open == Close;
    const QChar open0 = Open[0], close0 = Close[0];
    int32_t depth = 1;
    int32_t p = Range.StartIndex + openLen;
    while (p < end) {
        const QChar ch = t[p];
        if (!same && ch == open0 && p + openLen <= end && t.mid(p, openLen) == Open) {
            ++depth;
            p += openLen;
        } else if (ch == close0 && p + closeLen <= end && t.mid(p, closeLen) == Close) {
            if (--depth == 0) return p;
            p += closeLen;
        } else {
            ++p;
        }
    }
    return -1;
}

bool ABC_GetEnclosedRange(const QString &Text, const TKtRange &Range, const QString &Open,
                          const QString &Close, TKtRange &Inner, int32_t &LastPos) {
    Inner = TKtRange::Invalid();
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t close = ABC_FindMatchingClose(Text, Range, Open, Close);
    // An unclosed start is told apart from an invalid range by LastPos: the end of the range here,
    // -1 there.
    if (close < 0) {
        LastPos = Range.GetEndIndex();
        return false;
    }
    // For "{}" the inner range is empty but has its place, start + 1 with length 0, and the result
    // is still true.
    const int32_t innerStart = Range.StartIndex + static_cast<int32_t>(Open.size());
    Inner = TKtRange::Create(innerStart, close - innerStart);
    LastPos = close + static_cast<int32_t>(Close.size()) - 1;
    return true;
}

bool ABC_IsRangeEnclosedBy(const QString &Text, const TKtRange &Range, QChar OpenChar, QChar CloseChar) {
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 2) return false;
    if (Text[Range.StartIndex] != OpenChar || Text[Range.GetEndIndex()] != CloseChar) return false;
    // Matching end characters are not enough. "{a}{b}" starts and ends with braces, but its first
    // brace closes at 2 and not at 5; stripping the outer two would leave "a}{b".
    return ABC_FindMatchingClose(Text, Range, QString(OpenChar), QString(CloseChar)) == Range.GetEndIndex();
}

bool ABC_RangeIsEnclosedInBraces(const QString &Text, const TKtRange &Range) {
    return ABC_IsRangeEnclosedBy(Text, Range, u'{', u'}');
}

bool ABC_IsEnclosedInBraces(const QString &Text) {
    return ABC_RangeIsEnclosedInBraces(Text, TKtRange::Create(0, TextLen(Text)));
}

TKtRange ABC_RangeRemoveEnclosingBraces(const QString &Text, const TKtRange &Range) {
    // Takes off one pair of braces; "{{a}}" becomes "{a}". A range that is not enclosed comes back
    // as it was.
    if (!ABC_RangeIsEnclosedInBraces(Text, Range)) return Range;
    return TKtRange::Create(Range.StartIndex + 1, Range.Length - 2);
}

QString ABC_RemoveEnclosingBraces(const QString &Text) {
    if (!ABC_IsEnclosedInBraces(Text)) return Text;
    return Text.mid(1, Text.size() - 2);
}

QString ABC_GetRangeTextWithoutBraces(const QString &Text, const TKtRange &Range) {
    return ABC_GetRangeText(Text, ABC_RangeRemoveEnclosingBraces(Text, Range));
}

bool ABC_RangeTextEqualsIgnoreCase(const QString &Text, const TKtRange &Range, const QString &Word) {
    if (!ABC_RangeIsValid(Text, Range) || Range.Length != Word.size()) return false;
    return RangeView(Text, Range).compare(Word, Qt::CaseInsensitive) == 0;
}

bool ABC_FindRangeIndexOfPos(const TKtRangeArray &Ranges, int32_t Pos, bool bPastEndIsNew, int32_t &Index,
                             int32_t &Offset) {
    // False means that there are no ranges. True can still come with Index -1, when Pos lies
    // before the first range or in a gap between two, so callers have to look at Index as well.
    Index = -1;
    Offset = 0;
    if (Ranges.empty()) return false;
    const TKtRange &last = Ranges.back();
    // From the last character of the last range on, the answer is either a new entry behind the
    // ranges, with Offset 0, or the last range with an Offset that may go beyond its end.
    if (Pos >= last.GetEndIndex()) {
        if (bPastEndIsNew) {
            Index = static_cast<int32_t>(Ranges.size());
        } else {
            Index = static_cast<int32_t>(Ranges.size()) - 1;
            Offset = Pos - last.StartIndex;
        }
        return true;
    }
    // The ranges are in ascending order (line ranges): the candidate is the last one starting at or
    // before Pos; it holds Pos, or Pos is just after it (the next range starts later).
    auto it = std::upper_bound(Ranges.begin(), Ranges.end(), Pos,
                               [](int32_t P, const TKtRange &R) { return P < R.StartIndex; });
    if (it == Ranges.begin()) return true;
    --it;
    // Pos just behind a range belongs to it: with ranges 0..4 and 7..9, Pos 5 gives Index 0 and
    // Offset 5, while Pos 6 leaves Index at -1.
    if (it->Include(Pos) || Pos == it->GetEndIndex() + 1) {
        Index = static_cast<int32_t>(it - Ranges.begin());
        Offset = Pos - it->StartIndex;
    }
    return true;
}

bool ABC_GetLineIndexRangeOfRange(const TKtRangeArray &Lines, const TKtRange &Range, int32_t &FirstLine,
                                  int32_t &LastLine) {
    FirstLine = -1;
    LastLine = -1;
    if (!Range.IsNonEmpty()) return false;
    const int32_t first = IndexOfRangeHolding(Lines, Range.StartIndex);
    const int32_t last = IndexOfRangeHolding(Lines, Range.GetEndIndex());
    // Both ends must fall inside a line. If either lies in a gap, neither index is reported.
    if (first < 0 || last < 0) return false;
    FirstLine = first;
    LastLine = last;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Value parsers

bool ABC_ParseInteger(const QString &Text, const TKtRange &Range, int32_t &Value, int32_t &LastPos) {
    // Reads an optional "-" and the digits after it and stops at the first other character: "12ab"
    // gives 12, with LastPos on the "2". A lone "-" fails, and a leading "+" is not accepted.
    Value = 0;
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t end = Range.StartIndex + Range.Length;
    int32_t p = Range.StartIndex;
    const bool negative = Text[p] == u'-';
    if (negative) ++p;
    const int32_t firstDigit = p;
    // Too many digits saturate instead of wrapping; the callers' bounds checks then reject the value.
    int64_t v = 0;
    while (p < end && ABC_IsDigitChar(Text[p])) {
        // The cap is one above INT32_MAX so that the lowest negative value can still be reached.
        // "-99999999999" ends as -2147483648, while the positive number is brought down to
        // 2147483647 after the loop.
        v = std::min<int64_t>(v * 10 + (Text[p].unicode() - u'0'), int64_t(INT32_MAX) + 1);
        ++p;
    }
    if (p == firstDigit) return false;
    v = negative ? -v : std::min<int64_t>(v, INT32_MAX);
    Value = static_cast<int32_t>(v);
    LastPos = p - 1;
    return true;
}

bool ABC_ParseFloat(const QString &Text, const TKtRange &Range, float &Value, bool bWholeRange,
                    int32_t &LastPos) {
    Value = 0;
    LastPos = -1;
    int32_t intValue = 0, intLast = -1;
    // The integer parser is used to find where the digits are; its value is not, since it
    // saturates and loses the sign of "-0.5". At least one digit must stand before the point, so
    // ".5" fails.
    if (!ABC_ParseInteger(Text, Range, intValue, intLast)) return false;
    const bool negative = Text[Range.StartIndex] == u'-';
    const int32_t rangeEnd = Range.GetEndIndex();
    const int32_t intFirst = Range.StartIndex + (negative ? 1 : 0);
    int32_t fracFirst = 0, fracLast = -1; // no fraction digits
    LastPos = intLast;
    const int32_t dot = intLast + 1;
    if (dot <= rangeEnd && Text[dot] == u'.') {
        // A point without digits after it is still part of the number: "5." reads as 5 with
        // LastPos on the point.
        LastPos = dot;
        int32_t fracValue = 0, fracEnd = -1;
        if (ABC_ParseInteger(Text, TKtRange::Create2(dot + 1, rangeEnd), fracValue, fracEnd)) {
            // ABC_ParseInteger would take a sign here, so "1.-5" has to be refused explicitly.
            if (Text[dot + 1] == u'-') {
                LastPos = -1;
                return false;
            }
            fracFirst = dot + 1;
            fracLast = fracEnd;
            LastPos = fracEnd;
        }
    }
    // The decimal text is converted as a whole, correctly rounded and whatever the locale says. Up to
    // 15 digits the digits make an exact integer and the power of ten is exact, so the one division
    // rounds correctly by itself; longer numbers go through the general conversion.
    const int32_t fracDigits = fracLast - fracFirst + 1;
    double d = 0;
    if (intLast - intFirst + 1 + fracDigits <= 15) {
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // Integer and fraction digits are gathered into one number: "12.75" gives 1275, divided by
        // 10 to the power 2. With at most 15 digits this fits an int64_t and is exact in a double.
        int64_t m = 0;
        for (int32_t i = intFirst; i <= intLast; ++i)
            m = m * 10 + (Text[i].unicode() - u'0');
        for (int32_t i = fracFirst; i <= fracLast; ++i)
            m = m * 10 + (Text[i].unicode() - u'0');
        d = static_cast<double>(m) / kPow10[fracDigits];
        if (negative) d = -d;
    } else {
        std::string digits;
        if (negative) digits += '-';
        for (int32_t i = intFirst; i <= intLast; ++i)
            digits += static_cast<char>(Text[i].unicode());
        if (fracDigits > 0) {
            digits += '.';
            for (int32_t i = fracFirst; i <= fracLast; ++i)
                digits += static_cast<char>(Text[i].unicode());
        }
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), d);
        if (res.ec == std::errc::result_out_of_range) d = negative ? -DBL_MAX : DBL_MAX;
    }
    // Limits the value to what a float can hold before the conversion, so a huge number becomes
    // the largest float and not an infinity.
    Value = static_cast<float>(std::clamp(d, -double(FLT_MAX), double(FLT_MAX)));
    // When bWholeRange is set and text follows the number, the result is false, but Value and
    // LastPos are filled in: "3mm" leaves 3.
    return !bWholeRange || LastPos == rangeEnd;
}

bool ABC_ParseBoolean(const QString &Text, const TKtRange &Range, bool &Value, bool bIgnoreCase,
                      int32_t &LastPos) {
    static const QStringList words = {"true", "false", "1", "0"};
    Value = false;
    int32_t index = -1;
    // The words are matched as prefixes and not as whole words, so "10" reads as true with LastPos
    // on the "1". A caller that needs the whole range has to compare LastPos with its end.
    if (!ABC_RangeStartsWithOneOf(Text, Range, words, false, bIgnoreCase, LastPos, index)) return false;
    // Indexes 0 and 2 are "true" and "1"; the order of the list above carries the meaning.
    Value = index == 0 || index == 2;
    return true;
}

bool ABC_ParseHex4(const QString &Text, const TKtRange &Range, char16_t &Code, int32_t &LastPos) {
    Code = 0;
    LastPos = -1;
    // Four digits are needed and no more are read, so in "002C7" the "7" is left for the caller.
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 4) return false;
    uint32_t v = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const int h = HexValue(Text[Range.StartIndex + i]);
        if (h < 0) return false;
        v = v * 16 + h;
    }
    Code = static_cast<char16_t>(v);
    LastPos = Range.StartIndex + 3;
    return true;
}

bool ABC_ParseDec5(const QString &Text, const TKtRange &Range, char16_t &Code, int32_t &LastPos) {
    Code = 0;
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 5) return false;
    uint32_t v = 0;
    for (int32_t i = 0; i < 5; ++i) {
        const QChar ch = Text[Range.StartIndex + i];
        if (!ABC_IsDigitChar(ch)) return false;
        v = v * 10 + (ch.unicode() - u'0');
    }
    // Five digits can go beyond 16 bits; the low 16 are kept, so 65537 gives 1.
    Code = static_cast<char16_t>(v & 0xFFFF);
    LastPos = Range.StartIndex + 4;
    return true;
}

bool ABC_ParseColor(const QString &Text, const TKtRange &Range, uint32_t &Color, int32_t &LastPos) {
    Color = 0xFF000000u;
    LastPos = -1;
    // Both notations are exactly 9 characters long: "$" and 8 hex digits, or 9 decimal digits.
    // Either fits 32 bits, the decimal one reaching 999999999 at most. "$000000FF" and "000000255"
    // are the same colour. On failure Color stays at the value set above.
    if (!ABC_RangeIsValid(Text, Range) || Range.Length != 9) return false;
    const QStringView v = RangeView(Text, Range);
    uint32_t c = 0;
    if (v[0] == u'$') {
        for (qsizetype i = 1; i < 9; ++i) {
            const int h = HexValue(v[i]);
            if (h < 0) return false;
            c = c * 16 + static_cast<uint32_t>(h);
        }
    } else {
        for (qsizetype i = 0; i < 9; ++i) {
            if (!ABC_IsDigitChar(v[i])) return false;
            c = c * 10 + (v[i].unicode() - u'0');
        }
    }
    Color = c;
    LastPos = Range.GetEndIndex();
    return true;
}

bool ABC_ParseBracketedList(const QString &Text, const TKtRange &Range, int32_t &Style, int32_t &LastPos) {
    // The bits are B 1, I 2, U 4 and S 8, from the places in the string.
    return ParseLetterSet(Text, Range, "BIUS", Style, LastPos);
}

bool ABC_ParseDirections(const QString &Text, const TKtRange &Range, TVek4AttachmentsOcupyTypes &Sides,
                         int32_t &LastPos) {
    // Goes through a plain integer, as ParseLetterSet fills an int32_t. U, D, L and R give 1, 2, 4
    // and 8, and a failed parse leaves Sides at 0.
    int32_t bits = 0;
    const bool ok = ParseLetterSet(Text, Range, "UDLR", bits, LastPos);
    Sides = static_cast<TVek4AttachmentsOcupyTypes>(bits);
    return ok;
}

bool ABC_ParseFontUsage(const QString &Text, const TKtRange &Range, TVek4FontUsage &Usage) {
    Usage = fuDefault;
    int32_t lastPos = -1, index = -1;
    // Matched as a whole word in either case, so "title" is found and "Title9" is not. On failure
    // Usage stays fuDefault.
    if (!ABC_RangeStartsWithOneOf(Text, Range, ABC_FontUsageNames(), true, true, lastPos, index))
        return false;
    Usage = static_cast<TVek4FontUsage>(index);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Escapes

bool ABC_ParseEscape(const QString &Text, const TKtRange &Range, char16_t &Code, int32_t &LastPos) {
    Code = 0;
    LastPos = -1;
    // At least one character has to follow the backslash inside the range, which makes reading
    // Text[p] valid.
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 2 || Text[Range.StartIndex] != u'\\') return false;
    const int32_t p = Range.StartIndex + 1;
    const TKtRange rest = TKtRange::Create2(p, Range.GetEndIndex());
    switch (Text[p].unicode()) {
    case u',':
        Code = u',';
        break;
    case u'n':
    case u'N':
        Code = kLF;
        break;
    case u'r':
    case u'R':
        Code = kCR;
        break;
    case u's':
    case u'S':
        Code = u' ';
        break;
    case u't':
    case u'T':
        Code = u'\t';
        break;
    case u'x':
    case u'X':
        // The hex digits start after the "x", so the range moves on by one more, while the decimal
        // form in the default branch begins right behind the backslash. An unknown letter also
        // ends up in that branch and fails there for want of digits.
        return ABC_ParseHex4(Text, TKtRange::Create2(p + 1, Range.GetEndIndex()), Code, LastPos);
    default:
        return ABC_ParseDec5(Text, rest, Code, LastPos);
    }
    LastPos = p;
    return true;
}

QChar ABC_ReadCharOrEscape(const QString &Text, const TKtRange &Range, int32_t &LastPos, bool &bEscaped) {
    bEscaped = false;
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return QChar(0);
    char16_t code = 0;
    // A backslash that starts no proper escape is read as an ordinary character. LastPos is set
    // again below, as the failed parse has put it back to -1. For a valid range at least one
    // character is therefore used up, which the loops built on this function need in order to end.
    if (Text[Range.StartIndex] == u'\\' && ABC_ParseEscape(Text, Range, code, LastPos)) {
        bEscaped = true;
        return QChar(code);
    }
    LastPos = Range.StartIndex;
    return Text[Range.StartIndex];
}

bool ABC_DecodeRange(const QString &Text, const TKtRange &Range, QString &Decoded, int32_t &LastPos) {
    Decoded.clear();
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t end = Range.GetEndIndex();
    Decoded.reserve(Range.Length);
    int32_t p = Range.StartIndex;
    while (p <= end) {
        // Ordinary characters are copied straight over and just a backslash takes the longer way.
        // "a\,b" decodes to "a,b", and "a\q" keeps its backslash.
        if (Text[p] != u'\\') {
            Decoded += Text[p++];
            continue;
        }
        int32_t last = -1;
        bool escaped = false;
        Decoded += ABC_ReadCharOrEscape(Text, TKtRange::Create2(p, end), last, escaped);
        p = last + 1;
    }
    LastPos = end;
    return true;
}

QString ABC_UnescapeRange(const QString &Text, const TKtRange &Range) {
    QString decoded;
    int32_t lastPos = -1;
    return ABC_DecodeRange(Text, Range, decoded, lastPos) ? decoded : QString();
}

QString ABC_UnescapeText(const QString &Text) {
    return ABC_UnescapeRange(Text, TKtRange::Create(0, TextLen(Text)));
}

QString ABC_EscapeChar(QChar Ch, bool bSpaceAsEscape, bool bAlwaysCode, bool bDecimalCode) {
    const char16_t u = Ch.unicode();
    // With bAlwaysCode even plain letters are written as codes, and bSpaceAsEscape has no effect.
    if (bAlwaysCode) return CodeForm(u, bDecimalCode);
    // A backslash, a comma and a quote are inside the first span and go out unchanged here;
    // ABC_EscapeUserText codes them before it calls this function. What is in neither span nor in
    // the cases below becomes a code: U+00E9 gives "\x00E9", or "\00233" in decimal.
    if ((u >= 33 && u <= 126) || (u >= 0x3000 && u <= 0x9FFF)) return QString(Ch);
    switch (u) {
    case u'\t':
        return QStringLiteral("\\t");
    case kLF:
        return QStringLiteral("\\n");
    case kCR:
        return QStringLiteral("\\r");
    case u' ':
        return bSpaceAsEscape ? QStringLiteral("\\s") : QStringLiteral(" ");
    default:
        return CodeForm(u, bDecimalCode);
    }
}

QString ABC_EscapeText(const QString &Text, bool bSpaceAsEscape, bool bAlwaysCode, bool bDecimalCode) {
    QString r;
    r.reserve(Text.size());
    for (const QChar ch : Text)
        r += ABC_EscapeChar(ch, bSpaceAsEscape, bAlwaysCode, bDecimalCode);
    return r;
}

QString ABC_EscapeUserText(const QString &Text, bool bSpaceAsEscape) {
    QString r;
    r.reserve(Text.size());
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Text[i].unicode();
        switch (u) {
        case kCR:
            // Skips the LF of a pair, so that CR LF gives a single "\n" like the other line
            // breaks.
            if (i + 1 < n && Text[i + 1] == QChar(kLF)) ++i;
            r += QStringLiteral("\\n");
            continue;
        case kLF:
        case 0x2028:
        case 0x2029:
            r += QStringLiteral("\\n");
            continue;
        case u'\\':
        case u',':
        case u'"':
            // Written as codes because these characters have a meaning of their own in the
            // document: the backslash would start an escape, and the comma and the quote would be
            // read as part of the syntax around the text.
            r += CodeForm(u, false);
            continue;
        case u'/':
            if ((i > 0 && Text[i - 1] == u'*') || (i + 1 < n && Text[i + 1] == u'*')) {
                r += CodeForm(u, false);
                continue;
            }
            break;
        case u'*':
            // The document may put a "/" right before or after the text (a lyric's skip marks).
            if (i == 0 || i == n - 1) {
                r += CodeForm(u, false);
                continue;
            }
            break;
        default:
            break;
        }
        r += ABC_EscapeChar(Text[i], bSpaceAsEscape, false, false);
    }
    return r;
}

bool ABC_IsSpaceCharOrEscapeAt(const QString &Text, int32_t Pos, int32_t &LastPos) {
    bool escaped = false;
    const QChar ch = ABC_ReadCharOrEscape(Text, TKtRange::Create(Pos, TextLen(Text) - Pos), LastPos, escaped);
    // The test of LastPos is needed because a position outside the text is read as U+0000, which
    // is below 33 as well. Escapes count by the character they stand for, so "\s" and "\t" are
    // spaces here.
    if (LastPos >= 0 && ch.unicode() < 33) return true;
    LastPos = -1;
    return false;
}

int32_t ABC_CountLeadingSpaces(const QString &Text, const TKtRange &Range, int32_t &LastPos) {
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return 0;
    int32_t count = 0;
    // An escape counts as one character: in " \sx" the count is 2 and LastPos is 2, the end of the
    // "\s". LastPos stays -1 when there is no leading space.
    int32_t p = Range.StartIndex;
    while (p <= Range.GetEndIndex()) {
        int32_t last = -1;
        bool escaped = false;
        const QChar ch = ABC_ReadCharOrEscape(Text, TKtRange::Create2(p, Range.GetEndIndex()), last, escaped);
        if (ch.unicode() >= 33) break;
        ++count;
        LastPos = last;
        p = last + 1;
    }
    return count;
}

int32_t ABC_FindTextOrEscape(const QString &Text, const TKtRange &Range, const QString &S, int32_t &LastPos) {
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range) || S.isEmpty()) return -1;
    // A single space or control character is looked for in decoded form, so searching " " in
    // "a\sb" returns 1 with LastPos 2. Any other text is searched for literally, and its escaped
    // forms are not found.
    if (S.size() == 1 && S[0].unicode() < 33) {
        int32_t p = Range.StartIndex;
        while (p <= Range.GetEndIndex()) {
            int32_t last = -1;
            bool escaped = false;
            const QChar ch =
                ABC_ReadCharOrEscape(Text, TKtRange::Create2(p, Range.GetEndIndex()), last, escaped);
            if (ch == S[0]) {
                LastPos = last;
                return p;
            }
            p = last + 1;
        }
        return -1;
    }
    const int32_t p = ABC_FindTextInRange(Text, Range, S);
    if (p >= 0) LastPos = p + static_cast<int32_t>(S.size()) - 1;
    return p;
}

int32_t ABC_FindFirstOfTextsOrEscapes(const QString &Text, const TKtRange &Range, const QStringList &Texts,
                                      int32_t &Which) {
    Which = -1;
    int32_t best = -1;
    for (qsizetype i = 0; i < Texts.size(); ++i) {
        int32_t last = -1;
        const int32_t p = ABC_FindTextOrEscape(Text, Range, Texts[i], last);
        // The leftmost find wins, and at the same position the text that comes first in the list.
        if (p >= 0 && (best < 0 || p < best)) {
            best = p;
            Which = static_cast<int32_t>(i);
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------------
// Splitters

TKtRangeArray ABC_SplitRangeByChar(const QString &Text, const TKtRange &Range, QChar Separator,
                                   bool bKeepBraces, bool bTrim) {
    TKtRangeArray pieces;
    if (!ABC_RangeIsValid(Text, Range)) return pieces;
    // Lists of values are mostly short: room for them at once instead of growing one by one.
    pieces.reserve(8);
    const int32_t end = Range.GetEndIndex();
    int32_t pieceStart = Range.StartIndex;
    int32_t p = Range.StartIndex;
    while (p <= end) {
        const QChar ch = Text[p];
        if (bKeepBraces && ch == u'{') {
            const int32_t close = ABC_FindMatchingClose(Text, TKtRange::Create2(p, end), QStringLiteral("{"),
                                                        QStringLiteral("}"));
            // pieceStart is left where it was, so the piece holding the unclosed brace runs to the
            // end, later separators included.
            if (close < 0) break; // the rest of the range is one piece
            p = close + 1;
        } else if (ch == Separator) {
            // Empty pieces are kept, so that values keep their places: "a,,b" gives three, the
            // middle one of length 0. With bKeepBraces, "a,{b,c},d" gives three as well.
            pieces.push_back(TKtRange::Create(pieceStart, p - pieceStart));
            pieceStart = ++p;
        } else {
            ++p;
        }
    }
    // A separator at the very end opens no further piece: "a," gives one.
    if (pieceStart <= end) pieces.push_back(TKtRange::Create2(pieceStart, end));
    // Trimming turns an empty or all-space piece into the invalid range but leaves it in the
    // array, so callers must expect such entries.
    if (bTrim)
        for (TKtRange &piece : pieces)
            piece = ABC_TrimRange(Text, piece);
    return pieces;
}

TKtRangeArray ABC_SplitRangeToTokens(const QString &Text, const TKtRange &Range, bool bKeepBraces) {
    TKtRangeArray tokens;
    if (!ABC_RangeIsValid(Text, Range)) return tokens;
    const int32_t end = Range.GetEndIndex();
    int32_t p = Range.StartIndex;
    for (;;) {
        while (p <= end && ABC_IsSpaceChar(Text[p]))
            ++p;
        if (p > end) break;
        const int32_t tokenStart = p;
        while (p <= end) {
            const QChar ch = Text[p];
            if (bKeepBraces) {
                // When braces are kept, a space or a tab outside them ends the token. "a{b c}d e"
                // gives "a{b c}d" and "e".
                if (ch == u' ' || ch == u'\t') break;
                if (ch == u'{') {
                    const int32_t close = ABC_FindMatchingClose(Text, TKtRange::Create2(p, end),
                                                                QStringLiteral("{"), QStringLiteral("}"));
                    // An unclosed brace takes the rest of the range into the token.
                    p = close < 0 ? end + 1 : close + 1;
                    continue;
                }
            } else if (ABC_IsSpaceChar(ch)) {
                break;
            }
            ++p;
        }
        tokens.push_back(TKtRange::Create(tokenStart, p - tokenStart));
    }
    return tokens;
}

bool ABC_ParseKeyAndValueList(const QString &Text, const TKtRange &Range, QChar Separator,
                              QChar KeyValueSeparator, bool bKeepBraces, bool bRequireValues,
                              TKtRange &KeyRange, TKtRangeArray &ValueRanges, int32_t &LastPos) {
    KeyRange = TKtRange::Invalid();
    ValueRanges.clear();
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const QChar *const t = Text.constData();
    int32_t sep = Range.StartIndex;
    // The first KeyValueSeparator divides key and values; later ones belong to the values. In
    // "Key: a, b", with ":" and ",", the key is 0..2, the values are at 5 and 8, and LastPos is 8.
    while (sep <= Range.GetEndIndex() && t[sep] != KeyValueSeparator)
        ++sep;
    if (sep > Range.GetEndIndex()) return false;
    const TKtRange key = ABC_TrimRange(Text, TKtRange::Create(Range.StartIndex, sep - Range.StartIndex));
    if (!key.IsNonEmpty()) return false;
    const TKtRange rest = TKtRange::Create2(sep + 1, Range.GetEndIndex());
    // A rest of nothing but spaces holds no values (not one value that is not there).
    if (!ABC_RangeIsSpaceOnly(Text, rest))
        ValueRanges = ABC_SplitRangeByChar(Text, rest, Separator, bKeepBraces, true);
    // Tested before KeyRange and LastPos are set, so a failure leaves both invalid. Entries that
    // were trimmed to nothing still count, so "k:," passes.
    if (bRequireValues && ValueRanges.empty()) return false;
    KeyRange = key;
    LastPos = sep;
    // The last value that is there; a trailing empty value has no end to report.
    for (auto it = ValueRanges.rbegin(); it != ValueRanges.rend(); ++it)
        if (it->IsNonEmpty()) {
            LastPos = it->GetEndIndex();
            break;
        }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Scanning

TKtRangeArray ABC_Scan_GetLineRangeArray(const QString &Text, bool bIncludeLineBreak) {
    TKtRangeArray lines;
    const int32_t n = TextLen(Text);
    TBreakFinder breaks(Text);
    int32_t p = 0;
    // Each round adds the line that starts at p. The loop ends as soon as p reaches the end, so a
    // final break opens no empty line, and a last line without a break is still taken.
    while (p < n) {
        const int32_t q = breaks.Next(p);
        if (q == n) {
            lines.push_back(TKtRange::Create(p, n - p));
            break;
        }
        // CR LF is one break. The step to the next line uses the full break length even when the
        // ranges leave the break out: "a\r\nb" gives 0+3 and 3+1 with breaks, 0+1 and 3+1 without.
        const int32_t breakLen = (Text[q] == QChar(kCR) && q + 1 < n && Text[q + 1] == QChar(kLF)) ? 2 : 1;
        lines.push_back(TKtRange::Create(p, q - p + (bIncludeLineBreak ? breakLen : 0)));
        p = q + breakLen;
    }
    return lines;
}

TKtRangeArray ABC_Scan_GetBlockCommentRangeArray(const QString &Text) {
    TKtRangeArray comments;
    const int32_t n = TextLen(Text);
    const QString open = QStringLiteral("/*"), close = QStringLiteral("*/");
    const QStringView t(Text);
    int32_t p = 0;
    for (;;) {
        // The next "/*": most texts have few "/", and the search for one character is the fast one.
        qsizetype start = t.indexOf(u'/', p);
        while (start >= 0 && (start + 1 >= n || t[start + 1] != u'*'))
            start = t.indexOf(u'/', start + 1);
        if (start < 0) break;
        const int32_t s = static_cast<int32_t>(start);
        const int32_t c = ABC_FindMatchingClose(Text, TKtRange::Create2(s, n - 1), open, close);
        if (c < 0) break; // an unclosed "/*" and everything after it are ordinary text
        comments.push_back(TKtRange::Create2(s, c + 1));
        p = c + 2;
    }
    return comments;
}

TKtRangeArray ABC_Scan_GetLineCommentRangeArray(const QString &Text) {
    return LineComments(Text, ABC_Scan_GetBlockCommentRangeArray(Text), nullptr);
}

namespace {

TKtRangeArray CommentRanges(const QString &Text, const TKtRangeArray *Lines) {
    TKtRangeArray blocks = ABC_Scan_GetBlockCommentRangeArray(Text);
    TKtRangeArray all = LineComments(Text, blocks, Lines);
    if (all.empty()) return blocks;
    // A block comment that opens inside a line comment takes the line comment along to its close.
    for (TKtRange &line : all) {
        // The first block that starts at or after the line comment; a block that started earlier
        // and held the "//" has already kept it from becoming a line comment.
        auto it = std::lower_bound(blocks.begin(), blocks.end(), line.StartIndex,
                                   [](const TKtRange &R, int32_t S) { return R.StartIndex < S; });
        const TKtRange original = line;
        for (; it != blocks.end() && it->StartIndex <= original.GetEndIndex(); ++it)
            line = TKtRange::Merge(line, *it);
    }
    // The blocks are added even where a line comment has taken them in, so the result can hold
    // overlapping ranges. Sorting by start and then by end gives a fixed order, which
    // ABC_Scan_GetLineContentRanges depends on.
    all.insert(all.end(), blocks.begin(), blocks.end());
    std::stable_sort(all.begin(), all.end(), [](const TKtRange &A, const TKtRange &B) {
        if (A.StartIndex != B.StartIndex) return A.StartIndex < B.StartIndex;
        return A.GetEndIndex() < B.GetEndIndex();
    });
    return all;
}

} // namespace

TKtRangeArray ABC_Scan_GetCommentRangeArray(const QString &Text) {
    return CommentRanges(Text, nullptr);
}

TKtRangeArray ABC_Scan_GetCommentRangeArray(const QString &Text, const TKtRangeArray &LinesWithBreaks) {
    return CommentRanges(Text, &LinesWithBreaks);
}

TTwoDimArrayOfTKtRange ABC_Scan_GetLineContentRanges(const TKtRangeArray &Lines,
                                                     const TKtRangeArray &Comments, const QString &Text) {
    TTwoDimArrayOfTKtRange pieces(Lines.size());
    // Every line starts with one piece, its trimmed text, and the comments then cut pieces off. A
    // line always keeps at least one entry; if it is blank or all comment, that entry is the
    // invalid range.
    for (size_t i = 0; i < Lines.size(); ++i)
        pieces[i].push_back(ABC_TrimRange(Text, Lines[i]));
    for (const TKtRange &comment : Comments) {
        int32_t firstLine = -1, lastLine = -1;
        if (!ABC_GetLineIndexRangeOfRange(Lines, comment, firstLine, lastLine)) continue;
        for (int32_t line = firstLine; line <= lastLine; ++line) {
            std::vector<TKtRange> &linePieces = pieces[line];
            // A copy, since the entry is overwritten and the vector may grow below. Cutting the
            // last piece is enough because the comments come in ascending order: what lies before
            // it has already been passed.
            const TKtRange piece = linePieces.back();
            TKtRange left = TKtRange::Invalid(), right = TKtRange::Invalid();
            if (piece.IsNonEmpty()) {
                const int32_t leftEnd = std::min(piece.GetEndIndex(), comment.StartIndex - 1);
                if (leftEnd >= piece.StartIndex) left = TKtRange::Create2(piece.StartIndex, leftEnd);
                const int32_t rightStart = std::max(piece.StartIndex, comment.GetEndIndex() + 1);
                if (rightStart <= piece.GetEndIndex())
                    right = TKtRange::Create2(rightStart, piece.GetEndIndex());
            }
            if (left.IsNonEmpty()) {
                linePieces.back() = ABC_TrimRange(Text, left);
                if (right.IsNonEmpty()) linePieces.push_back(ABC_TrimRange(Text, right));
            } else {
                linePieces.back() = right.IsNonEmpty() ? ABC_TrimRange(Text, right) : TKtRange::Invalid();
            }
        }
    }
    return pieces;
}

// ---------------------------------------------------------------------------------------------------
// Replacement items

void ABC_TextReplaceItems_Add(TVek4ABCTextReplaceItems &Items, const TrecVek4ABCTextReplaceItem &Item) {
    if (!Item.IsInvalid()) Items.push_back(Item);
}

void ABC_TextReplaceItems_AddArray(TVek4ABCTextReplaceItems &Items, const TVek4ABCTextReplaceItems &More) {
    // More must not be the same array as Items, as adding could move the elements this loop is
    // reading.
    for (const TrecVek4ABCTextReplaceItem &item : More)
        ABC_TextReplaceItems_Add(Items, item);
}

void ABC_TextReplaceItems_SetTwo(TVek4ABCTextReplaceItems &Items, const TrecVek4ABCTextReplaceItem &A,
                                 const TrecVek4ABCTextReplaceItem &B) {
    // Clears first, so A and B must not be references to elements of Items.
    Items.clear();
    ABC_TextReplaceItems_Add(Items, A);
    ABC_TextReplaceItems_Add(Items, B);
}

void ABC_TextReplaceItems_AdjustTextStartPos(TVek4ABCTextReplaceItems &Items, int32_t Offset) {
    for (TrecVek4ABCTextReplaceItem &item : Items)
        item.AdjustTextStartPos(Offset);
}

TVek4ABCTextReplaceItems ABC_TextReplaceItems_FromDeleteRanges(const TKtRangeArray &Ranges) {
    TVek4ABCTextReplaceItems items;
    items.reserve(Ranges.size());
    // Items are added without a test for validity; ABC_ReplaceItems_LastFirst drops invalid ones
    // before they are applied.
    for (const TKtRange &r : Ranges) {
        TrecVek4ABCTextReplaceItem item;
        item.InitializeForDelete(r);
        items.push_back(item);
    }
    return items;
}

QString ABC_ApplyReplaceItem(const QString &Text, const TrecVek4ABCTextReplaceItem &Item) {
    if (Item.IsInvalid()) return Text;
    const int64_t n = Text.size();
    // Both ends are held to the text's length, so an item that starts beyond the end appends its
    // text instead of failing.
    const int64_t start = std::min<int64_t>(Item.TextRange.StartIndex, n);
    const int64_t end =
        std::min<int64_t>(static_cast<int64_t>(Item.TextRange.StartIndex) + Item.TextRange.Length, n);
    QString r = Text;
    r.replace(start, end - start, NormalizeNewTextBreaks(Item.NewText));
    return r;
}

TVek4ABCTextReplaceItems ABC_ReplaceItems_LastFirst(const TVek4ABCTextReplaceItems &Items, int64_t ATextLength,
                                                    bool &bDisjoint) {
    // Orders a plan so that the item furthest back in the text comes first. Applied in that order,
    // an item doesn't move the places of those still to come. Positions refer to the original
    // text, so ATextLength is the length before any change.
    TVek4ABCTextReplaceItems sorted = Items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TrecVek4ABCTextReplaceItem &A, const TrecVek4ABCTextReplaceItem &B) {
                         if (A.TextRange.StartIndex != B.TextRange.StartIndex)
                             return A.TextRange.StartIndex > B.TextRange.StartIndex;
                         // A replacement goes before an insertion at its start: applied after it, it
                         // would replace the inserted text instead of the text it was planned on.
                         if (A.TextRange.Length != B.TextRange.Length)
                             return A.TextRange.Length > B.TextRange.Length;
                         // Makes the outcome independent of the order in which items were
                         // collected. Two insertions at one place, "A" and "B", are applied in
                         // that order, and as the second goes in front of the first the text reads
                         // "BA".
                         return A.NewText < B.NewText;
                     });
    std::erase_if(sorted, [](const TrecVek4ABCTextReplaceItem &I) { return I.IsInvalid(); });
    const int64_t n = ATextLength;
    const auto Start = [n](const TrecVek4ABCTextReplaceItem &I) {
        return std::min<int64_t>(I.TextRange.StartIndex, n);
    };
    const auto End = [n](const TrecVek4ABCTextReplaceItem &I) {
        return std::min<int64_t>(static_cast<int64_t>(I.TextRange.StartIndex) + I.TextRange.Length, n);
    };
    bDisjoint = true;
    // sorted[k] stands before sorted[k - 1] in the text, so it must end no later than that one
    // starts. Items that just touch pass: 3+2 ends at 5 and an item at 5 may follow. One failing
    // pair settles it and ends the loop.
    for (size_t k = 1; k < sorted.size() && bDisjoint; ++k)
        bDisjoint = End(sorted[k]) <= Start(sorted[k - 1]);
    for (TrecVek4ABCTextReplaceItem &item : sorted)
        item.NewText = NormalizeNewTextBreaks(item.NewText);
    return sorted;
}

QString ABC_ApplyReplaceItems(const QString &Text, const TVek4ABCTextReplaceItems &Items) {
    const int64_t n = Text.size();
    bool bDisjoint = true;
    const TVek4ABCTextReplaceItems sorted = ABC_ReplaceItems_LastFirst(Items, n, bDisjoint);
    // With overlapping items, each is applied to the result of the one before, cut to the length
    // the text has by then.
    if (!bDisjoint) {
        QString r = Text;
        for (const TrecVek4ABCTextReplaceItem &item : sorted)
            r = ABC_ApplyReplaceItem(r, item);
        return r;
    }
    // Items that do not overlap (the usual plan) are written in one pass from the front: applying them one
    // by one copies the whole text per item, which a plan over a long score pays thousands of times.
    QString r;
    r.reserve(Text.size());
    int64_t pos = 0;
    // Goes through the plan in reverse, which is front to back in the text, and copies the
    // unchanged stretch before each item. Because the items are disjoint, start - pos is never
    // negative. "abcdef" with 1+2 replaced by "X" and "Y" inserted at 4 becomes "aXdYef".
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const int64_t start = std::min<int64_t>(it->TextRange.StartIndex, n);
        r += QStringView(Text).mid(pos, start - pos);
        r += it->NewText;
        pos = std::min<int64_t>(static_cast<int64_t>(it->TextRange.StartIndex) + it->TextRange.Length, n);
    }
    r += QStringView(Text).mid(pos);
    return r;
}

bool ABC_ReplaceTextInString(const QString &Text, const TVek4ABCTextReplaceItems &Items, QString &NewText) {
    // The result is true in every case, also when the plan is empty and NewText equals Text.
    NewText = ABC_ApplyReplaceItems(Text, Items);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Other helpers

namespace {

template <size_t N> QString CharArrayToStr(const std::array<char16_t, N> &A) {
    size_t len = 0;
    // Stops before the last element, so an array without a terminating zero is still read within
    // its bounds, giving N - 1 characters at most.
    while (len < N - 1 && A[len] != 0)
        ++len;
    return QString::fromUtf16(A.data(), static_cast<qsizetype>(len));
}

template <size_t N> void StrToCharArray(const QString &S, std::array<char16_t, N> &A) {
    // Zeroes the whole array first: the copy fills at most N - 1 places, so a terminator is left
    // and nothing of a longer earlier text remains behind it.
    A.fill(0);
    qsizetype len = std::min<qsizetype>(S.size(), N - 1);
    // A cut between the halves of a surrogate pair would leave half a character.
    if (len < S.size() && len > 0 && S[len - 1].isHighSurrogate()) --len;
    for (qsizetype i = 0; i < len; ++i)
        A[i] = S[i].unicode();
}

} // namespace

QString ABC_CharArray1ToStr(const TVek4CharArray1 &A) {
    return CharArrayToStr(A);
}
void ABC_StrToCharArray1(const QString &S, TVek4CharArray1 &A) {
    StrToCharArray(S, A);
}
QString ABC_CharArray2ToStr(const TVek4CharArray2 &A) {
    return CharArrayToStr(A);
}
void ABC_StrToCharArray2(const QString &S, TVek4CharArray2 &A) {
    StrToCharArray(S, A);
}

QString ABC_ReplaceFirstChar(const QString &Text, QChar Ch) {
    if (Text.isEmpty()) return Text;
    QString r = Text;
    r[0] = Ch;
    return r;
}

QString ABC_LeadingSlashesToIdeoSpaces(const QString &Text) {
    QString r = Text;
    const qsizetype n = r.size();
    // Swaps one character for one, so n and the positions stay right while r is being changed.
    auto convertRun = [&r, n](qsizetype p) {
        for (; p < n && r[p] == u'/'; ++p)
            r[p] = QChar(kIdeoSpace);
    };
    // The run at the start of the text is handled first, then any run directly after an escaped
    // "\n". In "//a\n/b/c" three slashes are converted and the one between "b" and "c" stays.
    convertRun(0);
    // Lines of a text are written with the escape "\n".
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (r[i] == u'\\' && (r[i + 1] == u'n' || r[i + 1] == u'N')) convertRun(i + 2);
    return r;
}

QString ABC_LeadingIdeoSpacesToSlashes(const QString &Text) {
    QString r = Text;
    // Only the run at the very start is turned back into slashes; ideographic spaces after an
    // escaped "\n" are left alone.
    for (qsizetype i = 0; i < r.size() && r[i] == QChar(kIdeoSpace); ++i)
        r[i] = u'/';
    return r;
}

QString ABC_RemoveScatterSpaces(const QString &Text) {
    QString r;
    r.reserve(Text.size());
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = Text[i];
        if (ch.unicode() == 0x00A0) continue;
        if (ch == u' ') {
            if (i == 0 || i == n - 1) continue;
            // A space stays if an ASCII letter stands on at least one side of it. Neighbours are
            // read from Text and not from the result, so both spaces in "a  b" stay, while between
            // two Chinese characters both go.
            if (!IsAsciiLetter(Text[i - 1]) && !IsAsciiLetter(Text[i + 1])) continue;
        }
        r += ch;
    }
    return r;
}

QString ABC_ZeroChordValues(const QString &Text) {
    const QString prefix = QStringLiteral("{C:");
    const int32_t n = TextLen(Text);
    QString r;
    r.reserve(Text.size());
    int32_t copied = 0; // Text before this index is in r
    int32_t from = 0;
    for (;;) {
        const qsizetype k = Text.indexOf(prefix, from, Qt::CaseInsensitive);
        if (k < 0) break;
        // Past the three characters of the prefix, which is found in either case and copied as it
        // was written.
        const int32_t numberStart = static_cast<int32_t>(k) + 3;
        float value = 0;
        int32_t last = -1;
        if (numberStart < n &&
            ABC_ParseFloat(Text, TKtRange::Create2(numberStart, n - 1), value, false, last) && value != 0) {
            r += QStringView(Text).mid(copied, numberStart - copied);
            r += u'0';
            copied = last + 1;
            from = last + 1;
        } else {
            // Not a number to replace: the search moves on by one character, and the text is left
            // to be copied with the next stretch.
            from = static_cast<int32_t>(k) + 1;
        }
    }
    r += QStringView(Text).mid(copied);
    return r;
}

void DynArray_Add(QStringList &A, const QString &Value) {
    A.append(Value);
}

int32_t DynArray_Add(std::vector<int32_t> &A, int32_t Value) {
    A.push_back(Value);
    // Returns the index of the new element, as the overload for ranges does too.
    return static_cast<int32_t>(A.size()) - 1;
}

int32_t DynArray_Add(TKtRangeArray &A, const TKtRange &Value) {
    A.push_back(Value);
    return static_cast<int32_t>(A.size()) - 1;
}

void DynArray_AddArray(std::vector<int32_t> &A, const std::vector<int32_t> &More) {
    // More must not be A itself, since insert may not read from the vector it is changing.
    A.insert(A.end(), More.begin(), More.end());
}

bool ABC_TextReplaceItem_Plan(const TKtRange &ARange, const QString &ANewText, TrecVek4ABCTextReplaceItem &Item) {
    // A false result always leaves Item invalid, so it can be handed to ABC_TextReplaceItems_Add,
    // which ignores it. The range is not checked against a text here; that happens when the item
    // is applied.
    Item.SetToInvalid();
    if (!ARange.IsValid()) return false;
    Item.Initialize(ARange, ANewText);
    if (Item.IsInvalid()) {
        Item.SetToInvalid();
        return false;
    }
    return true;
}
