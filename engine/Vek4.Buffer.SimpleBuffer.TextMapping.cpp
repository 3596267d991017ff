// Where each symbol of the page model stands in the score text: the whole item it was read from, the
// token of one of its parts, or the place where a missing part is to be written. Every edit planner
// turns symbols into text ranges through these queries; they only read the parse records.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Symbol.ArcIndex.h"
#include "Vek4.Symbol.FangZi.h"

#include <algorithm>

namespace {
TKtRange EmptyAt(int32_t APos) {
    return APos >= 0 ? TKtRange::Create(APos, 0) : TKtRange::Invalid();
}
// The insertion point right behind a range / at its start.
TKtRange After(const TKtRange &R) {
    return R.IsValid() ? EmptyAt(R.StartIndex + R.Length) : TKtRange::Invalid();
}
TKtRange Before(const TKtRange &R) {
    return R.IsValid() ? EmptyAt(R.StartIndex) : TKtRange::Invalid();
}
bool Found(const TKtRange &R) {
    return R.IsNonEmpty();
}
TKtRange MergeFound(const TKtRange &A, const TKtRange &B) {
    if (!Found(A)) return B;
    if (!Found(B)) return A;
    return TKtRange::Merge(A, B);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Parse records behind symbols

std::span<const PVek4ABCParseInfo_SymbolHeader> TVek4SimpleBuffer::Row_ParseItems() const {
    return FABCBuffer->Section_Voice.Buffer;
}

const TrecVek4ABCParseInfo_SymbolHeader *
TVek4SimpleBuffer::_GetVoiceParseItem(const TVek4Symbol *ABasicSymbol) const {
    if (!ABasicSymbol || ABasicSymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice) return nullptr;
    const auto &Items = FABCBuffer->Section_Voice.Buffer;
    const int32_t i = ABasicSymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    return i >= 0 && i < int32_t(Items.size()) ? Items[size_t(i)].get() : nullptr;
}

const TrecVek4ABCParseInfo_SymbolHeader *
TVek4SimpleBuffer::_GetAttachmentsParseItem(const TVek4Symbol *AAttachmentsSymbol) const {
    if (!AAttachmentsSymbol || !AAttachmentsSymbol->CalcInfo.SymbolABCTextInfo.IsAttachments())
        return nullptr;
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    const int32_t i = AAttachmentsSymbol->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
    return i >= 0 && i < int32_t(Items.size()) ? &Items[size_t(i)].ParseInfo : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Basic symbols

TKtRange TVek4SimpleBuffer::GetABCTextRangeFromBasicSymbol(const TVek4Symbol *ASymbol) const {
    const TrecVek4ABCParseInfo_SymbolHeader *P = _GetVoiceParseItem(ASymbol);
    return P ? P->ABCTextRange : TKtRange::Invalid();
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeFromBasicSymbolAndTokenType(const TVek4Symbol *ABasicSymbol,
                                                                       TVek4ABCTokenType ATokenType) const {
    const TrecVek4ABCParseInfo_SymbolHeader *P = _GetVoiceParseItem(ABasicSymbol);
    TKtRange R = TKtRange::Invalid();
    if (!P || ATokenType == ttUnknown || !ABC_TokenItems_GetRange(P->TokenItems, ATokenType, R))
        return TKtRange::Invalid();
    return R;
}

TKtRange
TVek4SimpleBuffer::GetABCTextRangeFromAttachmentsSymbolAndTokenType(const TVek4Symbol *AAttachmentsSymbol,
                                                                    TVek4ABCTokenType ATokenType) const {
    const TrecVek4ABCParseInfo_SymbolHeader *P = _GetAttachmentsParseItem(AAttachmentsSymbol);
    TKtRange R = TKtRange::Invalid();
    if (!P || ATokenType == ttUnknown || !ABC_TokenItems_GetRange(P->TokenItems, ATokenType, R))
        return TKtRange::Invalid();
    return R;
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const {
    if (Basic_IsEmpty()) {
        // The line after the header: a header ending the text has none, so its end is the place.
        const int32_t Pos = FABCBuffer->SectionVoice_GetInsertPosWhenBufferIsEmtpy();
        return EmptyAt(std::min(Pos, int32_t(FABCBuffer->GetABCText().size())));
    }
    if (Basic_IsDocEnd(ABasicIndex))
        return EmptyAt(FABCBuffer->SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy());
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return TKtRange::Invalid();
    if (bAll) return GetABCTextRangeFromBasicSymbol(S);
    // Arc marks belong to the arcs, not to the note they are written at; a kind without a core token
    // has no core.
    TKtRange R = TKtRange::Invalid();
    for (TVek4ABCTokenType T : SymbolType_GetCoreTokenTypes(S->SymbolType()))
        R = MergeFound(R, GetABCTextRangeFromBasicSymbolAndTokenType(S, T));
    return R;
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return TKtRange::Invalid();
    const TKtRange First = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndexRange.StartIndex));
    const TKtRange Last = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndexRange.GetEndIndex()));
    if (!First.IsValid() || !Last.IsValid() || Last.GetEndIndex() < First.StartIndex)
        return TKtRange::Invalid();
    return TKtRange::Create2(First.StartIndex, Last.GetEndIndex());
}

// ---------------------------------------------------------------------------------------------------
// The pieces of a note and control options

namespace {
bool IsNote(const TVek4Symbol *S) {
    return S && S->SymbolType() == sbstNote;
}
} // namespace

TKtRange TVek4SimpleBuffer::GetABCTextRangeForNote_Pitches(const TVek4Symbol *ANoteSymbol) const {
    if (!IsNote(ANoteSymbol)) return TKtRange::Invalid();
    return GetABCTextRangeFromBasicSymbolAndTokenType(ANoteSymbol, ttNote_Pitches);
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeForNote_Duration(const TVek4Symbol *ANoteSymbol) const {
    if (!IsNote(ANoteSymbol)) return TKtRange::Invalid();
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(ANoteSymbol, ttNote_Duration);
    return Found(R) ? R : After(GetABCTextRangeForNote_Pitches(ANoteSymbol));
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeForNote_PitchesAndDuration(const TVek4Symbol *ANoteSymbol) const {
    const TKtRange P = GetABCTextRangeForNote_Pitches(ANoteSymbol);
    if (!Found(P)) return TKtRange::Invalid();
    return MergeFound(P, GetABCTextRangeForNote_Duration(ANoteSymbol));
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeForNote_Grace(const TVek4Symbol *ANoteSymbol) const {
    if (!IsNote(ANoteSymbol)) return TKtRange::Invalid();
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(ANoteSymbol, ttNote_Grace);
    return Found(R) ? R : Before(GetABCTextRangeForNote_Pitches(ANoteSymbol));
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeForNote_Articulations(const TVek4Symbol *ANoteSymbol) const {
    if (!IsNote(ANoteSymbol)) return TKtRange::Invalid();
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(ANoteSymbol, ttNote_Articulations);
    if (Found(R)) return R;
    const TKtRange G = GetABCTextRangeFromBasicSymbolAndTokenType(ANoteSymbol, ttNote_Grace);
    return Found(G) ? Before(G) : Before(GetABCTextRangeForNote_Pitches(ANoteSymbol));
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeForNote_ControlOptions(const TVek4Symbol *ANoteSymbol) const {
    if (!IsNote(ANoteSymbol)) return TKtRange::Invalid();
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(ANoteSymbol, ttControlOptions);
    return Found(R) ? R : After(GetABCTextRangeForNote_PitchesAndDuration(ANoteSymbol));
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeForNote_ArcStartings(const TVek4Symbol *ANoteSymbol) const {
    if (!IsNote(ANoteSymbol)) return TKtRange::Invalid();
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(ANoteSymbol, ttNote_ArcStartings);
    return Found(R) ? R : Before(GetABCTextRangeFromBasicSymbol(ANoteSymbol));
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeForNote_ArcEndings(const TVek4Symbol *ANoteSymbol) const {
    if (!IsNote(ANoteSymbol)) return TKtRange::Invalid();
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(ANoteSymbol, ttNote_ArcEndings);
    return Found(R) ? R : After(GetABCTextRangeFromBasicSymbol(ANoteSymbol));
}

TKtRange
TVek4SimpleBuffer::GetABCTextRangeForBarline_ControlOptions(const TVek4Symbol *ABarlineSymbol) const {
    if (!ABarlineSymbol || ABarlineSymbol->SymbolType() != sbstBarline) return TKtRange::Invalid();
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(ABarlineSymbol, ttControlOptions);
    if (Found(R)) return R;
    const TKtRange B = GetABCTextRangeFromBasicSymbolAndTokenType(ABarlineSymbol, ttBarline_Pure_Barline);
    return Found(B) ? After(B) : TKtRange::Invalid();
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeForAllSymbol_ControlOptions(const TVek4Symbol *ASymbol) const {
    if (!ASymbol) return TKtRange::Invalid();
    if (IsNote(ASymbol)) return GetABCTextRangeForNote_ControlOptions(ASymbol);
    if (ASymbol->SymbolType() == sbstBarline) return GetABCTextRangeForBarline_ControlOptions(ASymbol);
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    return Found(R) ? R : After(GetABCTextRangeFromBasicSymbol(ASymbol));
}

// ---------------------------------------------------------------------------------------------------
// Arc marks

int32_t TVek4SimpleBuffer::ArcInfoArray_IndexOfAttach(int32_t AArc) const {
    if (AArc < 0) return -1;
    for (size_t i = 0; i < ArcInfoArray.size(); ++i) {
        const TrecVek4ArcInfoItem &A = ArcInfoArray[i];
        if (A.AttachIndex_Full == AArc || A.AttachIndex_Left == AArc || A.AttachIndex_Right == AArc)
            return int32_t(i);
    }
    return -1;
}

bool TVek4SimpleBuffer::GetABCTextRangeForArc_FromArcInfoIndex(int32_t AArcInfoIndex,
                                                               TKtRange &ABCTextRange_ArcStart,
                                                               TKtRange &ABCTextRange_ArcEnd) const {
    ABCTextRange_ArcStart = ABCTextRange_ArcEnd = TKtRange::Invalid();
    if (AArcInfoIndex < 0 || size_t(AArcInfoIndex) >= ArcInfoArray.size()) return false;
    const TrecVek4ArcInfoItem &Arc = ArcInfoArray[size_t(AArcInfoIndex)];
    const TVek4Symbol *First = Basic_GetSymbol(Arc.BasicIndexRange.StartIndex);
    const TVek4Symbol *Last = Basic_GetSymbol(Arc.BasicIndexRange.GetEndIndex());
    if (!IsNote(First) || !IsNote(Last)) return false;
    const TKtRange Start = ArcText_GetStartRange(Arc, First);
    const TKtRange End =
        ArcText_GetEndRange(Arc, GetABCTextRangeFromBasicSymbolAndTokenType(Last, ttNote_ArcEndings));
    if (!Found(Start) || !Found(End)) return false;
    ABCTextRange_ArcStart = Start;
    ABCTextRange_ArcEnd = End;
    return true;
}

bool TVek4SimpleBuffer::GetABCTextRangeForArc_FromArcAttachIndex(int32_t AArc,
                                                                 TKtRange &ABCTextRange_ArcStart,
                                                                 TKtRange &ABCTextRange_ArcEnd) const {
    return GetABCTextRangeForArc_FromArcInfoIndex(ArcInfoArray_IndexOfAttach(AArc), ABCTextRange_ArcStart,
                                                  ABCTextRange_ArcEnd);
}

bool TVek4SimpleBuffer::GetABCTextRangeForArc_FromArcBasicIndexRange(int32_t ABasicIndex_ArcStart,
                                                                     int32_t ABasicIndex_ArcEnd,
                                                                     TKtRange &ABCTextRange_ArcEnd,
                                                                     TKtRange &ABCTextRange_ArcStart) const {
    ABCTextRange_ArcStart = ABCTextRange_ArcEnd = TKtRange::Invalid();
    if (ABasicIndex_ArcStart < 0 || ABasicIndex_ArcStart >= ABasicIndex_ArcEnd) return false;
    return GetABCTextRangeForArc_FromArcInfoIndex(
        ArcInfoArray_BasicIndexOf(ABasicIndex_ArcStart, ABasicIndex_ArcEnd), ABCTextRange_ArcStart,
        ABCTextRange_ArcEnd);
}

// ---------------------------------------------------------------------------------------------------
// Attached and page symbols

TKtRange TVek4SimpleBuffer::_GetABCTextRangeFromFangZi(int32_t AAttachIndex) const {
    if (!Attach_IsFangZi(AAttachIndex)) return TKtRange::Invalid();
    const auto *F = static_cast<const TVek4SymbolFangZi *>(Attach_GetSymbol(AAttachIndex));
    const int32_t h = F->HeaderBasicIndex();
    if (Basic_IsBarline(h))
        return GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(h), ttBarline_FangZi);
    // A volta that opens a measure without a barline in front is written at the end of the measure before.
    const int32_t m = GetMeasureIndexFromBasicIndex(h);
    if (m <= 0) return TKtRange::Invalid();
    return GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(Measure_GetLastBasicIndex(m - 1)),
                                                      ttBarline_FangZi);
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeFromAttachIndex(int32_t AAttachIndex,
                                                           const TGPPointF &Pos_Page) const {
    const TVek4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S) return TKtRange::Invalid();
    const TVek4Symbol *Host = Basic_GetSymbol(S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex);
    if (!Host) return TKtRange::Invalid();
    switch (S->SymbolType()) {
    case sbstArc: {
        // A piece stands for the end it carries; a whole arc for the end nearer the click.
        TKtRange Start, End;
        if (!GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, Start, End)) return TKtRange::Invalid();
        const int32_t Item = ArcInfoArray_IndexOfAttach(AAttachIndex);
        const TrecVek4ArcInfoItem &Arc = ArcInfoArray[size_t(Item)];
        if (AAttachIndex == Arc.AttachIndex_Left) return Start;
        if (AAttachIndex == Arc.AttachIndex_Right) return End;
        const TrecVek4RectAtPage Box = Attach_GetSymbolBounds_RectAtPage(AAttachIndex);
        if (!Box.IsValid()) return Start;
        const float Middle = float(Box.Rect.left() + Box.Rect.width() / 2);
        return Pos_Page.x() < Middle ? Start : End;
    }
    case sbstLyric: {
        const TrecVek4CalcInfo_SymboABCTextInfo &I = S->CalcInfo.SymbolABCTextInfo;
        if (I.aType != spwabtSectionLyrics) return TKtRange::Invalid();
        const auto &Verses = FABCBuffer->Section_Lyrics.VerseBuffer;
        const int32_t v = I.SectionLyrics_VerseBufferIndex(), k = I.SectionLyrics_VerseBufferPos;
        if (v < 0 || v >= int32_t(Verses.size())) return TKtRange::Invalid();
        const auto &Lyrics = Verses[size_t(v)].LyricsArray;
        if (k < 0 || k >= int32_t(Lyrics.size())) return TKtRange::Invalid();
        return Lyrics[size_t(k)].Header.ABCTextRange;
    }
    case sbstArticulation:
        return GetABCTextRangeFromBasicSymbolAndTokenType(Host, ttNote_Articulations);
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
        const TrecVek4ABCParseInfo_SymbolHeader *P = _GetAttachmentsParseItem(S);
        return P ? P->ABCTextRange : TKtRange::Invalid();
    }
    default:
        return TKtRange::Invalid();
    }
}

TKtRange TVek4SimpleBuffer::GetABCTextRangeFromPageSymbolIndex(int32_t APageSymbolIndex) const {
    const TVek4Symbol *S = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!S || S->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionPage) return TKtRange::Invalid();
    const auto &Items = FABCBuffer->Section_Page.Buffer;
    const int32_t i = S->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex();
    return i >= 0 && i < int32_t(Items.size()) ? Items[size_t(i)].ParseInfo.ABCTextRange
                                               : TKtRange::Invalid();
}

// ---------------------------------------------------------------------------------------------------
// Insert positions and texts

int32_t TVek4SimpleBuffer::_GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const {
    if (Basic_IsEmpty() || ABufferInsertPos < 0) return -1;
    if (Basic_IsDocEnd(ABufferInsertPos)) {
        const TKtRange Last = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(Basic_GetLast()));
        return Last.IsValid() ? Last.GetEndIndex() + 1 : -1;
    }
    const TKtRange R = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABufferInsertPos));
    return R.IsValid() ? R.StartIndex : -1;
}

int32_t TVek4SimpleBuffer::GetABCTextInsertPosFromBasicIndex(int32_t ABasicIndex) const {
    const TKtRange R = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
    return R.IsValid() ? R.StartIndex : -1;
}

int32_t TVek4SimpleBuffer::GetABCTextInsertPosFromCaretRightPos() const {
    return GetABCTextInsertPosFromBasicIndex(GetCaretRightPos());
}

QString TVek4SimpleBuffer::GetABCText(const TKtRange &ATextRange) const {
    if (!ATextRange.IsNonEmpty()) return QString();
    return FABCBuffer->GetABCTextFromRange(ATextRange);
}

QString TVek4SimpleBuffer::GetABCTextFromBasicIndex(int32_t ABasicIndex, bool bAll) const {
    (void)bAll;
    return GetABCText(GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndex)));
}

