/*
 * Plans edits of a temporary voice at an edit position and, where the cursor moves, works out its
 * new place. An edit is left to a planner of the voice data, wrapped in a lambda that
 * AttachBranch_CanPlanInVoice runs before it shifts the ranges from voice text to score text.
 * PlanOne narrows that list-based route to one replacement. Positions are bounded before the voice
 * data uses them: PositionInVoice checks the upper end, EditPosIsHome catches home, and MapPos
 * checks both ends and takes in the cursor's side. The model is passed as const, so the results
 * are replacements for the caller to apply.
 */
#include "Vek4.Buffer.SimpleBuffer.AttachBranchInPlace.h"

#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Note.h"

namespace {

using TData = TrecVek4AttachBranchData;
using TOnePlanner = std::function<bool(const TData &, TrecVek4ABCTextReplaceItem &)>;

// Valid positions run from 0 to this count less one. A note with two dashes and a barline make
// four positions, 0 to 3, though they are two symbols.
int32_t PositionCount(const TData &D) {
    return D.Basic_GetSymbolCount_WithRightline();
}

// A position past the voice's last one names no symbol: the voice planners would take the last one.
bool PositionInVoice(const TData &D, int32_t EditPos) {
    // Just the upper end is tested, so home, being negative, passes. Callers that must refuse home
    // test EditPosIsHome themselves.
    return EditPos < PositionCount(D);
}

// The symbol at EditPos (+ 1 on the right side) and the dash of it the position stands on.
bool MapPos(const TData &D, int32_t EditPos, bool bEditPosIsRight, int32_t &ASymbol, int32_t &ADash) {
    // Both results are set before the first refusal, so a caller that gets false finds no symbol
    // and dash 0.
    ASymbol = -1;
    ADash = 0;
    // Home with the cursor on its right side gives -1 + 1 = 0, the first symbol; home without it
    // stays -1 and is refused. The last position with the right side set runs past the end and is
    // refused too.
    const int32_t P = EditPos + (bEditPosIsRight ? 1 : 0);
    if (P < 0 || P >= PositionCount(D)) return false;
    TrecVek4NormalIndexAndRightlineIndex R;
    if (!D.Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(P, R)) return false;
    ASymbol = R.ASymbolIndex;
    ADash = R.ARightlineIndex;
    return D.Basic_CheckIndex(ASymbol);
}

// One replacement planned in the voice text and moved into the score text.
bool PlanOne(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, const TOnePlanner &APlanner,
             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Cleared here as well as in the voice call, which clears its own list and not this item. A
    // refusal then leaves no replacement from an earlier plan.
    Plan_Clear(TextReplaceItem);
    TVek4ABCTextReplaceItems Items;
    const bool bResult = AttachBranch_CanPlanInVoice(
        Model, AAttachBranch,
        [&](const TData &D, TVek4ABCTextReplaceItems &AItems) {
            TrecVek4ABCTextReplaceItem Item;
            // The planner fills a local item that joins the list after it has agreed, so a
            // half-filled item of a refused plan is dropped.
            if (!APlanner(D, Item)) return false;
            ABC_TextReplaceItems_Add(AItems, Item);
            return true;
        },
        Items);
    // The empty test guards front(). The lambda adds one item at most, so the first is the whole
    // plan, and by now its range counts in the score text.
    if (!bResult || Items.empty()) return false;
    TextReplaceItem = Items.front();
    return true;
}

// A change of the note at a mapped position; the cursor goes to the note's first position.
bool PlanNoteChangeWithPos(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                           bool bEditPosIsRight, int32_t &NewEditPos,
                           bool (TData::*APlanner)(int32_t, TrecVek4ABCTextReplaceItem &) const,
                           TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Set before planning, so a position that maps to no note answers -1.
    NewEditPos = -1;
    return PlanOne(
        Model, AAttachBranch,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            int32_t Symbol = -1, Dash = 0;
            // MapPos has to come first, as it supplies the symbol index that the note test uses.
            // Barlines and other symbols are refused here for the callers that pass through this
            // helper.
            if (!MapPos(D, EditPos, bEditPosIsRight, Symbol, Dash) || !D.Basic_IsNote(Symbol)) return false;
            if (!(D.*APlanner)(Symbol, Item)) return false;
            // The mapped position less the dash index is the note's digit. With EditPos 4, the
            // right side set and the position on the second dash: 4 + 1 - 2 = 3.
            NewEditPos = EditPos + (bEditPosIsRight ? 1 : 0) - Dash;
            return true;
        },
        TextReplaceItem);
}

