/*
 * Makes the editing planners callable by name with plain integers. Each table row pairs a name and
 * an argument description with a lambda that decodes the integers, calls one planner on the buffer
 * and wraps what it produced in a plan result. Edit_Planners joins this file's table with the rows
 * of the other families once, on first use, and Edit_FindPlanner searches the joined table. A
 * caller thus looks up a row, supplies as many integers as the row states and runs its lambda.
 */
#include "Vek4.Edit.PlannerRegistry.h"

#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.Arcs.h"
#include "Vek4.Buffer.SimpleBuffer.BarlineReturn.h"
#include "Vek4.Buffer.SimpleBuffer.Delete.h"
#include "Vek4.Buffer.SimpleBuffer.Durations.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include <vector>

namespace {
using namespace PlannerRows;

// The wrapper in a row follows the planner's output: PlanItem for a single replacement, PlanList
// for a list, PlanWithSelection for a list plus a selection. The stated argument number must match
// the indices the lambda uses, since nothing in the lambda checks the span's size. Decoding
// helpers such as RangeArg and PitchArg take several arguments at once, so count those too when
// adding a row.
const TrecVek4PlannerEntry Planners[] = {
    // ---- Attachment anchors and deletion of basic symbols
    {"CanDeleteBasicSymbol", "index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanDeleteBasicSymbol(M, A[0], Items); });
     }},
    {"CanDeleteBasicSymbol_Range", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // RangeArg turns the first two arguments into the range type the planners expect. Rows
         // with more arguments put the range first and go on reading at A[2].
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanDeleteBasicSymbol_Range(M, RangeArg(A), Items);
         });
     }},
    {"CanDeleteBasicSymbol_Caret", "backspace(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The planner fills both the replacements and the selection, so this needs
         // PlanWithSelection where the two rows above manage with PlanList.
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanDeleteBasicSymbol_Caret(M, A[0] != 0, Items, S);
         });
     }},
    {"CanDeleteBasicSymbol_Selection", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // The row takes no numbers, so the planner has just the buffer to work from; the argument
         // span is left unnamed for that reason.
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanDeleteBasicSymbol_Selection(M, Items, S);
         });
     }},
    {"Attachments_CanInsertBasicSymbol", "from count", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return Attachments_CanInsertBasicSymbol(M, A[0], A[1], Items);
         });
     }},
    {"Attachments_CanDeleteBasicSymbol", "from count", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return Attachments_CanDeleteBasicSymbol(M, A[0], A[1], Items);
         });
     }},
    {"Attachments_CanDelete_FromAttachIndex", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             return Attachments_CanDelete_FromAttachIndex(M, A[0], Item);
         });
     }},
    {"Attachments_CanDelete_FromAttachmentsIndex", "attachments-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             return Attachments_CanDelete_FromAttachmentsIndex(M, A[0], Item);
         });
     }},
    // ---- Edit protocol
    {"CanToggleHighlight_BasicAndAttach", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // The planner can be handed over as a bare function pointer because no decoded argument
         // has to be bound to it.
         return HighlightResult(M, &CanToggleHighlight_BasicAndAttach);
     }},
    {"CanToggleHighlight_PageSymbol", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return HighlightResult(M, &CanToggleHighlight_PageSymbol);
     }},
    // ---- Spacing planners (coefficients and factors in thousandths)
    {"CanChangeControlOptions", "index awcoef/1000 hide-level connect-type", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The options start from their defaults and three fields are then set, so this plans a
         // complete set of options and not a change to the symbol's present ones. Anything not set
         // here goes to the planner at its default.
         TrecVek4SymbolControlOptions Options;
         // The coefficient goes in through InitializeToLock, so a row call sets it as a locked
         // value. An argument of 1500 means 1.5.
         Options.AWCoef.InitializeToLock(float(A[1]) / 1000);
         Options.SetHideLevel(TVek4SymbolHideLevel(A[2]));
         Options.UnderlineConnectType = TVek4UnderlineConnectType(A[3]);
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             return CanChangeControlOptions(M, A[0], Options, Item);
         });
     }},
    {"CanLockAWCoef", "index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) { return CanLockAWCoef(M, A[0], Item); });
     }},
    {"CanUnlockAWCoef", "index unlock-dash-spacing(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The unlock flag is the second argument of the row but follows the item in the planner's
         // parameters; any number other than 0 turns it on.
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanUnlockAWCoef(M, A[0], Item, A[1] != 0); });
     }},
    {"CanChangeAWCoef", "index action value/1000", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // The action ordinal is cast as it stands, and the value is scaled from thousandths,
             // so 250 becomes 0.25. The float cast comes before the division, otherwise every
             // value below 1000 would become 0.
             return CanChangeAWCoef(M, A[0], TVek4InlineChangeAction_AWCoef(A[1]), Item, float(A[2]) / 1000);
         });
     }},
    {"Layout_AdjustAW", "first last factor/1000 ignore-locked(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Four numbers make three inputs here: the range from the first two, a factor where
             // 1000 means 1.0, and the flag.
             return Layout_AdjustAW(M, RangeArg(A), float(A[2]) / 1000, A[3] != 0, Items);
         });
     }},
    {"Layout_UnlockBarlineAW_WhenOverlap_Range", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return Layout_UnlockBarlineAW_WhenOverlap_Range(M, RangeArg(A), Items);
         });
     }},
    {"Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(M, Items, S);
         });
     }},
    // ---- Note entry, pitches and transposition (pitches as "digit octave accidental")
    {"CanInsertSymbol_PureNote_Caret", "digit octave accidental duration", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4MusicPureNote Note;
         // The pitch takes arguments 0 to 2, which leaves the duration at index 3. For {5, 1, 0,
         // 2} the note gets digit 5, octave 1, accidental 0 and the duration with ordinal 2.
         Note.Initialize(PitchArg(A, 0), TVek4Duration(A[3]));
         // The planner's parameter list requires this variable. It is not read after the call, so
         // the plan result says nothing about it.
         bool bBarline = false;
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanInsertSymbol_PureNote_Caret(M, Note, Items, bBarline, S);
         });
     }},
    {"CanAutoInsertBarline_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanAutoInsertBarline_Caret(M, Items, S);
         });
     }},
    {"CanChangeNote_Octave", "index decrease(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The direction is a flag and not a signed step: 0 raises the octave and any other number
         // lowers it.
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanChangeNote_Octave(M, A[0], A[1] != 0, Item); });
     }},
    {"CanChangeNote_Octave_Caret", "decrease(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanChangeNote_Octave_Caret(M, A[0] != 0, Item); });
     }},
    {"CanChangeNote_Octave_Selection", "decrease(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanChangeNote_Octave_Selection(M, A[0] != 0, Items);
         });
     }},
    {"CanChangeNote_Pitch", "index digit octave accidental", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // The pitch begins at index 1 because the symbol index comes first. With {12, 5, 1,
             // 0} the planner gets symbol 12 and a pitch of digit 5, octave 1 and accidental 0.
             return CanChangeNote_Pitch(M, A[0], PitchArg(A, 1), Item);
         });
     }},
    {"CanChangeNote_Pitch_Selection", "digit octave accidental", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // Without a symbol index in front, the pitch starts at 0, unlike in the row for a
             // single note. The planner also yields a selection, hence the other wrapper.
             return CanChangeNote_Pitch_Selection(M, PitchArg(A, 0), Items, S);
         });
     }},
    {"CanChangeNote_SetAccidental_CaretOrSelection", "accidental(0 none 1 sharp 2 flat 3 natural)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The number is cast directly to the enum, so the values in the argument description
             // must stay in step with the order of TVek4Accidental.
             return CanChangeNote_SetAccidental_CaretOrSelection(M, TVek4Accidental(A[0]), Items);
         });
     }},
    {"CanChangeNote_ToggleAccidental_CaretOrSelection", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanChangeNote_ToggleAccidental_CaretOrSelection(M, Items);
         });
     }},
    {"CanChangeNote_AddOrRemoveGracePitch_Caret", "digit octave accidental", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             return CanChangeNote_AddOrRemoveGracePitch_Caret(M, PitchArg(A, 0), Item);
         });
     }},
    {"CanChangeNote_AddOrRemoveChordPitch_Caret", "digit octave accidental", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             return CanChangeNote_AddOrRemoveChordPitch_Caret(M, PitchArg(A, 0), Item);
         });
     }},
    {"CanSetPitchesOfLeftGrace", "index digits(35 = {3,5}, 0 none)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // Packing the digits into one decimal number keeps the row at a fixed two arguments
             // however many pitches are given. It carries digits alone, with no octave or
             // accidental for each pitch.
             return CanSetPitchesOfLeftGrace(M, A[0], DigitsArg(A[1]), Item);
         });
     }},
    {"CanTranspose_Range", "first last offset semitone(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The offset keeps its sign and is passed unscaled; the flag at A[3] says whether it
             // counts semitones.
             return CanTranspose_Range(M, RangeArg(A), A[2], Items, A[3] != 0);
         });
     }},
    {"CanTranspose_CaretOrSelection", "offset semitone(0|1) all-doc(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // With no range in front, the offset moves to A[0] and the semitone flag to A[1]. The
             // selection comes before the replacements in this planner's parameters, the reverse
             // of the order in the wrapper's callback, so check both when editing the call.
             return CanTranspose_CaretOrSelection(M, A[0], A[1] != 0, S, Items, A[2] != 0);
         });
     }},
    // ---- Durations, underlines, rhythm groups, grace notes and chords (durations by ordinal)
    {"CanChangeNote_SetDuration", "index duration", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // Durations travel as ordinals of TVek4Duration in all the duration rows, so
             // reordering that enum changes what existing calls mean.
             return CanChangeNote_SetDuration(M, A[0], TVek4Duration(A[1]), Item);
         });
     }},
    {"CanChangeNote_SetDuration_Caret", "duration", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             return CanChangeNote_SetDuration_Caret(M, TVek4Duration(A[0]), Item);
         });
     }},
    {"CanChangeNote_SetDuration_Range", "first last duration", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The duration sits at A[2], after the two numbers of the range; the rows for the
             // caret or selection read it from A[0].
             return CanChangeNote_SetDuration_Range(M, RangeArg(A), TVek4Duration(A[2]), Items);
         });
     }},
    {"CanChangeNote_SetDuration_CaretOrSelection", "duration", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanChangeNote_SetDuration_CaretOrSelection(M, TVek4Duration(A[0]), Items);
         });
     }},
    {"CanChangeNote_ToggleUnderline_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanChangeNote_ToggleUnderline_Caret(M, Item); });
     }},
    {"CanToggleUnderline_Range", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanToggleUnderline_Range(M, RangeArg(A), Items); });
     }},
    {"CanToggleUnderline_Selection", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanToggleUnderline_Selection(M, Items, S);
         });
     }},
    {"CanSetUnderline_Range", "first last count", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The count is passed on unchanged, so its limits are for the planner to decide.
             return CanSetUnderline_Range(M, RangeArg(A), A[2], Items);
         });
     }},
    {"CanSetUnderline_CaretOrSelection", "count", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanSetUnderline_CaretOrSelection(M, A[0], Items, S);
         });
     }},
    {"CanSetUnderlineConnectType", "index connect-type", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // The connect type is given outright as an ordinal here, while the toggle rows below
             // take none and leave the new value to the planner.
             return CanSetUnderlineConnectType(M, A[0], TVek4UnderlineConnectType(A[1]), Item);
         });
     }},
    {"CanToggleUnderlineConnectType", "index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanToggleUnderlineConnectType(M, A[0], Item); });
     }},
    {"CanToggleUnderlineConnectType_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanToggleUnderlineConnectType_Caret(M, Item); });
     }},
    {"CanToggleDVGroup_Range", "first last start-at-full-beat(0|1) all-4th(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // This planner takes more than the row offers. The row fixes the flag after the range
             // at false and passes a default group item, so a caller can vary the range and the
             // two closing flags but cannot describe a group.
             return CanToggleOrSetDVGroup_Range(M, RangeArg(A), false, Items, TrecVek4DVGroupItem(), A[2] != 0,
                                                  A[3] != 0);
         });
     }},
    {"CanToggleDVGroup_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // As with note insertion, the variable exists to satisfy the planner's parameters and its
         // value does not reach the plan result.
         bool bBarline = false;
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanToggleDVGroup_Caret(M, Items, S, bBarline);
         });
     }},
    {"CanToggleDVGroup_Selection", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) { return CanToggleDVGroup_Selection(M, Items); });
     }},
    {"CanConvertRangeToGrace", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanConvertRangeToGrace(M, RangeArg(A), Items); });
     }},
    {"CanConvertRangeToGrace_Selection", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanConvertRangeToGrace_Selection(M, Items, S);
         });
     }},
    {"CanAddRightGrace", "index digits(35 = {3,5})", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanAddRightGrace(M, A[0], DigitsArg(A[1]), Item); });
     }},
    {"CanConvertRangeToRightGrace", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanConvertRangeToRightGrace(M, RangeArg(A), Items);
         });
     }},
    {"CanConvertSelectionToRightGrace", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanConvertSelectionToRightGrace(M, Items, S);
         });
     }},
    {"CanSetPitchesOfChord", "index digits(35 = {3,5})", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             return CanSetPitchesOfChord(M, A[0], DigitsArg(A[1]), Item);
         });
     }},
    {"CanConvertRangeToChord", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanConvertRangeToChord(M, RangeArg(A), Items); });
     }},
    {"CanConvertRangeToChord_Selection", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanConvertRangeToChord_Selection(M, Items, S);
         });
     }},
    // ---- Arcs, ties and tuplets
    {"CanAddArc_Range", "first last tuplet(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // This planner takes the tuplet flag after the list and the toggle planner below takes it
         // before; the row arguments keep the same order in both.
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanAddArc_Range(M, RangeArg(A), Items, A[2] != 0); });
     }},
    {"CanToggleArc_Range", "first last tuplet(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanToggleArc_Range(M, RangeArg(A), A[2] != 0, Items);
         });
     }},
    {"CanToggleArc_Selection", "tuplet(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanToggleArc_Selection(M, A[0] != 0, Items, S);
         });
     }},
    {"CanAddArc_From", "index backward(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // One row covers two planners, with the flag choosing the direction: {8, 0} goes
             // forward from symbol 8 and {8, 1} goes backward. Any number other than 0 counts as
             // backward.
             return A[1] ? CanAddArc_From_Backward(M, A[0], Items) : CanAddArc_From_Forward(M, A[0], Items);
         });
     }},
    {"CanAddArc_From_Highlight", "backward(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The same choice of direction as above, but with no index, so the flag is the first
             // argument.
             return A[0] ? CanAddArc_From_Highlight_Backward(M, Items) : CanAddArc_From_Highlight_Forward(M, Items);
         });
     }},
    {"CanExtendArc_FromAttachIndex", "attach-index cross-line(0|1) backward(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The two flags stand on either side of the list in the call: cross-line before it,
             // backward after it. Both are plain booleans to the compiler, so swapping them would
             // still build and would silently change the meaning.
             return CanExtendArc_FromAttachIndex(M, A[0], A[1] != 0, Items, A[2] != 0);
         });
     }},
    {"CanExtendArc_FromBasicIndex", "index cross-line(0|1) backward(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Differs from the row above in what A[0] counts: an index of a basic symbol here, an
             // index of an attachment there. The same number generally refers to different things
             // in the two rows.
             return CanExtendArc_FromBasicIndex(M, A[0], A[1] != 0, Items, A[2] != 0);
         });
     }},
    {"CanExtendArc_From_Highlight", "backward(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Here the direction selects a function, while the two index rows above pass it on as
             // a flag.
             return A[0] ? CanExtendArc_From_Highlight_Backward(M, Items)
                         : CanExtendArc_From_Highlight_Forward(M, Items);
         });
     }},
    {"CanDeleteArc_FromBasicIndexRange", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanDeleteArc_FromBasicIndexRange(M, RangeArg(A), Items);
         });
     }},
    {"CanDeleteArc_FromArcInfoIndex", "arc-info-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanDeleteArc_FromArcInfoIndex(M, A[0], Items); });
     }},
    {"CanDeleteArc_FromInternalBasicIndex", "index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanDeleteArc_FromInternalBasicIndex(M, A[0], Items); });
     }},
    {"CanDeleteArc_FromCaret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) { return CanDeleteArc_FromCaret(M, Items); });
     }},
    {"CanDeleteArc_All", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) { return CanDeleteArc_All(M, Items); });
     }},
    {"CanSetArcABCInfo", "attach-index tuplet-number", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The arc's existing information is the starting point, so a call changes the tuplet
         // number and carries the other fields over. If the index yields no symbol or something
         // that is not an arc, the information stays at its defaults and the planner is still
         // called, leaving the verdict to it.
         TrecVek4ArcABCInfo Info;
         // The null test comes first and the arc test second, and both must hold before the
         // static_cast below, which does no checking of its own.
         if (const TVek4Symbol *S = M.Attach_GetSymbol(A[0]); S && M.Attach_IsArc(A[0]))
             Info = static_cast<const TVek4SymbolArc *>(S)->ABCInfo();
         // This must follow the copy, which would otherwise overwrite the requested number with
         // the arc's old one.
         Info.TupletNumber = A[1];
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanSetArcABCInfo(M, A[0], Info, Item); });
     }},
    {"CanEditSymbol_Arc_Remove", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The edit type is fixed to removal, so the row needs just the attachment index; the
             // default arc information fills a parameter for which the row has no arguments.
             return CanEditSymbol_Arc(M, setRemove, A[0], Items, TrecVek4ArcABCInfo());
         });
     }},
    {"CanAddTupletArc_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) { return CanAddTupletArc_Caret(M, Items); });
     }},
    {"CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange", "first last tuplet-number", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The tuplet number comes after the two numbers of the range, so {4, 6, 3} covers
             // symbols 4 to 6 with the number 3.
             return CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(M, RangeArg(A), A[2], Items);
         });
     }},
    // ---- Barlines and returns (edit types and styles by ordinal, indents in thousandths of a mm)
    {"CanEditSymbol_Barline", "edit-type index style element-flags", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4SymbolBarline Rec;
         // The record is built from the style alone, so every other property of the barline is
         // whatever Initialize gives for that style.
         Rec.Initialize(TVek4BarlineStyle(A[2]));
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The element flags go in as one number cast to the flag type, so several elements
             // are combined by adding their bits. The row order is edit type, index, style, flags,
             // although the style reaches the planner inside the record.
             return CanEditSymbol_Barline(M, TVek4SymbolEditType(A[0]), A[1], Items, Rec,
                                            TVek4SymbolElementEditTypes_Barline(A[3]));
         });
     }},
    {"CanEditSymbol_Return", "edit-type index page-break(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4SymbolReturn Rec;
         // The page break is the one option a caller can set through this row; the rest of the
         // return record keeps its defaults.
         Rec.PrivateOptions.bPageBreak = A[2] != 0;
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanEditSymbol_Return(M, TVek4SymbolEditType(A[0]), A[1], Items, Rec);
         });
     }},
    {"CanInsertSymbol_Barline", "insert-pos style", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The first argument is a position to insert at, not the index of a barline to
             // change, and the style goes in directly without a record.
             return CanInsertSymbol_Barline(M, A[0], TVek4BarlineStyle(A[1]), Items);
         });
     }},
    {"CanInsertSymbol_Barline_Caret", "style", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanInsertSymbol_Barline_Caret(M, TVek4BarlineStyle(A[0]), Items, S);
         });
     }},
    {"CanInsertSymbol_Return", "insert-pos justify(0|1) indent/1000", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The options are filled before the callback is made, which captures them by reference.
         // Justification and indent are set here and the remaining options keep their defaults.
         TrecVek4SymbolReturnPrivateOptions Options;
         Options.bJustifyHorz = A[1] != 0;
         // An indent of 12500 becomes 12.5 mm.
         Options.IndentValue = float(A[2]) / 1000;
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanInsertSymbol_Return(M, A[0], Options, Items); });
     }},
    {"CanInsertSymbol_Return_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanInsertSymbol_Return_Caret(M, Items, S);
         });
     }},
    {"CanInsertReturnIfOverWidth", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanInsertReturnIfOverWidth(M, Items, S);
         });
     }},
};
} // namespace

