/*
 * Reads and writes the attachment lines of a score, each a head (item name, horizontal location,
 * offset) joined by "=" to a comma-separated value list. ABC_SectionAttachments_ParseItem splits a
 * line, reads the head to learn the kind, and passes the values to the reader of that kind. Each
 * value reader fills a local record through TValueReader and hands it out with Finish only when
 * the required values were read. Writing goes the other way, from ToABCText through the head and
 * the one value member that the kind selects. The SetToDefault and Initialize methods build items
 * without any text, resetting first and then setting what differs.
 */
#include "Vek4.ABC.SectionAttachments.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.DataToText.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.ABC.SymbolText.h"
#include "Vek4.Basic.DocOptions.h"

#include <algorithm>

namespace {

// ---------------------------------------------------------------------------------------------------
// Values: each must read whole; an empty value reads as nothing.

bool ReadBool(const QString &Text, const TKtRange &R, bool &Value) {
    bool v = false;
    int32_t last = -1;
    // Reading must stop exactly at the end of the range, so extra characters after the word make
    // the whole value unread. Value is written only after that check, which lets callers put a
    // default there beforehand and keep it on failure.
    if (!R.IsNonEmpty() || !ABC_ParseBoolean(Text, R, v, true, last) || last != R.GetEndIndex()) return false;
    Value = v;
    return true;
}

bool ReadFloat(const QString &Text, const TKtRange &R, float &Value) {
    float v = 0;
    int32_t last = -1;
    if (!R.IsNonEmpty() || !ABC_ParseFloat(Text, R, v, true, last)) return false;
    Value = v;
    return true;
}

bool ReadInt(const QString &Text, const TKtRange &R, int32_t &Value) {
    int32_t v = 0, last = -1;
    // The same whole-range rule as for ReadBool: a number followed by something else in the same
    // value is refused, not cut short.
    if (!R.IsNonEmpty() || !ABC_ParseInteger(Text, R, v, last) || last != R.GetEndIndex()) return false;
    Value = v;
    return true;
}

bool ReadColor(const QString &Text, const TKtRange &R, uint32_t &Value) {
    uint32_t v = 0;
    int32_t last = -1;
    if (!R.IsNonEmpty() || !ABC_ParseColor(Text, R, v, last)) return false;
    Value = v;
    return true;
}

bool ReadDirections(const QString &Text, const TKtRange &R, TVek4AttachmentsOcupyTypes &Value) {
    TVek4AttachmentsOcupyTypes v = 0;
    int32_t last = -1;
    if (!R.IsNonEmpty() || !ABC_ParseDirections(Text, R, v, last) || last != R.GetEndIndex()) return false;
    Value = v;
    return true;
}

bool ReadFontUsage(const QString &Text, const TKtRange &R, TVek4FontUsage &Value) {
    TVek4FontUsage v = fuDefault;
    if (!R.IsNonEmpty() || !ABC_ParseFontUsage(Text, R, v)) return false;
    Value = v;
    return true;
}

// Tokens are gathered in a list of their own and appended only once the whole range has read, so a
// transform that fails halfway leaves neither a changed value nor stray tokens.
bool ReadTransform(const QString &Text, const TKtRange &R, TrecVek4SymbolTransform2 &Value,
                   TVek4ABCTokenInfoItems &Tokens) {
    TrecVek4SymbolTransform2 v;
    TVek4ABCTokenInfoItems t;
    int32_t last = -1;
    if (!R.IsNonEmpty() || !ABC_ParseTransform(Text, R, v, last, t) || last != R.GetEndIndex()) return false;
    Value = v;
    ABC_TokenItems_AddArray(Tokens, t);
    return true;
}

// The inside of a value that is one braced group; False for any other value.
bool BracedGroup(const QString &Text, const TKtRange &R, TKtRange &Inside) {
    // The brace that closes the first one must be the last character of the range. "{a}" passes,
    // while "{a}{b}" does not, because its first group closes before the end.
    if (!R.IsNonEmpty() || Text[R.StartIndex] != u'{' ||
        ABC_FindMatchingClose(Text, R, QStringLiteral("{"), QStringLiteral("}")) != R.GetEndIndex())
        return false;
    // Strips one brace from each side: "{ab}" at position 10 has length 4 and gives start 11,
    // length 2. For "{}" the result has length 0, and the caller decides whether an empty group is
    // allowed.
    Inside = R.Length > 2 ? TKtRange::Create(R.StartIndex + 1, R.Length - 2)
                          : TKtRange::Create(R.StartIndex + 1, 0);
    return true;
}

// The earliest of the words found in the range, in any case; at one place the first of the table.
bool EarliestWord(const QString &Text, const TKtRange &R, const QStringList &Words, int32_t &Which,
                  int32_t &EndPos) {
    Which = -1;
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, R)) return false;
    // A view avoids copying the text; positions found in it count from R.StartIndex, which is
    // added back for EndPos.
    const QStringView view = QStringView(Text).mid(R.StartIndex, R.Length);
    qsizetype best = -1;
    for (qsizetype i = 0; i < Words.size(); ++i) {
        const qsizetype at = view.indexOf(Words[i], 0, Qt::CaseInsensitive);
        // The strict comparison keeps the earlier table entry when two words start at the same
        // place, so the order of the table decides between a word and a longer one that begins
        // with it.
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            Which = static_cast<int32_t>(i);
        }
    }
    if (Which < 0) return false;
    // EndPos is the word's last character, not the one after it: with the range starting at 10, a
    // word of 4 letters found at offset 2 ends at 10 + 2 + 4 - 1 = 15.
    EndPos = R.StartIndex + static_cast<int32_t>(best + Words[Which].size()) - 1;
    return true;
}

