// Queries on single basic symbols and on notes: kinds, durations, note searches and pitch compares.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.AttachOften.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.FangZi.h"
#include "Vek4.Symbol.Note.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// The accompaniment marker at AIndex, told by the kinds kept by index: a symbol of another kind is not
// read at all.
const TVek4SymbolAccompMarker *AccompMarkerAt(const TVek4SimpleBuffer &M, int32_t AIndex) {
    // static_cast checks nothing at run time, so the kind test is what makes the cast valid. Both
    // marker tests further down read null as "no".
    return M.Basic_GetSymbolType(AIndex) == sbstAccompMarker
               ? static_cast<const TVek4SymbolAccompMarker *>(M.Basic_GetSymbol(AIndex))
               : nullptr;
}
} // namespace

// The cast is made only once Basic_IsNote has agreed, so an index it rejects comes back as null.
// The note queries lean on this: one null test covers both a wrong index and a wrong kind.
const TVek4SymbolNote *TVek4SimpleBuffer::Basic_GetNote(int32_t AIndex) const {
    return Basic_IsNote(AIndex) ? static_cast<const TVek4SymbolNote *>(Basic_GetSymbol(AIndex)) : nullptr;
}

// A missing symbol gives 0, which the caller can't tell from a symbol whose coefficient really is
// 0.
float TVek4SimpleBuffer::Basic_GetAWCoef(int32_t AIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(AIndex);
    return S ? S->GetAWCoef() : 0;
}

// The pointer leads into the symbol itself, not to a copy. Writing through it changes the symbol
// even though the method is const, and it must not be kept longer than the symbol lives.
TrecVek4SymbolCalcInfo *TVek4SimpleBuffer::Basic_GetCalcInfoPtr(int32_t ABasicIndex) const {
    TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? &S->CalcInfo : nullptr;
}

float TVek4SimpleBuffer::Basic_GetDV(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? S->CalcInfo.DV.DV : 0;
}

// A rest is held as a note: the test goes through Basic_GetNote, so whatever counts by
// Basic_IsNote counts rests too. Code that wants sounding notes has to ask here as well.
bool TVek4SimpleBuffer::Basic_IsNote_Rest(int32_t AIndex) const {
    const TVek4SymbolNote *N = Basic_GetNote(AIndex);
    return N && N->IsRest();
}
bool TVek4SimpleBuffer::Basic_IsNote_Drum(int32_t AIndex) const {
    const TVek4SymbolNote *N = Basic_GetNote(AIndex);
    return N && N->IsDrum();
}
bool TVek4SimpleBuffer::Basic_IsChord(int32_t AIndex) const {
    const TVek4SymbolNote *N = Basic_GetNote(AIndex);
    return N && N->IsChord();
}
bool TVek4SimpleBuffer::Basic_IsAccompMarker_Start(int32_t AIndex) const {
    const TVek4SymbolAccompMarker *M = AccompMarkerAt(*this, AIndex);
    return M && M->IsStart();
}
bool TVek4SimpleBuffer::Basic_IsAccompMarker_End(int32_t AIndex) const {
    const TVek4SymbolAccompMarker *M = AccompMarkerAt(*this, AIndex);
    return M && M->IsEnd();
}
bool TVek4SimpleBuffer::Basic_IsHided(int32_t AIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(AIndex);
    return S && S->Hided();
}

// Both walk the kinds kept by index: every syllable of the words takes a step of one of them.
int32_t TVek4SimpleBuffer::Basic_FindNextNote(int32_t From) const {
    // The search includes From itself, so a caller that already stands on a note must pass that
    // index + 1 to move on. A From at or past the end runs no step and also ends in -1.
    if (From < 0) return -1;
    for (size_t i = size_t(From); i < FBasicTypes.size(); ++i)
        if (FBasicTypes[i] == sbstNote) return int32_t(i);
    return -1;
}

int32_t TVek4SimpleBuffer::Basic_FindPrevNote(int32_t From) const {
    // An index past the last symbol is refused, not pulled back to the end. A negative From needs
    // no test, because the loop then never starts; stepping back from a note at 0 with Note - 1
    // therefore ends cleanly in -1.
    if (From >= Basic_GetCount()) return -1;
    for (int32_t i = From; i >= 0; --i)
        if (FBasicTypes[size_t(i)] == sbstNote) return i;
    return -1;
}

bool TVek4SimpleBuffer::PitchesIsEqual(int32_t IndexA, int32_t IndexB) const {
    return PitchesIsEqual(Basic_GetNote(IndexA), Basic_GetNote(IndexB));
}

bool TVek4SimpleBuffer::PitchesIsSame_AccidentalWithinMeasure(int32_t IndexA, int32_t IndexB) const {
    return PitchesIsSame_AccidentalWithinMeasure(Basic_GetNote(IndexA), Basic_GetNote(IndexB));
}

// A missing note on either side makes the answer false, even when both are missing, so two invalid
// indexes never count as equal.
bool TVek4SimpleBuffer::PitchesIsEqual(const TVek4SymbolNote *A, const TVek4SymbolNote *B) {
    return A && B && Pitches_IsEqual(A->GetPitches(), B->GetPitches());
}

bool TVek4SimpleBuffer::PitchesIsSame_AccidentalWithinMeasure(const TVek4SymbolNote *A,
                                                              const TVek4SymbolNote *B) {
    if (!A || !B) return false;
    const TVek4Pitches PA = A->GetPitches();
    const TVek4Pitches PB = B->GetPitches();
    // The sizes must agree before the loop, which would otherwise read past the end of PB. Pitches
    // are compared place by place, so the same pitches listed in another order do not match; two
    // empty lists do.
    if (PA.size() != PB.size()) return false;
    for (size_t i = 0; i < PA.size(); ++i)
        if (!PA[i].IsSamePitchTo_AccidentalWithinMeasure(PB[i])) return false;
    return true;
}

