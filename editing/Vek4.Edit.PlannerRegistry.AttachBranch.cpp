// Registry rows of the temporary voice planners and of the voice check. Voices are given by attach index;
// lengths in tenths of a millimetre, offsets in hundredths of a digit size; sub styles and edit kinds by
// ordinal; switches as 0 or 1.

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"

#include <algorithm>

namespace {
using namespace PlannerRows;

// Exposes the planners that create, edit, align, convert and check temporary voices as rows driven
// by integers. A row decodes its arguments and picks a wrapper by what its planner answers:
// PlanItem for one replacement, PlanList for several, the selection wrappers when a new selection
// comes back too, and OnHighlight when a highlight does. OnHighlight serves planners that need
// nothing but the buffer, so its rows declare no arguments. Some rows prepare data first, such as
// a voice, a meter or clipboard contents, and the planner call then uses it.
TrecVek4PlanResult OnHighlight(TVek4SimpleBuffer &M,
                               bool (*APlanner)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &,
                                                TrecVek4Highlight &)) {
    TrecVek4PlanResult R;
    R.bWithHighlight = true;
    // The planner gets a const buffer, so what it plans comes back only through its return value
    // and these two members of the result.
    R.bResult = APlanner(M, R.TextReplaceItems, R.NewHighlight);
    return R;
}

// Clamping comes before the cast, so the enum value stays between 0 and nssItalicGrace: -5 becomes
// 0, and a number past the end becomes nssItalicGrace. A bad sub style thus picks the nearest end,
// while a bad edit kind in the first row below is refused.
TVek4NoteSubStyle SubStyleArg(int32_t A) {
    return TVek4NoteSubStyle(std::clamp<int32_t>(A, 0, nssItalicGrace));
}

