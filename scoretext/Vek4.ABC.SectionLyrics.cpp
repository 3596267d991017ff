#include "Vek4.ABC.SectionLyrics.h"

#include "Vek4.ABC.LyricTextPool.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.DataToText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

inline TKtRange From(const TKtRange &R, int32_t P) {
    return TKtRange::Create2(P, R.GetEndIndex());
}

inline bool IsDigitAt(const QString &Text, int32_t P, int32_t End) {
    return P <= End && ABC_IsDigitChar(Text[P]);
}

// The inside of the parentheses that open at P; False when they are not closed within End.
bool ParenthesesAt(const QString &Text, int32_t P, int32_t End, TKtRange &Inside, int32_t &Close) {
    Close = ABC_FindMatchingClose(Text, TKtRange::Create2(P, End), QStringLiteral("("), QStringLiteral(")"));
    if (Close < 0) return false;
    Inside = Close > P + 1 ? TKtRange::Create2(P + 1, Close - 1) : TKtRange::Create(P + 1, 0);
    return true;
}

TKtRangeArray Items(const QString &Text, const TKtRange &Inside) {
    return Inside.IsNonEmpty() ? ABC_SplitRangeByChar(Text, Inside, u',', true, true) : TKtRangeArray();
}

bool ReadBool(const QString &Text, const TKtRange &R, bool &Value) {
    int32_t last = -1;
    return R.IsNonEmpty() && ABC_ParseBoolean(Text, R, Value, true, last) && last == R.GetEndIndex();
}

bool ReadFloat(const QString &Text, const TKtRange &R, float &Value) {
    int32_t last = -1;
    return R.IsNonEmpty() && ABC_ParseFloat(Text, R, Value, true, last);
}

// Past the blanks from P on; bLineBreak is set when one of them is a line break.
int32_t SkipBlanks(const QString &Text, int32_t P, int32_t End, bool &bLineBreak) {
    while (P <= End && ABC_IsSpaceChar(Text[P])) {
        if (Text[P] == u'\r' || Text[P] == u'\n') bLineBreak = true;
        ++P;
    }
    return P;
}

// Whether a syllable starting with First, written right after Written, would be read as part of the
// syllable before: a word runs on into word characters and takes a "-" along, and closing punctuation
// joins the syllable before it, even across the one blank that a word takes along.
bool NeedsBlankBetween(const QString &Written, QChar First) {
    const QChar last = Written.back();
    if (last == u'\r' || last == u'\n') return false;
    if (ABC_IsClosingPunctuation(First))
        return last != u' ' || (Written.size() >= 2 && ABC_IsWordChar(Written[Written.size() - 2]));
    return ABC_IsWordChar(last) && (ABC_IsWordChar(First) || First == u'-');
}

// The syllable at the start of the valid Range when it is a plain word ("la", "la-", "la " whose blank
// is dropped) or one core character with only closing punctuation after it ("爱", "爱，"), read into its
// tidied form; Last is the last character taken. False for any other shape, which the full reader
// then reads: escapes, opening marks, blanks within a word, closing punctuation after a word.
bool ReadCommonPlainSyllable(const QString &Text, const TKtRange &Range, TrecVek4SymbolPureLyricData &Data,
                             int32_t &Last, TVek4LyricTextPool *Pool) {
    const QChar *const t = Text.constData();
    const int32_t s = Range.StartIndex, end = Range.GetEndIndex();
    const QChar c = t[s];
    int32_t p = s + 1, length = 0, centred = 0;
    if (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) {
        // A CJK ideograph, the commonest syllable of all: no word character, blank or punctuation.
        while (p <= end && t[p] != u' ' && ABC_IsClosingPunctuation(t[p]))
            ++p;
        length = p - s;
        centred = 1;
    } else if (ABC_IsWordChar(c)) {
        p = s;
        while (p <= end && ABC_IsWordChar(t[p])) {
            if (ABC_IsSpaceChar(t[p])) return false; // the few blanks that also count as word characters
            ++p;
        }
        length = centred = p - s;
        if (p <= end && t[p] == u'-') {
            ++p;
            length = centred + 1; // the "-" stays in the text but is not centred
        } else if (p <= end && t[p] == u' ') {
            ++p; // taken along, then dropped
        }
        if (p <= end && ABC_IsClosingPunctuation(t[p])) return false;
    } else {
        if (c == u'\\' || c == u'{' || ABC_IsSpaceChar(c) || ABC_IsOpeningPunctuation(c) ||
            ABC_IsClosingPunctuation(c))
            return false;
        while (p <= end && ABC_IsClosingPunctuation(t[p]))
            ++p;
        length = p - s;
        centred = 1;
    }
    Data.Text = Pool ? Pool->Get(t + s, length) : QString(t + s, length);
    Data.TextCenteredRange = TKtRange::Create(0, centred);
    Data.TextUnderlineCountArray.assign(static_cast<size_t>(length), 0);
    Last = p - 1;
    return true;
}