// Both ends of the range belong to the search. The whole range is checked beforehand, so a range
// that fails the check gives -1 and is not clipped to the part that exists.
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

// Both ends are counted: with notes at 4, 5 and 7, the range 4 to 7 gives 3.
// Basic_GetNoteIndexAtMeasure and FindNextLyricPos subtract 1 and 2 from the result because of
// this.
int32_t TVek4SimpleBuffer::GetNoteCount(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return 0;
    int32_t Count = 0;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (Basic_IsNote(i)) ++Count;
    return Count;
}

// True when no note stands before ANote in the first accompaniment range that holds it. With a
// range 4 to 9 whose first note is at 5, asking for 5 gives true and AccompEnd 9, while asking for
// 6 gives false and leaves AccompEnd at -1. The kind of ANote itself is not tested, so index 4
// would also give true. Later ranges are not consulted once one includes ANote.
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
    // Result keeps its default state when the symbol is missing or its page is unknown, so callers
    // must be ready for a rectangle that was never initialized.
    if (S && Page >= 0) Result.Initialize(Page, S->BoundsWithPos());
    return Result;
}

TrecVek4RectAtPage
TVek4SimpleBuffer::Basic_GetSymbolBounds_RectAtPage_Range(const TKtRange &AIndexRange) const {
    TrecVek4RectAtPage Result;
    if (!Basic_CheckIndex(AIndexRange)) return Result;
    const int32_t Page = GetPageIndexFromBasicIndex(AIndexRange.StartIndex);
    // One rectangle can belong to one page only, so a range whose first and last symbols lie on
    // different pages gives the default result. Only the two ends are looked up.
    if (Page < 0 || Page != GetPageIndexFromBasicIndex(AIndexRange.GetEndIndex())) return Result;
    TGPRectF Union;
    for (int32_t i = AIndexRange.StartIndex; i <= AIndexRange.GetEndIndex(); ++i) {
        TVek4Symbol *S = Basic_GetSymbol(i);
        if (!S) break;
        const TGPRectF B = S->BoundsWithPos();
        // While Union is still empty it is simply replaced by B, so the starting empty rectangle
        // does not drag the origin into the result. Later symbols without an area leave the union
        // as it is.
        Union = Union.isEmpty() ? B : (B.isEmpty() ? Union : Union.united(B));
    }
    Result.Initialize(Page, Union);
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Positions and neighbours

float TVek4SimpleBuffer::Basic_GetDVPosWithinSong(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return 0;
    const float Pos = S->CalcInfo.DV.DVPosWithinSong;
    // For a note, 0 is a real position and is returned. For any other symbol 0 is read as "no
    // position of its own", and the next note is asked instead.
    if (Pos != 0 || S->IsNote()) return Pos;
    // A barline or marker in front of a note stands where that note starts.
    const int32_t Note = Basic_FindNextNote(ABasicIndex);
    // The song test keeps a symbol at the end of one song from taking the position of the next
    // song's first note. Without a following note in the same song the answer is 0.
    return Note >= 0 && Song_AtSameSong(ABasicIndex, Note)
               ? Basic_GetSymbol(Note)->CalcInfo.DV.DVPosWithinSong
               : 0;
}

// Gives the zero-based number of the note within its measure by counting from the measure's first
// symbol up to and including the note. With a measure starting at 10 and notes at 11, 12 and 14,
// index 14 counts 3 and gives 2. A symbol that is not a note, or that lies in no measure, gives
// -1.
int32_t TVek4SimpleBuffer::Basic_GetNoteIndexAtMeasure(int32_t ABasicIndex) const {
    if (!Basic_IsNote(ABasicIndex)) return -1;
    const int32_t m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (m < 0) return -1;
    return GetNoteCount(TKtRange::Create2(Measure_GetFirstBasicIndex(m), ABasicIndex)) - 1;
}

// Counts the notes passed on the way from OldPos to NewPos, negative when going back. OldPos is
// left out and NewPos included in both directions. With notes at 2, 3 and 5, going from 2 to 5
// gives 2 and from 5 to 2 gives -2; equal positions give 0. Between two notes the result is the
// NoteOffset that Basic_FindNote needs to make the same move.
int32_t TVek4SimpleBuffer::Basic_GetNoteOffset(int32_t OldPos, int32_t NewPos) const {
    int32_t Count = 0;
    if (NewPos > OldPos) {
        for (int32_t i = OldPos + 1; i <= NewPos; ++i)
            if (Basic_IsNote(i)) ++Count;
    } else {
        for (int32_t i = NewPos; i <= OldPos - 1; ++i)
            if (Basic_IsNote(i)) --Count;
    }
    return Count;
}

TrecVek4PagePos TVek4SimpleBuffer::Basic_GetPagePos(int32_t ABasicIndex) const {
    TrecVek4PagePos Result;
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) {
        Result.SetToInvalid();
        return Result;
    }
    Result.Initialize(GetPageIndexFromBasicIndex(ABasicIndex), S->GetPos());
    return Result;
}

TVek4Symbol *TVek4SimpleBuffer::GetSymbolOfCaret() const {
    // A symbol belongs to the caret only while nothing is selected; with a selection the result is
    // null, so callers must test it.
    if (!InternalStatus.Selection.IsEmpty()) return nullptr;
    return Basic_GetSymbol(InternalStatus.Selection.GetCaretEditPos());
}

