// Where each symbol of the page model stands in the score text: the whole item it was read from, the
// token of one of its parts, or the place where a missing part is to be written. Every edit planner
// turns symbols into text ranges through these queries; they only read the parse records.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Symbol.FangZi.h"
#include "Vek4.Symbol.RowText.h"

#include <algorithm>

namespace {
// Position queries answer -1 on failure, so a negative position becomes the invalid range and
// callers need only test IsValid. A valid result has length 0: it names a place in the text and
// covers no characters.
TKtRange EmptyAt(int32_t APos) {
    return APos >= 0 ? TKtRange::Create(APos, 0) : TKtRange::Invalid();
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Parse records behind symbols

std::span<const PVek4ABCParseInfo_SymbolHeader> TVek4SimpleBuffer::Row_ParseItems() const {
    // The span only views the voice section's buffer and owns nothing, so it must not be kept
    // across anything that resizes or rebuilds that buffer.
    return FABCBuffer->Section_Voice.Buffer;
}

// Returns a pointer into the attachments buffer, not a copy, so it is good only as long as that
// buffer stays unchanged. Null covers a null symbol, a symbol that was not read from the
// attachments section, and an index outside the buffer; both users in this file turn null into an
// invalid range.
const TrecVek4ABCParseInfo_SymbolHeader *
TVek4SimpleBuffer::_GetAttachmentsParseItem(const TVek4Symbol *AAttachmentsSymbol) const {
    if (!AAttachmentsSymbol || !AAttachmentsSymbol->CalcInfo.SymbolABCTextInfo.IsAttachments())
        return nullptr;
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    const int32_t i = AAttachmentsSymbol->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
    // Both ends are checked before the cast to size_t, since a negative index would turn into a
    // huge unsigned one. With 3 items, 0 to 2 pass, while -1 and 3 give null.
    return i >= 0 && i < int32_t(Items.size()) ? &Items[size_t(i)].ParseInfo : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Basic symbols

TKtRange
TVek4SimpleBuffer::GetABCTextRangeFromAttachmentsSymbolAndTokenType(const TVek4Symbol *AAttachmentsSymbol,
                                                                    TVek4ABCTokenType ATokenType) const {
    const TrecVek4ABCParseInfo_SymbolHeader *P = _GetAttachmentsParseItem(AAttachmentsSymbol);
    TKtRange R = TKtRange::Invalid();
    // The order matters: P must be known to be non-null before its token items are read. On
    // failure a fresh invalid range is returned instead of R, so nothing the lookup may have left
    // in R reaches the caller.
    if (!P || ATokenType == ttUnknown || !ABC_TokenItems_GetRange(P->TokenItems, ATokenType, R))
        return TKtRange::Invalid();
    return R;
}

// Besides real symbols this accepts the empty score and the document end, and for those two it
// answers with a zero-length range at the place where new text goes. bAll matters only for a real
// symbol, where it is passed on.
TKtRange TVek4SimpleBuffer::GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const {
    if (Basic_IsEmpty()) {
        // The line after the header: a header ending the text has none, so its end is the place.
        const int32_t Pos = FABCBuffer->SectionVoice_GetInsertPosWhenBufferIsEmtpy();
        // The cap keeps the place inside the text: if the buffer answers 41 for a text of 40
        // characters, the range starts at 40 with length 0. A negative answer passes through min
        // unchanged and EmptyAt makes it invalid.
        return EmptyAt(std::min(Pos, int32_t(FABCBuffer->GetABCText().size())));
    }
    if (Basic_IsDocEnd(ABasicIndex))
        return EmptyAt(FABCBuffer->SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy());
    // The leading :: is needed, because inside the class the plain name finds this member first
    // and hides the free function of the same name.
    return ::GetABCTextRangeFromBasicIndex(*this, ABasicIndex, bAll);
}

// Only the first and last symbols are looked up, and the result spans everything between them,
// including text that belongs to no symbol. End indexes are inclusive: symbols at 10 to 12 and 20
// to 24 give 10 to 24.
TKtRange TVek4SimpleBuffer::GetABCTextRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return TKtRange::Invalid();
    const TKtRange First =
        GetABCTextRangeFromBasicSymbol(*this, Basic_GetSymbol(ABasicIndexRange.StartIndex));
    const TKtRange Last =
        GetABCTextRangeFromBasicSymbol(*this, Basic_GetSymbol(ABasicIndexRange.GetEndIndex()));
    // Symbols in score order need not have their text in the same order. When the last one ends
    // before the first one starts, no forward range joins them, so the answer is invalid.
    if (!First.IsValid() || !Last.IsValid() || Last.GetEndIndex() < First.StartIndex)
        return TKtRange::Invalid();
    return TKtRange::Create2(First.StartIndex, Last.GetEndIndex());
}

// ---------------------------------------------------------------------------------------------------
// Attached and page symbols

TKtRange TVek4SimpleBuffer::_GetABCTextRangeFromFangZi(int32_t AAttachIndex) const {
    // This test is what permits the static_cast below, which checks nothing itself. The range
    // returned in the end is a token inside a barline's text, not an item of the symbol's own.
    if (!Attach_IsFangZi(AAttachIndex)) return TKtRange::Invalid();
    const auto *F = static_cast<const TVek4SymbolFangZi *>(Attach_GetSymbol(AAttachIndex));
    const int32_t h = F->HeaderBasicIndex();
    if (Basic_IsBarline(h))
        return GetABCTextRangeFromBasicSymbolAndTokenType(*this, Basic_GetSymbol(h), ttBarline_FangZi);
    // A volta that opens a measure without a barline in front is written at the end of the measure before.
    const int32_t m = GetMeasureIndexFromBasicIndex(h);
    // Covers both a failed lookup and measure 0, which has no measure before it to carry the
    // token. For m = 3 the last symbol of measure 2 is used.
    if (m <= 0) return TKtRange::Invalid();
    return GetABCTextRangeFromBasicSymbolAndTokenType(
        *this, Basic_GetSymbol(Measure_GetLastBasicIndex(m - 1)), ttBarline_FangZi);
}

// Picks the text by symbol type, since each type is written in a different section or inside its
// host's text. Pos_Page matters only for a whole arc, which has two marks; the other types ignore
// it.
TKtRange TVek4SimpleBuffer::GetABCTextRangeFromAttachIndex(int32_t AAttachIndex,
                                                           const TGPPointF &Pos_Page) const {
    const TVek4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S) return TKtRange::Invalid();
    // The host is required for each type, although only the articulation case reads it, so an
    // attached symbol whose source index leads to no basic symbol has no text range.
    const TVek4Symbol *Host = Basic_GetSymbol(S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex);
    if (!Host) return TKtRange::Invalid();
    switch (S->SymbolType()) {
    case sbstArc: {
        // A piece stands for the end it carries; a whole arc for the end nearer the click.
        TKtRange Start, End;
        if (!GetABCTextRangeForArc_FromArcAttachIndex(*this, AAttachIndex, Start, End))
            return TKtRange::Invalid();
        const int32_t Item = ArcInfoArray_IndexOfAttach(*this, AAttachIndex);
        const TrecVek4ArcInfoItem &Arc = ArcInfoArray[size_t(Item)];
        if (AAttachIndex == Arc.AttachIndex_Left) return Start;
        if (AAttachIndex == Arc.AttachIndex_Right) return End;
        const TrecVek4RectAtPage Box = Attach_GetSymbolBounds_RectAtPage(AAttachIndex);
        // Without valid bounds there is no middle to compare the click with, so the start mark is
        // taken.
        if (!Box.IsValid()) return Start;
        const float Middle = float(Box.Rect.left() + Box.Rect.width() / 2);
        // For a box with left 100 and width 60 the middle is 130: a click at 129 selects the start
        // mark, and one at exactly 130 selects the end mark.
        return Pos_Page.x() < Middle ? Start : End;
    }
    case sbstLyric: {
        const TrecVek4CalcInfo_SymboABCTextInfo &I = S->CalcInfo.SymbolABCTextInfo;
        // The verse index and position below are meaningful only for text info of the lyrics
        // section, so the type is tested before they are used.
        if (I.aType != spwabtSectionLyrics) return TKtRange::Invalid();
        const auto &Verses = FABCBuffer->Section_Lyrics.VerseBuffer;
        // Two indexes lead to a lyric: v picks the verse and k the entry within that verse. Each
        // is checked against its own array, as verses may differ in length.
        const int32_t v = I.SectionLyrics_VerseBufferIndex(), k = I.SectionLyrics_VerseBufferPos;
        if (v < 0 || v >= int32_t(Verses.size())) return TKtRange::Invalid();
        const auto &Lyrics = Verses[size_t(v)].LyricsArray;
        if (k < 0 || k >= int32_t(Lyrics.size())) return TKtRange::Invalid();
        return Lyrics[size_t(k)].Header.ABCTextRange;
    }
    case sbstArticulation:
        // The range comes from the host's token and not from this symbol, so several articulations
        // on one note share the same range.
        return GetABCTextRangeFromBasicSymbolAndTokenType(*this, Host, ttNote_Articulations);
    case sbstFangZi:
        return _GetABCTextRangeFromFangZi(AAttachIndex);
    case sbstAttachText:
    case sbstAttachFangZi:
    case sbstAttachArc:
    case sbstAttachDynamic:
    case sbstAttachOften:
    case sbstAttachExtend:
    case sbstAttachBranch:
    case sbstAttachBrace: {
        // These symbols answer with their whole item in the attachments section; a single token of
        // it is reached through GetABCTextRangeFromAttachmentsSymbolAndTokenType.
        const TrecVek4ABCParseInfo_SymbolHeader *P = _GetAttachmentsParseItem(S);
        return P ? P->ABCTextRange : TKtRange::Invalid();
    }
    default:
        return TKtRange::Invalid();
    }
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeFromPageSymbolIndex(int32_t APageSymbolIndex) const {
    const TVek4Symbol *S = PageBuffer_GetSymbol(APageSymbolIndex);
    // The buffer index may be read only after the type test, because it refers to the page section
    // alone.
    if (!S || S->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionPage) return TKtRange::Invalid();
    const auto &Items = FABCBuffer->Section_Page.Buffer;
    const int32_t i = S->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex();
    return i >= 0 && i < int32_t(Items.size()) ? Items[size_t(i)].ParseInfo.ABCTextRange
                                               : TKtRange::Invalid();
}

// ---------------------------------------------------------------------------------------------------
// Insert positions and texts

int32_t TVek4SimpleBuffer::_GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const {
    // Unlike GetABCTextInsertPosFromBasicIndex, this gives no place in an empty score: it answers
    // -1 and the caller has to handle that case.
    if (Basic_IsEmpty() || ABufferInsertPos < 0) return -1;
    if (Basic_IsDocEnd(ABufferInsertPos)) {
        const TKtRange Last = GetABCTextRangeFromBasicSymbol(*this, Basic_GetSymbol(Basic_GetLast()));
        // The end index is inclusive, so one is added to land just behind the last symbol: text at
        // 20 to 24 gives 25.
        return Last.IsValid() ? Last.GetEndIndex() + 1 : -1;
    }
    const TKtRange R = GetABCTextRangeFromBasicSymbol(*this, Basic_GetSymbol(ABufferInsertPos));
    return R.IsValid() ? R.StartIndex : -1;
}

int32_t TVek4SimpleBuffer::GetABCTextInsertPosFromBasicIndex(int32_t ABasicIndex) const {
    // An empty score and the document end come back as zero-length ranges, whose start is the
    // insert position, so they need no case of their own here.
    const TKtRange R = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
    return R.IsValid() ? R.StartIndex : -1;
}

int32_t TVek4SimpleBuffer::GetABCTextInsertPosFromCaretRightPos() const {
    return GetABCTextInsertPosFromBasicIndex(GetCaretRightPos());
}

QString TVek4SimpleBuffer::GetABCText(const TKtRange &ATextRange) const {
    // Zero-length ranges, which only mark a place to write, read as an empty string just like
    // invalid ones.
    if (!ATextRange.IsNonEmpty()) return QString();
    return FABCBuffer->GetABCTextFromRange(ATextRange);
}

QString TVek4SimpleBuffer::GetABCTextFromBasicIndex(int32_t ABasicIndex, bool bAll) const {
    (void)bAll;
    return GetABCText(GetABCTextRangeFromBasicSymbol(*this, Basic_GetSymbol(ABasicIndex)));
}

QString TVek4SimpleBuffer::GetABCTextFromBasicIndexRange(const TKtRange &ABasicIndexRange,
                                                         bool bRemoveReturnSymbol, bool bUnlock) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return QString();
    QString Result;
    if (bRemoveReturnSymbol) {
        for (int32_t L = 0; L < Line_GetCount(); ++L) {
            const TKtRange Part = TKtRange::Intersect(Line_GetBasicIndexRange_NoReturn(L), ABasicIndexRange);
            // A line outside the wanted range leaves no usable intersection and is skipped before
            // the space is added, so it leaves no trace in the result.
            if (!Basic_CheckIndex(Part)) continue;
            // The space keeps the last symbol of one line apart from the first of the next. It
            // also goes before the first part, so lines "1 2" and "3 4" give " 1 2 3 4".
            Result += u' ';
            Result += GetABCText(GetABCTextRangeFromBasicIndexRange(Part));
        }
    } else
        Result = GetABCText(GetABCTextRangeFromBasicIndexRange(ABasicIndexRange));
    if (bUnlock) Result = ABC_ZeroChordValues(Result);
    // Each character is replaced one for one, so the length stays the same and a CR LF pair
    // becomes two spaces.
    Result.replace(u'\r', u' ').replace(u'\n', u' ');
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Deletion ranges

TKtRangeArray TVek4SimpleBuffer::_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(
    const TKtRange &ABasicIndexRange) const {
    return GetABCTextRangeArray_WithFarArcMarks(*this, GetABCTextRangeFromBasicIndexRange(ABasicIndexRange),
                                                ABasicIndexRange);
}

// ---------------------------------------------------------------------------------------------------
// Runs of notes and rhythm patterns

QString TVek4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(
    const std::vector<TVek4Pitches> &APitchesArray, const TVek4DurationArray &ADurationArray, bool bTuplet) {
    // Pitches and durations are paired by index. Unequal counts or no notes give an empty string,
    // which GetABCTextArrayForDVGroup_CaretOrSelection uses to drop an item.
    if (APitchesArray.size() != ADurationArray.size() || APitchesArray.empty()) return QString();
    QString Notes;
    for (size_t i = 0; i < APitchesArray.size(); ++i)
        Notes += Pitches_ToABCText(APitchesArray[i]) + Duration_ToABCText(ADurationArray[i]);
    if (!bTuplet) return Notes;
    // A quarter and an eighth form a triplet of three eighths.
    const bool bSpecial3 =
        ADurationArray.size() == 2 && ADurationArray[0] == sd4th && ADurationArray[1] == sd8th;
    // The number is normally the count of notes, but the special pair has two notes and still
    // needs a 3.
    const int32_t Number = bSpecial3 ? 3 : int32_t(ADurationArray.size());
    // The number is filled into the prefix before the notes are appended, so a percent sign in the
    // notes could not be taken for a placeholder. Notes A and B as quarter and eighth give "{(3}",
    // both notes, then ")".
    return QStringLiteral("{(%1}").arg(Number) + Notes + u')';
}

// The returned texts and DVGroupItems run in parallel: entry i of one belongs to entry i of the
// other. Both are empty when the range yields no group.
QStringList
TVek4SimpleBuffer::GetABCTextArrayForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th, bool bStartAtFullBeat,
                                                              std::vector<int32_t> &DVGroupItems) const {
    DVGroupItems.clear();
    QStringList Result;
    // A selection is taken as the user made it, wherever it starts.
    if (!Selection_IsEmpty()) bStartAtFullBeat = false;
    const TKtRange Range = GetNoteRangeForDVGroup_CaretOrSelection(bAllNotesMustBe4th, bStartAtFullBeat);
    TVek4UCDV UCDV = dvgiuc4th;
    TVek4DurationArray Durations;
    std::vector<TVek4Pitches> Pitches;
    std::vector<int32_t> Items;
    int32_t Current = -1;
    if (!GetDVGroupInfo_Range(Range, bAllNotesMustBe4th, bStartAtFullBeat, UCDV, Durations, Pitches, Items,
                              Current))
        return Result;
    const TVek4DVGroupItems &Table = DVGroupTable();
    for (int32_t ItemIndex : Items) {
        const TrecVek4DVGroupItem Item = Table.GetItem(ItemIndex);
        const QString Text =
            GetABCTextFromPitchesArrayAndDurationArray(Pitches, Item.ToDurationArray(), Item.bTuplet);
        // The same pitches are written with each item's own durations, so an item with a different
        // number of notes gives no text. Skipping it before both push_back calls keeps the two
        // lists aligned.
        if (Text.isEmpty()) continue;
        Result.push_back(Text);
        DVGroupItems.push_back(ItemIndex);
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Selection and highlight

TKtRange TVek4SimpleBuffer::Selection_GetABCTextRange() const {
    // With nothing selected the answer is a zero-length range at the caret, so a caller can
    // replace the range in both cases and gets an insertion here.
    if (Selection_IsEmpty()) return EmptyAt(GetABCTextInsertPosFromCaretRightPos());
    return GetABCTextRangeFromBasicIndexRange(Selection_GetBasicRange());
}

TKtRange TVek4SimpleBuffer::Highlight_GetABCTextRange() const {
    const TrecVek4Highlight &H = InternalStatus.Highlight;
    if (H.IsEmpty()) return TKtRange::Invalid();
    if (H.IsBasic()) return GetABCTextRangeFromBasicIndex(H.BasicIndex, false);
    if (H.IsPage()) return GetABCTextRangeFromPageSymbolIndex(H.PageSymbolIndex);
    const int32_t a = Highlight_GetAttachIndex();
    // No click is known here, so the page origin stands in for one. For a whole arc whose middle
    // lies right of x = 0 this selects the start mark.
    return a >= 0 ? GetABCTextRangeFromAttachIndex(a, TGPPointF(0, 0)) : TKtRange::Invalid();
}
