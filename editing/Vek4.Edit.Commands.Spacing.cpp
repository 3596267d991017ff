// Spacing commands: advance widths locked, unlocked and stepped to the grid, line and measure widths,
// and the spacing of right dots and dashes. None of their rebuilds scrolls.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Edit.CommandTable.h"

#include "Vek4.Buffer.SimpleBuffer.RightSpacing.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Basic.DocOptions.h"

namespace {
// Nearly every command here is a thin call of RunSpacingPlanner, which checks the mode, lets a
// planner fill the text replacements, offers a hint when planning fails and hands the outcome to
// ApplyPlan. Planners with the full parameter list are passed as function pointers; the others are
// wrapped in lambdas that bind the extra arguments and ignore the selection. One dispatcher
// chooses among the grid-step commands for the caret. The strings below are the hints, and the
// table at the end unpacks the argument slots for the commands.
const QString MsgLockSelected = QStringLiteral("欲锁定若干连续符号的符号间距(前进宽度), 必须首先有选区.");
const QString MsgLockToGridCaretLine = QStringLiteral(
    "欲锁定当前行的所有符号的符号间距(前进宽度)到格点，不能有选区和高亮，并且当前行(光标所在行)不能是空的.");
const QString MsgLockToGridSelectedLines =
    QStringLiteral("欲锁定若干连续行的符号间距(前进宽度)到格点，必须首先有选区.");
// Names two conditions, a selection and a paragraph that is not justified, since the hint is shown
// for a failed plan without telling which one was missed.
const QString MsgUnlockSelection =
    QStringLiteral("欲解锁若干连续符号的符号间距(前进宽度)，必须首先有选区, 并且所在段落不能两端对齐.");
const QString MsgUnlockCaretLine = QStringLiteral(
    "欲解锁当前行的所有符号的符号间距(前进宽度)，不能有选区和高亮，并且当前行(光标所在行)不能是空的.");
const QString MsgJustified = QStringLiteral("两端对齐时，无法进行此操作.");
// Besides the refusal, this text describes a way round it: release justification, stretch the line
// with F4, lock it with Alt+F8, then step the spacing. It has to be kept in line with those
// shortcuts.
const QString MsgRightDotJustified =
    QStringLiteral("两端对齐时，无法进行此操作."
                   "\r\n\r\n如果想将附点居中，建议将两端对齐按钮松开，然后强制撑满本行(快捷键F4)，"
                   "按下“行锁定”按钮(快捷键Alt+F8)，最后再点击调整增时线间隔按钮若干次.");
// States the exception that the dash command tests for: with the line lock pressed, justification
// is no obstacle.
const QString MsgRightlineJustified =
    QStringLiteral("两端对齐时，无法进行此操作.\r\n\r\n如果一定要两端对齐时操作，必须按下“行锁定”按钮。");
const QString MsgLineWidthCaret =
    QStringLiteral("欲调整光标所在行的总宽度，当前段落(光标所在段落)不能是两端对齐的, "
                   "并且不能有选区，也不能有高亮符号.");
// Also tells the user that without a selection the measure at the caret is the one adjusted.
const QString MsgMeasureWidth =
    QStringLiteral("欲调整选区小节范围内的总宽度，选区必须在同一行内，并且选区所在段落不能是两端"
                   "对齐的.\r\n如果没有选区，调整的就是光标所在小节的宽度.");

// One width step of the width commands: a grid unit, negative for a decrease.
float WidthStep(bool bDecrease) {
    // The unit is read at each call, so a changed digit width takes effect with the next command.
    // With a width of 10, an increase yields 10 and a decrease -10.
    const float Step = DocOptions_GetScaledDigitWidth();
    return bDecrease ? -Step : Step;
}
} // namespace