bool TVek4SimpleBuffer::Basic_IsLineStart(int32_t AIndex) const {
    const int32_t l = GetLineIndexFromBasicIndex(AIndex);
    return l >= 0 && Line_GetFirstBasicIndex(l) == AIndex;
}
bool TVek4SimpleBuffer::Basic_IsLineEnd(int32_t AIndex) const {
    const int32_t l = GetLineIndexFromBasicIndex(AIndex);
    return l >= 0 && Line_GetLastBasicIndex(l) == AIndex;
}

// Walks back from the note until something decides: a barline or return means the measure has just
// begun, another note means it has not. Symbols of other kinds are stepped over, so in barline,
// meter, note the note is still the first. Reaching the start of the score counts as a measure
// start too.
bool TVek4SimpleBuffer::IsFirstNoteWithinMeasure(int32_t ABasicIndex) const {
    if (!Basic_IsNote(ABasicIndex)) return false;
    for (int32_t i = ABasicIndex - 1; i >= 0; --i) {
        if (Basic_IsBarline(i) || Basic_IsReturn(i)) return true;
        if (Basic_IsNote(i)) return false;
    }
    return true;
}

// Looks in the ranges kept for playing, a separate array from the AccompMarkerRangeArray that
// Basic_IsAccompStart uses, so the two queries can answer differently for one index.
bool TVek4SimpleBuffer::Basic_IsAccompForPlay(int32_t ABasicIndex) const {
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    return std::any_of(AccompMarkerRangeArrayForPlay.begin(), AccompMarkerRangeArrayForPlay.end(),
                       [&](const TKtRange &R) { return R.Include(ABasicIndex); });
}

bool TVek4SimpleBuffer::Basic_IsWithArticulation(int32_t ABasicIndex, TVek4Articulation AArticulation) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return false;
    // An articulation can be held in three places, asked in turn: the symbol's own attachment
    // info, the attached often-used signs, and, for the trill alone, an attached text. The first
    // hit ends the search.
    for (const TrecVek4ArticulationInfoItem &A : S->ABCAttachmentsInfo().Articulations)
        if (A.Articulation == AArticulation) return true;
    // The often-used signs that draw an articulation; the second staccato form has none.
    struct TOftenArticulation {
        TVek4AttachmentsGroupItemType_Often Often;
        TVek4Articulation Articulation;
    };
    // Each pair ties a drawn sign to the articulation it stands for. A sign without a pair here is
    // simply not found, so a new articulation sign needs its own entry before this query can see
    // it.
    static constexpr TOftenArticulation Pairs[] = {
        {agitoArticulation_DunYin, mfsaDunYin},       {agitoArticulation_ZhongYin, mfsaZhongYin},
        {agitoArticulation_BaoChiYin, mfsaBaoChiYin}, {agitoArticulation_YanYin, mfsaYanYin},
        {agitoArticulation_BoYin, mfsaBoYin},         {agitoArticulation_BoYin_Down, mfsaBoYin2},
        {agitoArticulation_ChanYin, mfsaChanYin}};
    for (int32_t a : _AttachOfType(ABasicIndex, sbstAttachOften)) {
        const auto Often = static_cast<const TVek4SymbolAttachOften *>(Attach_GetSymbol(a))->GetType();
        for (const TOftenArticulation &P : Pairs)
            if (P.Often == Often && P.Articulation == AArticulation) return true;
    }
    if (AArticulation != mfsaChanYin) return false;
    // A trill may also be written as a text drawn as a trill wave line.
    for (int32_t a : _AttachOfType(ABasicIndex, sbstAttachText)) {
        auto *T = static_cast<TVek4SymbolAttachText *>(Attach_GetSymbol(a));
        // These locals only receive what IsGeneralLine hands back; of them LineType alone is used.
        // It is read after the call has returned true, so the order of the two conditions matters.
        TVek4GeneralLineType LineType{};
        bool bVert = false, bFangZiIsDown = false;
        TVek4FangZiTextPos TextPos{};
        QString Text;
        float Length = 0;
        if (T->IsGeneralLine(LineType, bVert, bFangZiIsDown, TextPos, Text, Length) &&
            LineType == gltWaveline_tr)
            return true;
    }
    return false;
}

bool TVek4SimpleBuffer::Basic_IsWithZhenYin(int32_t ABasicIndex) const {
    for (int32_t a : _AttachOfType(ABasicIndex, sbstAttachOften))
        if (static_cast<const TVek4SymbolAttachOften *>(Attach_GetSymbol(a))->GetType() == agitoZhenYin)
            return true;
    return false;
}

bool TVek4SimpleBuffer::Basic_WithAttachArc_LeftSemiSide(int32_t ABasicIndex) const {
    for (int32_t a : _AttachOfType(ABasicIndex, sbstAttachArc))
        if (static_cast<const TVek4SymbolAttachArc *>(Attach_GetSymbol(a))->IsLeft()) return true;
    return false;
}

bool TVek4SimpleBuffer::Basic_WithAttachArc_RightSemiSide(int32_t ABasicIndex) const {
    for (int32_t a : _AttachOfType(ABasicIndex, sbstAttachArc))
        if (static_cast<const TVek4SymbolAttachArc *>(Attach_GetSymbol(a))->IsRight()) return true;
    return false;
}

