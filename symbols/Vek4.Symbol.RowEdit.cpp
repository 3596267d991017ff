/*
 * Plans edits of a row by working out which pieces of its voice text to replace; the symbols
 * themselves are read through a const view and stay as they are. A typical planner looks up the
 * symbol, changes a copy of its data, turns that into text and pairs it with the text range the
 * old data occupies. The result comes back as one replace item, or as a list for edits of several
 * places, and counts only when the function returns true. Arc edits build on Row_CanAddArc, which
 * finds the two insert positions that the range, search, toggle and extend forms share.
 */
#include "Vek4.Symbol.RowEdit.h"

#include "Vek4.ABC.DataToText.h"
#include "Vek4.Basic.PitchEdit.h"
#include "Vek4.Symbol.ArcIndex.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowText.h"

// Runs the planner on each index of the range and gathers the items it accepts; an index it
// refuses is skipped and does not fail the whole. The result is true as soon as one index was
// accepted.
bool Row_PlanEach(const IVek4RowView &View, const TKtRange &ARange, const TVek4RowItemPlanner &APlanner,
                  TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (ARange.IsInvalidOrEmpty() || !APlanner) return false;
    // Only symbols that exist can be planned for: a range from outside may reach far past them.
    const TKtRange Range = ARange.Intersect(TKtRange::Create(0, int32_t(View.Row_Symbols().size())));
    TrecVek4ABCTextReplaceItem Item;
    bool bAny = false;
    // The end index is inclusive, and the clamped range is tested again because it may have become
    // empty. A range over 3 to 10 in a row of 6 symbols visits 3, 4 and 5.
    for (int32_t i = Range.StartIndex; Range.IsNonEmpty() && i <= Range.GetEndIndex(); ++i) {
        if (!APlanner(i, Item)) continue;
        bAny = true;
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return bAny;
}

// The static cast relies on the Row_IsNote test before it; an index that is not a note gives
// nullptr, which the note planners below take as a refusal.
const TVek4SymbolNote *Row_NoteAt(const IVek4RowView &View, int32_t AIndex) {
    return Row_IsNote(View, AIndex) ? static_cast<const TVek4SymbolNote *>(Row_SymbolAt(View, AIndex))
                                    : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Control options

TrecVek4SymbolControlOptions Row_ControlOptionsOf(const IVek4RowView &View, int32_t ABasicIndex) {
    // Returns a copy, so callers may change it freely. A missing symbol, or one without control
    // options, gives default options instead of an error; refusing such an index is left to
    // Row_CanChangeControlOptions.
    const TVek4Symbol *S = Row_SymbolAt(View, ABasicIndex);
    const TrecVek4SymbolControlOptions *P = S ? S->GetControlOptionsPtr() : nullptr;
    return P ? *P : TrecVek4SymbolControlOptions();
}

// Replaces the whole control options group with the text of NewValue. To change one setting, start
// from Row_ControlOptionsOf as the functions below do, or the other settings are lost.
bool Row_CanChangeControlOptions(const IVek4RowView &View, int32_t ABasicIndex,
                                 const TrecVek4SymbolControlOptions &NewValue,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4Symbol *S = Row_SymbolAt(View, ABasicIndex);
    // A return takes no control-options group in the text: one written after it would not read.
    return S && !S->IsReturn() &&
           ABC_TextReplaceItem_Plan(GetABCTextRangeForAllSymbol_ControlOptions(View, S), NewValue.ToABCText(),
                                    TextReplaceItem);
}

bool Row_CanChangeHideLevel(const IVek4RowView &View, int32_t ABasicIndex, TVek4SymbolHideLevel AHideLevel,
                            TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4Symbol *S = Row_SymbolAt(View, ABasicIndex);
    // Levels above shlOther are refused before anything is written into the options.
    if (AHideLevel > shlOther || !S || S->IsReturn()) return false;
    TrecVek4SymbolControlOptions Options = Row_ControlOptionsOf(View, ABasicIndex);
    Options.SetHideLevel(AHideLevel);
    return Row_CanChangeControlOptions(View, ABasicIndex, Options, TextReplaceItem);
}

// Needs no symbol check of its own: for a missing symbol the default options are changed to no
// effect, and Row_CanChangeControlOptions then invalidates the item and returns false.
bool Row_CanSetAWCoef(const IVek4RowView &View, int32_t ABasicIndex, float NewValue,
                      TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TrecVek4SymbolControlOptions Options = Row_ControlOptionsOf(View, ABasicIndex);
    Options.AWCoef.ChangeAWCoef(NewValue);
    return Row_CanChangeControlOptions(View, ABasicIndex, Options, TextReplaceItem);
}

bool Row_CanUnlockAWCoef(const IVek4RowView &View, int32_t ABasicIndex, bool bUnlockRightlineSpacing,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Starting from the present options keeps the settings outside AWCoef, such as the hide level,
    // in the text that is written back.
    TrecVek4SymbolControlOptions Options = Row_ControlOptionsOf(View, ABasicIndex);
    if (bUnlockRightlineSpacing)
        Options.AWCoef.InitializeToAuto();
    else
        Options.AWCoef.UnlockAWCoef();
    return Row_CanChangeControlOptions(View, ABasicIndex, Options, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Notes

namespace {

bool PitchesAreWritable(const TVek4Pitches &APitches) {
    // The empty test is needed because all_of is true for an empty list, which would let a note be
    // written with no pitch at all.
    return !APitches.empty() &&
           std::all_of(APitches.begin(), APitches.end(), [](const TrecVek4Pitch &P) { return P.IsValid(); });
}

// Single pitches and chords replace the same text range, so planning one pitch for a chord puts
// that pitch in place of all its notes.
bool PlanPitches(const IVek4RowView &View, const TVek4SymbolNote *ANote, const QString &AText,
                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ABC_TextReplaceItem_Plan(GetABCTextRangeForNote_Pitches(View, ANote), AText, TextReplaceItem);
}

} // namespace

bool Row_CanChangeNote_Pitch(const IVek4RowView &View, int32_t ANote, const TrecVek4Pitch &NewPitch,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = Row_NoteAt(View, ANote);
    return Note && NewPitch.IsValid() && PlanPitches(View, Note, DataToText_Pitch(NewPitch), TextReplaceItem);
}

bool Row_CanChangeNote_Pitches(const IVek4RowView &View, int32_t ANote, const TVek4Pitches &NewPitches,
                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = Row_NoteAt(View, ANote);
    return Note && PitchesAreWritable(NewPitches) &&
           PlanPitches(View, Note, DataToText_Pitches(NewPitches), TextReplaceItem);
}

bool Row_CanChangeNote_SetDuration(const IVek4RowView &View, int32_t ANote, TVek4Duration NewDuration,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = Row_NoteAt(View, ANote);
    return Note && ABC_TextReplaceItem_Plan(GetABCTextRangeForNote_Duration(View, Note),
                                            Duration_ToABCText(NewDuration), TextReplaceItem);
}

// Shifts the main, chord and grace pitches together on a copy of the record and writes them as one
// item, so that the two parts of the text cannot be changed one without the other. Rests and drum
// notes are refused, as is a shift the record itself turns down.
bool Row_CanChangeNote_Octave(const IVek4RowView &View, int32_t ANote, bool bDecrease,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = Row_NoteAt(View, ANote);
    if (!Note || Note->IsRest() || Note->IsDrum()) return false;
    TrecVek4SymbolNote Rec = Note->SymbolRec;
    if (!(bDecrease ? Rec.DecreaseOctave() : Rec.IncreaseOctave())) return false;
    const TKtRange Pitches = GetABCTextRangeForNote_Pitches(View, Note);
    const TKtRange Grace = GetABCTextRangeForNote_Grace(View, Note);
    // The pitches must have text to replace, while the grace range only has to be valid: a note
    // without grace notes may have an empty one.
    if (!Pitches.IsNonEmpty() || !Grace.IsValid()) return false;
    // The merged range is overwritten as a whole, so the new text must keep the order of the old:
    // grace notes first, then the pitches.
    return ABC_TextReplaceItem_Plan(TKtRange::Merge(Grace, Pitches),
                                    DataToText_GracePitches(Rec.GetGracePitches()) +
                                        DataToText_Pitches(Rec.GetPitches()),
                                    TextReplaceItem);
}

bool Row_CanChangeNote_AddOrRemoveGracePitch(const IVek4RowView &View, int32_t ANote,
                                             const TrecVek4Pitch &APitch,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = Row_NoteAt(View, ANote);
    if (!Note || !APitch.IsValid()) return false;
    TVek4Pitches G = Note->GetGracePitches();
    // G is a copy of the note's grace pitches, changed in place; the whole grace text is then
    // written anew from it.
    if (!Pitches_AddOrRemoveGracePitch(G, APitch)) return false;
    return ABC_TextReplaceItem_Plan(GetABCTextRangeForNote_Grace(View, Note), DataToText_GracePitches(G),
                                    TextReplaceItem);
}

bool Row_CanChangeNote_AddOrRemoveChordPitch(const IVek4RowView &View, int32_t ANote,
                                             const TrecVek4Pitch &APitch, bool bEnableSamePitch,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = Row_NoteAt(View, ANote);
    // Drums are kept out of chords from both sides: neither a drum note nor a drum pitch is
    // accepted.
    if (!Note || Note->IsDrum() || !APitch.IsValid() || APitch.IsDrum()) return false;
    TVek4Pitches P = Note->GetPitches();
    return Pitches_AddOrRemoveChordPitch(P, APitch, bEnableSamePitch) &&
           PlanPitches(View, Note, DataToText_Pitches(P), TextReplaceItem);
}

namespace {
// False at the end of the cycle, and for the two marks the cycle does not visit.
bool NextArticulation(TVek4Articulation AFrom, TVek4Articulation &ANext) {
    switch (AFrom) {
    case mfsaBoYin:
        ANext = mfsaZhongYin;
        return true;
    case mfsaZhongYin:
        ANext = mfsaDunYin;
        return true;
    case mfsaDunYin:
        ANext = mfsaBaoChiYin;
        return true;
    case mfsaBaoChiYin:
        ANext = mfsaYanYin;
        return true;
    case mfsaYanYin:
        ANext = mfsaChanYin;
        return true;
    default:
        return false;
    }
}
} // namespace

// Each use moves the note one step on: no mark, mfsaBoYin, mfsaZhongYin, mfsaDunYin,
// mfsaBaoChiYin, mfsaYanYin, mfsaChanYin, and back to no mark. A mark outside this cycle is
// removed by the first step.
bool Row_CanChangeNote_ToggleArticulation(const IVek4RowView &View, int32_t ANote,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = Row_NoteAt(View, ANote);
    if (!Note) return false;
    const TVek4Articulations Now = Note->ABCAttachmentsInfo().GetArticulationArray();
    // The item replaces the text of all the note's articulations, so a note with several is
    // refused instead of losing the others.
    if (Now.size() > 1) return false;
    TVek4Articulation Next = mfsaBoYin;
    // For a note without a mark the second test is not run and Next keeps its starting value
    // mfsaBoYin. When NextArticulation returns false, Next goes unused and empty text is written.
    const bool bWithNext = Now.empty() || NextArticulation(Now.front(), Next);
    return ABC_TextReplaceItem_Plan(GetABCTextRangeForNote_Articulations(View, Note),
                                    bWithNext ? DataToText_Articulation(Next) : QString(), TextReplaceItem);
}

bool Row_CanTranspose(const IVek4RowView &View, int32_t ANote, int32_t Offset, bool bSemitone,
                      bool bAllowDrumChar, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = Row_NoteAt(View, ANote);
    if (!Note || Note->IsRest()) return false;
    // For a drum only the sign of Offset counts: 5 moves one character on just as 1 does, and
    // bSemitone plays no part.
    if (Note->IsDrum() && bAllowDrumChar) {
        TrecVek4Pitch P = Note->GetMainNotePitch();
        if (!(Offset > 0 ? P.DrumPitch_NextChar() : P.DrumPitch_PrevChar())) return false;
        return Row_CanChangeNote_Pitch(View, ANote, P, TextReplaceItem);
    }
    // A drum pitch does not transpose: refused below.
    TVek4Pitches P = Note->GetPitches();
    if (!Pitches_Transpose(P, Offset, bSemitone)) return false;
    // P holds the transposed copy; a chord writes back the full list, a single note just its one
    // pitch.
    return Note->IsChord() ? Row_CanChangeNote_Pitches(View, ANote, P, TextReplaceItem)
                           : Row_CanChangeNote_Pitch(View, ANote, P.front(), TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Arcs

bool Row_ArcMarksArePaired(const IVek4RowView &View) {
    // Compares three counts: the arc starts recorded at the notes, the arc end marks in their
    // text, and the arcs of the row. With two arcs, two starts and three end marks the result is
    // false, and Row_CanAddArc then adds nothing.
    size_t Starts = 0, Ends = 0;
    const auto Row = View.Row_Symbols();
    for (int32_t i = 0; i < int32_t(Row.size()); ++i) {
        if (!Row_IsNote(View, i)) continue;
        const TVek4Symbol *S = Row[size_t(i)].get();
        Starts += S->ABCAttachmentsInfo().ArcInfo.ArcStartings.size();
        const TKtRange E = GetABCTextRangeForNote_ArcEndings(View, S);
        // Each end mark is one character, so the length of the range is the number of marks.
        if (E.IsNonEmpty()) Ends += size_t(E.Length);
    }
    return Starts == View.Row_Arcs().size() && Ends == View.Row_Arcs().size();
}

bool Row_CanAddArc(const IVek4RowView &View, int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
                   int32_t &ABCTextInsertPos_ArcStart, int32_t &ABCTextInsertPos_ArcEnd) {
    // Both positions stay -1 unless the whole check succeeds; they are set together at the end, so
    // a caller never gets only one.
    ABCTextInsertPos_ArcStart = ABCTextInsertPos_ArcEnd = -1;
    // The start must lie strictly before the end, which also rules out an arc from a note to
    // itself.
    if (ABasicIndex_ArcStart >= ABasicIndex_ArcEnd || !Row_IsNote(View, ABasicIndex_ArcStart) ||
        !Row_IsNote(View, ABasicIndex_ArcEnd))
        return false;
    if (!ArcInfoArray_CanAddArc(View.Row_Arcs(), ABasicIndex_ArcStart, ABasicIndex_ArcEnd) ||
        !Row_ArcMarksArePaired(View))
        return false;
    const TVek4Symbol *First = Row_SymbolAt(View, ABasicIndex_ArcStart);
    const int32_t StartPos =
        ArcText_GetNewStartPos(View.Row_Arcs(), ABasicIndex_ArcStart, First,
                               GetABCTextRangeForNote_ArcStartings(View, First), ABasicIndex_ArcEnd);
    const TKtRange Endings = GetABCTextRangeForNote_ArcEndings(View, Row_SymbolAt(View, ABasicIndex_ArcEnd));
    // An empty but valid range is accepted here: for a note where no arc ends yet, its start index
    // still tells where the first end mark belongs.
    if (StartPos < 0 || !Endings.IsValid()) return false;
    ABCTextInsertPos_ArcStart = StartPos;
    // The new end mark goes in front of those already at the note.
    ABCTextInsertPos_ArcEnd = Endings.StartIndex;
    return true;
}

// Plans an arc between the first and last symbol of the range, both of which must be notes. With
// bWithTuplet the start mark also carries the number of notes under the arc.
bool Row_CanAddArc_Range(const IVek4RowView &View, const TKtRange &ABasicIndexRange, bool bWithTuplet,
                         TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    int32_t StartPos = -1, EndPos = -1;
    if (ABasicIndexRange.IsInvalidOrEmpty() ||
        !Row_CanAddArc(View, ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), StartPos, EndPos))
        return false;
    int32_t Notes = 0;
    // Other symbols in between are not counted: a range of four symbols with one that is not a
    // note gives 3, and the start mark becomes {(3}.
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        Notes += Row_IsNote(View, i) ? 1 : 0;
    TrecVek4ABCTextReplaceItem Start, End;
    Start.InitializeForInsert(StartPos,
                              bWithTuplet ? QStringLiteral("{(%1}").arg(Notes) : QStringLiteral("("));
    End.InitializeForInsert(EndPos, QStringLiteral(")"));
    ABC_TextReplaceItems_SetTwo(TextReplaceItems, Start, End);
    // An arc needs both marks, so the plan counts only if both items are in the list.
    return TextReplaceItems.size() == 2;
}

// Searches outwards from a note for the nearest partner that can take an arc, to the left with
// bBackward and otherwise to the right. A note that already has an arc on that side is refused at
// once.
bool Row_CanAddArc_From(const IVek4RowView &View, int32_t From, bool bBackward,
                        TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (!Row_IsNote(View, From)) return false;
    if (!(bBackward ? ArcInfoArray_GetArcArray_EndsFrom(View.Row_Arcs(), From)
                    : ArcInfoArray_GetArcArray_StartsFrom(View.Row_Arcs(), From))
             .empty())
        return false;
    const int32_t Count = int32_t(View.Row_Symbols().size());
    // Going back from 5 tries 4, 3 and so on down to 0. Symbols that are not notes need no test
    // here, since Row_CanAddArc refuses them and the search moves on.
    for (int32_t Other = bBackward ? From - 1 : From + 1; Other >= 0 && Other < Count;
         Other += bBackward ? -1 : 1)
        if (Row_CanAddArc_Range(View, TKtRange::Create2(std::min(From, Other), std::max(From, Other)), false,
                                TextReplaceItems))
            return true;
    return false;
}

// Removes the start and end marks together; one left behind would make Row_ArcMarksArePaired fail
// for the row.
bool Row_CanDeleteArc(const IVek4RowView &View, int32_t AArcInfoIndex,
                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    TKtRange Start, End;
    if (!GetABCTextRangeForArc_FromArcInfoIndex(View, AArcInfoIndex, Start, End)) return false;
    TextReplaceItems = ABC_TextReplaceItems_FromDeleteRanges({Start, End});
    return TextReplaceItems.size() == 2;
}

bool Row_CanToggleArc_Range(const IVek4RowView &View, const TKtRange &ABasicIndexRange, bool bWithTuplet,
                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Row_IsNote(View, ABasicIndexRange.StartIndex) ||
        !Row_IsNote(View, ABasicIndexRange.GetEndIndex()))
        return false;
    const int32_t Arc = ArcInfoArray_BasicIndexOf(View.Row_Arcs(), ABasicIndexRange);
    // Index 0 is a valid arc, so only a negative result means that none was found. bWithTuplet
    // matters only when an arc is added.
    return Arc >= 0 ? Row_CanDeleteArc(View, Arc, TextReplaceItems)
                    : Row_CanAddArc_Range(View, ABasicIndexRange, bWithTuplet, TextReplaceItems);
}

// Moves one end of an arc outwards to the first symbol that can take it, no further than ALimit,
// which is itself tried. For an arc over 2 to 4 with limit 7, the ranges tried are 2 to 5, 2 to 6
// and 2 to 7; backwards with limit 0 they are 1 to 4 and 0 to 4.
bool Row_CanExtendArc(const IVek4RowView &View, int32_t AArcInfoIndex, int32_t ALimit, bool bBackward,
                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    TKtRange OldStart, OldEnd;
    if (!GetABCTextRangeForArc_FromArcInfoIndex(View, AArcInfoIndex, OldStart, OldEnd)) return false;
    const TKtRange R = View.Row_Arcs()[size_t(AArcInfoIndex)].BasicIndexRange;
    const int32_t Step = bBackward ? -1 : 1;
    TVek4ABCTextReplaceItems Add;
    for (int32_t i = (bBackward ? R.StartIndex : R.GetEndIndex()) + Step;
         bBackward ? i >= ALimit : i <= ALimit; i += Step) {
        const TKtRange New =
            bBackward ? TKtRange::Create2(i, R.GetEndIndex()) : TKtRange::Create2(R.StartIndex, i);
        // The longer arc is planned as an additional one while the old arc is still in the row, so
        // it must be allowed beside the old one. Add then holds its start mark in front and its
        // end mark at the back.
        if (!Row_CanAddArc_Range(View, New, false, Add)) continue;
        // One end stays; only the moved mark is deleted and written again.
        TrecVek4ABCTextReplaceItem Delete;
        Delete.InitializeForDelete(bBackward ? OldStart : OldEnd);
        ABC_TextReplaceItems_SetTwo(TextReplaceItems, Delete, bBackward ? Add.front() : Add.back());
        return true;
    }
    return false;
}
