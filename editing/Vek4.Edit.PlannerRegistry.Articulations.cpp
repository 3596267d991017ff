// Registry rows of the articulation planners, the steps of attachment values and the bar numbers.
// Articulations and edit types by ordinal; flags are 0 or 1; a colour is its 32-bit ARGB value.

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.Buffer.SimpleBuffer.Articulations.h"
#include "Vek4.Buffer.SimpleBuffer.BarNumbers.h"

#include <algorithm>

namespace {
using namespace PlannerRows;

// Clamps before the cast, so an ordinal below mfsaDunYin becomes mfsaDunYin and a large one
// becomes the value just past mfsaChanYin, which is deliberately still let through.
TVek4Articulation ArticulationArg(int32_t A) {
    return TVek4Articulation(std::clamp<int32_t>(A, mfsaDunYin, mfsaChanYin + 1));
}

// Makes two rows for one kind of attached text: the first addresses the attachment by index, the
// second works on the highlight. Without the index the flag moves from A[1] to A[0].
// VEK4_STEP_ROWS(BarNumber), for example, needs both CanChangeAttachText_BarNumber and
// CanChangeAttachText_BarNumber_Highlight to exist with these parameters. The expansion ends in a
// comma, so uses follow one another, and the next row, without a separator.
#define VEK4_STEP_ROWS(NAME)                                                                                 \
    {"CanChangeAttachText_" #NAME, "attach-index down(0|1)", 2,                                              \
     [](TVek4SimpleBuffer &M, TArgs A) {                                                                     \
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {                                                \
             return CanChangeAttachText_##NAME(M, A[0], A[1] != 0, I);                                       \
         });                                                                                                 \
     }},                                                                                                     \
        {"CanChangeAttachText_" #NAME "_Highlight", "down(0|1)", 1, [](TVek4SimpleBuffer &M, TArgs A) {      \
             return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {                                            \
                 return CanChangeAttachText_##NAME##_Highlight(M, A[0] != 0, I);                             \
             });                                                                                             \
         }},

// Each row holds the planner's name, its arguments as text, their number and the call. The lambdas
// read A by position, so a changed argument must be changed in the text, the number and the
// indexes together.
const TrecVek4PlannerEntry Rows[] = {
    {"CanEditArticulation", "edit-type basic-index attach-index articulation toggle(0|1)", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The toggle flag is typed last but the planner takes it after the item it fills,
             // hence A[4] behind I.
             return CanEditArticulation(M, TVek4SymbolEditType(A[0]), A[1], A[2], ArticulationArg(A[3]), I,
                                        A[4] != 0);
         });
     }},
    {"CanAddArticulation_Caret", "articulation", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanAddArticulation_Caret(M, ArticulationArg(A[0]), I);
         });
     }},
    {"CanAddArticulation_Highlight", "articulation", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanAddArticulation_Highlight(M, ArticulationArg(A[0]), I);
         });
     }},
    {"CanAddArticulation_CaretOrSelection", "articulation toggle(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // A selection can need several replacements, so this planner fills a list through
         // PlanList, where the single-place rows fill one item through PlanItem.
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAddArticulation_CaretOrSelection(M, ArticulationArg(A[0]), Items, A[1] != 0);
         });
     }},
    {"CanAddArticulation_Range", "first last articulation toggle(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // RangeArg takes the first two arguments as the range, so the articulation starts at
         // A[2].
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAddArticulation_Range(M, RangeArg(A), ArticulationArg(A[2]), Items, A[3] != 0);
         });
     }},
    {"CanChangeOrRemoveArticulation_Highlight", "edit-type articulation", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanChangeOrRemoveArticulation_Highlight(M, TVek4SymbolEditType(A[0]),
                                                            ArticulationArg(A[1]), I);
         });
     }},
    {"CanChangeNote_ToggleArticulation", "basic-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanChangeNote_ToggleArticulation(M, A[0], I); });
     }},
    {"CanChangeNote_ToggleArticulation_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanChangeNote_ToggleArticulation_Caret(M, I); });
     }},
    VEK4_STEP_ROWS(BarNumber) VEK4_STEP_ROWS(ChordName) VEK4_STEP_ROWS(NoteWithCircle)
        VEK4_STEP_ROWS(PureNote) VEK4_STEP_ROWS(Chord_SingleNote) VEK4_STEP_ROWS(NormalText_ChangeFirstChar){
            "CanEditAttachExtend_ChangeFirstChar", "attach-index prev(0|1)", 2,
            [](TVek4SimpleBuffer &M, TArgs A) {
                // Written out because the macro builds only CanChangeAttachText_ names; the flag
                // here is prev, not down.
                return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
                    return CanEditAttachExtend_ChangeFirstChar(M, A[0], A[1] != 0, I);
                });
            }},
    {"CanEditAttachExtend_ChangeFirstChar_Highlight", "prev(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanEditAttachExtend_ChangeFirstChar_Highlight(M, A[0] != 0, I);
         });
     }},
    {"CanChangeAttachArc_TupletNumber", "attach-index number", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The tuplet number reaches the planner as given; unlike an articulation it is not
         // clamped on the way.
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanChangeAttachArc_TupletNumber(M, A[0], A[1], I);
         });
     }},
    {"CanChangeAttachArc_TupletNumber_Highlight", "number", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // This planner also reports the highlight to set afterwards, which the one-item callback
         // has no parameter for, so the result is built by hand. bWithHighlight marks NewHighlight
         // as filled in. The item can be added only after the call, since the planner writes it,
         // and it is added whatever bResult says.
         TrecVek4ABCTextReplaceItem I;
         TrecVek4PlanResult R;
         R.bWithHighlight = true;
         R.bResult = CanChangeAttachArc_TupletNumber_Highlight(M, A[0], I, R.NewHighlight);
         ABC_TextReplaceItems_Add(R.TextReplaceItems, I);
         return R;
     }},
    {"CanChangeColor_AttachText", "attach-index argb", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The cast to unsigned keeps the bit pattern, so a colour may be given as a negative
         // number: -65536 becomes 0xFFFF0000, opaque red.
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanChangeColor_AttachText(M, A[0], TGPColor(uint32_t(A[1])), I);
         });
     }},
    {"CanAddBarNumber_FromBasicIndex", "basic-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanAddBarNumber_FromBasicIndex(M, A[0], I); });
     }},
    {"CanAddBarNumber_FromMeasure", "measure", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // Takes a measure where the row above takes a basic index; both are plain integers, so a
         // mix-up would not be caught by the compiler.
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanAddBarNumber_FromMeasure(M, A[0], I); });
     }},
    {"CanAddBarNumber_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanAddBarNumber_Caret(M, I); });
     }},
    {"CanAddBarNumber_Selection", "every-line(0|1) every-count start delete-only(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The first three arguments form the mode, while delete-only goes to the planner
         // separately and the style stays at its defaults. Arguments 0 4 1 0 mean bEveryLine
         // false, EveryCount 4, Start 1 and no delete-only.
         TrecVek4BarNumberMode Mode;
         Mode.bEveryLine = A[0] != 0;
         Mode.EveryCount = A[1];
         Mode.Start = A[2];
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAddBarNumber_Selection(M, Mode, TrecVek4BarNumberStyle(), A[3] != 0, Items);
         });
     }},
};
#undef VEK4_STEP_ROWS
} // namespace

// The span refers to the table itself without copying; Rows has static storage, so it stays valid
// after the return, and its length follows the array when rows are added.
std::span<const TrecVek4PlannerEntry> Edit_Planners_Articulations() {
    return Rows;
}