// A list planner of the voice's own that takes the edit position itself; home refused.
bool PlanAtPosition(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                    bool (TData::*APlanner)(int32_t, TVek4ABCTextReplaceItems &) const,
                    TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Needed before the home test, which returns without reaching the voice call that would clear
    // the list.
    Plan_Clear(TextReplaceItems);
    if (TData::EditPosIsHome(EditPos)) return false;
    return AttachBranch_CanPlanInVoice(
        Model, AAttachBranch,
        [&](const TData &D, TVek4ABCTextReplaceItems &Items) {
            // The position test stands left of && so that the planner does not run for a position
            // past the end, where it would take the last symbol.
            return PositionInVoice(D, EditPos) && (D.*APlanner)(EditPos, Items);
        },
        TextReplaceItems);
}

// Null at home, past the end and for a symbol that is not a note. The note test also guards the
// cast. The pointer leads into the voice's data, and both callers read from it at once without
// keeping it.
const TVek4SymbolNote *NoteAt(const TData &D, int32_t EditPos) {
    if (TData::EditPosIsHome(EditPos) || !PositionInVoice(D, EditPos)) return nullptr;
    const int32_t i = D.GetBasicIndexFromEditPos(EditPos);
    return D.Basic_IsNote(i) ? static_cast<const TVek4SymbolNote *>(D.Basic_GetSymbol(i)) : nullptr;
}

} // namespace

// The new note goes in behind the symbol at EditPos, or at the start for home. The insert position
// comes from EditPosToInsertPos, since edit positions count dashes and so differ from symbol
// indexes.
bool CanEditAttachBranch_InsertSymbol_PureNote(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                               int32_t EditPos, const TrecVek4MusicPureNote &APPureNote,
                                               int32_t &NewEditPos,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    NewEditPos = -1;
    return PlanOne(
        Model, AAttachBranch,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            if (!PositionInVoice(D, EditPos) ||
                !D.CanInsertSymbol_PureNote(D.EditPosToInsertPos(EditPos), APPureNote, Item))
                return false;
            // The note's last position: its dashes follow its digit; dots take no position.
            const int32_t Dashes = APPureNote.GetRightLineCount();
            // Behind home the digit takes position 0, so a note with one dash ends at 1. Elsewhere
            // the new digit follows the last dash of the current symbol: if that symbol spans 3 to
            // 5, a new note with one dash ends at 5 + 1 + 1 = 7.
            NewEditPos =
                TData::EditPosIsHome(EditPos) ? Dashes : D.GetEditPos_End_OfSameSymbol(EditPos) + 1 + Dashes;
            return true;
        },
        TextReplaceItem);
}

bool CanEditAttachBranch_InsertSymbol_Barline(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                              int32_t EditPos, int32_t &NewEditPos,
                                              TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    NewEditPos = -1;
    return PlanOne(
        Model, AAttachBranch,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            bool bToggled = false;
            if (!PositionInVoice(D, EditPos) ||
                !D.CanInsertOrToggleBarline(D.EditPosToInsertPos(EditPos), bToggled, Item))
                return false;
            // A new barline takes one position behind the current symbol: after a note spanning 2
            // to 4 the cursor goes to 5. A changed barline adds no position, so the cursor stays
            // at the end of the symbol it was on.
            NewEditPos = D.GetEditPos_End_OfSameSymbol(EditPos) + (bToggled ? 0 : 1);
            return true;
        },
        TextReplaceItem);
}

bool CanEditAttachBranch_InsertSymbol_AccompMarker(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                   int32_t EditPos, bool bRight, int32_t &NewEditPos,
                                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    NewEditPos = -1;
    return PlanOne(
        Model, AAttachBranch,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            if (!PositionInVoice(D, EditPos) ||
                !D.CanInsertSymbol_AccompMarker(D.EditPosToInsertPos(EditPos), bRight, Item))
                return false;
            // The marker takes one position, directly behind the last dash of the symbol the
            // cursor was on.
            NewEditPos = D.GetEditPos_End_OfSameSymbol(EditPos) + 1;
            return true;
        },
        TextReplaceItem);
}

// The voice's planner works out the cursor position itself and may need several replacements, so
// this goes to the voice call directly and not through PlanOne. Home is let through to that
// planner.
bool CanEditAttachBranch_DeleteBasicSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                           int32_t EditPos, bool bForBackspace, int32_t &NewEditPos,
                                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    NewEditPos = -1;
    return AttachBranch_CanPlanInVoice(
        Model, AAttachBranch,
        [&](const TData &D, TVek4ABCTextReplaceItems &Items) {
            return PositionInVoice(D, EditPos) &&
                   D.CanDeleteBasicSymbol_FromEditPos(EditPos, bForBackspace, NewEditPos, Items);
        },
        TextReplaceItems);
}

