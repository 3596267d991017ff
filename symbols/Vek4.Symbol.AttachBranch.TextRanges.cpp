// Where each part of an inner symbol of a temporary voice stands in its voice text, so that an edit
// can replace exactly that part, or insert it where it is missing.

#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.ArcIndex.h"

#include <algorithm>

namespace {
TKtRange EmptyAt(int32_t APos) {
    return TKtRange::Create(APos, 0);
}
TKtRange After(const TKtRange &R) {
    return R.StartIndex >= 0 ? EmptyAt(R.StartIndex + R.Length) : TKtRange::Invalid();
}
TKtRange Before(const TKtRange &R) {
    return R.StartIndex >= 0 ? EmptyAt(R.StartIndex) : TKtRange::Invalid();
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

const TrecVek4ABCParseInfo_SymbolHeader *
TrecVek4AttachBranchData::GetParseItemFromBasicSymbol(const TVek4Symbol *ASymbol) const {
    if (!ASymbol) return nullptr;
    const int32_t i = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    return i >= 0 && i < int32_t(ABCBuf_Voice.size()) ? ABCBuf_Voice[size_t(i)].get() : nullptr;
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeFromBasicSymbol(const TVek4Symbol *ASymbol) const {
    const TrecVek4ABCParseInfo_SymbolHeader *P = GetParseItemFromBasicSymbol(ASymbol);
    return P ? P->ABCTextRange : TKtRange::Invalid();
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeFromBasicSymbolAndTokenType(const TVek4Symbol *ASymbol,
                                                                              TVek4ABCTokenType AType) const {
    const TrecVek4ABCParseInfo_SymbolHeader *P = GetParseItemFromBasicSymbol(ASymbol);
    TKtRange R = TKtRange::Invalid();
    if (!P || !ABC_TokenItems_GetRange(P->TokenItems, AType, R)) return TKtRange::Invalid();
    return R;
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const {
    if (Basic_IsDocEnd(ABasicIndex)) return EmptyAt(int32_t(ABCText_Voice.size()));
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return TKtRange::Invalid();
    if (bAll) return GetABCTextRangeFromBasicSymbol(S);
    const std::span<const TVek4ABCTokenType> Core = SymbolType_GetCoreTokenTypes(S->SymbolType());
    if (Core.empty()) return GetABCTextRangeFromBasicSymbol(S);
    TKtRange R = TKtRange::Invalid();
    for (TVek4ABCTokenType T : Core)
        R = MergeFound(R, GetABCTextRangeFromBasicSymbolAndTokenType(S, T));
    return R;
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForNote_Pitches(int32_t ABasicIndex) const {
    return GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(ABasicIndex), ttNote_Pitches);
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForNote_Duration(int32_t ABasicIndex) const {
    const TKtRange R =
        GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(ABasicIndex), ttNote_Duration);
    return Found(R) ? R : After(GetABCTextRangeForNote_Pitches(ABasicIndex));
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForNote_PitchesAndDuration(int32_t ABasicIndex) const {
    const TKtRange P = GetABCTextRangeForNote_Pitches(ABasicIndex);
    if (!Found(P)) return TKtRange::Invalid();
    return MergeFound(P, GetABCTextRangeForNote_Duration(ABasicIndex));
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForNote_Grace(int32_t ABasicIndex) const {
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(ABasicIndex), ttNote_Grace);
    return Found(R) ? R : Before(GetABCTextRangeForNote_Pitches(ABasicIndex));
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForNote_Articulations(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(S, ttNote_Articulations);
    if (Found(R)) return R;
    const TKtRange G = GetABCTextRangeFromBasicSymbolAndTokenType(S, ttNote_Grace);
    return Found(G) ? Before(G) : Before(GetABCTextRangeForNote_Pitches(ABasicIndex));
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForNote_ArcStartings(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(S, ttNote_ArcStartings);
    return Found(R) ? R : Before(GetABCTextRangeFromBasicSymbol(S));
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForNote_ArcEndings(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(S, ttNote_ArcEndings);
    return Found(R) ? R : After(GetABCTextRangeFromBasicSymbol(S));
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForNote_ControlOptions(int32_t ABasicIndex) const {
    const TKtRange R =
        GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(ABasicIndex), ttControlOptions);
    return Found(R) ? R : After(GetABCTextRangeForNote_PitchesAndDuration(ABasicIndex));
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForBarline_ControlOptions(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(S, ttControlOptions);
    if (Found(R)) return R;
    const TKtRange B = GetABCTextRangeFromBasicSymbolAndTokenType(S, ttBarline_Pure_Barline);
    return Found(B) ? After(B) : TKtRange::Invalid();
}

TKtRange TrecVek4AttachBranchData::GetABCTextRangeForAllSymbol_ControlOptions(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return TKtRange::Invalid();
    if (S->IsNote()) return GetABCTextRangeForNote_ControlOptions(ABasicIndex);
    if (S->IsBarline()) return GetABCTextRangeForBarline_ControlOptions(ABasicIndex);
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(S, ttControlOptions);
    return Found(R) ? R : After(GetABCTextRangeFromBasicSymbol(S));
}

namespace {
// The arc's start among its start note's arc starts (by depth) and its ")" among its end note's endings.
bool ArcTextRanges(const TrecVek4AttachBranchData &D, const TrecVek4ArcInfoItem &Arc,
                   TKtRange &ABCTextRange_ArcStart, TKtRange &ABCTextRange_ArcEnd) {
    ABCTextRange_ArcStart = ArcText_GetStartRange(Arc, D.Basic_GetSymbol(Arc.BasicIndexRange.StartIndex));
    ABCTextRange_ArcEnd = ArcText_GetEndRange(
        Arc, D.GetABCTextRangeFromBasicSymbolAndTokenType(D.Basic_GetSymbol(Arc.BasicIndexRange.GetEndIndex()),
                                                          ttNote_ArcEndings));
    return ABCTextRange_ArcStart.IsNonEmpty() && ABCTextRange_ArcEnd.IsNonEmpty();
}
} // namespace

bool TrecVek4AttachBranchData::GetABCTextRangeForArc(int32_t AAttachIndex, TKtRange &ABCTextRange_ArcStart,
                                                     TKtRange &ABCTextRange_ArcEnd) const {
    ABCTextRange_ArcStart = ABCTextRange_ArcEnd = TKtRange::Invalid();
    if (AAttachIndex < 0) return false;
    for (const TrecVek4ArcInfoItem &A : ArcInfoArray)
        if (A.AttachIndex_Full == AAttachIndex || A.AttachIndex_Left == AAttachIndex ||
            A.AttachIndex_Right == AAttachIndex)
            return ArcTextRanges(*this, A, ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
    return false;
}

bool TrecVek4AttachBranchData::GetABCTextRangeForArc_FromArcBasicIndexRange(
    int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd, TKtRange &ABCTextRange_ArcStart,
    TKtRange &ABCTextRange_ArcEnd) const {
    ABCTextRange_ArcStart = ABCTextRange_ArcEnd = TKtRange::Invalid();
    if (ABasicIndex_ArcStart >= ABasicIndex_ArcEnd) return false;
    const int32_t a = ArcInfoArray_BasicIndexOf(ABasicIndex_ArcStart, ABasicIndex_ArcEnd);
    return a >= 0 &&
           ArcTextRanges(*this, ArcInfoArray[size_t(a)], ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

TKtRangeArray
TrecVek4AttachBranchData::GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int32_t ABasicIndex) const {
    TKtRangeArray R;
    const TKtRange Own = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndex));
    if (!Found(Own)) return R;
    R.push_back(Own);
    for (const TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        const bool AtStart = Arc.BasicIndexRange.StartIndex == ABasicIndex;
        const bool AtEnd = Arc.BasicIndexRange.GetEndIndex() == ABasicIndex;
        if (!AtStart && !AtEnd) continue;
        TKtRange Start, End;
        ArcTextRanges(*this, Arc, Start, End);
        const TKtRange Far = AtStart ? End : Start;
        if (Found(Far)) R.push_back(Far);
    }
    // Last in the text first, so that replacing them one by one keeps the others' positions.
    std::stable_sort(R.begin(), R.end(),
                     [](const TKtRange &A, const TKtRange &B) { return A.StartIndex > B.StartIndex; });
    return R;
}

int32_t TrecVek4AttachBranchData::GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const {
    if (Basic_IsEmpty()) return -1;
    if (Basic_CheckIndex(ABufferInsertPos))
        return GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABufferInsertPos)).StartIndex;
    // At the end: after the last symbol that is shown, ahead of anything that ended the melody.
    const TKtRange Last = GetABCTextRangeFromBasicSymbol(Buf_Basic.back().get());
    return Last.StartIndex >= 0 ? Last.GetEndIndex() + 1 : -1;
}

bool TrecVek4AttachBranchData::SectionVoice_AppendSymbol(const QString &ASymbolText,
                                                         TrecVek4ABCTextReplaceItem &ATextReplaceItem) const {
    ATextReplaceItem.SetToInvalid();
    if (ABCBuf_Voice.empty() || ASymbolText.isEmpty()) return false;
    // A blank keeps the new symbol apart from the token before it.
    ATextReplaceItem.InitializeForInsert(ABCBuf_Voice.back()->ABCTextRange.GetEndIndex() + 1,
                                         u' ' + ASymbolText);
    return true;
}
