/*
 * Holds the text of one lyric syllable, edits it and turns it into ABC text. One string carries a
 * prefix, a centred part and a postfix, and a range marks the centred part; a parallel array holds
 * an underline count per character. The part getters return empty when IsValid fails, and methods
 * that edit the counts first fit the array to the text with CheckUnderlineArray. AddBiaoDian,
 * Merge and ToABCText work on copies, the last two after trimming blanks with Check. The extra
 * data and the symbol around it add scale, font and compression settings.
 */
#include "Vek4.Symbol.LyricRecord.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.DataToText.h"

#include <algorithm>

namespace {

// Narrows the Qt size to the signed 32-bit type of the range fields, so comparisons and
// subtractions with them stay signed.
inline int32_t Len(const QString &S) {
    return static_cast<int32_t>(S.size());
}

// The closing marks that AddBiaoDian writes, by type 1 to 8.
const char16_t kBiaoDian[] = {0xFF0C, 0x3002, 0xFF01, 0xFF1B, u',', u'.', u'!', u';'};

bool IsOneOfTheMarks(QChar C) {
    return std::find(std::begin(kBiaoDian), std::end(kBiaoDian), C.unicode()) != std::end(kBiaoDian);
}

// A one-character centred part that the plain reader would not take back as that part: it would
// start a braced syllable, skip marks or an escape, or be read as punctuation or as the start of a
// word. Written as an escape it is read as one character whatever it is.
bool NeedsCodeWhenPlain(QChar C, bool bWithPrefix, bool bWithPostfix) {
    if (C == u'{' || C == u'|' || C == u'/' || C == u'\\' || ABC_IsOpeningPunctuation(C)) return true;
    if (ABC_IsClosingPunctuation(C)) return bWithPrefix || bWithPostfix; // alone it is a syllable by itself
    return bWithPrefix && ABC_IsWordChar(C);
}

// A blank or "-" that is not at the end (before a final closing mark): the plain reader would end the
// word there and read two syllables ("to day").
bool HasInnerWordBreak(QString S) {
    // One final closing mark is removed first, and the loop then leaves out the last remaining
    // character, so "day-" has no inner break while "to-day" has one.
    if (!S.isEmpty() && ABC_IsClosingPunctuation(S.back())) S.chop(1);
    for (qsizetype i = 0; i + 1 < S.size(); ++i)
        if (S[i] == u' ' || S[i] == u'-') return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TrecVek4SymbolPureLyricData

bool TrecVek4SymbolPureLyricData::IsValid() const {
    // GetEndIndex is the index of the last centred character, not one past it, hence the strict
    // comparison with the length.
    const TKtRange &r = TextCenteredRange;
    return !Text.isEmpty() && r.IsNonEmpty() && r.GetEndIndex() < Len(Text);
}

QString TrecVek4SymbolPureLyricData::GetPrefixText() const {
    return IsValid() ? Text.left(TextCenteredRange.StartIndex) : QString();
}

QString TrecVek4SymbolPureLyricData::GetCenteredText() const {
    return IsValid() ? Text.mid(TextCenteredRange.StartIndex, TextCenteredRange.Length) : QString();
}

QString TrecVek4SymbolPureLyricData::GetPostfixText() const {
    return IsValid() ? Text.mid(TextCenteredRange.GetEndIndex() + 1) : QString();
}

// The lyric text is the centred part together with the postfix; only the prefix is left out.
QString TrecVek4SymbolPureLyricData::GetLyricText() const {
    return IsValid() ? Text.mid(TextCenteredRange.StartIndex) : QString();
}

// The counts of the parts above, from the range alone: a valid range lies inside the text.
int32_t TrecVek4SymbolPureLyricData::GetPrefixTextCharCount() const {
    return IsValid() ? TextCenteredRange.StartIndex : 0;
}

int32_t TrecVek4SymbolPureLyricData::GetCenteredTextCharCount() const {
    return IsValid() ? TextCenteredRange.Length : 0;
}

// With "1.la,", start 2 and length 2, the end index is 3 and the count is 5 - 1 - 3 = 1, the
// comma.
int32_t TrecVek4SymbolPureLyricData::GetPostfixTextCharCount() const {
    return IsValid() ? Len(Text) - 1 - TextCenteredRange.GetEndIndex() : 0;
}

int32_t TrecVek4SymbolPureLyricData::GetLyricTextCharCount() const {
    return IsValid() ? Len(Text) - TextCenteredRange.StartIndex : 0;
}

QChar TrecVek4SymbolPureLyricData::GetLastChar() const {
    return Text.isEmpty() ? QChar(0) : Text.back();
}

bool TrecVek4SymbolPureLyricData::PrefixIsLeftBiaoDian() const {
    const QString p = GetPrefixText();
    return p.size() == 1 && ABC_IsOpeningPunctuation(p[0]);
}

// An empty postfix also gives true, because all_of holds for an empty range.
// CanNoDaKuoHao_ForToABCText relies on this for a syllable with nothing after its centre.
bool TrecVek4SymbolPureLyricData::PostfixIsRightBiaoDian() const {
    const QString p = GetPostfixText();
    return std::all_of(p.begin(), p.end(), [](QChar c) { return ABC_IsClosingPunctuation(c); });
}

bool TrecVek4SymbolPureLyricData::EndsWithRightBiaoDianOrMinus() const {
    return IsValid() && (ABC_IsClosingPunctuation(GetLastChar()) || GetLastChar() == u'-');
}

// A length mismatch discards all the counts and starts from zeros. Code that changes the text must
// therefore change the array in step, or the underlines are lost at the next call.
void TrecVek4SymbolPureLyricData::CheckUnderlineArray() {
    if (static_cast<int32_t>(TextUnderlineCountArray.size()) != Len(Text))
        TextUnderlineCountArray.assign(Text.size(), 0);
}

// Counts on the prefix are ignored, matching SetUnderlineCount, which writes only from the centred
// start onwards.
int32_t TrecVek4SymbolPureLyricData::GetUnderlineMaxCount() const {
    if (!IsValid() || static_cast<int32_t>(TextUnderlineCountArray.size()) != Len(Text)) return 0;
    const auto first = TextUnderlineCountArray.begin() + TextCenteredRange.StartIndex;
    return first == TextUnderlineCountArray.end() ? 0
                                                  : *std::max_element(first, TextUnderlineCountArray.end());
}

void TrecVek4SymbolPureLyricData::SetUnderlineCount(int32_t UnderlineCount) {
    if (!IsValid()) return;
    CheckUnderlineArray();
    std::fill(TextUnderlineCountArray.begin() + TextCenteredRange.StartIndex, TextUnderlineCountArray.end(),
              UnderlineCount);
}

// Trims blanks from both ends of the prefix and the centred part, but only from the end of the
// postfix. For " 1. la " with "la" centred, the result is "1.la" with start 2 and length 2. A
// centred part made only of blanks shrinks to length 0, so callers must test IsValid again
// afterwards.
void TrecVek4SymbolPureLyricData::Check() {
    if (!IsValid()) return;
    CheckUnderlineArray();
    {
        // Nothing to tidy when no part begins or ends with a blank.
        const int32_t s = TextCenteredRange.StartIndex, e = s + TextCenteredRange.Length, n = Len(Text);
        const auto Blank = [this](int32_t i) { return ABC_IsSpaceChar(Text[i]); };
        if (!(s > 0 && (Blank(0) || Blank(s - 1))) && !Blank(s) && !Blank(e - 1) && !(e < n && Blank(n - 1)))
            return;
    }
    // The parts only shrink and keep their order, so the kept characters and counts are moved to the
    // front in place and the rest is cut off.
    const int32_t s = TextCenteredRange.StartIndex, e = s + TextCenteredRange.Length, n = Len(Text);
    const QChar *const t = Text.constData();
    const auto Blank = [t](int32_t i) { return ABC_IsSpaceChar(t[i]); };
    int32_t ps = 0, pe = s; // prefix: blanks leave both ends
    while (ps < pe && Blank(ps))
        ++ps;
    while (pe > ps && Blank(pe - 1))
        --pe;
    int32_t cs = s, ce = e; // centred part: blanks leave both ends
    while (cs < ce && Blank(cs))
        ++cs;
    while (ce > cs && Blank(ce - 1))
        --ce;
    int32_t qe = n; // postfix: blanks leave its end
    while (qe > e && Blank(qe - 1))
        --qe;
    // The non-const data() may detach the string from a shared buffer, after which t may no longer
    // point at this text. All calls of Blank must therefore come before this line.
    QChar *const d = Text.data();
    int32_t *const c = TextUnderlineCountArray.data();
    int32_t to = 0;
    const auto Keep = [&](int32_t From, int32_t End) {
        // The write position never passes the read position, so copying forwards in the same
        // buffer overwrites nothing still to be read.
        for (int32_t i = From; i < End; ++i, ++to) {
            d[to] = d[i];
            c[to] = c[i];
        }
    };
    Keep(ps, pe);
    Keep(cs, ce);
    Keep(e, qe);
    TextCenteredRange = TKtRange::Create(pe - ps, ce - cs);
    Text.truncate(to);
    TextUnderlineCountArray.resize(to);
}

// When the centred part is the whole text, a final blank is moved out of it into the postfix: "la
// " goes from length 3 to 2. The size test keeps a lone blank from leaving an empty range.
void TrecVek4SymbolPureLyricData::CheckCenteredRange() {
    if (Text.size() > 1 && Text.back() == u' ' && TextCenteredRange.Length == Len(Text))
        --TextCenteredRange.Length;
}

// True for text without a prefix that starts with a word character and holds only word characters,
// blanks and hyphens, plus at most one closing mark at the very end. "to day," passes, "a,b" does
// not.
bool TrecVek4SymbolPureLyricData::IsEnglishLyric() const {
    if (!IsValid() || TextCenteredRange.StartIndex != 0 || !ABC_IsWordChar(Text[0])) return false;
    // The lyric text runs from the centred start, which is the start here.
    const QStringView lyric(Text);
    for (qsizetype i = 0; i < lyric.size(); ++i) {
        const QChar c = lyric[i];
        if (ABC_IsWordChar(c) || c == u' ' || c == u'-') continue;
        if (i == lyric.size() - 1 && ABC_IsClosingPunctuation(c)) continue;
        return false;
    }
    return true;
}

// Centres an English lyric on everything but its final mark or hyphen, so "day," gets length 3
// whatever the range was before.
void TrecVek4SymbolPureLyricData::CheckForEnglishLyric() {
    // The cheap test first: most syllables end with neither.
    if (EndsWithRightBiaoDianOrMinus() && IsEnglishLyric())
        TextCenteredRange.Length = GetLyricTextCharCount() - 1;
}

// Decides whether the syllable can be written without braces. A positive count on any character,
// prefix included, rules that out, since underlines are written only in the braced form.
bool TrecVek4SymbolPureLyricData::CanNoDaKuoHao_ForToABCText() const {
    if (!IsValid()) return false;
    if (std::any_of(TextUnderlineCountArray.begin(), TextUnderlineCountArray.end(),
                    [](int32_t c) { return c > 0; }))
        return false;
    if (IsEnglishLyric() && !HasInnerWordBreak(GetLyricText())) {
        // For "day," the lyric count is 4, so a centred length of 4 or 3 passes. A shorter one,
        // such as only "d", fails here and would need its range written out.
        const int32_t lyric = GetLyricTextCharCount(), centred = TextCenteredRange.Length;
        if (centred == lyric || (centred == lyric - 1 && EndsWithRightBiaoDianOrMinus())) return true;
    }
    return TextCenteredRange.Length == 1 && (!IsWithPrefixText() || PrefixIsLeftBiaoDian()) &&
           PostfixIsRightBiaoDian();
}

// Square brackets can be left out only when the centre is the first character alone. Text "la"
// centred on "l" is written "{la}".
bool TrecVek4SymbolPureLyricData::CanNoZhongKuoHao_ForToABCText() const {
    return IsValid() && !IsWithPrefixText() && TextCenteredRange.Length == 1;
}

void TrecVek4SymbolPureLyricData::SetPrefixText(const QString &NewValue_PrefixText) {
    if (!IsValid()) return;
    // The array must match the old text before the text changes, because the erase below removes
    // exactly as many counts as the old prefix had characters.
    CheckUnderlineArray();
    const int32_t old = TextCenteredRange.StartIndex;
    Text = NewValue_PrefixText + Text.mid(old);
    TextUnderlineCountArray.erase(TextUnderlineCountArray.begin(), TextUnderlineCountArray.begin() + old);
    TextUnderlineCountArray.insert(TextUnderlineCountArray.begin(), NewValue_PrefixText.size(), 0);
    // Only the start moves; the centred length stays. Replacing "1." with "12." in "1.la" moves
    // the start from 2 to 3.
    TextCenteredRange.StartIndex = Len(NewValue_PrefixText);
}

// Type 0 removes a closing mark, types 1 to 8 append one or replace the one present. The result
// says whether the request applies; with bOnlyCalc the object stays unchanged, so a caller can ask
// first.
bool TrecVek4SymbolPureLyricData::AddBiaoDian(int32_t BiaoDianType, bool bOnlyCalc) {
    if (!IsValid() || BiaoDianType < 0 || BiaoDianType > 8) return false;
    TrecVek4SymbolPureLyricData d = *this;
    d.CheckUnderlineArray();
    // Shortens text and counts together, and pulls the centred range back if it covered the
    // dropped character.
    const auto dropLast = [&d]() {
        d.Text.chop(1);
        d.TextUnderlineCountArray.pop_back();
        if (d.TextCenteredRange.GetEndIndex() >= Len(d.Text))
            d.TextCenteredRange.SetEndIndex(Len(d.Text) - 1);
    };
    // A trailing blank would hide the closing mark before it. Dropping it does not count as
    // acting, so if nothing else applies the object keeps its blank.
    if (d.Text.size() > 1 && d.Text.back() == u' ') dropLast();
    bool acted = false;
    const QChar last = d.GetLastChar();
    if (ABC_IsClosingPunctuation(last)) {
        if (BiaoDianType == 0) {
            dropLast();
            // An English word gets a blank in place of the removed mark, so "day," becomes "day ".
            if (d.IsEnglishLyric()) {
                d.Text += u' ';
                d.TextUnderlineCountArray.push_back(0);
            }
            acted = true;
        } else if (IsOneOfTheMarks(last)) {
            // The mark is swapped in place and keeps its underline count: type 6 turns "day," into
            // "day.". A closing mark outside the table is left alone and the call returns false.
            d.Text.back() = QChar(kBiaoDian[BiaoDianType - 1]);
            acted = true;
        }
    } else if (BiaoDianType > 0) {
        d.Text += QChar(kBiaoDian[BiaoDianType - 1]);
        d.TextUnderlineCountArray.push_back(0);
        acted = true;
    }
    if (acted && !bOnlyCalc) *this = d;
    return acted;
}

// Joins the next syllable onto this one. "to" and "day," give "to day," with the range 0 to 2 + 1
// + 2 = 5, which leaves the comma in the postfix. A negative NewUnderlineCount keeps the existing
// counts; otherwise it is set on the whole text, prefix included.
void TrecVek4SymbolPureLyricData::Merge(const TrecVek4SymbolPureLyricData &ANextData,
                                        int32_t NewUnderlineCount) {
    TrecVek4SymbolPureLyricData a = *this, b = ANextData;
    a.Check();
    b.Check();
    // Check returns early for an invalid syllable without fitting its array, so both arrays are
    // fitted here before they are joined.
    a.CheckUnderlineArray();
    b.CheckUnderlineArray();
    // Check has already removed outer blanks, so two English lyrics get exactly one blank between
    // them.
    const QString joint = a.IsEnglishLyric() && b.IsEnglishLyric() ? QStringLiteral(" ") : QString();
    TrecVek4SymbolPureLyricData r;
    r.Text = a.Text + joint + b.Text;
    r.TextUnderlineCountArray = a.TextUnderlineCountArray;
    r.TextUnderlineCountArray.insert(r.TextUnderlineCountArray.end(), joint.size(), 0);
    r.TextUnderlineCountArray.insert(r.TextUnderlineCountArray.end(), b.TextUnderlineCountArray.begin(),
                                     b.TextUnderlineCountArray.end());
    if (NewUnderlineCount >= 0)
        std::fill(r.TextUnderlineCountArray.begin(), r.TextUnderlineCountArray.end(), NewUnderlineCount);
    // The centred part runs from this syllable's centred start to the end of the next one's.
    const int32_t start = a.IsValid() ? a.TextCenteredRange.StartIndex : 0;
    const int32_t end =
        b.IsValid() ? Len(a.Text) + Len(joint) + b.TextCenteredRange.GetEndIndex() : Len(r.Text) - 1;
    // The max keeps the end from falling before the start, for instance when both texts are empty
    // and end is -1.
    r.TextCenteredRange = TKtRange::Create2(start, std::max(start, end));
    r.CheckForEnglishLyric();
    *this = r;
}

QString TrecVek4SymbolPureLyricData::ExtractLyric(bool bAddSpaceWhenEndsWithLetter) const {
    QString r = GetLyricText();
    if (bAddSpaceWhenEndsWithLetter && !r.isEmpty() && ABC_IsWordChar(r.back())) r += u' ';
    return r;
}

QString TrecVek4SymbolPureLyricData::ToABCText(bool bAddSpace) const {
    if (!IsValid()) return QString();
    TrecVek4SymbolPureLyricData d = *this;
    d.Check();
    // Trimming can leave the centred part empty, and nothing is written then.
    if (!d.IsValid()) return QString();
    d.CheckUnderlineArray();
    if (d.CanNoDaKuoHao_ForToABCText()) {
        QString r = d.Text;
        if (d.TextCenteredRange.Length == 1 &&
            NeedsCodeWhenPlain(d.Text[d.TextCenteredRange.StartIndex], d.IsWithPrefixText(),
                               d.IsWithPostfixText()))
            r = d.GetPrefixText() +
                ABC_EscapeChar(d.Text[d.TextCenteredRange.StartIndex], false, true, false) +
                d.GetPostfixText();
        // Only the plain form gets the separating blank; in the braced form the closing brace ends
        // the syllable.
        if (bAddSpace && ABC_IsWordChar(r.back())) r += u' ';
        return r;
    }
    // In the braced form each character is followed by as many "_" as its count. "la", fully
    // centred with one underline each, becomes "{[l_a_]}"; the "]" comes after the underlines of
    // the last centred character.
    const bool brackets = !d.CanNoZhongKuoHao_ForToABCText();
    QString r = QStringLiteral("{");
    for (int32_t i = 0; i < Len(d.Text); ++i) {
        if (brackets && i == d.TextCenteredRange.StartIndex) r += u'[';
        r += d.Text[i];
        r += QString(std::max(d.TextUnderlineCountArray[i], 0), u'_');
        if (brackets && i == d.TextCenteredRange.GetEndIndex()) r += u']';
    }
    return r + u'}';
}

// ---------------------------------------------------------------------------------------------------
// TrecVek4LyricExtraData, TrecVek4SymbolLyric

void TrecVek4LyricExtraData::SetToDefault() {
    *this = TrecVek4LyricExtraData();
    // The compress type comes from the document options, not from the member default. If that
    // option is not lctNormal, IsDefault is false right after a reset and ToABCText writes the
    // data out even with bOmitDefault.
    UpdateCommpressTypeFromDocOptions();
}

void TrecVek4LyricExtraData::UpdateCommpressTypeFromDocOptions() {
    CompressType = DocOptions().Param_Lyric.CompressType;
}

// Scale is compared with a tolerance, so 1.004 counts as default and is left out of the text.
bool TrecVek4LyricExtraData::IsDefault() const {
    return bOcupy && FontUsage == fuLyric && std::abs(Scale - 1.0f) < 0.01f && CompressType == lctNormal;
}

// CompressType is written as its number, so renumbering the enum would change the text produced.
QString TrecVek4LyricExtraData::ToABCText(bool bOmitDefault) const {
    if (bOmitDefault && IsDefault()) return QString();
    return u'(' + DataToText_Boolean(bOcupy) + u',' + DataToText_FontUsage(FontUsage) + u',' +
           FloatToFixedText(Scale, 2) + u',' + QString::number(CompressType) + u')';
}

void TrecVek4SymbolLyric::SetToDefault() {
    NoteStyleIndex.SetToDefault();
    Data.SetToDefault();
    ExtraData.SetToDefault();
    VerseNumberText.clear();
}

// Returns the x and y factors; compression shrinks one axis to 80 percent and leaves the other at
// full size.
QPointF TrecVek4SymbolLyric::GetScaleForCompress() const {
    switch (ExtraData.CompressType) {
    case lctCompressX:
        return {0.8, 1};
    case lctCompressY:
        return {1, 0.8};
    default:
        return {1, 1};
    }
}