// Collects the tokens and the last position of the values read.
struct TValueReader {
    // These are references, not copies: the text, the ranges, the token list and the end position
    // must outlive the reader. EndPos belongs to the caller and has to be -1 before the first
    // value is taken, since it is only ever raised from there.
    const QString &Text;
    const TKtRangeArray &V;
    TVek4ABCTokenInfoItems &Tokens;
    int32_t &EndPos;

    TValueReader(const QString &AText, const TKtRangeArray &AV, TVek4ABCTokenInfoItems &ATokens,
                 int32_t &AEndPos)
        : Text(AText), V(AV), Tokens(ATokens), EndPos(AEndPos) {
        // About one token a value, up to five for a transform; two values stay within the list itself.
        if (V.size() > 2) Tokens.reserve(V.size() + 5);
    }

    // Value lists may stop early, so the typed readers below ask this before they touch V[I].
    bool Has(size_t I) const { return I < V.size(); }
    // Records a value that was understood: one token over its whole range, and EndPos moved up to
    // its end. An empty value adds nothing and leaves EndPos where it was.
    void Took(size_t I, TVek4ABCTokenType AType) {
        if (!V[I].IsNonEmpty()) return;
        ABC_TokenItems_Add(Tokens, AType, V[I]);
        EndPos = std::max(EndPos, V[I].GetEndIndex());
    }
    // As in the typed readers below, false means missing, empty or unreadable alike, and Value is
    // then unchanged. A caller that ignores the result thereby makes the value optional with its
    // default kept; a caller that tests it makes the value required.
    bool Bool(size_t I, bool &Value) {
        if (!Has(I) || !ReadBool(Text, V[I], Value)) return false;
        Took(I, ttBool);
        return true;
    }
    bool Float(size_t I, float &Value) {
        if (!Has(I) || !ReadFloat(Text, V[I], Value)) return false;
        Took(I, ttNumber);
        return true;
    }
    bool Int(size_t I, int32_t &Value) {
        if (!Has(I) || !ReadInt(Text, V[I], Value)) return false;
        Took(I, ttNumber);
        return true;
    }
    bool Color(size_t I, uint32_t &Value) {
        if (!Has(I) || !ReadColor(Text, V[I], Value)) return false;
        Took(I, ttGeneral);
        return true;
    }
    bool Directions(size_t I, TVek4AttachmentsOcupyTypes &Value) {
        if (!Has(I) || !ReadDirections(Text, V[I], Value)) return false;
        Took(I, ttOcupy);
        return true;
    }
    bool FontUsage(size_t I, TVek4FontUsage &Value) {
        if (!Has(I) || !ReadFontUsage(Text, V[I], Value)) return false;
        Took(I, ttFontUsage);
        return true;
    }
    // ReadTransform has already added the tokens of the parts, so only EndPos is moved here;
    // calling Took as well would add another token over the same characters.
    bool Transform(size_t I, TrecVek4SymbolTransform2 &Value) {
        if (!Has(I) || !ReadTransform(Text, V[I], Value, Tokens)) return false;
        EndPos = std::max(EndPos, V[I].GetEndIndex());
        return true;
    }
    // A text value as written; present but empty is an empty text.
    QString TextValue(size_t I, int32_t MaxLength) {
        // Unlike the typed readers this one does not check the index, so callers must have
        // compared the size of the list first.
        Took(I, ttString);
        // The limit counts UTF-16 units of the text as written, with any escapes still in it; what
        // goes beyond it is cut off and the value still counts as read.
        return ABC_GetRangeTextIfNonEmpty(Text, V[I]).left(MaxLength);
    }
};

// Last step of every value reader. It stamps the kind of parse info, works out the range the
// values cover, and moves the local record to the caller. It returns true each time, so that a
// reader can end with it.
template <typename TInfo>
bool Finish(TInfo &Info, TInfo &Result, TVek4ABCParseInfoType AType, const TKtRangeArray &V) {
    Result.Header.aType = AType;
    int32_t first = -1, last = -1;
    for (const TKtRange &r : V)
        if (r.IsNonEmpty()) {
            // Empty values do not count, wherever they stand: with values at 10 to 14 and 16 to 20
            // and an empty third, the range is 10 to 20. This relies on V being in text order.
            // Optional values that did not read are still inside the range, though they do not
            // move EndPos.
            if (first < 0) first = r.StartIndex;
            last = r.GetEndIndex();
        }
    // When every value is empty there is no first position, and the range is marked invalid
    // instead of being built from -1.
    Result.Header.ABCTextRange = first >= 0 ? TKtRange::Create2(first, last) : TKtRange::Invalid();
    Info = std::move(Result);
    return true;
}

// Offsets are single-precision values of the score text; kept as such, a default offset equals the
// one read back from its written form.
QPointF DefaultOffset(TVek4SectionAttachmentsItemType AType) {
    switch (AType) {
    case satitFangZi:
        return {0, -2.89f};
    case satitArc:
        return {0, -1.6f};
    case satitDynamic:
        return {0.5f, -2.5f};
    case satitBranch:
        return {0, -2.7f};
    case satitBrace:
        return {-1.5f, -0.5f};
    default:
        // Text, Often and Extend fall through to here. For Often this is only a first value, which
        // SetToDefaultForOften replaces with one that depends on the sign.
        return {0, -2.5f};
    }
}

// Common part of the SetToDefaultFor methods of the header: the kind also picks the offset, so the
// two cannot disagree after a reset.
void DefaultHeader(TrecVek4SectionItem_Attachments_Header &H, TVek4SectionAttachmentsItemType AType) {
    H.aType = AType;
    H.HorzLocation.SetToDefault();
    H.OffsetCoef = DefaultOffset(AType);
}

} // namespace