// The search runs through the whole score and the line is compared afterwards, so a note on a
// later line gives -1. If From is itself a note, it is the answer.
int32_t TVek4SimpleBuffer::Basic_FindNextNote_AtSameLine(int32_t From) const {
    const int32_t Note = Basic_FindNextNote(From);
    return Note >= 0 && GetLineIndexFromBasicIndex(Note) == GetLineIndexFromBasicIndex(From) ? Note : -1;
}

// The note found from From counts as step 0, and each further step moves one note on. With notes
// at 2, 4 and 7, From 3 gives 4 for offset 0 and 7 for offset 1. Going back, the note at or before
// From is step 0, so From 5 with offset -1 passes 4 and gives 2. Running out of notes stops the
// loop and gives -1.
int32_t TVek4SimpleBuffer::Basic_FindNote(int32_t From, int32_t NoteOffset) const {
    if (!Basic_CheckIndex(From)) return -1;
    int32_t Note = NoteOffset >= 0 ? Basic_FindNextNote(From) : Basic_FindPrevNote(From);
    for (int32_t k = std::abs(NoteOffset); k > 0 && Note >= 0; --k)
        Note = NoteOffset >= 0 ? Basic_FindNextNote(Note + 1) : Basic_FindPrevNote(Note - 1);
    return Note;
}

int32_t TVek4SimpleBuffer::FindNote(int32_t from, const TKtRange &ABasicIndexRange, bool bPrev) const {
    if (!Basic_CheckIndex(ABasicIndexRange) || !ABasicIndexRange.Include(from)) return -1;
    const int32_t Note = bPrev ? Basic_FindPrevNote(from) : Basic_FindNextNote(from);
    // The search itself knows nothing of the range, so its hit is tested here. A note beyond the
    // range is reported as -1, and so is a search that found none.
    return ABasicIndexRange.Include(Note) ? Note : -1;
}

int32_t TVek4SimpleBuffer::FindNextLyricPos(int32_t from, bool, bool, bool, int32_t &NoteCountToSkip) const {
    NoteCountToSkip = 0;
    if (!Basic_IsNote(from)) return -1;
    int32_t a = from;
    // Each skip moves forward, so the walk ends.
    for (;;) {
        // The skips are tried in a fixed order: arcs first, then accompaniment, then rests, each
        // later one only if those before it had nothing to skip. After a successful skip all three
        // are tried again from the new place, so an arc that leads up to a rest is passed together
        // with it.
        int32_t Next = _SkipArcs(a);
        if (Next < 0) Next = _SkipAccomp(a);
        if (Next < 0) Next = _SkipRest(a);
        // Covers both a negative Next, when nothing could be skipped, and a Next that would not
        // advance.
        if (Next <= a) break;
        a = Next;
    }
    const int32_t Result = a < 0 ? -1 : Basic_FindNextNote(a + 1);
    // The range holds both the starting note and the one found, and neither is skipped, hence the
    // 2. With notes at 3, 5, 6 and 8, going from 3 to 8 counts 4 and leaves 2 to skip. If no note
    // follows, the count stays 0.
    if (Result > from) NoteCountToSkip = GetNoteCount(TKtRange::Create2(from, Result)) - 2;
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Ranges, durations and pitches

float TVek4SimpleBuffer::GetTotalDuration(const TKtRange &ABasicIndexRange) const {
    return Row_TotalDuration(*this, ABasicIndexRange);
}

float TVek4SimpleBuffer::GetTotalDuration_FromLine(int32_t Line) const {
    return GetTotalDuration(Line_GetBasicIndexRange(Line));
}

bool TVek4SimpleBuffer::GetPitchesAndDuration_Range(const TKtRange &ABasicIndexRange,
                                                    std::vector<TVek4Pitches> &APitchesArray,
                                                    TVek4DurationArray &ADurationArray) const {
    // Both arrays are emptied first, so a failed call leaves nothing from an earlier one.
    // Afterwards they run in step: entry k of each belongs to the same note. Symbols that are not
    // notes add no entry, so k is not an offset into the range.
    APitchesArray.clear();
    ADurationArray.clear();
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (const TVek4SymbolNote *N = Basic_GetNote(i)) {
            APitchesArray.push_back(N->GetPitches());
            ADurationArray.push_back(N->GetDuration());
        }
    return !ADurationArray.empty();
}

bool TVek4SimpleBuffer::_AllIsNote(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (!Basic_IsNote(i)) return false;
    return true;
}

// Gives two separate answers. The return value says whether the range holds nothing but notes;
// ADuration says whether the notes share one duration and is sdNone if they differ or the range
// does not start with a note. So two notes of unequal length give true with sdNone, and two
// quarters with a barline between them give false with the quarter still in ADuration.
bool TVek4SimpleBuffer::_AllIsNoteAndSameDuration(const TKtRange &ABasicIndexRange,
                                                  TVek4Duration &ADuration) const {
    ADuration = sdNone;
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    const TVek4Symbol *First = Basic_GetSymbol(ABasicIndexRange.StartIndex);
    ADuration = First->IsNote() ? First->GetDuration() : sdNone;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        const TVek4Symbol *S = Basic_GetSymbol(i);
        if (S->IsNote() && S->GetDuration() != First->GetDuration()) ADuration = sdNone;
    }
    return _AllIsNote(ABasicIndexRange);
}

