/*
 * Turns the title block of a section into text and back, and answers or edits the key, meters and
 * tempo held in it. An item reads or writes one "name = value" line; the buffer takes items in
 * through UpdateFromItem and writes them out in the order of the name list. Queries run the stored
 * texts through the text parser, while ChangeFirstKey finds braced groups with the small readers
 * at the top and so gets the exact range to replace. Edits change a copy of a text and store it
 * back through SetText.
 */
#include "Vek4.TitleBlock.h"

#include "MyUtils.Format.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.KeySignature.h"
#include "Vek4.ABC.SymbolKeyAndMeters.h"
#include "Vek4.ABC.SymbolText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMaxTitleText = 300;

inline int32_t Len(const QString &S) {
    return static_cast<int32_t>(S.size());
}

// ---------------------------------------------------------------------------------------------------
// The few text elements the title edits look for. The KeyAndMeters and Expression texts are texts of
// the text language: plain text and braced elements. An element is a "{" with its matching "}" at the
// top level of the text.

struct TBracedGroup {
    int32_t Open = -1;  // the "{"
    int32_t Close = -1; // its "}"
};

// Scans from left to right and jumps behind the closing brace of a found group, so nested groups
// are not reported on their own. "a{1=C,4/4}b{x}" gives the pairs 1, 9 and 11, 13.
std::vector<TBracedGroup> TopLevelGroups(const QString &Text) {
    std::vector<TBracedGroup> groups;
    const int32_t n = Len(Text);
    int32_t p = 0;
    while (p < n) {
        if (Text[p] != u'{') {
            ++p;
            continue;
        }
        const int32_t close = ABC_FindMatchingClose(Text, TKtRange::Create2(p, n - 1), QStringLiteral("{"),
                                                    QStringLiteral("}"));
        if (close < 0) break; // an unmatched "{" and the rest are plain text
        groups.push_back({p, close});
        p = close + 1;
    }
    return groups;
}

// A key: ["1".."7" "="] ["#" | "b"] "A".."G", upper-case letters only, filling the whole item.
bool ReadKey(const QString &Text, const TKtRange &Range, TKtRange &KeyRange) {
    KeyRange = TKtRange::Invalid();
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t end = Range.GetEndIndex();
    int32_t p = Range.StartIndex;
    // A leading digit counts only together with "=". In "1=bE" this moves p to 2, the accidental
    // moves it to 3, and the letter must then sit on the last position.
    if (Text[p] >= u'1' && Text[p] <= u'7') {
        if (p + 1 > end || Text[p + 1] != u'=') return false;
        p += 2;
    }
    if (p <= end && (Text[p] == u'#' || Text[p] == u'b')) ++p;
    // The test of p against end has to come first: for "1=" p is already past the end, and the
    // character there must not be read as part of the item.
    if (p != end || Text[p] < u'A' || Text[p] > u'G') return false;
    KeyRange = Range;
    return true;
}

// A meter filling the whole item: two integers 0..99 joined by "/", optionally followed by a braced
// group of control options.
bool ReadMeter(const QString &Text, const TKtRange &Range) {
    int32_t a = 0, b = 0, last = -1;
    if (!ABC_ParseInteger(Text, Range, a, last) || a < 0 || a > 99) return false;
    const int32_t slash = last + 1, end = Range.GetEndIndex();
    // With slash equal to end there would be no second number. For "4/4" last is 0, slash is 1 and
    // end is 2.
    if (slash >= end || Text[slash] != u'/') return false;
    if (!ABC_ParseInteger(Text, TKtRange::Create2(slash + 1, end), b, last) || b < 0 || b > 99) return false;
    if (last == end) return true;
    // The options group must close exactly at the end of the item, so "4/4{x}y" is no meter.
    return Text[last + 1] == u'{' && ABC_FindMatchingClose(Text, TKtRange::Create2(last + 1, end),
                                                           QStringLiteral("{"), QStringLiteral("}")) == end;
}

// A key-and-meters group: a key first or not, then meters up to the first item that is not one; it
// holds a key or at least one meter.
struct TKeyAndMetersGroup {
    bool bValid = false;
    TKtRange KeyRange;      // invalid when the group has no key
    int32_t FirstItem = -1; // where a key goes when there is none
};

