/*
 * Turns lines for page-placed memos and title blocks into records and writes the records back as
 * text. ABC_SectionPage_ParseItem splits a line into key and values; the key settles the symbol
 * type and position, and that type picks the reader for the values. The memo and title-block
 * readers fill a local record and copy it out on success, so a failed line leaves the caller's
 * record in its reset state. Values are identified by their index, so the ToABCText methods and
 * the readers must keep the same order.
 */
#include "Vek4.ABC.SectionPage.h"

#include "MyUtils.Format.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.ABC.DataToText.h"

#include <cstdint>

namespace {

// Where value K (from 0) of a list starts when the value before it is known: after the next comma,
// past blanks. Used when value K itself is empty, so that a text that starts with a comma keeps it.
int32_t StartOfValueAfter(const QString &Text, const TKtRange &Previous) {
    // Example: in "false,, hi" the previous value ends at 4, the comma found is at 5, and the
    // result is 6, so the text becomes ", hi" with its own comma kept.
    int32_t p = Previous.GetEndIndex() + 1;
    const int32_t n = static_cast<int32_t>(Text.size());
    while (p < n && Text[p] != u',')
        ++p;
    // Without a further comma this goes one past the end of the text; the loop below then reads
    // nothing and the caller sees a start beyond its end.
    ++p;
    while (p < n && ABC_IsSpaceChar(Text[p]) && Text[p] != u'\r')
        ++p;
    return p;
}

// The range from value First to the last non-empty value; invalid when there is none.
TKtRange RangeOfValuesFrom(const QString &Text, const TKtRangeArray &Values, size_t First) {
    // Text was split at commas like the other values, so one range spanning the pieces restores
    // it: "Hello" and "world" give "Hello, world" again. Empty values at the tail are dropped.
    // First must be at least 1, because the value before it may be needed to find the start.
    int32_t end = -1;
    for (size_t i = Values.size(); i > First; --i)
        if (Values[i - 1].IsNonEmpty()) {
            end = Values[i - 1].GetEndIndex();
            break;
        }
    // Leaving here also protects Values[First] below: end is set only if the list holds an element
    // at First or later.
    if (end < 0) return TKtRange::Invalid();
    const int32_t start =
        Values[First].IsNonEmpty() ? Values[First].StartIndex : StartOfValueAfter(Text, Values[First - 1]);
    if (start > end) return TKtRange::Invalid();
    return TKtRange::Create2(start, end);
}

} // namespace