// Callers evaluate their mode test and pass the result in, so commands with different mode rules
// share one body. The planner's result is the verdict, and it is passed to ApplyPlan even when
// false.
bool TVek4EditCommands::RunSpacingPlanner(bool bModeOk, const TSpacingListPlanner &APlanner,
                                          bool bWithSelection, const QString &AFailedHint, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // A wrong mode or a missing buffer ends the command before the hint, which is kept for a
    // planner that ran and refused.
    if (!bModeOk || !M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // The planner runs for calculate-only calls as well, so the answer tells whether this very
    // change can be planned at present.
    const bool bPlanned = APlanner(*M, Items, NewSelection);
    // The hint is asked for also when only calculating: a silent host keeps it from showing.
    if (!bPlanned && !AFailedHint.isEmpty()) Host.ShowOperationFailedHint(AFailedHint);
    // The new selection is passed on just when the caller says its planner produces one. The
    // lambda wrappers leave that parameter untouched, so they must come with false; otherwise
    // ApplyPlan would be given a selection nobody filled in.
    return ApplyPlan(bPlanned, Items, bWithSelection ? &NewSelection : nullptr, nullptr, false, bOnlyCalc);
}

// ---- Locking and unlocking

bool TVek4EditCommands::Operation_LockAWCoef_Selected(bool bOnlyCalc) {
    // The planner already has the signature RunSpacingPlanner calls, so its address is enough, and
    // true lets the selection it fills in reach ApplyPlan.
    return RunSpacingPlanner(EditMode_IsLayout(), &CanLockAWCoef_Selection, true, MsgLockSelected, bOnlyCalc);
}

bool TVek4EditCommands::Operation_LockAWCoef_SelectedLines(bool bOnlyCalc) {
    // The empty braces make an empty hint, so a failed plan is reported by the return value
    // without any text.
    return RunSpacingPlanner(EditMode_IsLayout(), &CanLockAWCoef_SelectedLines, true, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_LockAWCoefToGrid_CaretLine(bool bOnlyCalc) {
    // The wrapper drops the unused selection parameter, because this planner takes the buffer and
    // the list alone.
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanLockAWCoefToGrid_CaretLine(M, Items);
        },
        false, MsgLockToGridCaretLine, bOnlyCalc);
}

bool TVek4EditCommands::Operation_LockAWCoefToGrid_SelectedLines(bool bOnlyCalc) {
    return RunSpacingPlanner(EditMode_IsLayout(), &CanLockAWCoefToGrid_SelectedLines, true,
                             MsgLockToGridSelectedLines, bOnlyCalc);
}

bool TVek4EditCommands::Operation_UnlockAWCoef_Selection(bool bOnlyCalc) {
    // Passing true for the mode means unlocking is not tied to layout mode, as locking is; a
    // buffer and a willing planner are enough.
    return RunSpacingPlanner(true, &CanUnlockAWCoef_Selection, true, MsgUnlockSelection, bOnlyCalc);
}

bool TVek4EditCommands::Operation_UnlockAWCoef_SelectedLines(bool bOnlyCalc) {
    return RunSpacingPlanner(true, &CanUnlockAWCoef_SelectedLines, true, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_UnlockAWCoef_CaretLine(bool bOnlyCalc) {
    return RunSpacingPlanner(
        true,
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanUnlockAWCoef_CaretLine(M, Items);
        },
        false, MsgUnlockCaretLine, bOnlyCalc);
}

bool TVek4EditCommands::Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(bool bOnlyCalc) {
    // Accepts standard mode in addition to layout mode, a narrower rule than the plain unlock
    // commands, which have no mode test.
    return RunSpacingPlanner(EditMode_IsStandardOrLayout(), &CanUnlockAWCoefAndRemoveIndent_SelectedLines,
                             true, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection(bool bOnlyCalc) {
    // This planner lacks the usual Can prefix but is used in the same way: it fills the list and
    // its result is the verdict.
    return RunSpacingPlanner(EditMode_IsStandardOrLayout(),
                             &Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection, true, {}, bOnlyCalc);
}

// ---- Grid steps at the caret. The dispatcher is what the standard-mode key reaches, so the steps act in
// standard mode as well as in layout mode.

bool TVek4EditCommands::Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(bool bKeepWidth, bool bBarlineMode,
                                                                           bool bDecrease, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The grid step applies to a bare caret, so a highlight or a selection ends the dispatch here,
    // before any of the three commands is tried.
    if (!EditMode_IsStandardOrLayout() || !M || !M->Highlight_IsEmpty() || !M->Selection_IsEmpty())
        return false;
    // Keeping the width is decided first, and the measure flag travels along as an argument. With
    // both flags set, the keep-width command runs in its measure form; with the measure flag
    // alone, the next line applies.
    if (bKeepWidth) return Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bBarlineMode, bDecrease, bOnlyCalc);
    // The key has no argument for locked widths, so they are ignored by a fixed true. Called by
    // its own name, the same command takes that choice from its caller.
    if (bBarlineMode) return Operation_AdjustMeasureWidthToGrid_Caret(bDecrease, true, bOnlyCalc);
    return Operation_AdjustAWCoefToGrid_Caret(bDecrease, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustAWCoefToGrid_Caret(bool bDecrease, bool bOnlyCalc) {
    // The dispatcher's test for a highlight or a selection is not repeated here. When the command
    // is called directly, the mode, the buffer and the planner decide.
    return RunSpacingPlanner(
        EditMode_IsStandardOrLayout(),
        [bDecrease](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanAdjustAWCoefToGrid_Caret(M, bDecrease, Items);
        },
        false, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bool bBarlineMode, bool bDecrease,
                                                                     bool bOnlyCalc) {
    return RunSpacingPlanner(
        EditMode_IsStandardOrLayout(),
        [bBarlineMode, bDecrease](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items,
                                  TrecVek4Selection &) {
            // One command covers two planners. The measure planner takes a further flag, fixed to
            // true because this command offers no argument for it.
            return bBarlineMode ? CanAdjustMeasureWidthToGrid_Caret_KeepWidth(M, bDecrease, true, Items)
                                : CanAdjustAWCoefToGrid_Caret_KeepWidth(M, bDecrease, Items);
        },
        false, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustMeasureWidthToGrid_Caret(bool bDecrease, bool bIgnoreLockedAWCoef,
                                                                 bool bOnlyCalc) {
    // Both flags are captured by value, so the planner call uses the arguments exactly as this
    // command received them.
    return RunSpacingPlanner(
        EditMode_IsStandardOrLayout(),
        [bDecrease, bIgnoreLockedAWCoef](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items,
                                         TrecVek4Selection &) {
            return CanAdjustMeasureWidthToGrid_Caret(M, bDecrease, bIgnoreLockedAWCoef, Items);
        },
        false, {}, bOnlyCalc);
}

// ---- Right dots and dashes

bool TVek4EditCommands::Operation_AdjustRightDotSpacingCoef(TVek4InlineChangeAction_AWCoef AAction,
                                                            float NewValue, bool bKeepWidth, bool bOnlyCalc) {
    // Justification does not stop the command here; it merely selects the text for a plan that
    // fails. When it is off, or when only calculating, the hint is empty and a failure stays
    // silent.
    const QString Hint = !bOnlyCalc && Host.IsJustifyHorzAll() ? MsgRightDotJustified : QString();
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [=](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanAdjustRightDotSpacingCoef_Caret(M, AAction, NewValue, Items, bKeepWidth);
        },
        false, Hint, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustRightlineSpacingCoef(TVek4InlineChangeAction_AWCoef AAction,
                                                             int32_t ARightlineIndex, float NewValue,
                                                             bool bKeepWidth, bool bOnlyCalc) {
    // Keep-width mode is the line lock the message asks for, so a failure in that mode has some
    // other cause and this advice would mislead. Justified without the lock gives the hint;
    // justified with it gives none.
    const QString Hint =
        !bOnlyCalc && Host.IsJustifyHorzAll() && !Host.IsKeepWidthMode() ? MsgRightlineJustified : QString();
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [=](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanAdjustRightlineSpacingCoef_Caret(M, AAction, ARightlineIndex, NewValue, Items,
                                                       bKeepWidth);
        },
        false, Hint, bOnlyCalc);
}

// ---- Line and measure widths

bool TVek4EditCommands::Operation_AdjustLineWidth_Delta_Caret(bool bDecrease, bool bIgnoreLockedAWCoef,
                                                              bool bOnlyCalc) {
    const float Delta = WidthStep(bDecrease);
    // A hint is supplied in either case: the short one if justification is on, otherwise the full
    // list of conditions for the caret line. As it does not depend on the calculate flag, keeping
    // it quiet during a query is left to the host.
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [=](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanAdjustLineWidth_Caret(M, bIgnoreLockedAWCoef, Items, Delta);
        },
        false, Host.IsJustifyHorzAll() ? MsgJustified : MsgLineWidthCaret, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustLineWidth_Delta_SelectedLines(bool bDecrease,
                                                                      bool bIgnoreLockedAWCoef,
                                                                      bool bOnlyCalc) {
    // The signed step is worked out once and copied into the lambda, so the planner needs no
    // separate direction flag.
    const float Delta = WidthStep(bDecrease);
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [=](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanAdjustLineWidth_SelectedLines(M, bIgnoreLockedAWCoef, Items, Delta);
        },
        false, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustMeasureWidth_Delta(bool bDecrease, bool bIgnoreLockedAWCoef,
                                                           bool bOnlyCalc) {
    const float Delta = WidthStep(bDecrease);
    // One planner serves both the selected measures and, as the hint says, the measure at the
    // caret, so an empty selection is not turned away here.
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [=](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanAdjustMeasureWidth_Selection(M, bIgnoreLockedAWCoef, Items, Delta);
        },
        false, MsgMeasureWidth, bOnlyCalc);
}

// The meaning of an argument slot depends on the command: the same B[0] is a direction for one and
// a mode for another. Whoever fills the arguments has to follow the order given for that command.
// The trailing c is the calculate-only flag.
void TVek4EditCommands::FillSpacingCommands(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    using TAction = TVek4InlineChangeAction_AWCoef;
    // clang-format off
    // No arguments; grid steps: B[0] decrease, B[1] ignore locked widths (keep-width form: B[0] measure,
    // B[1] decrease); the key's dispatcher: I[0] keep width, I[1] measure, I[2] decrease.
    T.Fill(QStringLiteral("Operation_LockAWCoef_Selected"), [this](A, bool c) { return Operation_LockAWCoef_Selected(c); });
    T.Fill(QStringLiteral("Operation_LockAWCoef_SelectedLines"), [this](A, bool c) { return Operation_LockAWCoef_SelectedLines(c); });
    T.Fill(QStringLiteral("Operation_LockAWCoefToGrid_CaretLine"), [this](A, bool c) { return Operation_LockAWCoefToGrid_CaretLine(c); });
    T.Fill(QStringLiteral("Operation_LockAWCoefToGrid_SelectedLines"), [this](A, bool c) { return Operation_LockAWCoefToGrid_SelectedLines(c); });
    T.Fill(QStringLiteral("Operation_UnlockAWCoef_Selection"), [this](A, bool c) { return Operation_UnlockAWCoef_Selection(c); });
    T.Fill(QStringLiteral("Operation_UnlockAWCoef_SelectedLines"), [this](A, bool c) { return Operation_UnlockAWCoef_SelectedLines(c); });
    T.Fill(QStringLiteral("Operation_UnlockAWCoef_CaretLine"), [this](A, bool c) { return Operation_UnlockAWCoef_CaretLine(c); });
    T.Fill(QStringLiteral("Operation_UnlockAWCoefAndRemoveIndent_SelectedLines"), [this](A, bool c) { return Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(c); });
    T.Fill(QStringLiteral("Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection"), [this](A, bool c) { return Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection(c); });
    // The flags arrive as integers, and any nonzero value counts as set. For example, 0, 1, 1
    // means a measure step without keeping the width, downwards, which ends in
    // Operation_AdjustMeasureWidthToGrid_Caret with both of its flags true.
    T.Fill(QStringLiteral("Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline"), [this](A a, bool c) { return Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(a.I[0] != 0, a.I[1] != 0, a.I[2] != 0, c); });
    T.Fill(QStringLiteral("Operation_AdjustAWCoefToGrid_Caret"), [this](A a, bool c) { return Operation_AdjustAWCoefToGrid_Caret(a.B[0], c); });
    // The direction sits in B[1] here. Arguments of true, false shrink the step in the plain caret
    // command above, but in this one they ask for the measure form with an increase.
    T.Fill(QStringLiteral("Operation_AdjustAWCoefToGrid_Caret_KeepWidth"), [this](A a, bool c) { return Operation_AdjustAWCoefToGrid_Caret_KeepWidth(a.B[0], a.B[1], c); });
    T.Fill(QStringLiteral("Operation_AdjustMeasureWidthToGrid_Caret"), [this](A a, bool c) { return Operation_AdjustMeasureWidthToGrid_Caret(a.B[0], a.B[1], c); });
    // Dots and dashes: I[0] the action, I[1] the dash, B[0] keep width, F[0] the value.
    T.Fill(QStringLiteral("Operation_AdjustRightDotSpacingCoef"), [this](A a, bool c) { return Operation_AdjustRightDotSpacingCoef(TAction(a.I[0]), a.F[0], a.B[0], c); });
    // The dash index sits between the action and the value in the call but comes from the second
    // integer slot, so the dot command above can share the layout and leave that slot unread.
    T.Fill(QStringLiteral("Operation_AdjustRightlineSpacingCoef"), [this](A a, bool c) { return Operation_AdjustRightlineSpacingCoef(TAction(a.I[0]), a.I[1], a.F[0], a.B[0], c); });
    // Widths: B[0] decrease, B[1] ignore locked widths.
    T.Fill(QStringLiteral("Operation_AdjustLineWidth_Delta_Caret"), [this](A a, bool c) { return Operation_AdjustLineWidth_Delta_Caret(a.B[0], a.B[1], c); });
    T.Fill(QStringLiteral("Operation_AdjustLineWidth_Delta_SelectedLines"), [this](A a, bool c) { return Operation_AdjustLineWidth_Delta_SelectedLines(a.B[0], a.B[1], c); });
    // Uses the same two slots in the same order as the line-width commands, so a caller can switch
    // between line and measure by the name alone.
    T.Fill(QStringLiteral("Operation_AdjustMeasureWidth_Delta"), [this](A a, bool c) { return Operation_AdjustMeasureWidth_Delta(a.B[0], a.B[1], c); });
    // clang-format on
}