TKeyAndMetersGroup ReadKeyAndMeters(const QString &Text, const TBracedGroup &Group) {
    TKeyAndMetersGroup r;
    // A group of "{}" has nothing between its braces, and the range built below would be empty.
    if (Group.Close - Group.Open < 2) return r;
    const TKtRangeArray items =
        ABC_SplitRangeByChar(Text, TKtRange::Create2(Group.Open + 1, Group.Close - 1), u',', true, true);
    if (items.empty() || !items[0].IsNonEmpty()) return r;
    size_t i = 0;
    // Without a key, i stays 0 and the first item is tried as a meter instead.
    if (ReadKey(Text, items[0], r.KeyRange)) ++i;
    int32_t meters = 0;
    for (; i < items.size() && ReadMeter(Text, items[i]); ++i)
        ++meters;
    // Items after the first one that is no meter do not spoil the group: "{4/4,x}" is still valid,
    // with one meter counted.
    r.bValid = r.KeyRange.IsNonEmpty() || meters > 0;
    r.FirstItem = items[0].StartIndex;
    return r;
}

// The text read as a bare text of the text language; False when it holds nothing.
bool ReadText(const QString &Text, TrecVek4ABCParseInfo_Text &Info) {
    int32_t endPos = -1;
    return !Text.isEmpty() &&
           ABC_Text_Parse(Text, TKtRange::Create(0, static_cast<int32_t>(Text.size())), false, endPos, Info);
}

// The key of a semitone offset from C, spelled with the accidental the program writes for it.
QString KeyName12(int32_t AKey) {
    TrecVek4KeySignature key;
    key.SetToDefault();
    key.FromKey12(AKey);
    return key.ToABCString(false);
}

} // namespace

// The order must match the ordinals of TVek4SectionTitleItemType: FromABCText casts the index of a
// found name to that type, and ToABCText looks the name up by it.
const QStringList &ABC_SectionTitle_ItemNames() {
    static const QStringList names = {"Intro",      "Title",        "SubTitle",
                                      "SubTitle2",  "KeyAndMeters", "WordsByAndMusicBy",
                                      "Expression", "LinePos"};
    return names;
}

// ---------------------------------------------------------------------------------------------------
// TrecVEk4SectionTitleItem

void TrecVEk4SectionTitleItem::InitializeToText(TVek4SectionTitleItemType AItemType, const QString &AText) {
    ItemType = AItemType;
    ABC_StrToCharArray1(AText, ABCText);
}

void TrecVEk4SectionTitleItem::InitializeToLinePos(const TVek4TitleLinePosArray &ALinePosArray) {
    ItemType = tbitLinePos;
    LinePosArray = ALinePosArray;
}

bool TrecVEk4SectionTitleItem::FromABCText(const QString &Text, const TKtRange &Range, int32_t &LastPos,
                                           TVek4ABCTokenInfoItems &TokenItems) {
    // Stays -1 when the name or the list cannot be read. On success it ends on the last character
    // used, which is the "=" for an empty text.
    LastPos = -1;
    TKtRange key;
    TKtRangeArray values;
    int32_t splitLast = -1;
    if (!ABC_ParseKeyAndValueList(Text, Range, u',', u'=', true, false, key, values, splitLast)) return false;
    int32_t keyLast = -1, index = -1;
    if (!ABC_RangeStartsWithOneOf(Text, key, ABC_SectionTitle_ItemNames(), true, true, keyLast, index))
        return false;
    const TKtRange keyToken = TKtRange::Create2(key.StartIndex, keyLast);
    if (index != tbitLinePos) {
        // The text is everything after "=" as written, commas and inner spaces included.
        const int32_t sep = Text.indexOf(u'=', key.GetEndIndex() + 1);
        const TKtRange textRange = ABC_TrimRange(Text, TKtRange::Create2(sep + 1, Range.GetEndIndex()));
        InitializeToText(static_cast<TVek4SectionTitleItemType>(index), ABC_GetRangeText(Text, textRange));
        ABC_TokenItems_Add(TokenItems, ttTitleItemName, keyToken);
        if (textRange.IsNonEmpty()) {
            ABC_TokenItems_Add(TokenItems, ttTitleItemText, textRange);
            LastPos = textRange.GetEndIndex();
        } else {
            LastPos = sep;
        }
        return true;
    }
    // Seven positions are required; values after the seventh are ignored.
    if (values.size() < 7) return false;
    // Starting from the present array keeps the entry after the seventh, which the text form does
    // not carry. The copy also leaves the item's positions untouched when a later number fails.
    TVek4TitleLinePosArray positions = LinePosArray;
    // Collected apart and added after the seventh number has been read, so a failed line leaves no
    // tokens in TokenItems. LastPos, by contrast, already moves with the numbers read.
    TVek4ABCTokenInfoItems tokens;
    ABC_TokenItems_Add(tokens, ttTitleItemName, keyToken);
    for (int i = 0; i < 7; ++i) {
        int32_t last = -1;
        if (!ABC_ParseFloat(Text, values[i], positions[i], false, last)) return false;
        ABC_TokenItems_Add(tokens, ttNumber, values[i]);
        LastPos = values[i].GetEndIndex();
    }
    InitializeToLinePos(positions);
    ABC_TokenItems_AddArray(TokenItems, tokens);
    return true;
}