uint32_t PageSymbol_DefaultForeColor() {
    return ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

float PageSymbol_DefaultLayoutWidth() {
    return DocOptions().GetLayoutWidth();
}

const QStringList &ABC_MemoAlignNames() {
    static const QStringList names = {"AlignLeft", "AlignCenter", "AlignRight"};
    return names;
}

const QStringList &ABC_SectionPage_ItemNames() {
    static const QStringList names = {"Memo", "TitleBlock"};
    return names;
}

// ---------------------------------------------------------------------------------------------------
// Memo and title-block records

void TrecVek4SymbolMemoPrivateOptions::SetToDefault() {
    // Color is filled with the current foreground although bAutoColor makes GetColor ignore it, so
    // the field holds a usable colour once the automatic flag is switched off.
    LayoutWidth = 0;
    FontUsage = fuMemo1;
    ABCText.fill(0);
    Align = matNear;
    bWithFrame = false;
    Color = PageSymbol_DefaultForeColor();
    bAutoColor = true;
}

void TrecVek4SymbolMemoPrivateOptions::SetABCText(const QString &AText) {
    ABC_StrToCharArray2(AText, ABCText);
}

// With the automatic flag on, the foreground is looked up at the time of the call, so the result
// follows the application options and not the stored Color.
uint32_t TrecVek4SymbolMemoPrivateOptions::GetColor() const {
    return bAutoColor ? PageSymbol_DefaultForeColor() : Color;
}

QString TrecVek4SymbolMemoPrivateOptions::ToABCText() const {
    QString text = GetABCText();
    // The text runs to the end of its line: a raw break would cut it and start a stray line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    // The pair has to be replaced before the single characters: otherwise the one break in
    // "a\r\nb" would be written as two.
    text.replace(u'\r', QStringLiteral("\\n"));
    text.replace(u'\n', QStringLiteral("\\n"));
    if (ABC_TextIsBlank(text)) text = QStringLiteral("\\s");
    // The text stands last because it may contain commas: the reader joins everything from the
    // seventh value on. The colour written is the stored one, not the result of GetColor, so a
    // fixed colour survives while the automatic flag is on.
    const QStringList parts = {FloatToFixedText(LayoutWidth, 1),
                               DataToText_FontUsage(FontUsage),
                               ABC_MemoAlignNames().value(Align),
                               DataToText_Boolean(bWithFrame),
                               DataToText_Color(Color),
                               DataToText_Boolean(bAutoColor),
                               text};
    return parts.join(QStringLiteral(", "));
}

void TrecVek4SymbolMemo::SetToDefault() {
    NoteStyleIndex.SetToDefault();
    PrivateOptions.SetToDefault();
}

void TrecVek4SymbolTitleBlock::SetToDefault() {
    NoteStyleIndex.SetToDefault();
    LayoutWidth = PageSymbol_DefaultLayoutWidth();
    TitleBuffer.SetToDefault();
    Color = PageSymbol_DefaultForeColor();
    bAutoColor = true;
}

uint32_t TrecVek4SymbolTitleBlock::GetColor() const {
    return bAutoColor ? PageSymbol_DefaultForeColor() : Color;
}

// The title buffer has to supply exactly the values at indexes 1 to 14, because the reader expects
// the colour at 15 and the automatic flag at 16.
QString TrecVek4SymbolTitleBlock::ToABCText() const {
    return FloatToFixedText(LayoutWidth, 1) + QStringLiteral(", ") + TitleBuffer.ToABCText_SingleLine(false) +
           QStringLiteral(", ") + DataToText_Color(Color) + QStringLiteral(", ") +
           DataToText_Boolean(bAutoColor);
}

// ---------------------------------------------------------------------------------------------------
// Page items

void TrecVek4SectionItem_Page_Header::InitializeToMemo(const TrecVek4PagePos &APagePos) {
    aType = spitMemo;
    Location = APagePos;
}

void TrecVek4SectionItem_Page_Header::InitializeToTitleBlock(const TrecVek4PagePos &APagePos) {
    aType = spitTitleBlock;
    Location = APagePos;
}

void TrecVek4SectionItem_Page_Header::SetToDefaultForMemo() {
    TrecVek4PagePos pos;
    pos.SetToDefault();
    InitializeToMemo(pos);
}

QString TrecVek4SectionItem_Page_Header::ToABCText() const {
    return ABC_SectionPage_ItemNames().value(aType) + Location.ToABCText();
}

// TitleBlock keeps what it held; the header now says memo, so ToABCText does not read it.
void TrecVek4SectionItem_Page::SetToDefaultForMemo() {
    Header.SetToDefaultForMemo();
    Memo.SetToDefault();
}

QString TrecVek4SectionItem_Page::ToABCText() const {
    if (IsMemo()) return Header.ToABCText() + QStringLiteral(" = ") + Memo.ToABCText();
    if (IsTitleBlock()) return Header.ToABCText() + QStringLiteral(" = ") + TitleBlock.ToABCText();
    return QString();
}

// The value becomes an ordinary default memo, so a failed read shows in ParseInfo and in the
// reader's return value, not in Value.
void TrecVek4SectiontItemWithParseInfo_Page::SetToInvalid() {
    ParseInfo.SetToInvalid();
    Value.SetToDefaultForMemo();
}

void TrecVek4ABCParseInfo_Section_Page::Clear() {
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.clear();
}

void TrecVek4ABCParseInfo_Memo::SetToInvalid() {
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecVek4ABCParseInfo_TitleBlock::SetToInvalid() {
    Header.SetToInvalid();
    Value.SetToDefault();
}

// ---------------------------------------------------------------------------------------------------
// Readers

bool ABC_ParsePagePos(const QString &Text, const TKtRange &Range, TrecVek4PagePos &PagePos,
                      int32_t &LastPos) {
    PagePos.SetToDefault();
    LastPos = -1;
    // The shortest position is six characters long, as in "@1,2,3".
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 6 || Text[Range.StartIndex] != u'@') return false;
    const TKtRangeArray pieces = ABC_SplitRangeByChar(
        Text, TKtRange::Create2(Range.StartIndex + 1, Range.GetEndIndex()), u',', true, true);
    // Pieces after the third are not read and do not make the position fail.
    if (pieces.size() < 3) return false;
    int32_t page = 0, last = -1;
    float x = 0, y = 0;
    if (!ABC_ParseInteger(Text, pieces[0], page, last)) return false;
    if (!ABC_ParseFloat(Text, pieces[1], x, false, last)) return false;
    if (!ABC_ParseFloat(Text, pieces[2], y, false, last)) return false;
    // The reader saturates at the smallest integer; one page before that is still the smallest.
    PagePos.Initialize(page == INT32_MIN ? INT32_MIN : page - 1, QPointF(x, y));
    LastPos = last;
    return true;
}

bool ABC_SectionPage_ParseItemHeader(const QString &Text, const TKtRange &KeyRange,
                                     TrecVek4SectionItem_Page_Header &Header, int32_t &LastPos,
                                     TVek4ABCTokenInfoItems &TokenItems) {
    Header.SetToDefaultForMemo();
    LastPos = -1;
    int32_t keywordLast = -1, index = -1;
    if (!ABC_RangeStartsWithOneOf(Text, KeyRange, ABC_SectionPage_ItemNames(), false, true, keywordLast,
                                  index))
        return false;
    // The position starts right after the keyword: in "Memo@1,20,35" the keyword ends at 3 and the
    // range starts at 4, on the "@" that the position reader demands.
    const TKtRange posRange = TKtRange::Create2(keywordLast + 1, KeyRange.GetEndIndex());
    TrecVek4PagePos pos;
    int32_t posLast = -1;
    if (!ABC_ParsePagePos(Text, posRange, pos, posLast)) return false;
    // The index comes from the list of names, so the names and the enum must stay in the same
    // order.
    Header.aType = static_cast<TVek4SectionPageItemType>(index);
    Header.Location = pos;
    LastPos = keywordLast;
    // Tokens are appended only once keyword and position have both been read, so a failure adds
    // nothing to the caller's list.
    ABC_TokenItems_Add(TokenItems, ttSectionItemName, TKtRange::Create2(KeyRange.StartIndex, keywordLast));
    ABC_TokenItems_Add(TokenItems, ttPageLocation, TKtRange::Create2(posRange.StartIndex, posLast));
    return true;
}

bool ABC_Memo_Parse(const QString &Text, const TKtRangeArray &ValueRanges, TrecVek4ABCParseInfo_Memo &Info,
                    int32_t &LastPos) {
    Info.SetToInvalid();
    LastPos = -1;
    const TKtRangeArray &v = ValueRanges;
    // Five values are the minimum: width, font role, alignment, frame and text. Colour and
    // automatic flag may be left out.
    if (v.size() < 5) return false;
    TrecVek4ABCParseInfo_Memo r;
    r.SetToInvalid();
    TrecVek4SymbolMemoPrivateOptions &o = r.Value.PrivateOptions;
    TVek4ABCTokenInfoItems &tokens = r.Header.TokenItems;
    int32_t last = -1, index = -1;
    if (!ABC_ParseFloat(Text, v[0], o.LayoutWidth, false, last)) return false;
    ABC_TokenItems_Add(tokens, ttNumber, v[0]);
    if (!ABC_ParseFontUsage(Text, v[1], o.FontUsage)) return false;
    ABC_TokenItems_Add(tokens, ttFontUsage, v[1]);
    if (!ABC_RangeStartsWithOneOf(Text, v[2], ABC_MemoAlignNames(), true, true, last, index)) return false;
    o.Align = static_cast<TVek4TextAlignType>(index);
    ABC_TokenItems_Add(tokens, ttGeneral, v[2]);
    if (!ABC_ParseBoolean(Text, v[3], o.bWithFrame, true, last)) return false;
    ABC_TokenItems_Add(tokens, ttGeneral, v[3]);
    size_t textFrom = 4;
    // The fifth value decides the layout. If it reads as a colour, the text starts later; if not,
    // the text starts here and the memo keeps the default automatic colour.
    if (ABC_ParseColor(Text, v[4], o.Color, last)) {
        ABC_TokenItems_Add(tokens, ttGeneral, v[4]);
        if (v.size() < 6) return false;
        const bool autoRead = ABC_ParseBoolean(Text, v[5], o.bAutoColor, true, last);
        // A colour given without a flag is meant to be seen, so automatic colour goes off.
        if (!autoRead) o.bAutoColor = false;
        // A boolean counts as the flag only if a seventh value follows. With six values the sixth
        // is the text, even when it is the word for a boolean.
        if (autoRead && v.size() >= 7) {
            ABC_TokenItems_Add(tokens, ttGeneral, v[5]);
            textFrom = 6;
        } else {
            textFrom = 5;
        }
    }
    const TKtRange textRange = RangeOfValuesFrom(Text, v, textFrom);
    // A memo without visible text is refused, and Info stays in its reset state.
    if (!textRange.IsNonEmpty() || ABC_RangeIsBlank(Text, textRange)) return false;
    ABC_TokenItems_Add(tokens, ttString, textRange);
    o.SetABCText(ABC_GetRangeText(Text, textRange));
    r.Header.aType = pitPageSymbol_Value;
    r.Header.ABCTextRange = TKtRange::Create2(v[0].StartIndex, textRange.GetEndIndex());
    Info = r;
    LastPos = textRange.GetEndIndex();
    return true;
}

bool ABC_TitleBlock_Parse(const QString &Text, const TKtRangeArray &ValueRanges,
                          TrecVek4ABCParseInfo_TitleBlock &Info, int32_t &LastPos) {
    Info.SetToInvalid();
    LastPos = -1;
    const TKtRangeArray &v = ValueRanges;
    // Indexes: 0 width, from 1 the title texts, 8 to 14 the line positions, 15 the colour, 16 the
    // optional automatic flag. Anything after that is ignored.
    if (v.size() < 16) return false;
    TrecVek4ABCParseInfo_TitleBlock r;
    r.SetToInvalid();
    TrecVek4SymbolTitleBlock &t = r.Value;
    TVek4ABCTokenInfoItems &tokens = r.Header.TokenItems;
    int32_t last = -1;
    if (!ABC_ParseFloat(Text, v[0], t.LayoutWidth, false, last)) return false;
    ABC_TokenItems_Add(tokens, ttNumber, v[0]);
    for (int i = 0; i < SectionTitle_TextItemCount; ++i) {
        t.TitleBuffer.SetText(static_cast<TVek4SectionTitleItemType>(i),
                              ABC_GetRangeTextWithoutBraces(Text, v[1 + i]));
        // An empty title text is accepted and stored, but there is nothing to mark with a token.
        if (v[1 + i].IsNonEmpty()) ABC_TokenItems_Add(tokens, ttString, v[1 + i]);
    }
    for (int i = 0; i < 7; ++i) {
        if (!ABC_ParseFloat(Text, v[8 + i], t.TitleBuffer.LinePosArray[i], false, last)) return false;
        ABC_TokenItems_Add(tokens, ttNumber, v[8 + i]);
    }
    if (!ABC_ParseColor(Text, v[15], t.Color, last)) return false;
    ABC_TokenItems_Add(tokens, ttGeneral, v[15]);
    // The colour is mandatory here, so it applies unless the next value reads as a flag that says
    // otherwise.
    t.bAutoColor = false;
    LastPos = v[15].GetEndIndex();
    if (v.size() >= 17) {
        bool autoColor = false;
        if (ABC_ParseBoolean(Text, v[16], autoColor, true, last)) {
            t.bAutoColor = autoColor;
            ABC_TokenItems_Add(tokens, ttString, v[16]);
        }
        // A seventeenth value that is not a boolean still belongs to the item's range, though it
        // changes no setting.
        if (v[16].IsNonEmpty()) LastPos = v[16].GetEndIndex();
    }
    r.Header.aType = pitPageSymbol_Value;
    r.Header.ABCTextRange = TKtRange::Create2(v[0].StartIndex, LastPos);
    Info = r;
    return true;
}

bool ABC_SectionPage_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                               TrecVek4SectiontItemWithParseInfo_Page &Item, int32_t &LastPos) {
    Item.SetToInvalid();
    LastPos = -1;
    if (Pieces.empty() || !Pieces[0].IsNonEmpty()) return false;
    const TKtRange piece = Pieces[0];
    TKtRange key;
    TKtRangeArray values;
    int32_t splitLast = -1;
    if (!ABC_ParseKeyAndValueList(Text, piece, u',', u'=', true, true, key, values, splitLast)) return false;
    TrecVek4SectiontItemWithParseInfo_Page r;
    r.SetToInvalid();
    r.ParseInfo.aType = pitSectionItem_Page;
    r.ParseInfo.ABCTextRange = TKtRange::Create2(piece.StartIndex, splitLast);
    int32_t headerLast = -1;
    // The header must be read before the values, since its type selects their reader.
    if (!ABC_SectionPage_ParseItemHeader(Text, key, r.Value.Header, headerLast, r.ParseInfo.TokenItems))
        return false;
    ABC_TokenItems_Add(r.ParseInfo.TokenItems, ttSectionPageItemHeader, key);
    int32_t valuesLast = -1;
    // A header that was read has one of the two types, so the other branch is the title block. The
    // record of the type not read keeps its initial state.
    if (r.Value.IsMemo()) {
        TrecVek4ABCParseInfo_Memo memo;
        if (!ABC_Memo_Parse(Text, values, memo, valuesLast)) return false;
        r.Value.Memo = memo.Value;
        ABC_TokenItems_AddArray(r.ParseInfo.TokenItems, memo.Header.TokenItems);
    } else {
        TrecVek4ABCParseInfo_TitleBlock block;
        if (!ABC_TitleBlock_Parse(Text, values, block, valuesLast)) return false;
        r.Value.TitleBlock = block.Value;
        ABC_TokenItems_AddArray(r.ParseInfo.TokenItems, block.Header.TokenItems);
    }
    Item = r;
    LastPos = valuesLast;
    return true;
}