// Built on the first call and shared by later ones; the language makes that first initialization
// happen once even with several threads. The vector is const and does not change afterwards, so
// spans and row pointers taken from it stay valid until the program shuts down.
std::span<const TrecVek4PlannerEntry> Edit_Planners() {
    // One table of every row, the families' rows after the first table's.
    static const std::vector<TrecVek4PlannerEntry> All = [] {
        // The order of the appends decides which row wins if two share a name, because
        // Edit_FindPlanner stops at the first match. This file's own rows therefore take
        // precedence over all the families added below.
        std::vector<TrecVek4PlannerEntry> R(std::begin(Planners), std::end(Planners));
        // Rows are copied out of each family's span, so the joined table does not refer back to
        // the family arrays. A new family needs its own loop here, or its rows cannot be found by
        // name.
        for (const TrecVek4PlannerEntry &E : Edit_Planners_BasicSymbols())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_Attachments())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_AttachChecks())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_AttachAdd())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_Lyrics())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_LyricVerses())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_PageSymbols())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_InlineEdit())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_OutOfPage())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_ClipBoard())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_DocOptions())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_Articulations())
            R.push_back(E);
        // Brings in the rows for solid barlines, braces and part names. They come after the
        // families above, so an equal name in one of those would hide a row from here.
        for (const TrecVek4PlannerEntry &E : Edit_Planners_System())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_Spacing())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_SelectionOperations())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_LyricSyllables())
            R.push_back(E);
        // Temporary voices.
        for (const TrecVek4PlannerEntry &E : Edit_Planners_AttachBranch())
            R.push_back(E);
        for (const TrecVek4PlannerEntry &E : Edit_Planners_AttachBranchInPlace())
            R.push_back(E);
        // Growth ends here. Appending can move the rows in memory, which is harmless as long as no
        // pointer to them has been given out yet.
        return R;
    }();
    // The conversion to a span copies no rows; each caller looks at the same vector.
    return All;
}

// Scans the table from the start and compares whole names exactly, including case, so
// "canlockawcoef" does not find "CanLockAWCoef". The result points into the shared table, so it
// must not be deleted, and the time taken grows with the number of rows.
const TrecVek4PlannerEntry *Edit_FindPlanner(const QString &AName) {
    for (const TrecVek4PlannerEntry &E : Edit_Planners())
        if (AName == QLatin1String(E.Name)) return &E;
    // An unknown or empty name ends up here unless a row carries it, so callers have to test for
    // null before using the row.
    return nullptr;
}