QString TrecVEk4SectionTitleItem::ToABCText() const {
    const QString &key = ABC_SectionTitle_ItemNames()[ItemType];
    if (ItemType != tbitLinePos) return key + QStringLiteral(" = ") + GetText();
    QString r = key + QStringLiteral(" = ");
    // Writes the seven values that FromABCText requires, with one decimal, so finer digits are
    // lost on a round trip.
    for (int i = 0; i < 7; ++i)
        r += (i ? QStringLiteral(", ") : QString()) + FloatToFixedText(LinePosArray[i], 1);
    return r;
}

// ---------------------------------------------------------------------------------------------------
// TrecVek4SectionTitleBuffer

void TrecVek4SectionTitleBuffer::SetToDefault() {
    SetToDefault(References().bFileVersionAtLeast5);
}

void TrecVek4SectionTitleBuffer::SetToDefault(bool bFileVersionAtLeast5) {
    for (TVek4CharArray1 &text : ABCTextArray)
        text.fill(0);
    // The file version decides three of the line positions: 16 from version 5 on, 13 before. The
    // last entry of the array is 0 and is not written to text.
    const float a = bFileVersionAtLeast5 ? 16.0f : 13.0f;
    LinePosArray = {0, 0, a, 20, a, a, 20, 0};
}

QString TrecVek4SectionTitleBuffer::GetText(TVek4SectionTitleItemType AItemType) const {
    // Line positions have no slot in ABCTextArray, so this check also keeps the index inside it.
    // SetText ignores such a type for the same reason.
    if (AItemType >= tbitLinePos) return QString();
    return ABC_CharArray1ToStr(ABCTextArray[AItemType]);
}

void TrecVek4SectionTitleBuffer::SetText(TVek4SectionTitleItemType AItemType, const QString &AText) {
    if (AItemType < tbitLinePos) ABC_StrToCharArray1(AText, ABCTextArray[AItemType]);
}

void TrecVek4SectionTitleBuffer::UpdateFromItem(const TrecVEk4SectionTitleItem &Item) {
    if (Item.ItemType == tbitLinePos)
        LinePosArray = Item.LinePosArray;
    else
        ABCTextArray[Item.ItemType] = Item.ABCText;
}

void TrecVek4SectionTitleBuffer::InitializeToSingleItem(TVek4SectionTitleItemType AItemType,
                                                        const QString &AText) {
    // The reset must come first, as it clears the texts, including the one set next.
    SetToDefault();
    SetText(AItemType, AText);
}

void TrecVek4SectionTitleBuffer::Trim() {
    for (int i = 0; i < SectionTitle_TextItemCount; ++i) {
        const auto type = static_cast<TVek4SectionTitleItemType>(i);
        SetText(type, GetText(type).trimmed());
    }
}

// Line positions do not count: a buffer with changed positions and blank texts is still empty.
bool TrecVek4SectionTitleBuffer::IsEmpty() const {
    for (int i = 0; i < SectionTitle_TextItemCount; ++i)
        if (!ABC_TextIsBlank(GetText(static_cast<TVek4SectionTitleItemType>(i)))) return false;
    return true;
}