bool CanEditAttachBranch_SetDuration(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                     TVek4Duration NewDuration, int32_t &NewEditPos,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    NewEditPos = -1;
    // The position test further down lets negative values pass, so home has to be stopped here.
    // The item is cleared by hand because PlanOne, which would do it, is not reached.
    if (TData::EditPosIsHome(EditPos)) {
        Plan_Clear(TextReplaceItem);
        return false;
    }
    return PlanOne(
        Model, AAttachBranch,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            if (!PositionInVoice(D, EditPos) ||
                !D.CanChangeNote_SetDuration(D.GetBasicIndexFromEditPos(EditPos), NewDuration, Item))
                return false;
            // The cursor goes to the note's last position under the new duration. For a note
            // starting at 4, a duration with three dashes gives 7 and one without dashes gives 4,
            // wherever in the note the cursor stood.
            NewEditPos = D.GetEditPos_First_OfSameSymbol(EditPos) + Duration_GetRightLineCount(NewDuration);
            return true;
        },
        TextReplaceItem);
}

// Reads the present duration, steps the local copy and leaves the planning to the setter. Home and
// symbols that are not notes are refused by the reading step.
bool CanEditAttachBranch_ToggleDuration(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                        int32_t EditPos, bool bPrev, bool bDetail, int32_t &NewEditPos,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    NewEditPos = -1;
    // The failed read below returns without touching the item, so it is cleared first.
    Plan_Clear(TextReplaceItem);
    TVek4Duration D = sdNone;
    if (!CanEditAttachBranch_GetDuration(Model, AAttachBranch, EditPos, D)) return false;
    Duration_Change(D, bPrev, bDetail);
    return CanEditAttachBranch_SetDuration(Model, AAttachBranch, EditPos, D, NewEditPos, TextReplaceItem);
}

bool CanEditAttachBranch_ToggleRightDot(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                        int32_t EditPos, bool bEditPosIsRight, int32_t &NewEditPos,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return PlanNoteChangeWithPos(Model, AAttachBranch, EditPos, bEditPosIsRight, NewEditPos,
                                 &TData::CanChangeNote_ToggleRightDot, TextReplaceItem);
}

// Gaining or losing a dash changes how many positions the note takes but not where it begins. The
// first position, which the helper answers, therefore holds in the rebuilt voice either way.
bool CanEditAttachBranch_ToggleRightline(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         int32_t EditPos, bool bEditPosIsRight, int32_t &NewEditPos,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return PlanNoteChangeWithPos(Model, AAttachBranch, EditPos, bEditPosIsRight, NewEditPos,
                                 &TData::CanChangeNote_ToggleRightline, TextReplaceItem);
}

bool CanEditAttachBranch_ToggleUnderline(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         int32_t EditPos, bool bEditPosIsRight, int32_t &NewEditPos,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return PlanNoteChangeWithPos(Model, AAttachBranch, EditPos, bEditPosIsRight, NewEditPos,
                                 &TData::CanChangeNote_ToggleUnderline, TextReplaceItem);
}

bool CanEditAttachBranch_ToggleArticulation(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                            int32_t EditPos, bool bEditPosIsRight,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // The shared helper must have somewhere to put the cursor position; this edit does not hand it
    // on.
    int32_t Unused = -1;
    return PlanNoteChangeWithPos(Model, AAttachBranch, EditPos, bEditPosIsRight, Unused,
                                 &TData::CanChangeNote_ToggleArticulation, TextReplaceItem);
}

bool CanEditAttachBranch_ToggleHideLevel(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         int32_t EditPos, bool bEditPosIsRight,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return PlanOne(
        Model, AAttachBranch,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            int32_t Symbol = -1, Dash = 0;
            // Unlike the note changes this has no note test, so barlines and other symbols reach
            // the voice's planner as well.
            return MapPos(D, EditPos, bEditPosIsRight, Symbol, Dash) && D.CanToggleHideLevel(Symbol, Item);
        },
        TextReplaceItem);
}

namespace {

// A planner of the voice's own at a position other than home, with one replacement.
bool PlanOneAtPosition(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                       const TOnePlanner &APlanner, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Cleared before the home test for the same reason as in the list form: the early return skips
    // PlanOne.
    Plan_Clear(TextReplaceItem);
    if (TData::EditPosIsHome(EditPos)) return false;
    return PlanOne(
        Model, AAttachBranch,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            return PositionInVoice(D, EditPos) && APlanner(D, Item);
        },
        TextReplaceItem);
}

} // namespace

bool CanEditAttachBranch_ToggleAccidental(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                          int32_t EditPos, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return PlanOneAtPosition(
        Model, AAttachBranch, EditPos,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            return D.CanChangeNote_ToggleAccidental_FromEditPos(EditPos, Item);
        },
        TextReplaceItem);
}

bool CanEditAttachBranch_ChangeOctave(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                      bool bDecrease, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return PlanOneAtPosition(
        Model, AAttachBranch, EditPos,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            return D.CanChangeNote_Octave_FromEditPos(EditPos, bDecrease, Item);
        },
        TextReplaceItem);
}