// Stops at the first symbol that breaks the condition, by which time APitches and ADuration may
// already hold the notes before it. The out values count only when the result is true. The first
// note sets the duration that the others must match, and each note adds just its main pitch.
bool TVek4SimpleBuffer::_AllIsNormalSingleNoteAndSameDuraiton(const TKtRange &ABasicIndexRange,
                                                              bool bIncludingDrum, TVek4Pitches &APitches,
                                                              TVek4Duration &ADuration) const {
    APitches.clear();
    ADuration = sdNone;
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        const TVek4SymbolNote *N = Basic_GetNote(i);
        if (!N || N->IsChord() || (N->IsDrum() && !bIncludingDrum)) return false;
        if (i == ABasicIndexRange.StartIndex)
            ADuration = N->GetDuration();
        else if (N->GetDuration() != ADuration)
            return false;
        APitches.push_back(N->GetMainNotePitch());
    }
    return true;
}

// Leaves the comparison to the note's own PitchesIsSame, unlike PitchesIsEqual, which compares the
// pitch lists. Either index not being a note gives false.
bool TVek4SimpleBuffer::Basic_PitchesIsSame(int32_t NoteA, int32_t NoteB) const {
    const TVek4SymbolNote *A = Basic_GetNote(NoteA);
    const TVek4SymbolNote *B = Basic_GetNote(NoteB);
    return A && B && A->PitchesIsSame(*B);
}

std::vector<int32_t> TVek4SimpleBuffer::GetAttachIndexArray(int32_t ABasicIndex) const {
    std::vector<int32_t> Result;
    for (int32_t a : Attach_OfHost(ABasicIndex))
        Result.push_back(a);
    return Result;
}

// The result is a list of its own, holding indexes into the attached symbols, to be passed to
// Attach_GetSymbol. The casts in the callers rest on the kind test made here, so the type asked
// for and the type cast to must be changed together.
std::vector<int32_t> TVek4SimpleBuffer::_AttachOfType(int32_t ABasicIndex, TVek4SymbolType AType) const {
    std::vector<int32_t> Result;
    for (int32_t a : Attach_OfHost(ABasicIndex))
        if (Attach_GetSymbol(a)->SymbolType() == AType) Result.push_back(a);
    return Result;
}

// Every attached sign that is not a right part counts as a start, so a sign need not call itself
// left to be listed. GetAttachFangZiArray_EndsWith keeps exactly the others; between them each
// sign appears once.
std::vector<int32_t> TVek4SimpleBuffer::GetAttachFangZiArray_StartsWith(int32_t ABasicIndex) const {
    std::vector<int32_t> Result = _AttachOfType(ABasicIndex, sbstAttachFangZi);
    std::erase_if(Result, [&](int32_t a) {
        return static_cast<const TVek4SymbolAttachFangZi *>(Attach_GetSymbol(a))->IsRight();
    });
    return Result;
}

std::vector<int32_t> TVek4SimpleBuffer::GetAttachFangZiArray_EndsWith(int32_t ABasicIndex) const {
    std::vector<int32_t> Result = _AttachOfType(ABasicIndex, sbstAttachFangZi);
    std::erase_if(Result, [&](int32_t a) {
        return !static_cast<const TVek4SymbolAttachFangZi *>(Attach_GetSymbol(a))->IsRight();
    });
    return Result;
}

// Anything that is not a right part is its own answer. From a right part the way leads through its
// header index to the signs hanging there, of which the first left part is taken. An index that is
// not of this kind, or a right part whose left part isn't found, gives -1.
int32_t TVek4SimpleBuffer::GetAttachIndexOfFangZiLeftHeader(int32_t AFangZi) const {
    const TVek4Symbol *S = Attach_GetSymbol(AFangZi);
    if (!S || !S->IsFangZi()) return -1;
    const auto *F = static_cast<const TVek4SymbolFangZi *>(S);
    if (!F->IsRight()) return AFangZi;
    // The left part hangs where the volta starts, which the right part keeps as its header.
    for (int32_t a : _AttachOfType(F->HeaderBasicIndex(), sbstFangZi))
        if (static_cast<const TVek4SymbolFangZi *>(Attach_GetSymbol(a))->IsLeft()) return a;
    return -1;
}

bool TVek4SimpleBuffer::GetAttachmentsHeader(int32_t AAttachments,
                                             TrecVek4SectionItem_Attachments_Header &Value) const {
    // Value is reset first, so after a false result it holds a default header and not the caller's
    // old one. On success it receives a copy, and changing it does not touch the text buffer.
    Value = TrecVek4SectionItem_Attachments_Header();
    const TVek4Symbol *S = Attach_GetSymbol(AAttachments);
    if (!S || !S->IsAttachments() || !S->CalcInfo.SymbolABCTextInfo.IsAttachments()) return false;
    // The model may outlive an edit of the text only until its rebuild; never read past the items.
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    const int32_t i = S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
    if (i < 0 || i >= static_cast<int32_t>(Items.size())) return false;
    Value = Items[size_t(i)].Value.Header;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Horizontal locations

int32_t TVek4SimpleBuffer::GetBasicIndexFromHorzLocation(const TrecVek4HorzLocation &L, int32_t From) const {
    return Row_BasicIndexFromHorzLocation(*this, L, From);
}

TrecVek4HorzLocation
TVek4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(int32_t ABasicIndex) const {
    // A note is located by its measure and its number there, a barline by its measure and side,
    // where true means the left one. The right barline is tested first, so an index that is both
    // comes out as the right one. Any other symbol, or one in no measure, leaves the default
    // location.
    TrecVek4HorzLocation Result;
    const int32_t m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (m < 0) return Result;
    if (Basic_IsNote(ABasicIndex))
        Result.InitializeToAbsLocate_BarlineAndNote(m, Basic_GetNoteIndexAtMeasure(ABasicIndex));
    else if (ABasicIndex == Measure_GetRightBarline(m))
        Result.InitializeToAbsLocate_Barline(m, false);
    else if (ABasicIndex == Measure_GetLeftBarline(m))
        Result.InitializeToAbsLocate_Barline(m, true);
    return Result;
}

TrecVek4HorzLocation TVek4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(
    const TrecVek4HorzLocation &AHorzLocation) const {
    return GetAbsHorzLocationFromBasicIndex_BarlineAndNote(GetBasicIndexFromHorzLocation(AHorzLocation, 0));
}

TrecVek4HorzLocation
TVek4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BasicIndex(int32_t ABasicIndex) const {
    TrecVek4HorzLocation Result;
    if (Basic_CheckIndex(ABasicIndex)) Result.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return Result;
}

TrecVek4HorzLocation
TVek4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(int32_t ABasicIndex) const {
    // Only notes and barlines can be described by measure, so other symbols fall back to their
    // plain basic index.
    return Basic_IsNoteOrBarline(ABasicIndex) ? GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex)
                                              : GetAbsHorzLocationFromBasicIndex_BasicIndex(ABasicIndex);
}