QString TVek4SimpleBuffer::GetABCTextFromBasicIndexRange(const TKtRange &ABasicIndexRange,
                                                         bool bRemoveReturnSymbol, bool bUnlock) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return QString();
    QString Result;
    if (bRemoveReturnSymbol) {
        for (int32_t L = 0; L < Line_GetCount(); ++L) {
            const TKtRange Part = TKtRange::Intersect(Line_GetBasicIndexRange_NoReturn(L), ABasicIndexRange);
            if (!Basic_CheckIndex(Part)) continue;
            Result += u' ';
            Result += GetABCText(GetABCTextRangeFromBasicIndexRange(Part));
        }
    } else
        Result = GetABCText(GetABCTextRangeFromBasicIndexRange(ABasicIndexRange));
    if (bUnlock) Result = ABC_ZeroChordValues(Result);
    Result.replace(u'\r', u' ').replace(u'\n', u' ');
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Deletion ranges

namespace {
// AOwn, the text of the symbols of ABasicIndexRange, and the marks outside it of the arcs with one end
// inside it: an arc that loses one end loses the other, or a lone mark would pair with another arc's.
// Arcs wholly inside go with the text. Last in the text first, so that replacing them one by one keeps
// the others' positions.
TKtRangeArray WithFarArcMarks(const TVek4SimpleBuffer &M, const TKtRange &AOwn,
                              const TKtRange &ABasicIndexRange) {
    TKtRangeArray R;
    if (!Found(AOwn)) return R;
    R.push_back(AOwn);
    for (size_t a = 0; a < M.ArcInfoArray.size(); ++a) {
        const TKtRange &Arc = M.ArcInfoArray[a].BasicIndexRange;
        const bool StartIn = ABasicIndexRange.Include(Arc.StartIndex);
        const bool EndIn = ABasicIndexRange.Include(Arc.GetEndIndex());
        if (StartIn == EndIn) continue;
        TKtRange Start, End;
        M.GetABCTextRangeForArc_FromArcInfoIndex(int32_t(a), Start, End);
        const TKtRange Far = StartIn ? End : Start;
        if (Found(Far)) R.push_back(Far);
    }
    std::stable_sort(R.begin(), R.end(),
                     [](const TKtRange &A, const TKtRange &B) { return A.StartIndex > B.StartIndex; });
    return R;
}
} // namespace

