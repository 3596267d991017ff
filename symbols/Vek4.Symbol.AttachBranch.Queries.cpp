// The read side of a temporary voice's data: lookups, durations, ties, play items and edit positions.

#include "Vek4.Symbol.AttachBranch.h"

#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowLayout.h"

#include <algorithm>

namespace {
// The type check makes the static_cast valid, and null or a symbol of another kind gives nullptr,
// so callers need one test for both. Rests pass too: they are note symbols with IsRest set.
const TVek4SymbolNote *AsNote(const TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<const TVek4SymbolNote *>(S) : nullptr;
}
bool IsAccompStart(const TVek4Symbol *S) {
    return S && S->IsAccompMarker() && static_cast<const TVek4SymbolAccompMarker *>(S)->IsStart();
}
bool IsAccompEnd(const TVek4Symbol *S) {
    return S && S->IsAccompMarker() && static_cast<const TVek4SymbolAccompMarker *>(S)->IsEnd();
}
} // namespace

// Checks both ends, so a range that starts inside the voice but runs past its last symbol is
// refused.
bool TrecVek4AttachBranchData::Basic_CheckIndex(const TKtRange &AIndexRange) const {
    return AIndexRange.IsValid() && Basic_CheckIndex(AIndexRange.StartIndex) &&
           Basic_CheckIndex(AIndexRange.GetEndIndex());
}

// The pointer is borrowed: Buf_Basic keeps ownership, so it dangles once the buffer is cleared or
// the data is rebuilt. An index out of range gives nullptr, and many queries below lean on that
// instead of checking the index themselves.
TVek4Symbol *TrecVek4AttachBranchData::Basic_GetSymbol(int32_t AIndex) const {
    return Basic_CheckIndex(AIndex) ? Buf_Basic[size_t(AIndex)].get() : nullptr;
}

TVek4SymbolType TrecVek4AttachBranchData::Basic_GetSymbolType(int32_t AIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(AIndex);
    // sbstNone for a bad index lets Basic_IsNote and Basic_IsBarline be asked about neighbours
    // such as n - 1 without a range check.
    return S ? S->SymbolType() : sbstNone;
}

int32_t TrecVek4AttachBranchData::Basic_GetNoteCount() const {
    int32_t n = 0;
    for (const TVek4SymbolPtr &S : Buf_Basic)
        if (S->IsNote()) ++n;
    return n;
}

// From itself counts, so to step on from a note pass its index + 1. Basic_GetFirstNote relies on
// this by passing 0, which in an empty voice fails the index check and gives -1.
int32_t TrecVek4AttachBranchData::Basic_FindNextNote(int32_t From) const {
    if (!Basic_CheckIndex(From)) return -1;
    for (int32_t i = From; i < Basic_GetCount(); ++i)
        if (Basic_IsNote(i)) return i;
    return -1;
}

TGPPointF TrecVek4AttachBranchData::Basic_GetSymbolPos(int32_t AIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(AIndex);
    return S ? S->GetPos() : TGPPointF(0, 0);
}

void TrecVek4AttachBranchData::Basic_UpdateSymbols(bool bForce) {
    for (TVek4SymbolPtr &S : Buf_Basic)
        S->Update(bForce);
}

TVek4Symbol *TrecVek4AttachBranchData::Attach_GetSymbol(int32_t AIndex) const {
    return Attach_CheckIndex(AIndex) ? Buf_Attach[size_t(AIndex)].get() : nullptr;
}

// An attached symbol holds no pointer to its host, only the host's basic index in its CalcInfo.
// That index is good only while the order of Buf_Basic is unchanged.
int32_t TrecVek4AttachBranchData::Attach_GetBasicIndex(int32_t AIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    return S ? S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex : -1;
}

TVek4Symbol *TrecVek4AttachBranchData::Attach_GetBasicSymbol(int32_t AIndex) const {
    return Basic_GetSymbol(Attach_GetBasicIndex(AIndex));
}

bool TrecVek4AttachBranchData::Attach_IsLyric(int32_t AIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    return S && S->IsLyric();
}

// 0 also stands for a voice without notes, and a first note at the origin gives it too, so the
// result alone cannot tell the two apart.
float TrecVek4AttachBranchData::GetPosX_FirstNote() const {
    const TVek4Symbol *S = Basic_GetSymbol(Basic_GetFirstNote());
    return S ? float(S->GetPos().x()) : 0;
}

// False when either side is missing or not a note. ArcInfoArray_GetbTie depends on this: an arc
// with an end on some other symbol is then never marked as a tie.
bool TrecVek4AttachBranchData::PitchesIsEqual(const TVek4Symbol *A, const TVek4Symbol *B) {
    const TVek4SymbolNote *a = AsNote(A), *b = AsNote(B);
    return a && b && a->PitchesIsSame(*b);
}

bool TrecVek4AttachBranchData::PitchesIsEqual(int32_t IndexA, int32_t IndexB) const {
    return PitchesIsEqual(Basic_GetSymbol(IndexA), Basic_GetSymbol(IndexB));
}