TrecVek4HorzLocation
TVek4SimpleBuffer::GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(int32_t BasicIndex,
                                                                           int32_t NoteOffset) const {
    TrecVek4HorzLocation Result;
    if (!Basic_CheckIndex(BasicIndex)) return Result;
    // The index's number among all notes of the score; any other symbol counts as the note after it.
    const int32_t NoteIndex = Lyrics_GetNoteIndex(BasicIndex) + (Basic_IsNote(BasicIndex) ? 0 : 1);
    // A sum below 0 leaves the default location: note number 4 with offset -2 gives 2, but with
    // offset -5 nothing is set. There is no upper test here, so a number beyond the last note is
    // passed on and has to be handled by whoever resolves the location.
    if (NoteIndex + NoteOffset >= 0) Result.InitializeToNoteIndex(NoteIndex + NoteOffset);
    return Result;
}

TrecVek4HorzLocation TVek4SimpleBuffer::GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(
    const TrecVek4HorzLocation &OldHorzLocation, int32_t NoteOffset) const {
    return GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(
        GetBasicIndexFromHorzLocation(OldHorzLocation, 0), NoteOffset);
}

// ---------------------------------------------------------------------------------------------------
// Rhythm patterns

int32_t &NotesEnteredInARow() {
    // One counter serves the whole program, not one per buffer. It is handed out by reference so
    // that callers can set it; GetNoteRangeForDVGroup_from only reads it.
    static int32_t Count = 0;
    return Count;
}

namespace {
// A note with sdNone passes as a quarter, so the bAllNotesMustBe4th test accepts both.
bool IsQuarter(TVek4Duration D) {
    return D == sd4th || D == sdNone;
}
} // namespace

// Finds the notes ending at From that could form a group. With DVGroup_bOption1 set it first looks
// for a run whose durations match an item of the table; if that yields nothing, it takes as many
// notes in a row as the limits allow. The result always ends at From and is invalid when neither
// way works.
TKtRange TVek4SimpleBuffer::GetNoteRangeForDVGroup_from(int32_t From, bool bAllNotesMustBe4th,
                                                        bool bStartAtFullBeat) const {
    TKtRange Result = TKtRange::Invalid();
    if (!Basic_CheckIndex(From)) return Result;
    const TVek4DVGroupItems &Table = DVGroupTable();
    const TVek4UCDV u = GetUCDV(From);
    const int32_t Max = Table.GetMaxNoteCount(u);
    const int32_t Min = Table.GetMinNoteCount(u);
    if (References().DVGroup_bOption1) {
        // The walk goes backwards, so D holds the durations last note first, which is why the
        // inverted lookup is used. For two eighths at 8 and 9 with From 9, the first lookup sees
        // one eighth and the second sees both.
        TVek4DurationArray D;
        int32_t c = 0;
        for (int32_t i = From; i >= 0 && Basic_IsNote(i); --i) {
            const TVek4Duration Dur = Basic_GetSymbol(i)->GetDuration();
            D.push_back(Dur);
            c = int32_t(D.size());
            if (c > Max) break;
            // A lone quarter at From is never looked up by itself, but it stays in D, so longer
            // runs that end with it are still tried.
            if (i == From && IsQuarter(Dur)) continue;
            if (!Table.GetItem(Table.IndexOf_Invert_NoExtra(u, D)).IsValid()) continue;
            // The first valid match ends the walk even when it does not start on a full beat as
            // asked. Result then stays invalid and the plain count below takes over; longer runs
            // are not tried.
            if (!bStartAtFullBeat || Basic_GetSymbol(i)->CalcInfo.DV.bAtFullBeat_Before)
                Result = TKtRange::Create2(i, From);
            break;
        }
    }
    if (Result.IsInvalidOrEmpty()) {
        // The count stops at the notes entered in a row; with none counted there is no such limit.
        const int32_t Entered = NotesEnteredInARow();
        int32_t j = 0;
        for (int32_t i = From; i >= 0; --i) {
            if (!Basic_IsNote(i)) break;
            if (bAllNotesMustBe4th && !IsQuarter(Basic_GetSymbol(i)->GetDuration())) break;
            ++j;
            // Tested after counting, so j can reach the limit but not pass it. With Max 6, From 20
            // and five notes in a row, 3 entered notes stop j at 3 and give 18 to 20; with none
            // entered j becomes 5 and gives 16 to 20.
            if (j >= Max || (Entered > 0 && j >= Entered)) break;
        }
        // The test for j > 0 matters if Min is 0: when From is not a note, the range would
        // otherwise start at From + 1, behind its own end.
        if (j >= Min && j > 0) Result = TKtRange::Create2(From - j + 1, From);
    }
    // The plain count pays no heed to beats, so its range is checked here. A range that starts off
    // the beat is dropped, not shortened to the next full beat.
    if (Result.IsNonEmpty() && bStartAtFullBeat &&
        !Basic_GetSymbol(Result.StartIndex)->CalcInfo.DV.bAtFullBeat_Before)
        Result.SetToInvalid();
    return Result;
}

