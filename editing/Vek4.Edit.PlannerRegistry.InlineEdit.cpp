// Registry rows of the in-place nudges and of the resizes of line symbols. An action is given as its
// ordinal (0 none, 1 small move up, ...; an ordinal past the last is passed on and refused); a resize as
// the edge that moves (0 left, 1 right, 2 top, 3 bottom) and the change of length in hundredths of a
// millimetre.

#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.Resize.h"
#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include <algorithm>

namespace {
using namespace PlannerRows;

// Maps any value outside the valid ordinals, negative ones included, to 0xFF. Casting the raw
// number instead could turn a bad input into a valid action if the enumeration is a single byte
// wide: 256 would become 0.
TVek4InlineChangeAction ActionArg(int32_t AValue) {
    return AValue >= 0 && AValue < InlineChangeAction_Count ? TVek4InlineChangeAction(AValue)
                                                            : TVek4InlineChangeAction(0xFF);
}

// Reads two neighbouring arguments, the edge at First and the length at First + 1, so a row using
// it must declare at least First + 2 arguments. The rows below pass 1 and declare 3.
TrecVek4SymbolResizeInfo ResizeArg(TArgs A, size_t First) {
    TrecVek4SymbolResizeInfo R;
    // The clamp keeps the edge within one byte before the cast: -1 becomes 0, the left edge, and
    // 300 becomes 255. Numbers from 4 to 255 pass unchanged and are left to the planner. The
    // conversion to float comes before the division so that the fraction survives: 250 gives 2.5
    // mm, where integer division would give 2. A negative change keeps its sign.
    R.Initialize(TVek4SymbolResizeType(std::clamp<int32_t>(A[First], 0, 0xFF)), float(A[First + 1]) / 100);
    return R;
}

// The nudge rows come in pairs. The plain one takes the index in A[0] and the action in A[1]; its
// _Highlight partner takes no index, so the action moves to A[0] and the count drops to 1. When a
// row is copied from one form to the other, hint, count and argument positions have to change
// together.
const TrecVek4PlannerEntry Rows[] = {
    {"CanInlineEditAttachArc", "attach action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachArc(M, A[0], ActionArg(A[1]), I);
         });
     }},
    {"CanInlineEditAttachArc_Highlight", "action", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The target is not passed in, so the planner has to take it from the model.
             return CanInlineEditAttachArc_Highlight(M, ActionArg(A[0]), I);
         });
     }},
    {"CanInlineEditAttachDynamic", "attach action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachDynamic(M, A[0], ActionArg(A[1]), I);
         });
     }},
    {"CanInlineEditAttachDynamic_Highlight", "action", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachDynamic_Highlight(M, ActionArg(A[0]), I);
         });
     }},
    {"CanInlineEditAttachFangZi", "attach action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The index goes to the planner as given; the row itself does not check that it
             // exists or has the matching kind.
             return CanInlineEditAttachFangZi(M, A[0], ActionArg(A[1]), I);
         });
     }},
    {"CanInlineEditAttachFangZi_Highlight", "action", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachFangZi_Highlight(M, ActionArg(A[0]), I);
         });
     }},
    {"CanInlineEditAttachOften", "attach action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachOften(M, A[0], ActionArg(A[1]), I);
         });
     }},
    {"CanInlineEditAttachOften_Highlight", "action", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachOften_Highlight(M, ActionArg(A[0]), I);
         });
     }},
    {"CanInlineEditAttachText", "attach action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachText(M, A[0], ActionArg(A[1]), I);
         });
     }},
    {"CanInlineEditAttachText_Highlight", "action", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachText_Highlight(M, ActionArg(A[0]), I);
         });
     }},
    {"CanInlineEditAttachExtend", "attach action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachExtend(M, A[0], ActionArg(A[1]), I);
         });
     }},
    {"CanInlineEditAttachExtend_Highlight", "action", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachExtend_Highlight(M, ActionArg(A[0]), I);
         });
     }},
    {"CanInlineEditAttachBranch", "attach action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // A nudge of a branch fits in one item, whereas its resize further down needs a list.
             return CanInlineEditAttachBranch(M, A[0], ActionArg(A[1]), I);
         });
     }},
    {"CanInlineEditAttachBranch_Highlight", "action", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachBranch_Highlight(M, ActionArg(A[0]), I);
         });
     }},
    {"CanInlineEditPageSymbol", "page-symbol action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // A[0] counts page symbols here, not attachments, so an index used with the rows
             // above does not carry over.
             return CanInlineEditPageSymbol(M, A[0], ActionArg(A[1]), I);
         });
     }},
    {"CanInlineEditPageSymbol_Highlight", "action", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditPageSymbol_Highlight(M, ActionArg(A[0]), I);
         });
     }},
    {"CanResizeLineSymbol", "attach action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // Although it is a resize, it takes an action ordinal like the nudges and not an edge
         // with a length, so it goes through ActionArg. It can produce several replacements, hence
         // the list.
         return PlanList(
             [&](TVek4ABCTextReplaceItems &L) { return CanResizeLineSymbol(M, A[0], ActionArg(A[1]), L); });
     }},
    {"CanResizeAttachmentsSymbol", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &L) {
             // The general resize entry; it fills a list, while most of the kind-specific rows
             // below fill one item. The arguments 12, 1 and 250 mean attachment 12, right edge,
             // longer or shorter by 2.5 mm as the planner reads the sign.
             return CanResizeAttachmentsSymbol(M, A[0], ResizeArg(A, 1), L);
         });
     }},
    // A temporary voice's delta in thousandths of a millimetre.
    {"CanResizeAttachmentsSymbol_AttachBranch", "attach edge delta-thousandths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &L) {
             // Built here and not by ResizeArg, because that helper divides by 100. With the finer
             // unit 1250 means 1.25 mm; sent through ResizeArg it would become 12.5 mm. The edge
             // is clamped in the same way as there.
             TrecVek4SymbolResizeInfo R;
             R.Initialize(TVek4SymbolResizeType(std::clamp<int32_t>(A[1], 0, 0xFF)), float(A[2]) / 1000);
             return CanResizeAttachmentsSymbol_AttachBranch(M, A[0], R, L);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachDynamic", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // From here on the rows differ just in the planner they call: index in A[0], edge in
             // A[1], hundredths of a millimetre in A[2], one item as the result.
             return CanResizeAttachmentsSymbol_AttachDynamic(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachArc", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanResizeAttachmentsSymbol_AttachArc(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachFangZi", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanResizeAttachmentsSymbol_AttachFangZi(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachBrace", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // There is no nudge row for this kind in the table, so a brace can be resized here
             // but not moved by an action.
             return CanResizeAttachmentsSymbol_AttachBrace(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachOften", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanResizeAttachmentsSymbol_AttachOften(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachExtend", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanResizeAttachmentsSymbol_AttachExtend(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachText_WaveLine", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The text attachments have one row per shape, from wave line to scatter text. The
             // caller picks the row that fits the attachment, as the row does not look at the
             // shape itself.
             return CanResizeAttachmentsSymbol_AttachText_WaveLine(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachText_SolidLine", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanResizeAttachmentsSymbol_AttachText_SolidLine(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachText_GeneralLine", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanResizeAttachmentsSymbol_AttachText_GeneralLine(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachText_Rectangle", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The edge is a single number, so one call moves one side; changing both width and
             // height takes two calls, the second on the model as it stands then.
             return CanResizeAttachmentsSymbol_AttachText_Rectangle(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachText_Arc", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanResizeAttachmentsSymbol_AttachText_Arc(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(M, A[0], ResizeArg(A, 1), I);
         });
     }},
    {"CanResizeAttachmentsSymbol_AttachText_ScatterText", "attach edge delta-hundredths-mm", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The index and the resize record are built anew on each call, so nothing is carried
             // over from an earlier resize.
             return CanResizeAttachmentsSymbol_AttachText_ScatterText(M, A[0], ResizeArg(A, 1), I);
         });
     }},
};
} // namespace

// Exposes the table as a view without copying. The length comes from the array itself, so a row
// added above is included without a count to maintain.
std::span<const TrecVek4PlannerEntry> Edit_Planners_InlineEdit() {
    return Rows;
}