QString TrecVek4SectionTitleBuffer::ToABCText(bool bWithSectionName) const {
    QString r;
    if (bWithSectionName) r += QStringLiteral(".Title\r");
    TrecVEk4SectionTitleItem item;
    // Empty texts get their line too, so reading the result back into a used buffer also clears
    // its old texts.
    for (int i = 0; i < SectionTitle_TextItemCount; ++i) {
        item.InitializeToText(static_cast<TVek4SectionTitleItemType>(i),
                              GetText(static_cast<TVek4SectionTitleItemType>(i)));
        r += item.ToABCText() + u'\r';
    }
    item.InitializeToLinePos(LinePosArray);
    r += item.ToABCText() + u'\r';
    return r;
}

// Has no item names, so a reader has to rely on the order: the braced texts first, then the seven
// positions.
QString TrecVek4SectionTitleBuffer::ToABCText_SingleLine(bool bBraced) const {
    QString r;
    for (int i = 0; i < SectionTitle_TextItemCount; ++i)
        r += u'{' + GetText(static_cast<TVek4SectionTitleItemType>(i)) + QStringLiteral("}, ");
    for (int i = 0; i < 7; ++i)
        r += (i ? QStringLiteral(", ") : QString()) + FloatToFixedText(LinePosArray[i], 1);
    return bBraced ? u'{' + r + u'}' : r;
}

QString TrecVek4SectionTitleBuffer::GetTitleText() const {
    // Scatter spaces go first, so the brace test sees the title without them.
    return ABC_RemoveEnclosingBraces(ABC_RemoveScatterSpaces(GetText(tbitTitle)));
}

// A group with a key wins even if a group without one stands before it: in "{4/4}{1=C,3/4}" the C
// is replaced and the first group stays as it is. If no group has a key, the new one goes in front
// of the first item of the first valid group, so with the name D "{4/4}" becomes "{1=D,4/4}". If
// there is no valid group either, a new one is put before the text.
bool TrecVek4SectionTitleBuffer::ChangeFirstKey(int32_t AKey) {
    const QString name = KeyName12(AKey);
    QString text = GetText(tbitKeyAndMeters);
    TKeyAndMetersGroup withMeters; // the first group that has meters but no key
    bool done = false;
    // The groups are positions in the text before the edit. They stay usable because the loop ends
    // right after the replacement.
    for (const TBracedGroup &group : TopLevelGroups(text)) {
        const TKeyAndMetersGroup km = ReadKeyAndMeters(text, group);
        if (!km.bValid) continue;
        if (km.KeyRange.IsNonEmpty()) {
            text.replace(km.KeyRange.StartIndex, km.KeyRange.Length, QStringLiteral("1=") + name);
            done = true;
            break;
        }
        if (!withMeters.bValid) withMeters = km;
    }
    if (!done && withMeters.bValid)
        text.insert(withMeters.FirstItem, QStringLiteral("1=") + name + u',');
    else if (!done)
        text.prepend(QStringLiteral("{1=") + name + u'}');
    SetText(tbitKeyAndMeters, text.left(kMaxTitleText));
    return true;
}

bool TrecVek4SectionTitleBuffer::ChangeInitTempo(float ABPM) {
    // Rounds to a whole number and limits it to 10..500, so 5 becomes 10. A value whose text is no
    // number gives 0 from toInt and also ends at 10.
    const int32_t bpm = std::clamp(FloatToFixedText(ABPM, 0).toInt(), 10, 500);
    QString text = GetText(tbitExpression);
    TrecVek4ABCParseInfo_Text info;
    bool done = false;
    if (ReadText(text, info))
        for (const TrecVek4ABCParseInfo_TextElement &e : info.ElementArrayWithParseInfo)
            if (e.Element.aType == stetTempo) {
                // The beat unit of the existing mark is kept, and the text around it stays as it
                // is.
                text.replace(e.ABCTextRange.StartIndex, e.ABCTextRange.Length,
                             TextElement_GetABCText_Tempo(bpm, e.Element.TempoIsType));
                done = true;
                // The ranges of later elements belong to the old text and may no longer fit once
                // the replacement has a different length.
                break;
            }
    // Also reached when the text is empty or does not parse; the mark then counts in quarters.
    if (!done) text.prepend(TextElement_GetABCText_Tempo(bpm, tit4th));
    SetText(tbitExpression, text.left(kMaxTitleText));
    return true;
}