// The position of a name is the numeric value of its item type: the header reader casts the index
// it finds to the type, and the header writer looks the name up by type. A name added or moved
// here needs the same change in TVek4SectionAttachmentsItemType.
const QStringList &ABC_SectionAttachments_ItemNames() {
    static const QStringList names = {"Text",  "FangZi", "Arc",    "Dynamic",
                                      "Often", "Extend", "Branch", "Brace"};
    return names;
}

// ---------------------------------------------------------------------------------------------------
// Header

void TrecVek4SectionItem_Attachments_Header::SetToDefaultForText() {
    DefaultHeader(*this, satitText);
}

void TrecVek4SectionItem_Attachments_Header::SetToDefaultForFangZi() {
    DefaultHeader(*this, satitFangZi);
}

void TrecVek4SectionItem_Attachments_Header::SetToDefaultForArc() {
    DefaultHeader(*this, satitArc);
}

void TrecVek4SectionItem_Attachments_Header::SetToDefaultForDynamic() {
    DefaultHeader(*this, satitDynamic);
}

void TrecVek4SectionItem_Attachments_Header::SetToDefaultForOften(
    TVek4AttachmentsGroupItemType_Often AItemType) {
    DefaultHeader(*this, satitOften);
    // Has to follow DefaultHeader, which would otherwise overwrite this offset with the general
    // one of (0, -2.5).
    OffsetCoef = AttachOften_DefaultOffsetCoef(AItemType);
}

void TrecVek4SectionItem_Attachments_Header::SetToDefaultForExtend() {
    DefaultHeader(*this, satitExtend);
}

void TrecVek4SectionItem_Attachments_Header::SetToDefaultForBranch() {
    DefaultHeader(*this, satitBranch);
}

void TrecVek4SectionItem_Attachments_Header::SetToDefaultForBrace() {
    DefaultHeader(*this, satitBrace);
}

void TrecVek4SectionItem_Attachments_Header::InitializeToText(const TrecVek4HorzLocation &AHorzLocation) {
    SetToDefaultForText();
    // Set after the defaults, because they include a location of their own.
    HorzLocation = AHorzLocation;
}

void TrecVek4SectionItem_Attachments_Header::InitializeToBrace(const TrecVek4HorzLocation &AHorzLocation) {
    SetToDefaultForBrace();
    HorzLocation = AHorzLocation;
}

// The kind becomes one past the last real one, so the switches over it fall to their default
// branch and the name lookup finds no name. The header reader starts from this state, so a failed
// read leaves it behind.
void TrecVek4SectionItem_Attachments_Header::SetToInvalid() {
    aType = static_cast<TVek4SectionAttachmentsItemType>(satitBrace + 1);
    HorzLocation.SetToInvalid();
    OffsetCoef = QPointF(0, 0);
}

QString TrecVek4SectionItem_Attachments_Header::ToABCText() const {
    QString location = HorzLocation.ToABCText();
    // The header reader demands a location between the name and the offset. When the location has
    // no text of its own, that of the default location is written instead, so the line keeps all
    // three parts.
    if (location.isEmpty()) {
        TrecVek4HorzLocation first;
        first.SetToDefault();
        location = first.ToABCText();
    }
    // value() gives an empty string for an index outside the list, where operator[] would require
    // a valid one. A default text header comes out as "Text", the location, then "(0.00,-2.50)".
    return ABC_SectionAttachments_ItemNames().value(aType) + location + DataToText_PointF(OffsetCoef);
}

// ---------------------------------------------------------------------------------------------------
// Items

void TrecVek4SectionItem_Attachments::SetToDefaultForText() {
    *this = TrecVek4SectionItem_Attachments();
    // The item as a whole was reset first, which also clears the members of the other kinds; the
    // header comes after it because the reset wipes the header too. The methods below follow the
    // same order.
    Header.SetToDefaultForText();
}

void TrecVek4SectionItem_Attachments::SetToDefaultForFangZi(TVek4AttachFangZiType AFangZiType,
                                                            TVek4LineSymbolContinueStyle AContinueStyle,
                                                            bool AbAutoAlign) {
    *this = TrecVek4SectionItem_Attachments();
    Header.SetToDefaultForFangZi();
    FangZi.SetToDefault(AFangZiType, AContinueStyle, AbAutoAlign);
}

void TrecVek4SectionItem_Attachments::SetToDefaultForArc(TVek4LineSymbolContinueStyle AContinueStyle,
                                                         bool AbAutoAlign) {
    *this = TrecVek4SectionItem_Attachments();
    Header.SetToDefaultForArc();
    Arc.SetToDefault(AContinueStyle, AbAutoAlign);
}

void TrecVek4SectionItem_Attachments::SetToDefaultForDynamic() {
    *this = TrecVek4SectionItem_Attachments();
    Header.SetToDefaultForDynamic();
}

// The sign type is needed twice: the header takes its default offset from it, and the value is
// initialized with it.
void TrecVek4SectionItem_Attachments::SetToDefaultForOften(TVek4AttachmentsGroupItemType_Often AItemType) {
    *this = TrecVek4SectionItem_Attachments();
    Header.SetToDefaultForOften(AItemType);
    Often.Initialize(AItemType);
}

void TrecVek4SectionItem_Attachments::SetToDefaultForExtend() {
    *this = TrecVek4SectionItem_Attachments();
    Header.SetToDefaultForExtend();
}

void TrecVek4SectionItem_Attachments::SetToDefaultForBranch() {
    *this = TrecVek4SectionItem_Attachments();
    Header.SetToDefaultForBranch();
}

void TrecVek4SectionItem_Attachments::SetToDefaultForBrace() {
    *this = TrecVek4SectionItem_Attachments();
    Header.SetToDefaultForBrace();
}