// Walks the notes with a running clock. Symbols that are not notes take no time, while a rest gets
// an item and moves the clock like any note.
std::vector<TrecVek5AttachBranchPlayInfoItem> TrecVek4AttachBranchData::GetPlayInfo() const {
    std::vector<TrecVek5AttachBranchPlayInfoItem> Items;
    float Time = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        const TVek4SymbolNote *Note = AsNote(Buf_Basic[size_t(i)].get());
        if (!Note) continue;
        TrecVek5AttachBranchPlayInfoItem Item;
        // Starts at i, so a note without ties ends on itself; Row_DurationWithTies receives it by
        // reference to report the last note of a tied chain.
        int32_t EndNote = i;
        Item.AtTime = Time;
        Item.Duration = Row_DurationWithTies(*this, i, EndNote);
        Item.bRest = Note->IsRest();
        Item.bDrumX = Note->IsDrum();
        Item.MidiNotes = Pitches_ToMidiNotes(Note->GetPitches(), 0);
        Items.push_back(Item);
        Time += Item.Duration;
        // Skips the notes already merged into this item. With a note of 1 tied to one of 0.5, the
        // item lasts 1.5, the second note gets no item and the next one starts at 1.5.
        i = EndNote;
    }
    return Items;
}

// ---------------------------------------------------------------------------------------------------
// Edit positions

int32_t TrecVek4AttachBranchData::Basic_GetEditPosCount(int32_t AIndex) const {
    // An index out of range also counts as 1, so callers that add up counts must keep to valid
    // indexes.
    const TVek4SymbolNote *Note = AsNote(Basic_GetSymbol(AIndex));
    return Note ? 1 + Note->RightlineCount() : 1;
}

int32_t TrecVek4AttachBranchData::Basic_GetSymbolCount_WithRightline() const {
    int32_t n = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        n += Basic_GetEditPosCount(i);
    return n;
}

// Gives the last edit position of the symbol, not its first. For a note with two right lines
// followed by a barline the counts are 3 and 1, so index 0 gives 2 and index 1 gives 3.
int32_t TrecVek4AttachBranchData::Basic_GetIndexWithRightline_FromNormalIndex(int32_t ANormalIndex) const {
    if (!Basic_CheckIndex(ANormalIndex)) return -1;
    int32_t n = 0;
    for (int32_t i = 0; i <= ANormalIndex; ++i)
        n += Basic_GetEditPosCount(i);
    return n - 1;
}

// The inverse walk: First is the edit position where symbol i begins. With counts 3 and 1,
// position 2 is {0, 2}, the note's second right line, and position 3 is {1, 0}. The result is true
// on every path, so callers must look for a symbol index of -1, which means home or an empty
// voice.
bool TrecVek4AttachBranchData::Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
    int32_t AIndexWithRightline, TrecVek4NormalIndexAndRightlineIndex &ANormalIndexAndRightlineIndex) const {
    ANormalIndexAndRightlineIndex = {-1, 0};
    if (AIndexWithRightline < 0 || Basic_IsEmpty()) return true;
    int32_t First = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        const int32_t n = Basic_GetEditPosCount(i);
        if (AIndexWithRightline < First + n) {
            ANormalIndexAndRightlineIndex = {i, AIndexWithRightline - First};
            return true;
        }
        First += n;
    }
    // Past the end: the last symbol itself.
    ANormalIndexAndRightlineIndex = {Basic_GetLast(), 0};
    return true;
}

int32_t TrecVek4AttachBranchData::GetBasicIndexFromEditPos(int32_t AEditPos) const {
    TrecVek4NormalIndexAndRightlineIndex R;
    Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(AEditPos, R);
    return R.ASymbolIndex;
}

TVek4Symbol *TrecVek4AttachBranchData::GetSymbolFromEditPos(int32_t AEditPos) const {
    return Basic_GetSymbol(GetBasicIndexFromEditPos(AEditPos));
}

bool TrecVek4AttachBranchData::EditPosIsEnd(int32_t AEditPos) const {
    // Edit positions count from 0, so the last one is the total less 1. In an empty voice that is
    // -1, and every position from -1 up is the end.
    return AEditPos >= Basic_GetSymbolCount_WithRightline() - 1;
}

int32_t TrecVek4AttachBranchData::EditPosToInsertPos(int32_t AEditPos) const {
    // Home must be tested before the end: in an empty voice -1 satisfies both, and home has to
    // give 0.
    if (EditPosIsHome(AEditPos)) return 0;
    if (EditPosIsEnd(AEditPos)) return 9999;
    // Any position within a note leads to the place after the whole note, so nothing is inserted
    // between a note and its right lines.
    return GetBasicIndexFromEditPos(AEditPos) + 1;
}

int32_t TrecVek4AttachBranchData::GetEditPos_First_OfSameSymbol(int32_t AEditPos) const {
    if (EditPosIsHome(AEditPos)) return -1;
    const int32_t i = GetBasicIndexFromEditPos(AEditPos);
    // Steps back from the symbol's last position: for a note with two right lines at the start of
    // the voice, 2 - 3 + 1 = 0.
    return i < 0 ? -1 : Basic_GetIndexWithRightline_FromNormalIndex(i) - Basic_GetEditPosCount(i) + 1;
}