TVek4Meters TrecVek4SectionTitleBuffer::GetMeters() const {
    TVek4Meters meters;
    TrecVek4ABCParseInfo_Text info;
    if (!ReadText(GetText(tbitKeyAndMeters), info)) return meters;
    // Gathers the meters of the key-and-meters elements in text order: one group with 4/4 and a
    // later one with 3/4 give both.
    for (const TrecVek4ABCParseInfo_TextElement &e : info.ElementArrayWithParseInfo)
        if (e.Element.aType == stetKeyAndMeters)
            meters.insert(meters.end(), e.Element.KeyAndMeters.Meters.begin(),
                          e.Element.KeyAndMeters.Meters.end());
    return meters;
}

TrecVek4Meter TrecVek4SectionTitleBuffer::GetFirstMeter() const {
    const TVek4Meters meters = GetMeters();
    if (!meters.empty()) return meters.front();
    // A caller must check the meter for validity, since a text without meters gives the invalid
    // one and no default such as 4/4.
    TrecVek4Meter invalid;
    invalid.SetToInvalid();
    return invalid;
}

// Skips groups that hold meters but no key. The fallback 0 is also the offset of C, so a caller
// cannot tell a missing key from a written C.
int32_t TrecVek4SectionTitleBuffer::GetFirstKey() const {
    TrecVek4ABCParseInfo_Text info;
    if (!ReadText(GetText(tbitKeyAndMeters), info)) return 0;
    for (const TrecVek4ABCParseInfo_TextElement &e : info.ElementArrayWithParseInfo)
        if (e.Element.aType == stetKeyAndMeters && e.Element.KeyAndMeters.Key.IsValid())
            return e.Element.KeyAndMeters.Key.ToKey12();
    return 0;
}

float TrecVek4SectionTitleBuffer::GetFirstTempo() const {
    TrecVek4ABCParseInfo_Text info;
    if (!ReadText(GetText(tbitExpression), info)) return 120;
    for (const TrecVek4ABCParseInfo_TextElement &e : info.ElementArrayWithParseInfo)
        if (e.Element.aType == stetTempo) return e.Element.GetTempo_BPM();
    // Same fallback as for a text that does not parse: 120, in quarter notes per minute like the
    // value returned above.
    return 120;
}

void TrecVek4SectionTitleBuffer::GetMelodyInfo(TrecVek4Meter &Meter, int32_t &Key, float &Tempo) const {
    Meter = GetFirstMeter();
    Key = GetFirstKey();
    Tempo = GetFirstTempo();
}

void TrecVek4SectionTitleBuffer::GetMeterAndKeyAndTempo(TrecVek5MeterAndKeyAndTempo &Value) const {
    ABC_Text_GetMeterAndKeyAndTempo(GetText(tbitKeyAndMeters), Value);
    // The expression text is read into a record of its own and merged afterwards, so both texts
    // contribute to Value.
    TrecVek5MeterAndKeyAndTempo expression;
    ABC_Text_GetMeterAndKeyAndTempo(GetText(tbitExpression), expression);
    Value.Merge(expression);
}

bool TrecVek4SectionTitleBuffer::CheckForKeyAndMeters() const {
    TrecVek4ABCParseInfo_Text info;
    // An empty or unreadable text passes here, because there is no parsed element to judge;
    // CheckForTempo treats the expression text the same way.
    return !ReadText(GetText(tbitKeyAndMeters), info) || info.CheckForKeyAndMeters();
}

bool TrecVek4SectionTitleBuffer::CheckForTempo() const {
    TrecVek4ABCParseInfo_Text info;
    return !ReadText(GetText(tbitExpression), info) || info.CheckForTempo();
}

bool TrecVek4SectionTitleBuffer::CheckForSongNameScatterAlign() const {
    const QString title = GetText(tbitTitle);
    // A blank title, a braced one or one shorter than two code units passes. A single character
    // has no gap to spread.
    return ABC_TextIsBlank(title) || ABC_IsEnclosedInBraces(title) || title.size() < 2;
}