// Starts from the text defaults, so whatever has no parameter here, such as the location and the
// colour, keeps its default.
void TrecVek4SectionItem_Attachments::InitializeToText(const QString &AText, TVek4FontUsage AFontUsage,
                                                       float OffsetCoefX, float OffsetCoefY, float AScaleX,
                                                       float AScaleY, TVek4AttachmentsOcupyTypes AOcupy) {
    SetToDefaultForText();
    Header.OffsetCoef = QPointF(OffsetCoefX, OffsetCoefY);
    Text.FontUsage = AFontUsage;
    // AText is plain text as a user sees it, while the member stores the spelling of the score
    // language, so it goes through the converting setter and not SetABCText, which the line reader
    // uses.
    Text.SetABCTextFromRealText(AText);
    Text.Transform.Initialize(AScaleX, AScaleY, false, false, rtNone, 0);
    Text.Ocupy = AOcupy;
}

void TrecVek4SectionItem_Attachments::InitializeToExtend(char16_t AUnicode, float OffsetCoefX,
                                                         float OffsetCoefY, float AScaleX, float AScaleY,
                                                         TVek4AttachmentsOcupyTypes AOcupy) {
    SetToDefaultForExtend();
    Header.OffsetCoef = QPointF(OffsetCoefX, OffsetCoefY);
    Extend.Initialize(AUnicode, AScaleX, AScaleY, AOcupy);
}

// Only the member that the header's kind names is written. The others may hold anything without
// showing in the text; an invalid kind gives an empty string.
QString TrecVek4SectionItem_Attachments::ValueToABCText() const {
    switch (Header.aType) {
    case satitText:
        return Text.ToABCText();
    case satitFangZi:
        return FangZi.ToABCText();
    case satitArc:
        return Arc.ToABCText();
    case satitDynamic:
        return ADynamic.ToABCText();
    case satitOften:
        return Often.ToABCText();
    case satitExtend:
        return Extend.ToABCText();
    case satitBranch:
        return Branch.ToABCText();
    case satitBrace:
        return Brace.ToABCText();
    default:
        return QString();
    }
}

QString TrecVek4SectionItem_Attachments::ToABCText() const {
    // Without this an invalid item would still produce a location, an offset and " = ", a line
    // that could not be read back.
    if (IsInvalid()) return QString();
    return Header.ToABCText() + QStringLiteral(" = ") + ValueToABCText();
}

// Compares the header and then only the member of its kind. Values left in the members of other
// kinds make no difference, which a comparison of all members would not allow.
bool TrecVek4SectionItem_Attachments::SameAs(const TrecVek4SectionItem_Attachments &Another) const {
    // Equal headers mean equal kinds, so the switch may use this item's kind for both sides.
    if (!(Header == Another.Header)) return false;
    switch (Header.aType) {
    case satitText:
        return Text == Another.Text;
    case satitFangZi:
        return FangZi == Another.FangZi;
    case satitArc:
        return Arc == Another.Arc;
    case satitDynamic:
        return ADynamic == Another.ADynamic;
    case satitOften:
        return Often == Another.Often;
    case satitExtend:
        return Extend == Another.Extend;
    case satitBranch:
        return Branch == Another.Branch;
    case satitBrace:
        return Brace == Another.Brace;
    default:
        // Two items with the same invalid header have no value to compare and count as equal.
        return true;
    }
}

// The ranges are positions in the text the section was read from, so they are dropped together
// with the items.
void TrecVek4ABCParseInfo_Section_Attachments::Clear() {
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.clear();
}

