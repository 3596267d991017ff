// Registry rows of the system planners: solid barlines, braces and part names. Line ranges are given as
// their first and last line; a flag as 0 or 1; grouped braces as two pairs of first part and part count
// (a negative count for a curly brace, 0 for no second group); a brace style and an action by their ordinals;
// an offset in hundredths of a digit width; a part name as the number it becomes ("Part n").

#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"
#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include <algorithm>

namespace {
using namespace PlannerRows;

// An ordinal outside 0 to InlineChangeAction_Count - 1 becomes 0xFF instead of the nearest real
// action, so a wrong number is not quietly turned into a different edit. Both -1 and
// InlineChangeAction_Count itself take that path.
TVek4InlineChangeAction ActionArg(int32_t AValue) {
    return AValue >= 0 && AValue < InlineChangeAction_Count ? TVek4InlineChangeAction(AValue)
                                                            : TVek4InlineChangeAction(0xFF);
}

// Unlike ActionArg, this pulls a stray number to the nearest end of the range: -3 gives style 0,
// and anything above absHuaKuoHao3_Hide gives absHuaKuoHao3_Hide. The cast therefore stays between
// those two ordinals.
TVek4AttachBraceStyle StyleArg(int32_t AValue) {
    return TVek4AttachBraceStyle(std::clamp<int32_t>(AValue, 0, absHuaKuoHao3_Hide));
}

// Turns a flat run of numbers into brace groups, two numbers at a time. For {0, 2, 2, -3} it
// yields a plain group of 2 parts from part 0 and a curly group of 3 parts from part 2. Pairs with
// a count of 0 are left out, so {0, 2, 0, 0} gives one group and all-zero counts give an empty
// list.
TVek5GroupedBraceItems GroupsArg(TArgs A) {
    TVek5GroupedBraceItems R;
    // Testing k + 1 rather than subtracting from the size keeps the unsigned arithmetic from
    // wrapping on an empty span, and it also leaves an unpaired last number unread.
    for (size_t k = 0; k + 1 < A.size(); k += 2) {
        if (A[k + 1] == 0) continue;
        TVek5GroupedBraceItem G;
        // The lower bound is applied before std::abs because the most negative integer has no
        // positive counterpart. A count of -3 becomes 3 and -5000 becomes 1000; positive counts
        // pass through unbounded.
        G.PartRange = TKtRange::Create(A[k], std::abs(std::max(A[k + 1], -1000)));
        // The sign has to come from the raw argument, since the range above holds the count
        // without it.
        G.bIsHuaKao = A[k + 1] < 0;
        R.push_back(G);
    }
    return R;
}

// Counterpart of PlanList for planners that produce a new highlight beside their replacements. The
// buffer parameter is not read, because the callback has already captured the buffer it works on.
TrecVek4PlanResult
HighlightList(TVek4SimpleBuffer &M,
              const std::function<bool(TVek4ABCTextReplaceItems &, TrecVek4Highlight &)> &ACall) {
    (void)M;
    TrecVek4PlanResult R;
    R.bWithHighlight = true;
    // The planner writes straight into the plan's own members, so whatever it wrote before
    // returning false stays in the result; bResult has to be looked at first.
    R.bResult = ACall(R.TextReplaceItems, R.NewHighlight);
    return R;
}

// Each row holds a name, a description of its arguments, their number and the lambda that runs the
// planner. The lambdas index A without checking its size, so the number must cover the highest
// index read; change both together.
const TrecVek4PlannerEntry Rows[] = {
    {"System_CanAddSolidLineToBarline_FromMeasureIndex", "measure", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &I) {
             return System_CanAddSolidLineToBarline_FromMeasureIndex(M, A[0], I);
         });
     }},
    {"System_CanAddSolidLineToBarline_FromMeasure", "measure", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &I) {
             return System_CanAddSolidLineToBarline_FromMeasure(M, A[0], I);
         });
     }},
    {"System_CanAddSolidLineToBarline_FromSystemLineIndex", "system line-end", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &I) {
             return System_CanAddSolidLineToBarline_FromSystemLineIndex(M, A[0], A[1] != 0, I);
         });
     }},
    {"System_CanAddSolidLineToBarline_FromBrace", "attach line-end", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &I) {
             return System_CanAddSolidLineToBarline_FromBrace(M, A[0], A[1] != 0, I);
         });
     }},
    {"System_CanAddSolidLineToBarline_FromBrace_Highlight", "line-end", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return HighlightList(M, [&](TVek4ABCTextReplaceItems &I, TrecVek4Highlight &H) {
             return System_CanAddSolidLineToBarline_FromBrace_Highlight(M, A[0] != 0, I, H);
         });
     }},
    {"DeleteAllSolidLines_LineRange", "first-line last-line", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &I) { return DeleteAllSolidLines_LineRange(M, RangeArg(A), I); });
     }},
    {"DeleteAllBraces_LineRange", "first-line last-line", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &I) { return DeleteAllBraces_LineRange(M, RangeArg(A), I); });
     }},
    {"System_CanRemoveSolidLinesAndRepeatDots_FromBrace", "attach", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &I) {
             return System_CanRemoveSolidLinesAndRepeatDots_FromBrace(M, A[0], I);
         });
     }},
    {"System_CanAddRepeatDotsToBrace", "attach", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &I) { return System_CanAddRepeatDotsToBrace(M, A[0], I); });
     }},
    {"CanAddAttachBrace_HuaKuoHao", "basic left", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanAddAttachBrace_HuaKuoHao(M, A[0], A[1] != 0, I);
         });
     }},
    {"CanAddAttachBrace_LineRange_ForGroupedBrace", "first-line last-line basic curly offset-x", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The line range uses up the first two arguments, which is why the basic index is read
         // from A[2].
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // Casting before dividing keeps the fraction: 150 becomes 1.5, where integer division
             // would give 1.
             return CanAddAttachBrace_LineRange_ForGroupedBrace(M, RangeArg(A), A[2], I, A[3] != 0,
                                                                float(A[4]) / 100);
         });
     }},
    {"CanAddAGroupedBraces", "attach first count first count", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &I) {
             // The attach index is cut off first so that GroupsArg starts on a pair. With {7, 0,
             // 2, 2, -3} it sees {0, 2, 2, -3}; without the cut, 7 would be read as a first part.
             return CanAddAGroupedBraces(M, A[0], GroupsArg(A.subspan(1)), I);
         });
     }},
    {"CanAddAGroupedBraces_Highlight", "first count first count", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return HighlightList(M, [&](TVek4ABCTextReplaceItems &I, TrecVek4Highlight &H) {
             // There is no attach index here, so all four numbers are pairs and go to GroupsArg
             // whole.
             return CanAddAGroupedBraces_Highlight(M, GroupsArg(A), I, H);
         });
     }},
    {"CanAddVertLineToBrace", "attach grouped", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanAddVertLineToBrace(M, A[0], A[1] != 0, I); });
     }},
    {"CanHideAttachBrace", "attach", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanHideAttachBrace(M, A[0], I); });
     }},
    {"CanInlineEditAttachBrace", "attach action", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachBrace(M, A[0], ActionArg(A[1]), I);
         });
     }},
    {"CanInlineEditAttachBrace_Highlight", "action", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanInlineEditAttachBrace_Highlight(M, ActionArg(A[0]), I);
         });
     }},
    {"SystemBrace_CanUpdate_FromPartsCount", "attach total left style extra offset-x", 6,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The planner takes its item in the middle of the parameters, so the arguments after
             // the total follow it. An offset of -25 arrives as -0.25.
             return SystemBrace_CanUpdate_FromPartsCount(M, A[0], A[1], I, A[2] != 0, StyleArg(A[3]), A[4],
                                                         float(A[5]) / 100);
         });
     }},
    {"SystemBrace_CanUpdatePosYAndLength_Auto", "attach total extra", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return SystemBrace_CanUpdatePosYAndLength_Auto(M, A[0], A[1], I, A[2]);
         });
     }},
    {"System_CanUpdateLengthAndPos_ForBrace", "attach", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return System_CanUpdateLengthAndPos_ForBrace(M, A[0], I);
         });
     }},
    {"System_CanChangePartName", "attach number", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // A number keeps the arguments purely numeric while the planner still receives text:
             // 3 becomes "Part 3".
             return System_CanChangePartName(M, A[0], QStringLiteral("Part %1").arg(A[1]), I);
         });
     }},
    {"System_CanChangePartName_Highlight", "number", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return System_CanChangePartName_Highlight(M, QStringLiteral("Part %1").arg(A[0]), I);
         });
     }},
};
} // namespace

// The span points at the static array above, so it stays valid after the call and the caller owns
// nothing.
std::span<const TrecVek4PlannerEntry> Edit_Planners_System() {
    return Rows;
}