int32_t TrecVek4AttachBranchData::GetEditPos_End_OfSameSymbol(int32_t AEditPos) const {
    if (EditPosIsHome(AEditPos)) return -1;
    return Basic_GetIndexWithRightline_FromNormalIndex(GetBasicIndexFromEditPos(AEditPos));
}

// ---------------------------------------------------------------------------------------------------
// Widths, checks, accompaniment markers at the ends, lyrics

void TrecVek4AttachBranchData::GetWidthInfo(float &Width_Total, float &Width_Left, float &Width_Middle,
                                            float &Width_Right) const {
    Width_Total = Width_Left = Width_Middle = Width_Right = 0;
    if (Basic_IsEmpty()) return;
    const TVek4Symbol *First = Buf_Basic.front().get();
    const TVek4Symbol *Last = Buf_Basic.back().get();
    Width_Left = First->LeftWidth();
    Width_Right = Last->RightWidth();
    // Measured between the reference points of the first and last symbols, so it needs the layout
    // to have placed them. A single symbol has a middle of 0, and its total is its own left and
    // right widths.
    Width_Middle = float(Last->GetPos().x() - First->GetPos().x());
    Width_Total = Width_Left + Width_Middle + Width_Right;
}

// Sums the calculated durations, so Row_UpdateDV must have run. Without a closing barline the
// total covers every note of the voice and the flag stays false.
void TrecVek4AttachBranchData::ForCheck_GetInfo(float &FirstNotePosX, float &FirstMeasureTotalDuration,
                                                bool &HasBarlineAtEndOfFirstMeasure) const {
    FirstNotePosX = GetPosX_FirstNote();
    FirstMeasureTotalDuration = 0;
    HasBarlineAtEndOfFirstMeasure = false;
    for (const TVek4SymbolPtr &S : Buf_Basic) {
        // A barline before any duration has been counted is passed over, so a voice that opens
        // with a barline still reports the measure after it.
        if (S->IsNote())
            FirstMeasureTotalDuration += S->CalcInfo.DV.DV;
        else if (S->IsBarline() && FirstMeasureTotalDuration != 0) {
            HasBarlineAtEndOfFirstMeasure = true;
            break;
        }
    }
}

// Looks only at the outermost symbols, so unlike StartsWithKuoHao and EndsWithKuoHao it does not
// see a marker that stands inside a barline. A hide flag is set only together with its marker, and
// that test also keeps a null First or Last from being read.
bool TrecVek4AttachBranchData::GetInfo_AccompMarkerOfTwoSides(bool &bWithLeft, bool &bLeftIsHide,
                                                              bool &bWithRight, bool &bRightIsHide) const {
    const TVek4Symbol *First = Basic_GetSymbol(0);
    const TVek4Symbol *Last = Basic_GetSymbol(Basic_GetLast());
    bWithLeft = IsAccompStart(First);
    bLeftIsHide = bWithLeft && First->Hided();
    bWithRight = IsAccompEnd(Last);
    bRightIsHide = bWithRight && Last->Hided();
    return true;
}

bool TrecVek4AttachBranchData::StartsWithKuoHao() const {
    return IsAccompStart(Basic_GetSymbol(0)) || (Basic_IsBarline(0) && IsAccompStart(Basic_GetSymbol(1)));
}

bool TrecVek4AttachBranchData::EndsWithKuoHao() const {
    const int32_t n = Basic_GetLast();
    // A voice of a lone barline asks for index -1 here, gets nullptr and so answers false.
    return IsAccompEnd(Basic_GetSymbol(n)) || (Basic_IsBarline(n) && IsAccompEnd(Basic_GetSymbol(n - 1)));
}

// Stops at the first other symbol after a lyric, so the range has no gaps: with lyrics at 1, 2 and
// 4 and an arc at 3 it covers 1 to 2. The build attaches articulations before the lyrics, which is
// why the run need not start at 0.
TKtRange TrecVek4AttachBranchData::Lyric_GetAttachIndexRange() const {
    TKtRange R = TKtRange::Invalid();
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        if (Attach_IsLyric(i)) {
            if (R.StartIndex < 0)
                R = TKtRange::Create(i, 1);
            else
                R.SetEndIndex(i);
        } else if (R.StartIndex >= 0)
            break;
    }
    return R;
}

int32_t TrecVek4AttachBranchData::Lyric_GetVerseBufferIndexFromAttachIndex(int32_t ALyric) const {
    if (!Attach_IsLyric(ALyric)) return -1;
    return Buf_Attach[size_t(ALyric)]->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferIndex();
}

int32_t TrecVek4AttachBranchData::Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const {
    if (!Basic_CheckIndex(AFrom)) return -1;
    // The range runs from AFrom to the end of the voice in the direction of the search, and its
    // bounds stay in ascending order even backward; bBackward alone tells the search which end to
    // start from.
    return Row_FindBasicIndexWithLyric(
        Buf_Basic, bBackward ? TKtRange::Create2(0, AFrom) : TKtRange::Create2(AFrom, Basic_GetLast()),
        bBackward);
}