// The third field of a row is its argument count. When a parameter is added, the hint, the count
// and the indexes in the lambda have to change together.
const TrecVek4PlannerEntry Rows[] = {
    {"CanEditAttachBranch", "edit(0 add,1 change,2 remove) basic-index attach-index", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // An edit kind of -1 or 3 ends here with a default result, so the cast further down only
         // sees kinds from setAdd to setRemove.
         if (A[0] < setAdd || A[0] > setRemove) return TrecVek4PlanResult();
         // An added voice is the default one; a changed one is written back as it stands.
         TrecVek4SectionItem_Attachments V;
         // The default is set before the lookup, so V has usable contents when a voice is added
         // and also when the attach index finds nothing.
         V.SetToDefaultForBranch();
         // The lookup runs for an add as well, but its result is copied only for the other kinds.
         // V is a copy, so the item in the buffer is not touched while the plan is made.
         if (const TrecVek4SectionItem_Attachments *Item = M.Attachments_GetPtr_FromAttachIndex(A[2]);
             Item && A[0] != setAdd)
             V = *Item;
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanEditAttachBranch(M, TVek4SymbolEditType(A[0]), A[1], A[2], V, I);
         });
     }},
    {"CanEditAttachBranch_GetAutoAlign", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4PlanResult R;
         // This row asks a question: bResult carries the getter's answer, not the success of a
         // plan, and the replacement list stays as constructed.
         R.bResult = CanEditAttachBranch_GetAutoAlign(M, A[0]);
         return R;
     }},
    {"CanEditAttachBranch_SetAutoAlign", "attach-index value(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanEditAttachBranch_SetAutoAlign(M, A[0], A[1] != 0, I);
         });
     }},
    {"CanEditAttachBranch_ToggleAutoAlign", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanEditAttachBranch_ToggleAutoAlign(M, A[0], I); });
     }},
    {"CanEditAttachBranch_ChangeSubStyleToForceUse", "attach-index force(0|1) sub-style", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The sub style is passed whether force is 0 or 1, so a number has to be given in
             // both cases.
             return CanEditAttachBranch_ChangeSubStyleToForceUse(M, A[0], A[1] != 0, SubStyleArg(A[2]), I);
         });
     }},
    {"CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(M, A[0], I);
         });
     }},
    {"CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse", "attach-index x/100 y/100 sub-style", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The offset is divided as double and handed over as one point: -50 and 120 become
             // (-0.5, 1.2).
             return CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(
                 M, A[0], TGPPointF(A[1] / 100.0, A[2] / 100.0), SubStyleArg(A[3]), I);
         });
     }},
    {"CanEditAttachBranch_ToggleStyle", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanEditAttachBranch_ToggleStyle(M, A[0], I); });
     }},
    {"CanEditAttachBranch_AdjustAWCoef_All", "attach-index delta/10", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The delta is signed: -5 is passed on as -0.5.
             return CanEditAttachBranch_AdjustAWCoef_All(M, A[0], A[1] / 10.0f, Items);
         });
     }},
    {"CanEditAttachBranch_AdjustLengthAndPos", "attach-index length/10 pos/10", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Both values are tenths, so 155 and -20 become 15.5 and -2.0.
             return CanEditAttachBranch_AdjustLengthAndPos(M, A[0], A[1] / 10.0f, A[2] / 10.0f, Items);
         });
     }},
    {"CanEditAttachBranch_UnlockAll", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanEditAttachBranch_UnlockAll(M, A[0], Items); });
     }},
    {"CanEditAttachBranch_ToggleAllBarlineHideLevel", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanEditAttachBranch_ToggleAllBarlineHideLevel(M, A[0], Items);
         });
     }},
    {"CanEditAttachBranch_SetupAccompMarkerOfTwoSides", "attach-index left left-hidden right right-hidden", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The four switches go over in the order left, left-hidden, right, right-hidden. They
             // are all bool, so swapping two of them would still compile.
             return CanEditAttachBranch_SetupAccompMarkerOfTwoSides(M, A[0], A[1] != 0, A[2] != 0, A[3] != 0,
                                                                    A[4] != 0, Items);
         });
     }},
    {"CanConvertRange_ToAttachBranch", "first last source display-all(0|1) start-marker(0|1) end-marker(0|1)",
     6,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4Meter Meter;
         int32_t Beat = 0;
         // Meter and Beat are outputs taken at the source index A[2]. They have to be filled
         // before PlanItem runs, because the lambda below captures them by reference and passes
         // them on.
         M.GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(A[2], Meter, Beat);
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The switches leave in a different order than they arrive: start marker A[4], end
             // marker A[5], then display-all A[3]. Arguments ending in 1 0 0 therefore reach the
             // planner as false, false, true. Offset, sub style and the remaining settings are
             // fixed for this row.
             return CanConvertRange_ToAttachBranch(M, RangeArg(A), A[2], TGPPointF(0, -3), Meter, Beat,
                                                   (1 << atotUp) | (1 << atotDown), false, false, nssNormal,
                                                   0xFF000000u, true, A[4] != 0, A[5] != 0, A[3] != 0, I);
         });
     }},
    {"CanConvertSelection_ToAttachBranch_Range", "first last y/100 auto-align(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The two shifts build a bit set that holds both atotUp and atotDown. The vertical
             // offset is A[2] in hundredths, so -300 gives -3.0.
             return CanConvertSelection_ToAttachBranch_Range(M, RangeArg(A), I, A[2] / 100.0f,
                                                             (1 << atotUp) | (1 << atotDown), A[3] != 0);
         });
     }},
    {"CanHideAndAddAttachBranch", "note", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanHideAndAddAttachBranch(M, A[0], Items); });
     }},
    {"CanHideAndAddAttachBranch_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) { return OnHighlight(M, &CanHideAndAddAttachBranch_Highlight); }},
    {"CanConvertAttachBranchToMelody", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanConvertAttachBranchToMelody(M, A[0], I); });
     }},
    {"CanConvertAttachBranchToMelodyOfSecondVerse", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // This variant fills a list, while the plain conversion to melody above gets by with
             // one item, hence the different wrapper.
             return CanConvertAttachBranchToMelodyOfSecondVerse(M, A[0], Items);
         });
     }},
    {"CanConvertAttachBranchToMelodyOfSecondVerse_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return OnHighlight(M, &CanConvertAttachBranchToMelodyOfSecondVerse_Highlight);
     }},
    {"CanAlignBranch", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) { return CanAlignBranch(M, A[0], Items); });
     }},
    {"CanAlignBranch_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) { return OnHighlight(M, &CanAlignBranch_Highlight); }},
    {"CanEditAttachBranch_Transpose", "attach-index edit-pos(-1 whole) steps semitone(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // An edit position of -1 goes through unchanged and stands for the whole voice; the
             // steps are A[2], with A[3] telling whether they are semitones.
             return CanEditAttachBranch_Transpose(M, A[0], A[1], A[2], A[3] != 0, Items);
         });
     }},
    // The clipboard filled from the range first, as a copy would, then pasted at the caret (--caret).
    {"CanPasteAsAttachBranch_Caret", "copy-first copy-last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4ClipBoardData_StandardMode Clip;
         // The arguments describe only the source of the copy. Clip has to be filled before the
         // paste planner runs, since it is that planner's input; the destination comes from the
         // caret held in the buffer.
         _ExtractClipBoardDataFromBasicIndexRange(M, RangeArg(A), Clip);
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanPasteAsAttachBranch_Caret(M, Clip, I); });
     }},
    {"CanConvertSelection_ToAttachBranch", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // The range is not an argument here: the planner reads the selection from the buffer and
         // answers the one that should follow.
         return PlanItemWithSelection([&](TrecVek4ABCTextReplaceItem &I, TrecVek4Selection &S) {
             return CanConvertSelection_ToAttachBranch(M, I, S);
         });
     }},
    {"CanConvertSelection_ToAttachBranch_AttachTo", "basic-index offset-x/100 offset-y/100", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItemWithSelection([&](TrecVek4ABCTextReplaceItem &I, TrecVek4Selection &S) {
             // A[0] names the symbol the new voice is attached to; what gets converted still comes
             // from the selection.
             return CanConvertSelection_ToAttachBranch_AttachTo(M, A[0], TGPPointF(A[1] / 100.0, A[2] / 100.0),
                                                                I, S);
         });
     }},
    {"System_CanConvertSelectionToTwoBranches", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return System_CanConvertSelectionToTwoBranches(M, Items, S);
         });
     }},
    {"AttachBranch_Check", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // Check is an output the call requires. It ends with this row, so only the return value
         // and the replacement item reach the result.
         TrecVek5AttachBranchCheckResult Check;
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return M.AttachBranch_Check(A[0], Check, I); });
     }},
};
} // namespace

// Rows sits in an unnamed namespace, so the other registry files can use the same name; this
// function is the way to the table from outside.
std::span<const TrecVek4PlannerEntry> Edit_Planners_AttachBranch() {
    return Rows;
}
