// Registry rows of the planners inside a temporary voice edited in place. Each takes the voice's attach
// index and the edit position (-1 home) first, then its own values: switches as 0 or 1, durations and
// spacing actions by ordinal, pitches as digit, octave and accidental, spacing values in hundredths.
// The planners that move the cursor answer its new edit position.

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.Buffer.SimpleBuffer.AttachBranchInPlace.h"

#include <algorithm>

namespace {
using namespace PlannerRows;

// A planner of one replacement that also answers an edit position.
template <typename TCall> TrecVek4PlanResult PlanItemWithPos(TCall &&ACall) {
    // The planner fills one item while the result stores a list, so a local item bridges the two.
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4PlanResult R;
    // The flag is set before the answer is known, so a refused plan is marked as carrying an edit
    // position too.
    R.bWithEditPos = true;
    // The callback receives the item first and the position second, whereas the planners below
    // take the position first. The lambdas in the rows do the swap.
    R.bResult = ACall(Item, R.NewEditPos);
    // The add has to follow the call, because the item is still blank before it. It does not
    // depend on bResult.
    ABC_TextReplaceItems_Add(R.TextReplaceItems, Item);
    return R;
}

// A number outside sdNone to sd1thPlus4 becomes the nearer end, so -1 is read as sdNone.
TVek4Duration DurationArg(int32_t A) {
    return TVek4Duration(std::clamp<int32_t>(A, sdNone, sd1thPlus4));
}

// Spacing actions are bounded the same way, between nicaAWCoef_None and nicaAWCoef_Delta, before
// the cast.
TVek4InlineChangeAction_AWCoef AWCoefActionArg(int32_t A) {
    return TVek4InlineChangeAction_AWCoef(std::clamp<int32_t>(A, nicaAWCoef_None, nicaAWCoef_Delta));
}

using TNoteToggle = bool (*)(const TVek4SimpleBuffer &, int32_t, int32_t, bool, int32_t &,
                             TrecVek4ABCTextReplaceItem &);
// Shared body of the dot, right line and underline rows, whose planners have the same signature.
// The arguments are fixed as attach index, edit position and side, and a nonzero A[2] means right.
// A planner that answers no position does not match TNoteToggle and needs PlanItem instead.
TrecVek4PlanResult NoteToggleRow(TVek4SimpleBuffer &M, TArgs A, TNoteToggle APlanner) {
    return PlanItemWithPos(
        [&](TrecVek4ABCTextReplaceItem &I, int32_t &P) { return APlanner(M, A[0], A[1], A[2] != 0, P, I); });
}

// A[0] is the voice and A[1] the edit position in every row, so a row's own values start at index
// 2. Which wrapper fits depends on whether the planner answers a position and whether it fills one
// item or a list.
const TrecVek4PlannerEntry Rows[] = {
    {"CanEditAttachBranch_InsertSymbol_PureNote", "attach-index edit-pos digit octave accidental duration", 6,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4MusicPureNote Note;
         // PitchArg starts at index 2 and covers digit, octave and accidental, which leaves the
         // duration at index 5. Arguments 7 -1 5 0 0 3 mean voice 7, home position, digit 5,
         // octave 0, accidental 0 and duration ordinal 3.
         Note.Initialize(PitchArg(A, 2), DurationArg(A[5]));
         return PlanItemWithPos([&](TrecVek4ABCTextReplaceItem &I, int32_t &P) {
             return CanEditAttachBranch_InsertSymbol_PureNote(M, A[0], A[1], Note, P, I);
         });
     }},
    {"CanEditAttachBranch_InsertSymbol_Barline", "attach-index edit-pos", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItemWithPos([&](TrecVek4ABCTextReplaceItem &I, int32_t &P) {
             return CanEditAttachBranch_InsertSymbol_Barline(M, A[0], A[1], P, I);
         });
     }},
    {"CanEditAttachBranch_InsertSymbol_AccompMarker", "attach-index edit-pos right(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItemWithPos([&](TrecVek4ABCTextReplaceItem &I, int32_t &P) {
             // A[2] picks the marker: 0 asks for the left one, any other number for the right one.
             return CanEditAttachBranch_InsertSymbol_AccompMarker(M, A[0], A[1], A[2] != 0, P, I);
         });
     }},
    {"CanEditAttachBranch_DeleteBasicSymbol", "attach-index edit-pos backspace(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4PlanResult R;
         R.bWithEditPos = true;
         // Deleting answers a position and a whole list, which PlanItemWithPos cannot hold, so the
         // result is built by hand and the planner writes into it directly.
         R.bResult = CanEditAttachBranch_DeleteBasicSymbol(M, A[0], A[1], A[2] != 0, R.NewEditPos,
                                                           R.TextReplaceItems);
         return R;
     }},
    {"CanEditAttachBranch_SetDuration", "attach-index edit-pos duration", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItemWithPos([&](TrecVek4ABCTextReplaceItem &I, int32_t &P) {
             // The duration is clamped before the planner sees it, so a number that is too large
             // sets the last duration and is not refused.
             return CanEditAttachBranch_SetDuration(M, A[0], A[1], DurationArg(A[2]), P, I);
         });
     }},
    {"CanEditAttachBranch_ToggleDuration", "attach-index edit-pos prev(0|1) detail(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItemWithPos([&](TrecVek4ABCTextReplaceItem &I, int32_t &P) {
             // Prev is the direction and detail the finer choice; both are plain switches, so
             // their order here has to follow the hint.
             return CanEditAttachBranch_ToggleDuration(M, A[0], A[1], A[2] != 0, A[3] != 0, P, I);
         });
     }},
    {"CanEditAttachBranch_ToggleRightDot", "attach-index edit-pos right(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) { return NoteToggleRow(M, A, &CanEditAttachBranch_ToggleRightDot); }},
    {"CanEditAttachBranch_ToggleRightline", "attach-index edit-pos right(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) { return NoteToggleRow(M, A, &CanEditAttachBranch_ToggleRightline); }},
    {"CanEditAttachBranch_ToggleUnderline", "attach-index edit-pos right(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) { return NoteToggleRow(M, A, &CanEditAttachBranch_ToggleUnderline); }},
    {"CanEditAttachBranch_ToggleArticulation", "attach-index edit-pos right(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // Takes a side like the toggles above but leaves the cursor alone, so there is no
             // position to report.
             return CanEditAttachBranch_ToggleArticulation(M, A[0], A[1], A[2] != 0, I);
         });
     }},
    {"CanEditAttachBranch_ToggleHideLevel", "attach-index edit-pos right(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanEditAttachBranch_ToggleHideLevel(M, A[0], A[1], A[2] != 0, I);
         });
     }},
    {"CanEditAttachBranch_ToggleAccidental", "attach-index edit-pos", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // There is no side switch here, hence two arguments where the neighbouring toggles
             // take three.
             return CanEditAttachBranch_ToggleAccidental(M, A[0], A[1], I);
         });
     }},
    {"CanEditAttachBranch_ChangeOctave", "attach-index edit-pos decrease(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The switch means decrease, so 0 raises the octave and 1 lowers it.
             return CanEditAttachBranch_ChangeOctave(M, A[0], A[1], A[2] != 0, I);
         });
     }},
    {"CanEditAttachBranch_AddOrRemoveChordPitch", "attach-index edit-pos digit octave accidental", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The pitch fills indexes 2 to 4, which is why the row declares five arguments. The
             // same call adds or removes, so the caller does not say which.
             return CanEditAttachBranch_AddOrRemoveChordPitch(M, A[0], A[1], PitchArg(A, 2), I);
         });
     }},
    {"CanEditAttachBranch_AddOrRemoveGracePitch", "attach-index edit-pos digit octave accidental", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanEditAttachBranch_AddOrRemoveGracePitch(M, A[0], A[1], PitchArg(A, 2), I);
         });
     }},
    {"CanEditAttachBranch_AddArc", "attach-index edit-pos", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The arc planners fill a list, so one request may lead to several replacements.
         return PlanList(
             [&](TVek4ABCTextReplaceItems &L) { return CanEditAttachBranch_AddArc(M, A[0], A[1], L); });
     }},
    {"CanEditAttachBranch_Add3TupletArc", "attach-index edit-pos", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &L) {
             return CanEditAttachBranch_Add3TupletArc(M, A[0], A[1], L);
         });
     }},
    {"CanEditAttachBranch_ExtendArc", "attach-index edit-pos", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &L) { return CanEditAttachBranch_ExtendArc(M, A[0], A[1], L); });
     }},
    {"CanEditAttachBranch_AdjustSymbolSpacing", "attach-index edit-pos action value/100", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The action is clamped but the value is only scaled: 150 becomes 1.5, and a negative
             // number keeps its sign.
             return CanEditAttachBranch_AdjustSymbolSpacing(M, A[0], A[1], AWCoefActionArg(A[2]),
                                                            A[3] / 100.0f, I);
         });
     }},
    {"CanEditAttachBranch_GetDuration", "attach-index edit-pos", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4PlanResult R;
         // Starting from sdNone gives the message below a defined number even when the planner
         // finds no duration.
         TVek4Duration D = sdNone;
         R.bResult = CanEditAttachBranch_GetDuration(M, A[0], A[1], D);
         // The message is built in both cases but marked as present only on success, so a failed
         // query does not offer sdNone as its answer.
         R.bWithMessage = R.bResult;
         // The number is the enum's ordinal, the same form DurationArg accepts, so an answer can
         // be fed back to the set duration row.
         R.Message = QStringLiteral("duration %1").arg(int(D));
         return R;
     }},
    {"CanEditAttachBranch_GetPitches", "attach-index edit-pos", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4PlanResult R;
         std::vector<TrecVek4Pitch> P;
         R.bResult = CanEditAttachBranch_GetPitches(M, A[0], A[1], P);
         R.bWithMessage = R.bResult;
         // Only the number of pitches is reported, not the pitches themselves: a note with three
         // gives "3 pitches".
         R.Message = QStringLiteral("%1 pitches").arg(P.size());
         return R;
     }},
};

} // namespace

// Gives the table out as a view without copying; the array has static storage, so the view stays
// usable after the call.
std::span<const TrecVek4PlannerEntry> Edit_Planners_AttachBranchInPlace() {
    return Rows;
}