bool CanEditAttachBranch_AddOrRemoveChordPitch(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                               int32_t EditPos, const TrecVek4Pitch &APitch,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Goes through PlanOne without the home test, so here the voice's planner gets to see a
    // negative position, while the grace pitch form below refuses it.
    return PlanOne(
        Model, AAttachBranch,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            return PositionInVoice(D, EditPos) &&
                   D.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(EditPos, APitch, Item);
        },
        TextReplaceItem);
}

bool CanEditAttachBranch_AddOrRemoveGracePitch(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                               int32_t EditPos, const TrecVek4Pitch &APitch,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return PlanOneAtPosition(
        Model, AAttachBranch, EditPos,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(EditPos, APitch, Item);
        },
        TextReplaceItem);
}

bool CanEditAttachBranch_AddArc(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                TVek4ABCTextReplaceItems &TextReplaceItems) {
    return PlanAtPosition(Model, AAttachBranch, EditPos, &TData::CanAddArc_FromEditPos, TextReplaceItems);
}

bool CanEditAttachBranch_Add3TupletArc(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                       TVek4ABCTextReplaceItems &TextReplaceItems) {
    return PlanAtPosition(Model, AAttachBranch, EditPos, &TData::CanAdd3TupletArc_FromEditPos,
                          TextReplaceItems);
}

bool CanEditAttachBranch_ExtendArc(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    return PlanAtPosition(Model, AAttachBranch, EditPos, &TData::CanExtendArc_FromEditPos, TextReplaceItems);
}

bool CanEditAttachBranch_AdjustSymbolSpacing(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                             int32_t EditPos, TVek4InlineChangeAction_AWCoef AAction,
                                             float NewValue_AWCoef,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (CanEditAttachBranch_GetAutoAlign(Model, AAttachBranch)) return false;
    return PlanOne(
        Model, AAttachBranch,
        [&](const TData &D, TrecVek4ABCTextReplaceItem &Item) {
            int32_t Symbol = -1, Dash = 0;
            // The side is fixed to false: spacing belongs to the symbol at EditPos itself, and
            // home is refused by the mapping.
            if (!MapPos(D, EditPos, false, Symbol, Dash)) return false;
            const auto *Note = D.Basic_IsNote(Symbol)
                                   ? static_cast<const TVek4SymbolNote *>(D.Basic_GetSymbol(Symbol))
                                   : nullptr;
            // A note with dashes takes this branch at each of its positions, the digit (dash 0)
            // included, and NewValue_AWCoef is not used there. The advance width is changed for
            // notes without dashes and for other symbols.
            if (Note && Note->RightlineCount() > 0)
                return D.CanAdjustRightlineSpacingCoef(AAction, Symbol, Dash, Item);
            return D.CanChangeAWCoef(Symbol, AAction, NewValue_AWCoef, Item);
        },
        TextReplaceItem);
}

bool CanEditAttachBranch_Transpose(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                   int32_t Offset, bool bSemitone, bool bEditPosIsRight,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Tested before the side is added. Otherwise home with the right side set would become
    // position 0 and transpose one note in place of the whole voice.
    if (EditPos < 0)
        return CanEditAttachBranch_Transpose(Model, AAttachBranch, -1, Offset, bSemitone, TextReplaceItems);
    const TData *D = Model.AttachBranch_GetDataPtr(AAttachBranch);
    int32_t Symbol = -1, Dash = 0;
    // The mapping serves as a check here and its symbol is not used further. It stops a position
    // past the end, which the overload called next does not test.
    if (!D || !MapPos(*D, EditPos, bEditPosIsRight, Symbol, Dash)) return false;
    return CanEditAttachBranch_Transpose(Model, AAttachBranch, EditPos + (bEditPosIsRight ? 1 : 0), Offset,
                                         bSemitone, TextReplaceItems);
}

bool CanEditAttachBranch_GetDuration(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                     TVek4Duration &Value) {
    // On refusal the caller gets sdNone, not the value it passed in.
    Value = sdNone;
    const TData *D = Model.AttachBranch_GetDataPtr(AAttachBranch);
    const TVek4SymbolNote *Note = D ? NoteAt(*D, EditPos) : nullptr;
    if (!Note) return false;
    Value = Note->GetDuration();
    return true;
}

bool CanEditAttachBranch_GetPitches(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                    std::vector<TrecVek4Pitch> &Value) {
    // Emptied first, so that a refusal leaves no pitches of an earlier note. The result is a copy
    // that does not depend on the voice's data afterwards.
    Value.clear();
    const TData *D = Model.AttachBranch_GetDataPtr(AAttachBranch);
    const TVek4SymbolNote *Note = D ? NoteAt(*D, EditPos) : nullptr;
    if (!Note) return false;
    const TVek4Pitches P = Note->GetPitches();
    Value.assign(P.begin(), P.end());
    return true;
}
