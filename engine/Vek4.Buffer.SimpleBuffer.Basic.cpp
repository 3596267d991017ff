// Queries on single basic symbols and on notes: kinds, durations, note searches and pitch compares.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Note.h"

namespace {
const TVek4SymbolNote *AsNote(const TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<const TVek4SymbolNote *>(S) : nullptr;
}
const TVek4SymbolAccompMarker *AsAccompMarker(const TVek4Symbol *S) {
    return S && S->IsAccompMarker() ? static_cast<const TVek4SymbolAccompMarker *>(S) : nullptr;
}
} // namespace

float TVek4SimpleBuffer::Basic_GetAWCoef(int32_t AIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(AIndex);
    return S ? S->GetAWCoef() : 0;
}

TrecVek4SymbolCalcInfo *TVek4SimpleBuffer::Basic_GetCalcInfoPtr(int32_t ABasicIndex) const {
    TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? &S->CalcInfo : nullptr;
}

float TVek4SimpleBuffer::Basic_GetDV(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? S->CalcInfo.DV.DV : 0;
}

bool TVek4SimpleBuffer::Basic_IsNote_Rest(int32_t AIndex) const {
    const TVek4SymbolNote *N = AsNote(Basic_GetSymbol(AIndex));
    return N && N->IsRest();
}
bool TVek4SimpleBuffer::Basic_IsNote_Drum(int32_t AIndex) const {
    const TVek4SymbolNote *N = AsNote(Basic_GetSymbol(AIndex));
    return N && N->IsDrum();
}
bool TVek4SimpleBuffer::Basic_IsChord(int32_t AIndex) const {
    const TVek4SymbolNote *N = AsNote(Basic_GetSymbol(AIndex));
    return N && N->IsChord();
}
bool TVek4SimpleBuffer::Basic_IsAccompMarker_Start(int32_t AIndex) const {
    const TVek4SymbolAccompMarker *M = AsAccompMarker(Basic_GetSymbol(AIndex));
    return M && M->IsStart();
}
bool TVek4SimpleBuffer::Basic_IsAccompMarker_End(int32_t AIndex) const {
    const TVek4SymbolAccompMarker *M = AsAccompMarker(Basic_GetSymbol(AIndex));
    return M && M->IsEnd();
}
bool TVek4SimpleBuffer::Basic_IsHided(int32_t AIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(AIndex);
    return S && S->Hided();
}

int32_t TVek4SimpleBuffer::Basic_FindNextNote(int32_t From) const {
    if (From < 0) return -1;
    for (int32_t i = From; i < Basic_GetCount(); ++i)
        if (Basic_IsNote(i)) return i;
    return -1;
}

int32_t TVek4SimpleBuffer::Basic_FindPrevNote(int32_t From) const {
    if (From >= Basic_GetCount()) return -1;
    for (int32_t i = From; i >= 0; --i)
        if (Basic_IsNote(i)) return i;
    return -1;
}

bool TVek4SimpleBuffer::PitchesIsEqual(int32_t IndexA, int32_t IndexB) const {
    const TVek4SymbolNote *A = AsNote(Basic_GetSymbol(IndexA));
    const TVek4SymbolNote *B = AsNote(Basic_GetSymbol(IndexB));
    return A && B && Pitches_IsEqual(A->GetPitches(), B->GetPitches());
}

bool TVek4SimpleBuffer::PitchesIsSame_AccidentalWithinMeasure(int32_t IndexA, int32_t IndexB) const {
    const TVek4SymbolNote *A = AsNote(Basic_GetSymbol(IndexA));
    const TVek4SymbolNote *B = AsNote(Basic_GetSymbol(IndexB));
    if (!A || !B) return false;
    const TVek4Pitches PA = A->GetPitches();
    const TVek4Pitches PB = B->GetPitches();
    if (PA.size() != PB.size()) return false;
    for (size_t i = 0; i < PA.size(); ++i)
        if (!PA[i].IsSamePitchTo_AccidentalWithinMeasure(PB[i])) return false;
    return true;
}

int32_t TVek4SimpleBuffer::Basic_FindFirstNote(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return -1;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (Basic_IsNote(i)) return i;
    return -1;
}

int32_t TVek4SimpleBuffer::Basic_FindLastNote(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return -1;
    for (int32_t i = ABasicIndexRange.GetEndIndex(); i >= ABasicIndexRange.StartIndex; --i)
        if (Basic_IsNote(i)) return i;
    return -1;
}

int32_t TVek4SimpleBuffer::GetNoteCount(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return 0;
    int32_t Count = 0;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (Basic_IsNote(i)) ++Count;
    return Count;
}

bool TVek4SimpleBuffer::Basic_IsAccompStart(int32_t ANote, int32_t &AccompEnd) const {
    AccompEnd = -1;
    if (ANote < 0) return false;
    for (const TKtRange &R : AccompMarkerRangeArray) {
        if (!R.Include(ANote)) continue;
        for (int32_t i = R.StartIndex; i < ANote; ++i)
            if (Basic_IsNote(i)) return false;
        AccompEnd = R.GetEndIndex();
        return true;
    }
    return false;
}

TrecVek4RectAtPage TVek4SimpleBuffer::Basic_GetSymbolBounds_RectAtPage(int32_t AIndex) const {
    TrecVek4RectAtPage Result;
    TVek4Symbol *S = Basic_GetSymbol(AIndex);
    const int32_t Page = GetPageIndexFromBasicIndex(AIndex);
    if (S && Page >= 0) Result.Initialize(Page, S->BoundsWithPos());
    return Result;
}

TrecVek4RectAtPage TVek4SimpleBuffer::Basic_GetSymbolBounds_RectAtPage_Range(const TKtRange &AIndexRange) const {
    TrecVek4RectAtPage Result;
    if (!Basic_CheckIndex(AIndexRange)) return Result;
    const int32_t Page = GetPageIndexFromBasicIndex(AIndexRange.StartIndex);
    if (Page < 0 || Page != GetPageIndexFromBasicIndex(AIndexRange.GetEndIndex())) return Result;
    TGPRectF Union;
    for (int32_t i = AIndexRange.StartIndex; i <= AIndexRange.GetEndIndex(); ++i) {
        TVek4Symbol *S = Basic_GetSymbol(i);
        if (!S) break;
        const TGPRectF B = S->BoundsWithPos();
        Union = Union.isEmpty() ? B : (B.isEmpty() ? Union : Union.united(B));
    }
    Result.Initialize(Page, Union);
    return Result;
}