TKtRange TVek4SimpleBuffer::GetNoteRangeForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th,
                                                                    bool bStartAtFullBeat) const {
    const TrecVek4Selection &Sel = InternalStatus.Selection;
    // The two flags apply only to the search from the caret. A selection is taken as it stands,
    // provided it holds nothing but notes.
    if (Sel.IsEmpty())
        return GetNoteRangeForDVGroup_from(Sel.GetCaretEditPos(), bAllNotesMustBe4th, bStartAtFullBeat);
    const TKtRange R = Sel.GetBasicIndexRange();
    return _AllIsNote(R) ? R : TKtRange::Invalid();
}

// True means the table has items for this unit and number of notes, not that the present durations
// match one of them. In that case AllDVGroupItems is filled and DVGroupItemIndex stays -1. After a
// false result the pitch and duration arrays may already be filled.
bool TVek4SimpleBuffer::GetDVGroupInfo_Range(const TKtRange &ABasicIndexRange, bool, bool bStartAtFullBeat,
                                             TVek4UCDV &UCDV, TVek4DurationArray &DurationArray,
                                             std::vector<TVek4Pitches> &PitchesArray,
                                             std::vector<int32_t> &AllDVGroupItems,
                                             int32_t &DVGroupItemIndex) const {
    DurationArray.clear();
    PitchesArray.clear();
    AllDVGroupItems.clear();
    DVGroupItemIndex = -1;
    UCDV = dvgiuc4th;
    if (!_AllIsNote(ABasicIndexRange)) return false;
    if (bStartAtFullBeat && !Basic_GetSymbol(ABasicIndexRange.StartIndex)->CalcInfo.DV.bAtFullBeat_Before)
        return false;
    if (!GetPitchesAndDuration_Range(ABasicIndexRange, PitchesArray, DurationArray)) return false;
    UCDV = GetUCDV(ABasicIndexRange.StartIndex);
    const TVek4DVGroupItems &Table = DVGroupTable();
    int32_t Often = 0;
    if (!Table.FindItems(UCDV, int32_t(DurationArray.size()), AllDVGroupItems, Often) ||
        AllDVGroupItems.empty())
        return false;
    for (size_t k = 0; k < AllDVGroupItems.size(); ++k)
        if (Table.GetItem(AllDVGroupItems[k]).SameWith(UCDV, DurationArray)) {
            // The stored value is a place in AllDVGroupItems, not an index into the table; to
            // reach the item, go through AllDVGroupItems first.
            DVGroupItemIndex = int32_t(k);
            break;
        }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Temporary voices, the caret, layout helpers

void TVek4SimpleBuffer::GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(
    int32_t ABasicIndex, TrecVek4Meter &AInitMeter, int32_t &AInitBeatPos_8thCount) const {
    // A 0/0 meter with position 0 is what the caller sees when the index is not a note or lies in
    // no measure. Otherwise the beat position is doubled to count eighths: 1.5 becomes 3, while
    // 1.25 becomes 2.5 and rounds to 2.
    AInitMeter = TrecVek4Meter::Create(0, 0);
    AInitBeatPos_8thCount = 0;
    const int32_t m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (!Basic_IsNote(ABasicIndex) || m < 0) return;
    AInitMeter = Measure_GetFinalMeter(m);
    // Halves go to the even count.
    AInitBeatPos_8thCount = int32_t(std::nearbyint(GetBeatPos(ABasicIndex) * 2));
}

void TVek4SimpleBuffer::GetInitMeterAndInitBeatPosForAddAttachBranch(TrecVek4Meter &AInitMeter,
                                                                     int32_t &AInitBeatPos_8thCount) const {
    const TrecVek4Highlight &H = InternalStatus.Highlight;
    int32_t At = -1;
    // A highlight takes precedence over the caret. If the highlighted symbol is not a note, At
    // stays -1 and the caret is not tried in its place.
    if (H.IsEmpty())
        At = InternalStatus.Selection.GetCaretEditPos();
    else if (Basic_IsNote(H.BasicIndex))
        At = H.BasicIndex;
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(At, AInitMeter, AInitBeatPos_8thCount);
}

// Keeps an empty selection from resting to the right of a return. With a return at 7 the caret
// moves to the left of 8, the start of what follows; if 7 is the last symbol, it goes to the left
// of 7 instead. A selection that holds symbols is left alone.
void TVek4SimpleBuffer::_Selection_Check(TrecVek4Selection &ASelection) const {
    if (!ASelection.IsEmpty()) return;
    const TrecVek4CaretPos_Index Caret = ASelection.GetCaretPos();
    if (!Caret.bRight || !Basic_IsReturn(Caret.BasicIndex)) return;
    if (Caret.BasicIndex < Basic_GetLast())
        ASelection.InitializeToEmpty(Caret.BasicIndex + 1, false);
    else
        ASelection.InitializeToEmpty(Caret.BasicIndex, false);
}

// The offset is added to the present position, so calling twice moves the symbols twice. Indexes
// without a symbol are passed over.
void TVek4SimpleBuffer::Basic_OffsetSymbols(const TKtRange &AIndexRange, TGPPointF AOffset) {
    for (int32_t i = AIndexRange.StartIndex; i <= AIndexRange.GetEndIndex(); ++i)
        if (TVek4Symbol *S = Basic_GetSymbol(i)) S->SetPos(S->GetPos() + AOffset);
}

void TVek4SimpleBuffer::Basic_OffsetYSymbols(int32_t ALineIndex, float AOffsetY) {
    Basic_OffsetSymbols(Line_GetBasicIndexRange(ALineIndex), TGPPointF(0, AOffsetY));
}

void TVek4SimpleBuffer::Basic_UpdateSymbols(bool bForce) {
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        Basic_GetSymbol(i)->Update(bForce);
}

float TVek4SimpleBuffer::TieArcInfoForMultiParts_GetDuration1(
    const TrecVek5TieArcInfoForMultiParts &T) const {
    return T.BasicIndexRange1.IsNonEmpty() ? GetTotalDuration(T.BasicIndexRange1) : 0;
}

// The second range only adds to the first: without a first range the total is 0, even if a second
// one is given.
float TVek4SimpleBuffer::TieArcInfoForMultiParts_GetTotalDuration(
    const TrecVek5TieArcInfoForMultiParts &T) const {
    if (!T.BasicIndexRange1.IsNonEmpty()) return 0;
    float Sum = GetTotalDuration(T.BasicIndexRange1);
    if (T.BasicIndexRange2.IsNonEmpty()) Sum += GetTotalDuration(T.BasicIndexRange2);
    return Sum;
}

// ---------------------------------------------------------------------------------------------------
// Document statistics

void TVek4SimpleBuffer::GetDocInfo(TVek4DocInfo &D) const {
    // Starting from a fresh record sets every counter to 0, which the increments below depend on;
    // a record used before can be passed in again.
    D = TVek4DocInfo();
    D.PageCount = GetPagesCount();
    D.LineCount = Line_GetCount();
    D.MeasureCount = Measure_GetCount();
    D.System_PartCount = GetMaxPartCount();
    D.System_LineCount = GetSystemLineCount();
    D.System_MeasureCount = GetSystemMeasureCount();
    D.SymbolCount_Basic = Basic_GetCount();
    D.SymbolCount_Attach = Attach_GetCount();
    D.SymbolCount_Page = PageBuffer_GetCount();
    D.SymbolCount_Total = D.SymbolCount_Basic + D.SymbolCount_Attach + D.SymbolCount_Page;
    // Kinds not named here still count in SymbolCount_Basic, so the counts by kind may add up to
    // less than that number.
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        switch (Basic_GetSymbolType(i)) {
        case sbstNote:
            ++D.BasicSymbolCount_Note;
            break;
        case sbstBarline:
            ++D.BasicSymbolCount_Barline;
            break;
        case sbstText:
            ++D.BasicSymbolCount_Text;
            break;
        case sbstMeter:
            ++D.BasicSymbolCount_Meter;
            break;
        case sbstAccompMarker:
            ++D.BasicSymbolCount_AccompMarker;
            break;
        case sbstReturn:
            ++D.BasicSymbolCount_Return;
            break;
        default:
            break;
        }
    // Signs of their own and signs from attachments are counted apart: sbstArc and sbstAttachArc,
    // for example, go to different fields. Note that sbstAttachExtend is counted in the
    // attachments' lyric field.
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        const TVek4SymbolType T = Attach_GetSymbol(a)->SymbolType();
        switch (T) {
        case sbstLyric:
            ++D.AttachSymbolCount_Lyric;
            break;
        case sbstArc:
            ++D.AttachSymbolCount_Arc;
            break;
        case sbstArticulation:
            ++D.AttachSymbolCount_Articulation;
            break;
        case sbstFangZi:
            ++D.AttachSymbolCount_FangZi;
            break;
        case sbstAttachArc:
            ++D.AttachmentsSymbolCount_Arc;
            break;
        case sbstAttachFangZi:
            ++D.AttachmentsSymbolCount_FangZi;
            break;
        case sbstAttachText:
            ++D.AttachmentsSymbolCount_Text;
            break;
        case sbstAttachDynamic:
            ++D.AttachmentsSymbolCount_Dynamic;
            break;
        case sbstAttachOften:
            ++D.AttachmentsSymbolCount_Often;
            break;
        case sbstAttachExtend:
            ++D.AttachmentsSymbolCount_Lyric;
            break;
        case sbstAttachBranch:
            ++D.AttachmentsSymbolCount_Branch;
            break;
        case sbstAttachBrace:
            ++D.AttachmentsSymbolCount_Brace;
            break;
        default:
            break;
        }
        // Counts the eight attachment kinds once more as a group, so this total equals the sum of
        // their eight separate counters. A new attachment kind must be added both to the switch
        // and to this condition, or the two drift apart.
        if (T == sbstAttachArc || T == sbstAttachFangZi || T == sbstAttachText || T == sbstAttachDynamic ||
            T == sbstAttachOften || T == sbstAttachExtend || T == sbstAttachBranch || T == sbstAttachBrace)
            ++D.AttachSymbolCount_Attachments;
    }
    for (int32_t p = 0; p < PageBuffer_GetCount(); ++p)
        switch (PageBuffer_GetSymbolType(p)) {
        case sbstMemo:
            ++D.PageSymbolCount_Memo;
            break;
        case sbstTitleBlock:
            ++D.PageSymbolCount_TitleBlock;
            break;
        default:
            break;
        }
}