TKtRangeArray
TVek4SimpleBuffer::GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int32_t ABasicIndex) const {
    return WithFarArcMarks(*this, GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndex)),
                           TKtRange::Create(ABasicIndex, 1));
}

TKtRangeArray TVek4SimpleBuffer::_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(
    const TKtRange &ABasicIndexRange) const {
    return WithFarArcMarks(*this, GetABCTextRangeFromBasicIndexRange(ABasicIndexRange), ABasicIndexRange);
}

// ---------------------------------------------------------------------------------------------------
// Runs of notes and rhythm patterns

QString TVek4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(
    const std::vector<TVek4Pitches> &APitchesArray, const TVek4DurationArray &ADurationArray, bool bTuplet) {
    if (APitchesArray.size() != ADurationArray.size() || APitchesArray.empty()) return QString();
    QString Notes;
    for (size_t i = 0; i < APitchesArray.size(); ++i)
        Notes += Pitches_ToABCText(APitchesArray[i]) + Duration_ToABCText(ADurationArray[i]);
    if (!bTuplet) return Notes;
    // A quarter and an eighth form a triplet of three eighths.
    const bool bSpecial3 =
        ADurationArray.size() == 2 && ADurationArray[0] == sd4th && ADurationArray[1] == sd8th;
    const int32_t Number = bSpecial3 ? 3 : int32_t(ADurationArray.size());
    return QStringLiteral("{(%1}").arg(Number) + Notes + u')';
}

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
        if (Text.isEmpty()) continue;
        Result.push_back(Text);
        DVGroupItems.push_back(ItemIndex);
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Selection and highlight

TKtRange TVek4SimpleBuffer::Selection_GetABCTextRange() const {
    if (Selection_IsEmpty()) return EmptyAt(GetABCTextInsertPosFromCaretRightPos());
    return GetABCTextRangeFromBasicIndexRange(Selection_GetBasicRange());
}

TKtRange TVek4SimpleBuffer::Highlight_GetABCTextRange() const {
    const TrecVek4Highlight &H = InternalStatus.Highlight;
    if (H.IsEmpty()) return TKtRange::Invalid();
    if (H.IsBasic()) return GetABCTextRangeFromBasicIndex(H.BasicIndex, false);
    if (H.IsPage()) return GetABCTextRangeFromPageSymbolIndex(H.PageSymbolIndex);
    const int32_t a = Highlight_GetAttachIndex();
    return a >= 0 ? GetABCTextRangeFromAttachIndex(a, TGPPointF(0, 0)) : TKtRange::Invalid();
}