// Only the first piece of the line can hold an item; further pieces are ignored. On false nothing
// has been added and LastPos is -1.
bool TrecVek4ABCParseInfo_Section_Attachments::AddItemFromLine(const QString &Text,
                                                               const std::vector<TKtRange> &Pieces,
                                                               int32_t &LastPos) {
    LastPos = -1;
    if (Pieces.empty() || !Pieces[0].IsNonEmpty()) return false;
    TrecVek4SectiontItemWithParseInfo_Attachments item;
    if (!ABC_SectionAttachments_ParseItem(Text, Pieces[0], item, LastPos)) return false;
    AddItem(std::move(item));
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The dialog record

void TrecVek4FormInfo_EditAttachments::SetToDefaultForAddText() {
    *this = TrecVek4FormInfo_EditAttachments();
    // The dialog record is reset as a whole before its item is filled in, so nothing from an
    // earlier use of the dialog remains. The other SetToDefaultForAdd methods do the same.
    Value.SetToDefaultForText();
}

void TrecVek4FormInfo_EditAttachments::SetToDefaultForAddFangZi() {
    *this = TrecVek4FormInfo_EditAttachments();
    Value.SetToDefaultForFangZi(afztFangZi, lscsFull, true);
}

void TrecVek4FormInfo_EditAttachments::SetToDefaultForAddArc() {
    *this = TrecVek4FormInfo_EditAttachments();
    Value.SetToDefaultForArc(lscsFull, true);
}

void TrecVek4FormInfo_EditAttachments::SetToDefaultForAddDynamic() {
    *this = TrecVek4FormInfo_EditAttachments();
    Value.SetToDefaultForDynamic();
}

void TrecVek4FormInfo_EditAttachments::SetToDefaultForAddOften(
    TVek4AttachmentsGroupItemType_Often AItemType) {
    *this = TrecVek4FormInfo_EditAttachments();
    Value.SetToDefaultForOften(AItemType);
}

void TrecVek4FormInfo_EditAttachments::SetToDefaultForAddExtend() {
    *this = TrecVek4FormInfo_EditAttachments();
    Value.SetToDefaultForExtend();
}

void TrecVek4FormInfo_EditAttachments::SetToDefaultForAddBranch() {
    *this = TrecVek4FormInfo_EditAttachments();
    Value.SetToDefaultForBranch();
}

void TrecVek4FormInfo_EditAttachments::SetToDefaultForAddBrace() {
    *this = TrecVek4FormInfo_EditAttachments();
    Value.SetToDefaultForBrace();
}

bool TrecVek4FormInfo_EditAttachments::IsNormalTextOnly() const {
    // The kind is asked first, since the Text member means something only for a text item.
    return Value.IsText() && Value.Text.IsNormalTextOnly();
}

// ---------------------------------------------------------------------------------------------------
// Keyword readers

bool ABC_ParseAttachFangZiKind(const QString &Text, const TKtRange &Range, TVek4AttachFangZiType &AFangZiType,
                               TVek4LineSymbolContinueStyle &AContinueStyle, int32_t &EndPos) {
    int32_t which = -1;
    if (!EarliestWord(Text, Range, AttachFangZi_KindWords(), which, EndPos)) return false;
    // The word table has two parts. Entries up to lscsRight are the continue styles of the plain
    // afztFangZi kind, and their index is the style.
    if (which <= lscsRight) {
        AFangZiType = afztFangZi;
        AContinueStyle = static_cast<TVek4LineSymbolContinueStyle>(which);
    } else {
        // Later entries name other kinds, which are always full. Their type value is the index
        // less 2, so index 4 there would be type 2; the table and both enumerations have to keep
        // this layout.
        AFangZiType = static_cast<TVek4AttachFangZiType>(which - 2);
        AContinueStyle = lscsFull;
    }
    return true;
}

bool ABC_ParseContinueStyle(const QString &Text, const TKtRange &Range,
                            TVek4LineSymbolContinueStyle &AContinueStyle, int32_t &EndPos) {
    int32_t which = -1;
    if (!EarliestWord(Text, Range, ABC_ContinueStyleNames(), which, EndPos)) return false;
    // The index is the enumeration value, so ABC_ContinueStyleNames must list the styles in
    // enumeration order. DataToText_ContinueStyle indexes the same table when writing.
    AContinueStyle = static_cast<TVek4LineSymbolContinueStyle>(which);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Value readers

bool ABC_AttachText_Parse(const QString &Text, const TKtRangeArray &Values,
                          TrecVek4ABCParseInfo_AttachText &Info, int32_t &EndPos) {
    // Clearing Info at the start means that each early return leaves it invalid; the value readers
    // below all begin this way.
    Info.SetToInvalid();
    EndPos = -1;
    TrecVek4ABCParseInfo_AttachText r;
    // Tokens go into the local record, so those of a failed read vanish with it. EndPos, however,
    // is the caller's and may already have moved when a reader returns false.
    TValueReader v{Text, Values, r.Header.TokenItems, EndPos};
    TrecVek4SymbolAttachText &t = r.Value;
    // The font usage must read and a text value must be present, though it may be empty. From the
    // third value on everything is optional, and one that does not read keeps its default without
    // failing the line.
    if (Values.size() < 2 || !v.FontUsage(0, t.FontUsage)) return false;
    t.SetABCText(v.TextValue(1, AttachText_MaxLength));
    v.Transform(2, t.Transform);
    v.Directions(3, t.Ocupy);
    v.Color(4, t.Color);
    // A colour written without its automatic flag is meant to be used.
    if (Values.size() == 5) t.bAutoColor = false;
    // A flag that reads has the last word. With six values of which the sixth does not read, the
    // flag keeps the record's default, since the rule above applies to exactly five.
    v.Bool(5, t.bAutoColor);
    v.Bool(6, t.bHide);
    return Finish(Info, r, pitSectionItem_Attachments_Text, Values);
}

bool ABC_AttachFangZi_Parse(const QString &Text, const TKtRangeArray &Values,
                            TrecVek4ABCParseInfo_AttachFangZi &Info, int32_t &EndPos) {
    Info.SetToInvalid();
    EndPos = -1;
    TrecVek4ABCParseInfo_AttachFangZi r;
    TValueReader v{Text, Values, r.Header.TokenItems, EndPos};
    TrecVek4SymbolAttachFangZi &f = r.Value;
    int32_t last = -1;
    // Kind, length and text are required; the two flags after them are not.
    if (Values.size() < 3 || !ABC_ParseAttachFangZiKind(Text, Values[0], f.FangZiType, f.ContinueStyle, last))
        return false;
    // The token covers the whole value and not just the keyword, since the keyword is searched for
    // anywhere inside it; that is why the end position in last goes unused.
    v.Took(0, ttLineSymbolContinueStyle);
    if (!v.Float(1, f.Length)) return false;
    f.SetText(v.TextValue(2, AttachFangZi_MaxLength));
    v.Bool(3, f.bOcupy);
    // Set before the optional read, so that a line with only three or four values is aligned
    // automatically.
    f.bAutoAlign = true;
    v.Bool(4, f.bAutoAlign);
    return Finish(Info, r, pitSectionItem_Attachments_FangZi, Values);
}

bool ABC_AttachArc_Parse(const QString &Text, const TKtRangeArray &Values,
                         TrecVek4ABCParseInfo_AttachArc &Info, int32_t &EndPos) {
    Info.SetToInvalid();
    EndPos = -1;
    TrecVek4ABCParseInfo_AttachArc r;
    TValueReader v{Text, Values, r.Header.TokenItems, EndPos};
    TrecVek4SymbolAttachArc &a = r.Value;
    int32_t last = -1, shape = 0;
    if (Values.size() < 3 || !ABC_ParseContinueStyle(Text, Values[0], a.ContinueStyle, last)) return false;
    v.Took(0, ttLineSymbolContinueStyle);
    if (!v.Int(1, shape) || !v.Float(2, a.Length_Full)) return false;
    // The shape must be an integer or the line fails, but an integer outside the known shapes is
    // accepted and leaves the default shape in place.
    if (shape >= assEllipseFill && shape <= assFlatStroke) a.Shape = static_cast<TVek4SymbolArcShape>(shape);
    // Set explicitly because the alignment rule below uses this length even when the line has no
    // fourth value.
    a.Length_LeftOrRight = 0;
    // Here an optional number that is written but does not read fails the line.
    if (v.Has(3) && !v.Float(3, a.Length_LeftOrRight)) return false;
    // An empty value counts as written: Has is true for it and Int is false, so it fails the line
    // as well.
    if (v.Has(4) && !v.Int(4, a.TupletNumber)) return false;
    v.Bool(5, a.bOcupy);
    int32_t arrow = 0;
    if (v.Has(6) && !v.Int(6, arrow)) return false;
    // Only the low byte is kept, so 257 becomes 1. No check against the known arrow styles is made
    // here.
    a.ArrowStyle = static_cast<TVek4ArcArrowStyle>(arrow & 0xFF);
    // Without a readable flag the arc is aligned automatically, except for a right part whose own
    // length is at most 8. A right part with no fourth value has length 0 and so is not aligned,
    // while one with length 12 is.
    if (!v.Bool(7, a.bAutoAlign)) a.bAutoAlign = !(a.ContinueStyle == lscsRight && a.Length_LeftOrRight <= 8);
    return Finish(Info, r, pitSectionItem_Attachments_Arc, Values);
}

bool ABC_AttachDynamic_Parse(const QString &Text, const TKtRangeArray &Values,
                             TrecVek4ABCParseInfo_AttachDynamic &Info, int32_t &EndPos) {
    Info.SetToInvalid();
    EndPos = -1;
    TrecVek4ABCParseInfo_AttachDynamic r;
    TValueReader v{Text, Values, r.Header.TokenItems, EndPos};
    TrecVek4SymbolAttachDynamic &d = r.Value;
    // Length and direction flag are required and read from left to right; when the length fails,
    // the flag is not tried.
    if (Values.size() < 2 || !v.Float(0, d.Length) || !v.Bool(1, d.bJianRuo)) return false;
    v.Bool(2, d.bPartial);
    v.Bool(3, d.bOcupy);
    v.Color(4, d.Color);
    // A colour alone does not touch the automatic flag here, unlike in the text reader with its
    // five-value rule; the flag changes only when the sixth value reads.
    v.Bool(5, d.bAutoColor);
    return Finish(Info, r, pitSectionItem_Attachments_Dynamic, Values);
}

bool ABC_AttachOften_Parse(const QString &Text, const TKtRangeArray &Values,
                           TrecVek4ABCParseInfo_AttachOften &Info, int32_t &EndPos) {
    Info.SetToInvalid();
    EndPos = -1;
    TrecVek4ABCParseInfo_AttachOften r;
    TValueReader v{Text, Values, r.Header.TokenItems, EndPos};
    TrecVek4SymbolAttachOften &o = r.Value;
    int32_t last = -1, index = -1;
    // At least two values must be present, but only the keyword has to read. A second value that
    // is no transform leaves the sign's own transform in place.
    if (Values.size() < 2 || !Values[0].IsNonEmpty() ||
        !ABC_RangeStartsWithOneOf(Text, Values[0], AttachOften_Keywords(), false, true, last, index))
        return false;
    // The keyword's index is the sign type, so AttachOften_Keywords must follow the order of that
    // enumeration. Initialize stands before the optional values so that those which read replace
    // what it set.
    o.Initialize(static_cast<TVek4AttachmentsGroupItemType_Often>(index));
    v.Took(0, ttAttachOftenTypeName);
    v.Transform(1, o.Transform);
    v.Directions(2, o.Ocupy);
    v.Color(3, o.Color);
    v.Bool(4, o.bAutoColor);
    return Finish(Info, r, pitSectionItem_Attachments_Often, Values);
}

bool ABC_AttachExtend_Parse(const QString &Text, const TKtRangeArray &Values,
                            TrecVek4ABCParseInfo_AttachExtend &Info, int32_t &EndPos) {
    Info.SetToInvalid();
    EndPos = -1;
    TrecVek4ABCParseInfo_AttachExtend r;
    TValueReader v{Text, Values, r.Header.TokenItems, EndPos};
    TrecVek4SymbolAttachExtend &e = r.Value;
    TrecVek4AttachExtendData data;
    int32_t last = -1;
    // This parse only checks that the first value describes an extended sign: its result in data
    // is dropped, and the record is filled from the text itself two lines further on.
    if (Values.empty() || !Values[0].IsNonEmpty() || !ABC_AttachExtendData_Parse(Text, Values[0], data, last))
        return false;
    // The value is still in its escaped spelling, hence the setter for escaped text. It is cut to
    // AttachText_MaxLength after the check above has seen it in full.
    e.SetABCTextFromEscapedText(v.TextValue(0, AttachText_MaxLength));
    v.Transform(1, e.Transform);
    v.Directions(2, e.Ocupy);
    v.Color(3, e.Color);
    v.Bool(4, e.bAutoColor);
    // Extended signs take the sixth of the value kinds, whatever its name says.
    return Finish(Info, r, pitSectionItem_Attachments_Lyric, Values);
}

bool ABC_AttachBranch_Parse(const QString &Text, const TKtRangeArray &Values,
                            TrecVek4ABCParseInfo_AttachBranch &Info, int32_t &EndPos) {
    Info.SetToInvalid();
    EndPos = -1;
    TrecVek4ABCParseInfo_AttachBranch r;
    TValueReader v{Text, Values, r.Header.TokenItems, EndPos};
    TrecVek4SymbolAttachBranch &b = r.Value;
    int32_t fenZi = 0, fenMu = 0, beat = 0;
    TKtRange voice, lyrics;
    // ReadBool is called directly, not through v.Bool, so that the value gets the token type
    // ttAttachBranchAutoAlign instead of ttBool.
    if (Values.size() < 5 || !ReadBool(Text, Values[0], b.bAutoAlign)) return false;
    v.Took(0, ttAttachBranchAutoAlign);
    // Each number is checked right after it is read: 0 to 99, 0 to 9 and 0 to 20, ends included.
    // Anything outside fails the line instead of being clamped, and zero is accepted for all
    // three.
    if (!v.Int(1, fenZi) || fenZi < 0 || fenZi > 99 || !v.Int(2, fenMu) || fenMu < 0 || fenMu > 9 ||
        !v.Int(3, beat) || beat < 0 || beat > 20)
        return false;
    // The voice needs its braces and at least one character between them, so "{}" is refused. The
    // braces also let commas stand inside the group without ending the value.
    if (!BracedGroup(Text, Values[4], voice) || !voice.IsNonEmpty()) return false;
    b.InitMeter.Initialize(fenZi, fenMu);
    b.InitBeatPos_8thCount = beat;
    // The record stores the text between the braces, while the token taken next covers the braces
    // as well.
    b.AttachBranchRec_SetVoiceText(ABC_GetRangeText(Text, voice));
    v.Took(4, ttAttachBranchVoice);
    // Values from the seventh on count only when the sixth is a braced group. If the lyrics are
    // missing or unbraced, the rest is ignored, defaults stay, and the line still reads as a
    // branch. An empty "{}" is enough to reach the later values.
    if (v.Has(5) && BracedGroup(Text, Values[5], lyrics)) {
        b.SetABCText_Lyrics(ABC_GetRangeTextIfNonEmpty(Text, lyrics));
        v.Took(5, ttAttachBranchLyrics);
        v.Transform(6, b.Transform);
        v.Directions(7, b.Ocupy);
        v.Bool(8, b.bForceUseSubStyle);
        int32_t last = -1;
        // The sub-style has no reader in TValueReader, so the presence check and the token are
        // done by hand here. A name that is not recognised is passed over like any other optional
        // value.
        if (v.Has(9) && Values[9].IsNonEmpty() &&
            ABC_ParseSubStyleName(Text, Values[9], b.SubStyleToForceUse, last))
            v.Took(9, ttNoteSubStyle);
        v.FontUsage(10, b.FontUsageForLyric);
        v.Color(11, b.Color);
        v.Bool(12, b.bAutoColor);
    }
    return Finish(Info, r, pitSectionItem_Attachments_Branch, Values);
}

bool ABC_AttachBrace_Parse(const QString &Text, const TKtRangeArray &Values,
                           TrecVek4ABCParseInfo_AttachBrace &Info, int32_t &EndPos) {
    Info.SetToInvalid();
    EndPos = -1;
    TrecVek4ABCParseInfo_AttachBrace r;
    TValueReader v{Text, Values, r.Header.TokenItems, EndPos};
    TrecVek4SymbolAttachBrace &b = r.Value;
    int32_t last = -1;
    // Style, direction, bracket length and occupied sides are all required; the extra line length
    // is the only optional value.
    if (Values.size() < 4 || !ABC_AttachBraceStyle_Parse(Text, Values[0], b.Style, last)) return false;
    v.Took(0, ttGeneral);
    if (!ABC_AttachBraceDirection_Parse(Text, Values[1], b.Direction, last)) return false;
    v.Took(1, ttGeneral);
    if (!v.Float(2, b.BracketLength) || !v.Directions(3, b.Ocupy)) return false;
    // The brace is a glyph of that length: no longer than a glyph can be.
    b.BracketLength = std::clamp(b.BracketLength, -DocOption_MaxGlyphLength, DocOption_MaxGlyphLength);
    if (v.Float(4, b.Length_ExtraLine))
        b.Length_ExtraLine = std::clamp(b.Length_ExtraLine, 0.0f, DocOption_MaxGlyphLength);
    return Finish(Info, r, pitSectionItem_Attachments_Brace, Values);
}

// ---------------------------------------------------------------------------------------------------
// Lines

bool ABC_SectionAttachments_ParseItemHeader(const QString &Text, const TKtRange &Range,
                                            TrecVek4SectionItem_Attachments_Header &AHeader, int32_t &EndPos,
                                            TVek4ABCTokenInfoItems &TokenItems) {
    AHeader.SetToInvalid();
    EndPos = -1;
    int32_t nameLast = -1, index = -1, locationLast = -1, offsetLast = -1;
    // The name must be followed by at least one more character, or the range for the location
    // would start behind the end of the head.
    if (!ABC_RangeIsValid(Text, Range) ||
        !ABC_RangeStartsWithOneOf(Text, Range, ABC_SectionAttachments_ItemNames(), false, true, nameLast,
                                  index) ||
        nameLast >= Range.GetEndIndex())
        return false;
    // A local header takes the parts as they are read, so AHeader stays invalid until all three
    // have succeeded.
    TrecVek4SectionItem_Attachments_Header h;
    h.aType = static_cast<TVek4SectionAttachmentsItemType>(index);
    if (!ABC_ParseHorzLocation(Text, TKtRange::Create2(nameLast + 1, Range.GetEndIndex()), h.HorzLocation,
                               locationLast) ||
        locationLast >= Range.GetEndIndex() ||
        !ABC_ParseOffsetCoef(Text, TKtRange::Create2(locationLast + 1, Range.GetEndIndex()), h.OffsetCoef,
                             offsetLast) ||
        offsetLast != Range.GetEndIndex())
        return false;
    // Outputs and tokens are written only now, after the offset has been seen to end exactly at
    // the end of the range. A failed head therefore adds no tokens to the caller's list.
    AHeader = h;
    EndPos = offsetLast;
    // The three tokens lie side by side without gaps: for "Text" at 0 to 3 the location starts at
    // 4, and the offset starts right after the location's last character.
    ABC_TokenItems_Add(TokenItems, ttSectionItemName, TKtRange::Create2(Range.StartIndex, nameLast));
    ABC_TokenItems_Add(TokenItems, ttHorzLocation, TKtRange::Create2(nameLast + 1, locationLast));
    ABC_TokenItems_Add(TokenItems, ttOffset, TKtRange::Create2(locationLast + 1, offsetLast));
    return true;
}

namespace {

// The item of the line into the fresh record r.
bool ReadItem(const QString &Text, const TKtRange &Range, TrecVek4SectiontItemWithParseInfo_Attachments &r,
              int32_t &EndPos) {
    // On failure r and EndPos may be partly filled; the caller throws r away and resets EndPos, so
    // nothing here needs undoing.
    TKtRange key;
    TKtRangeArray values;
    int32_t splitLast = -1, headerLast = -1, last = -1;
    if (!ABC_RangeIsValid(Text, Range) ||
        !ABC_ParseKeyAndValueList(Text, Range, u',', u'=', true, false, key, values, splitLast))
        return false;
    r.ParseInfo.aType = pitSectionItem_Attachments;
    r.ParseInfo.ABCTextRange = Range;
    // The four tokens of the head, then about one a value (a transform gives up to five): room for
    // them at once.
    r.ParseInfo.TokenItems.reserve(4 + values.size() + 5);
    TrecVek4SectionItem_Attachments &item = r.Value;
    if (!ABC_SectionAttachments_ParseItemHeader(Text, key, item.Header, headerLast, r.ParseInfo.TokenItems))
        return false;
    // The fourth token of the head spans the whole key and comes after its three parts.
    ABC_TokenItems_Add(r.ParseInfo.TokenItems, ttSectionAttachmentsItemHeader, key);
    TVek4ABCTokenInfoItems valueTokens;
    // Moves a finished value into the item's member and its tokens into valueTokens. It returns
    // true only so that it can stand behind "&&", which keeps it from running when the value
    // reader failed and left Info invalid.
    const auto take = [&](auto &Info, auto &Field) {
        Field = std::move(Info.Value);
        valueTokens = std::move(Info.Header.TokenItems);
        return true;
    };
    // Stays false for a kind without a case below, so a new item type is refused until it gets a
    // reader here.
    bool ok = false;
    switch (item.Header.aType) {
    case satitText: {
        TrecVek4ABCParseInfo_AttachText info;
        ok = ABC_AttachText_Parse(Text, values, info, last) && take(info, item.Text);
        break;
    }
    case satitFangZi: {
        TrecVek4ABCParseInfo_AttachFangZi info;
        ok = ABC_AttachFangZi_Parse(Text, values, info, last) && take(info, item.FangZi);
        break;
    }
    case satitArc: {
        TrecVek4ABCParseInfo_AttachArc info;
        ok = ABC_AttachArc_Parse(Text, values, info, last) && take(info, item.Arc);
        break;
    }
    case satitDynamic: {
        TrecVek4ABCParseInfo_AttachDynamic info;
        ok = ABC_AttachDynamic_Parse(Text, values, info, last) && take(info, item.ADynamic);
        break;
    }
    case satitOften: {
        TrecVek4ABCParseInfo_AttachOften info;
        ok = ABC_AttachOften_Parse(Text, values, info, last) && take(info, item.Often);
        break;
    }
    case satitExtend: {
        TrecVek4ABCParseInfo_AttachExtend info;
        ok = ABC_AttachExtend_Parse(Text, values, info, last) && take(info, item.Extend);
        break;
    }
    case satitBranch: {
        TrecVek4ABCParseInfo_AttachBranch info;
        ok = ABC_AttachBranch_Parse(Text, values, info, last) && take(info, item.Branch);
        break;
    }
    case satitBrace: {
        TrecVek4ABCParseInfo_AttachBrace info;
        ok = ABC_AttachBrace_Parse(Text, values, info, last) && take(info, item.Brace);
        break;
    }
    }
    if (!ok) return false;
    // Appended after the head's tokens, which keeps the value tokens behind those of the text to
    // their left.
    ABC_TokenItems_AddArray(r.ParseInfo.TokenItems, valueTokens);
    // The end of the furthest value that was understood, which can lie before the end of the line
    // when optional values at the end did not read. The end of the split serves only if no value
    // moved it.
    EndPos = last >= 0 ? last : splitLast;
    return true;
}

} // namespace

bool ABC_SectionAttachments_ParseItem(const QString &Text, const TKtRange &Range,
                                      TrecVek4SectiontItemWithParseInfo_Attachments &AItem, int32_t &EndPos) {
    // Read into a fresh record, so that a line that is no item costs no more than one reset.
    EndPos = -1;
    TrecVek4SectiontItemWithParseInfo_Attachments r;
    // On failure the caller's item is made invalid, not left with its earlier content, and a
    // half-moved EndPos goes back to -1.
    if (!ReadItem(Text, Range, r, EndPos)) {
        AItem.SetToInvalid();
        EndPos = -1;
        return false;
    }
    AItem = std::move(r);
    return true;
}

// Runs the full parse and drops the result, so it answers true for exactly the lines that
// AddItemFromLine would add. It costs as much as reading the item.
bool ABC_SectionAttachments_LineIsItem(const QString &Text, const std::vector<TKtRange> &Pieces) {
    if (Pieces.empty() || !Pieces[0].IsNonEmpty()) return false;
    TrecVek4SectiontItemWithParseInfo_Attachments item;
    int32_t endPos = -1;
    return ABC_SectionAttachments_ParseItem(Text, Pieces[0], item, endPos);
}