// Lyrics that start with "W" (a verse prefix "W1:") or "." (a header ".abc") are kept off the start of
// a line.
bool CouldStartOtherLine(const QString &Lyrics) {
    return !Lyrics.isEmpty() && (Lyrics[0] == u'W' || Lyrics[0] == u'w' || Lyrics[0] == u'.');
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Verse prefixes

void TrecVek4LyricVersePrefix_VertInfo::Initialize(int32_t AVerseNumber, int32_t AVerseCount,
                                                   bool AbShowVerseNumber, bool AbLockVertLocation,
                                                   float AVertLocation_Locked) {
    VerseNumber = AVerseNumber;
    VerseCount = AVerseCount;
    bShowVerseNumber = AbShowVerseNumber;
    bLockVertLocation = AbLockVertLocation;
    VertLocation_Locked = AVertLocation_Locked;
}

float TrecVek4LyricVersePrefix_VertInfo::GetRealVertLocation() const {
    return bLockVertLocation ? VertLocation_Locked : static_cast<float>(VerseNumber);
}

bool TrecVek4LyricVersePrefix_VertInfo::RealVertLocationNotSameWithVerseNumber() const {
    return std::abs(GetRealVertLocation() - static_cast<float>(VerseNumber)) >= 0.01f;
}

QString TrecVek4LyricVersePrefix_VertInfo::ToABCText() const {
    // The reader takes a verse from 1 and a count of one digit from 1 to 9.
    const int32_t number = std::max(VerseNumber, 0) + 1;
    const int32_t count = std::clamp(VerseCount, 1, 9);
    QString r = QStringLiteral("W") + QString::number(number);
    if (count >= 2) r += u'-' + QString::number(count);
    if (bLockVertLocation)
        r += u'(' + DataToText_Boolean(bShowVerseNumber) + u',' + DataToText_Boolean(bLockVertLocation) +
             u',' + FloatToFixedText(VertLocation_Locked + 1, 1) + u')';
    else if (bShowVerseNumber)
        r += u'(' + DataToText_Boolean(bShowVerseNumber) + u')';
    return r;
}

void TrecVek4LyricVersePrefix::Initialize(const TrecVek4LyricVersePrefix_VertInfo &AVertInfo,
                                          const TrecVek4HorzLocation &AHorzLocation,
                                          const TrecVek4LyricExtraData &AExtraInfo) {
    VertInfo = AVertInfo;
    HorzLocation = AHorzLocation;
    ExtraInfo = AExtraInfo;
}

void TrecVek4LyricVersePrefix::SetToDefault() {
    VertInfo.SetToDefault();
    HorzLocation.SetToDefault();
    ExtraInfo.SetToDefault();
}

namespace {

QString VersePrefixText(const TrecVek4LyricVersePrefix_VertInfo &VertInfo,
                        const TrecVek4HorzLocation &HorzLocation, const TrecVek4LyricExtraData &ExtraData) {
    const QString vert = VertInfo.ToABCText(), extra = ExtraData.ToABCText(true);
    QString location = HorzLocation.ToABCText();
    // The long form needs a location; the default one stands in for a missing one.
    if (location.isEmpty() && (vert.contains(u'(') || !extra.isEmpty())) {
        TrecVek4HorzLocation first;
        first.SetToDefault();
        location = first.ToABCText();
    }
    return vert + location + extra + u':';
}

} // namespace

QString TrecVek4LyricVersePrefix::ToABCText() const {
    return VersePrefixText(VertInfo, HorzLocation, ExtraInfo);
}

void TrecVek4LyricVersePrefix_WithParseInfo::SetToInvalid() {
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecVek4LyricVersePrefix_WithParseInfo::SetToDefaultForLyrics(const TKtRange &ARange) {
    Header.InitializeToLyrics(ARange);
    Value.SetToDefault();
}

void TrecVek4LyricVerseInfo::SetToDefault() {
    VertInfo.SetToDefault();
    HorzLocation.SetToDefault();
    ExtraData.SetToDefault();
    bAutoRightLocate = false;
    ABCText_Lyrics.clear();
}

QString TrecVek4LyricVerseInfo::ToABCText_VersePrefix() const {
    return VersePrefixText(VertInfo, HorzLocation, ExtraData);
}

// ---------------------------------------------------------------------------------------------------
// Lyric items

void TrecVek4ABCParseInfo_PureLyric::SetToInvalid() {
    Header.SetToInvalid();
    Data.SetToDefault();
    bLineBreak = false;
}

void TrecVek4ABCParseInfo_BarlinesAndNotesToSkip::SetToInvalid() {
    Header.SetToInvalid();
    BarlinesCount = 0;
    NotesCount = 0;
}

TrecVek4HorzLocation TrecVek4ABCParseInfo_BarlinesAndNotesToSkip::ToHorzLocation() const {
    TrecVek4HorzLocation r;
    r.InitializeToRelLocate_BarlineAndNote(BarlinesCount, NotesCount);
    return r;
}

void TrecVek4ABCParseInfo_Lyric::SetToInvalid() {
    Header.SetToInvalid();
    Text.SetToInvalid();
    RightLocation_SetToInvalid();
}

QString TrecVek4ABCParseInfo_Lyric::ToABCText(bool bWithLineBreak, bool bCRLF) const {
    const TrecVek4ABCParseInfo_BarlinesAndNotesToSkip &RightLocation = this->RightLocation();
    const bool marks = !RightLocation.IsEmpty();
    const bool lineBreak = bWithLineBreak && Text.bLineBreak;
    QString r = Text.ToABCText(!marks && !lineBreak);
    // The skip marks belong to the syllable: no blank between them.
    if (marks) r += RightLocation.ToHorzLocation().ToABCText();
    if (lineBreak) r += bCRLF ? QStringLiteral("\r\n") : QStringLiteral("\r");
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Verses and the section

void TrecVek4ABCParseInfo_Lyrics_Verse::Initialize(
    const TrecVek4LyricVersePrefix_WithParseInfo &AVersePrefix,
    const std::vector<TrecVek4ABCParseInfo_Lyric> &ALyricsArray, const TKtRange &AABCTextRange) {
    VersePrefix = AVersePrefix;
    LyricsArray = ALyricsArray;
    ABCTextRange = AABCTextRange;
    AttachIndexRange.SetToInvalid();
    FromBasicIndex = -1;
}

void TrecVek4ABCParseInfo_Lyrics_Verse::SetToInvalid() {
    VersePrefix.SetToInvalid();
    LyricsArray.clear();
    ABCTextRange.SetToInvalid();
    AttachIndexRange.SetToInvalid();
    FromBasicIndex = -1;
}

bool TrecVek4ABCParseInfo_Lyrics_Verse::AppendToLyricsArray(const QString &Text, const TKtRange &Range) {
    if (!ABC_RangeIsValid(Text, Range)) return false;
    bool any = false;
    int32_t p = Range.StartIndex;
    while (p <= Range.GetEndIndex()) {
        TrecVek4ABCParseInfo_Lyric item;
        int32_t last = -1;
        if (!ABC_Lyric_Parse(Text, From(Range, p), item, last) || last < p) break;
        AddItem(std::move(item));
        any = true;
        p = last + 1;
    }
    return any;
}

QString TrecVek4ABCParseInfo_Lyrics_Verse::GetVerseNumberText() const {
    const TrecVek4LyricVersePrefix_VertInfo &v = VersePrefix.Value.VertInfo;
    if (!v.bShowVerseNumber) return QString();
    const int32_t first = v.VerseNumber + 1;
    if (v.VerseCount <= 1) return QString::number(first) + u'.';
    if (v.VerseCount == 2) return QString::number(first) + u'.' + QString::number(first + 1) + u'.';
    return QString::number(first) + u'-' + QString::number(v.VerseNumber + v.VerseCount) + u'.';
}

QString TrecVek4ABCParseInfo_Lyrics_Verse::ToABCText_Lyrics(TKtRangeArray &ItemRanges) const {
    ItemRanges.clear();
    QString r;
    for (size_t i = 0; i < LyricsArray.size(); ++i) {
        QString t = LyricsArray[i].ToABCText(true, false);
        // The space that parts a word from the next syllable is not needed after the last one.
        if (i + 1 == LyricsArray.size() && t.endsWith(u' ')) t.chop(1);
        // A line must not start where it could read as a verse prefix or a section header; the
        // syllable then stays on the line before.
        if (!r.isEmpty() && r.back() == u'\r' && CouldStartOtherLine(t)) r.back() = u' ';
        if (!r.isEmpty() && !t.isEmpty() && NeedsBlankBetween(r, t.front())) r += u' ';
        ItemRanges.push_back(
            TKtRange::Create(static_cast<int32_t>(r.size()), static_cast<int32_t>(t.size())));
        r += t;
    }
    return r;
}

QString TrecVek4ABCParseInfo_Lyrics_Verse::ToABCText() const {
    TKtRangeArray ranges;
    const QString lyrics = ToABCText_Lyrics(ranges);
    return VersePrefix.Value.ToABCText() + (CouldStartOtherLine(lyrics) ? u' ' : u'\r') + lyrics;
}

void TrecVek4ABCParseInfo_Section_Lyrics::Clear() {
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    VerseBuffer.clear();
    CalcInfo.SetToDefault();
}

TrecVek4ABCParseInfo_Lyric *TrecVek4ABCParseInfo_Section_Lyrics::GetLastLyricPtr() {
    for (auto it = VerseBuffer.rbegin(); it != VerseBuffer.rend(); ++it)
        if (!it->LyricsArray.empty()) return &it->LyricsArray.back();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Readers

bool ABC_ParseLyricVerseVertInfo(const QString &Text, const TKtRange &Range,
                                 TrecVek4LyricVersePrefix_VertInfo &Info, int32_t &EndPos) {
    Info.SetToDefault();
    EndPos = -1;
    const TKtRangeArray v = Items(Text, Range);
    if (v.empty() || !ReadBool(Text, v[0], Info.bShowVerseNumber)) return false;
    EndPos = v[0].GetEndIndex();
    bool lock = false;
    float line = 0;
    if (v.size() >= 2 && ReadBool(Text, v[1], lock)) {
        Info.bLockVertLocation = lock;
        EndPos = v[1].GetEndIndex();
        if (v.size() >= 3 && ReadFloat(Text, v[2], line)) {
            Info.VertLocation_Locked = line - 1;
            EndPos = v[2].GetEndIndex();
        }
    }
    return true;
}

bool ABC_ParseLyricExtraData(const QString &Text, const TKtRange &Range, TrecVek4LyricExtraData &Data,
                             int32_t &EndPos) {
    Data.SetToDefault();
    EndPos = -1;
    const TKtRangeArray v = Items(Text, Range);
    if (v.size() < 3) return false;
    EndPos = Range.GetEndIndex();
    bool occupy = true;
    float scale = 1;
    if (!ReadBool(Text, v[0], occupy)) return true;
    Data.bOcupy = occupy;
    TVek4FontUsage usage = fuLyric;
    if (!v[1].IsNonEmpty() || !ABC_ParseFontUsage(Text, v[1], usage)) return true;
    Data.FontUsage = usage;
    if (ReadFloat(Text, v[2], scale)) Data.Scale = scale;
    return true;
}

bool ABC_ParseLyricVersePrefix(const QString &Text, const TKtRange &Range,
                               TrecVek4LyricVersePrefix_WithParseInfo &APrefix, int32_t &EndPos) {
    APrefix.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t start = Range.StartIndex, end = Range.GetEndIndex();
    if (Text[start] != u'W' && Text[start] != u'w') return false;
    TrecVek4LyricVersePrefix v;
    v.SetToDefault();
    int32_t p = start + 1;
    if (IsDigitAt(Text, p, end)) {
        int32_t number = 0, last = -1;
        // A verse number past the last verse index a verse can have is refused like any other bad number.
        if (!ABC_ParseInteger(Text, From(Range, p), number, last) || number < 1 ||
            number > Lyric_MaxVerseIndex + 1)
            return false;
        v.VertInfo.VerseNumber = number - 1;
        p = last + 1;
        if (p <= end && Text[p] == u'-') {
            // One digit from 1 to 9.
            if (!IsDigitAt(Text, p + 1, end) || Text[p + 1] == u'0' || IsDigitAt(Text, p + 2, end))
                return false;
            v.VertInfo.VerseCount = Text[p + 1].unicode() - u'0';
            p += 2;
        }
    }
    if (p > end) return false;
    if (Text[p] != u':') {
        TKtRange inside;
        int32_t close = -1, last = -1;
        if (Text[p] == u'(') {
            const TrecVek4LyricVersePrefix_VertInfo numbers = v.VertInfo;
            if (!ParenthesesAt(Text, p, end, inside, close) ||
                !ABC_ParseLyricVerseVertInfo(Text, inside, v.VertInfo, last))
                return false;
            v.VertInfo.VerseNumber = numbers.VerseNumber;
            v.VertInfo.VerseCount = numbers.VerseCount;
            p = close + 1;
        }
        if (p > end || !ABC_ParseHorzLocation(Text, From(Range, p), v.HorzLocation, last)) return false;
        p = last + 1;
        if (p <= end && Text[p] == u'(') {
            if (!ParenthesesAt(Text, p, end, inside, close) ||
                !ABC_ParseLyricExtraData(Text, inside, v.ExtraInfo, last))
                return false;
            p = close + 1;
        }
    }
    if (p > end || Text[p] != u':') return false;
    APrefix.Value = v;
    APrefix.Header.aType = pitLocationPrefix;
    APrefix.Header.ABCTextRange = TKtRange::Create2(start, p);
    ABC_TokenItems_Add(APrefix.Header.TokenItems, ttLyricPrefix, APrefix.Header.ABCTextRange);
    EndPos = p;
    return true;
}

bool ABC_Lyric_ParsePlain(const QString &Text, const TKtRange &Range, TrecVek4SymbolPureLyricData &Data,
                          int32_t &EndPos) {
    Data.SetToDefault();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    // Until an escape is met the syllable's text is the characters read, so positions are counted from
    // the start and the text is taken in one piece at the end; from the first escape on it is put
    // together as it is read.
    enum { Start, AfterOpen, AfterCore, AfterClose } state = Start;
    const int32_t start = Range.StartIndex, end = Range.GetEndIndex();
    const QChar *const t = Text.constData();
    QString text;
    bool escaped = false;
    const auto Length = [&](int32_t APos) { return escaped ? static_cast<int32_t>(text.size()) : APos - start; };
    // Characters [from, to) of the score text join the syllable as they are.
    const auto Take = [&](int32_t AFrom, int32_t ATo) {
        if (escaped) text += QStringView(t + AFrom, ATo - AFrom);
    };
    TKtRange centred = TKtRange::Create(0, 1);
    bool word = false;
    int32_t p = start;
    while (p <= end) {
        const QChar c = t[p];
        if (ABC_IsSpaceChar(c)) {
            if (state == Start || state == AfterOpen) return false;
            break;
        }
        if (state == AfterCore || state == AfterClose) {
            if (!ABC_IsClosingPunctuation(c)) break; // an opening mark or a second core starts the next one
            Take(p, p + 1);
            ++p;
            state = AfterClose;
            continue;
        }
        if (ABC_IsOpeningPunctuation(c)) {
            if (state == AfterOpen) return false;
            Take(p, p + 1);
            centred = TKtRange::Create(1, 1);
            ++p;
            state = AfterOpen;
            continue;
        }
        if (ABC_IsClosingPunctuation(c)) {
            if (state == AfterOpen) return false;
            // A closing mark at the start is a syllable by itself.
            Take(p, p + 1);
            centred = TKtRange::Create(0, 1);
            ++p;
            state = AfterClose;
            break;
        }
        const int32_t coreStart = Length(p);
        if (c == u'\\') {
            if (!escaped) {
                text = QString(t + start, p - start);
                escaped = true;
            }
            int32_t last = -1;
            bool wasEscape = false;
            text += ABC_ReadCharOrEscape(Text, From(Range, p), last, wasEscape);
            p = last + 1;
        } else if (ABC_IsWordChar(c)) {
            const int32_t from = p;
            while (p <= end && ABC_IsWordChar(t[p]))
                ++p;
            if (p <= end && (t[p] == u' ' || t[p] == u'-')) ++p;
            Take(from, p);
            word = true;
        } else {
            Take(p, p + 1);
            ++p;
        }
        centred = TKtRange::Create(coreStart, 1);
        state = AfterCore;
    }
    if (state == Start || state == AfterOpen) return false;
    if (word) centred = TKtRange::Create(0, Length(p));
    Data.Text = escaped ? std::move(text) : QString(t + start, p - start);
    Data.TextCenteredRange = centred;
    Data.CheckUnderlineArray();
    EndPos = p - 1;
    return true;
}

bool ABC_Lyric_ParseBraced(const QString &Text, const TKtRange &Range, TrecVek4SymbolPureLyricData &Data,
                           int32_t &EndPos) {
    Data.SetToDefault();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range) || Text[Range.StartIndex] != u'{' ||
        ABC_FindMatchingClose(Text, Range, QStringLiteral("{"), QStringLiteral("}")) < 0)
        return false;
    const int32_t close = ABC_FindTextInRange(Text, From(Range, Range.StartIndex + 1), QStringLiteral("}"));
    QString text;
    decltype(Data.TextUnderlineCountArray) counts;
    int32_t open = -1; // where "[" stood in text
    TKtRange centred = TKtRange::Create(0, 1);
    bool bracketsDone = false;
    QChar previous = u'{';
    for (int32_t p = Range.StartIndex + 1; p < close; ++p) {
        const QChar c = Text[p];
        if (c == u'[') {
            if (open >= 0 || bracketsDone) return false;
            open = static_cast<int32_t>(text.size());
        } else if (c == u']') {
            if (open < 0 || open == static_cast<int32_t>(text.size())) return false;
            centred = TKtRange::Create(open, static_cast<int32_t>(text.size()) - open);
            open = -1;
            bracketsDone = true;
        } else if (c == u'_') {
            if (previous == u'{' || previous == u'[' || counts.empty()) return false;
            ++counts.back();
        } else {
            text += c;
            counts.push_back(0);
        }
        previous = c;
    }
    if (text.isEmpty() || open >= 0) return false;
    Data.Text = std::move(text);
    Data.TextCenteredRange = centred;
    Data.TextUnderlineCountArray = std::move(counts);
    EndPos = close;
    return true;
}

namespace {

bool ParsePureLyric(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_PureLyric &ALyric,
                    int32_t &EndPos, TVek4LyricTextPool *Pool) {
    // Read in place: every syllable of the words passes here.
    ALyric.Header.SetToInvalid();
    ALyric.bLineBreak = false;
    EndPos = -1;
    TrecVek4SymbolPureLyricData &data = ALyric.Data;
    if (!ABC_RangeIsValid(Text, Range)) {
        data.SetToDefault();
        return false;
    }
    int32_t last = -1;
    // The two shapes nearly every syllable has are read straight into their tidied form, which is what
    // the plain reader and the tidying after it would give.
    if (ReadCommonPlainSyllable(Text, Range, data, last, Pool)) {
        bool lineBreak = false;
        EndPos = SkipBlanks(Text, last + 1, Range.GetEndIndex(), lineBreak) - 1;
        ALyric.bLineBreak = lineBreak;
        ALyric.Header.aType = pitPureLyric;
        // The syllable's own range leaves out the blank that a word took along.
        const int32_t ownLast = ABC_IsSpaceChar(Text[last]) ? last - 1 : last;
        ALyric.Header.ABCTextRange = TKtRange::Create2(Range.StartIndex, ownLast);
        ABC_TokenItems_Add(ALyric.Header.TokenItems, ttPureLyric, ALyric.Header.ABCTextRange);
        return true;
    }
    // Both readers leave the data at its default when they fail.
    if (Text[Range.StartIndex] == u'{') {
        if (!ABC_Lyric_ParseBraced(Text, Range, data, last)) return false;
    } else {
        if (!ABC_Lyric_ParsePlain(Text, Range, data, last)) return false;
        data.CheckForEnglishLyric();
    }
    data.Check();
    if (!data.IsValid()) {
        data.SetToDefault();
        return false;
    }
    // The syllable's own range leaves out a blank that a word took along; it never starts with one.
    int32_t ownLast = last;
    while (ownLast > Range.StartIndex && ABC_IsSpaceChar(Text[ownLast]))
        --ownLast;
    const TKtRange own = TKtRange::Create2(Range.StartIndex, ownLast);
    bool lineBreak = false;
    EndPos = SkipBlanks(Text, last + 1, Range.GetEndIndex(), lineBreak) - 1;
    ALyric.bLineBreak = lineBreak;
    ALyric.Header.aType = pitPureLyric;
    ALyric.Header.ABCTextRange = own;
    ABC_TokenItems_Add(ALyric.Header.TokenItems, ttPureLyric, own);
    return true;
}

} // namespace

bool ABC_Lyric_ParsePureLyric(const QString &Text, const TKtRange &Range,
                              TrecVek4ABCParseInfo_PureLyric &ALyric, int32_t &EndPos) {
    return ParsePureLyric(Text, Range, ALyric, EndPos, nullptr);
}

bool ABC_Lyric_ParseBarlinesAndNotesToSkip(const QString &Text, const TKtRange &Range,
                                           TrecVek4ABCParseInfo_BarlinesAndNotesToSkip &Info,
                                           int32_t &EndPos) {
    Info.SetToInvalid();
    EndPos = -1;
    TrecVek4HorzLocation location;
    int32_t last = -1;
    if (!ABC_RangeIsValid(Text, Range) || !ABC_ParseHorzLocation(Text, Range, location, last) ||
        !location.IsRelLocate_BarlineAndNote())
        return false;
    Info.BarlinesCount = location.RelLocate_BarlineAndNote_BarlinesCount;
    Info.NotesCount = location.RelLocate_BarlineAndNote_NotesCount;
    Info.Header.aType = pitBarlinesAndNotesToSkip;
    Info.Header.ABCTextRange = TKtRange::Create2(Range.StartIndex, last);
    ABC_TokenItems_Add(Info.Header.TokenItems, ttBarlinesAndNotesToSkip, Info.Header.ABCTextRange);
    bool lineBreak = false;
    EndPos = SkipBlanks(Text, last + 1, Range.GetEndIndex(), lineBreak) - 1;
    return true;
}

bool ABC_Lyric_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Lyric &AItem,
                     int32_t &EndPos) {
    return ABC_Lyric_Parse(Text, Range, AItem, EndPos, nullptr);
}

bool ABC_Lyric_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Lyric &AItem,
                     int32_t &EndPos, TVek4LyricTextPool *Pool) {
    // Read in place; each part reader resets its part first, so a failure leaves the item invalid.
    AItem.Header.SetToInvalid();
    AItem.RightLocation_SetToInvalid();
    EndPos = -1;
    int32_t last = -1;
    if (!ParsePureLyric(Text, Range, AItem.Text, last, Pool)) return false;
    int32_t itemEnd = AItem.Text.Header.ABCTextRange.GetEndIndex(), marksLast = -1;
    // Skip marks start with "|" or "/"; nothing else needs to be tried.
    if (last < Range.GetEndIndex() && (Text[last + 1] == u'|' || Text[last + 1] == u'/') &&
        ABC_Lyric_ParseBarlinesAndNotesToSkip(Text, From(Range, last + 1), AItem.RightLocation_Write(),
                                              marksLast)) {
        const int32_t marksEnd = AItem.RightLocation().Header.ABCTextRange.GetEndIndex();
        SkipBlanks(Text, marksEnd + 1, marksLast, AItem.Text.bLineBreak);
        itemEnd = marksEnd;
        last = marksLast;
    }
    AItem.Header.aType = pitLyric;
    AItem.Header.ABCTextRange = TKtRange::Create2(AItem.Text.Header.ABCTextRange.StartIndex, itemEnd);
    // The item's tokens are the syllable's, then those of the skip marks if any.
    if (AItem.Text.Header.TokenItems.size() == 1 && AItem.RightLocation().Header.TokenItems.empty())
        AItem.Header.TokenItems.push_back(AItem.Text.Header.TokenItems.front()); // the list was cleared above
    else {
        AItem.Header.TokenItems = AItem.Text.Header.TokenItems;
        if (!AItem.RightLocation().Header.TokenItems.empty())
            ABC_TokenItems_AddArray(AItem.Header.TokenItems, AItem.RightLocation().Header.TokenItems);
    }
    EndPos = last;
    return true;
}
