// Justifying lines and paragraphs, paragraph indents, gaps and attributes, and the quick spacing steps.
// None of their rebuilds scrolls.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Edit.CommandTable.h"

#include "Vek4.Buffer.SimpleBuffer.DocOptionPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.ParagraphOptions.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.Symbol.Return.h"

#include "Vek4.Basic.DocOptions.h"

#include <cmath>

namespace {
// Passed to RunSpacingPlanner by the command that adjusts all symbols of the caret line; the other
// commands here pass an empty text. It names the conditions: a line that is not empty, no
// selection, no highlight, and a paragraph that is not already justified.
const QString MsgJustifyCaretLine =
    QStringLiteral("欲将当前行(即光标所在行)两端对齐，要求该行不能是空的，不能有选区，不能有高亮符号，"
                   "并且该行所在段落不能处在两端对齐状态！");
// Below this line gap a paragraph's gap coefficient has little visible effect; below the second one none.
constexpr float SmallLineGap = 0.25f;
// Compared with the absolute value and by a strict less-than, so a gap of -0.05 counts as too
// small.
constexpr float TooSmallLineGap = 0.1f;
} // namespace

// ---- Justifying lines

bool TVek4EditCommands::Operation_JustifyCaretLine_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc) {
    // The lambda adapts the planner to the form RunSpacingPlanner calls. The bool after it tells
    // whether the planner fills a new selection: false here, where that argument is left unnamed,
    // and true in the commands whose planner sets one.
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [bIgnoreLockedAWCoef](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(M, Items, bIgnoreLockedAWCoef);
        },
        false, MsgJustifyCaretLine, bOnlyCalc);
}

// This planner gives a single replacement, so the lambda puts it into the list that
// RunSpacingPlanner expects, and only after the planner has accepted.
bool TVek4EditCommands::Operation_JustifyCaretLine_AdjustLastSymbol(bool bOnlyCalc) {
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            TrecVek4ABCTextReplaceItem Item;
            if (!CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(M, Item)) return false;
            ABC_TextReplaceItems_Add(Items, Item);
            return true;
        },
        false, {}, bOnlyCalc);
}

// Acts on the selected measures, not on the caret line, and returns a selection to set after the
// widths have changed.
bool TVek4EditCommands::Operation_JustifyCaretLine_AdjustSelectedMeasures(bool bIgnoreLockedAWCoef,
                                                                          bool bOnlyCalc) {
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [bIgnoreLockedAWCoef](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items,
                              TrecVek4Selection &NewSelection) {
            return CanAdjustMeasuresWidthToJustifyLine_Selection(M, bIgnoreLockedAWCoef, Items, NewSelection);
        },
        true, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_JustifySelectedLines_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc) {
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [bIgnoreLockedAWCoef](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items,
                              TrecVek4Selection &NewSelection) {
            return CanAdjustAllSymbolPosAtLineToJustifyLine_SelectedLines(M, Items, bIgnoreLockedAWCoef,
                                                                          NewSelection);
        },
        true, {}, bOnlyCalc);
}

// The planner already has the expected parameters, so it is passed directly without a lambda.
// Standard mode is allowed here besides layout mode.
bool TVek4EditCommands::Operation_ScatterBarlines_KeepWidth_SelectedLines(bool bOnlyCalc) {
    return RunSpacingPlanner(EditMode_IsStandardOrLayout(), &CanScatterBarlines_KeepWidth_SelectedLines, true, {},
                             bOnlyCalc);
}

// ---- Quick spacing

bool TVek4EditCommands::Operation_QuickAdjustHorzSpacing(bool bNarrow, bool bFine, bool bOnlyCalc) {
    // The first argument is true, so no edit mode is demanded here and the decision is left to the
    // planner.
    return RunSpacingPlanner(
        true,
        [bNarrow, bFine](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanQuickAdjustHorzSpacing(M, bNarrow, bFine, Items);
        },
        false, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_QuickAdjustVertSpacing(bool bNarrow, bool bOnlyCalc) {
    return RunSpacingPlanner(
        true,
        [bNarrow](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            return CanQuickAdjustVertSpacing(M, bNarrow, Items);
        },
        false, {}, bOnlyCalc);
}

// ---- Paragraph justification

bool TVek4EditCommands::Operation_SetParagraphJustifyHorz_All(bool NewValue, bool bClearSelection,
                                                              bool bAddUndoItem, bool bSelectionOnly,
                                                              bool bOnlyCalc) {
    // Plans and applies by hand instead of through ApplyPlan, because its callers choose whether
    // the selection is cleared and whether an undo item is added.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // Takes the paragraphs touched by the selection, or all of them from 0 up to the paragraph
    // count.
    const TKtRange Range = bSelectionOnly ? M->Selection_GetParagraphRange()
                                          : TKtRange::Create(0, M->GetParagraphsCount());
    TVek4ABCTextReplaceItems Items;
    // A plan that would leave the text as it is counts as a refusal, so neither an empty undo step
    // nor a needless redraw results. The dry run gives the same answer.
    if (!CanChangeParagraphOptions_JustifyHorz_Range(*M, Range, NewValue, Items) || !PlanChangesText(Items))
        return false;
    if (bOnlyCalc) return true;
    // The cleared selection is worked out before ReplaceText, while M still matches the text it
    // was read from; M is not used afterwards.
    const TrecVek4Selection Cleared = M->Selection_GetNewSelectionForClear();
    Host.ReplaceText(Items);
    if (bClearSelection) Host.SetSelection(Cleared);
    Host.Redraw(false);
    // The undo item comes last, once the new text and selection are in place.
    if (bAddUndoItem) Host.UndoRedo_AddItem();
    return true;
}

// The new value is the opposite of whether all paragraphs are justified. With two of three
// justified the answer is false, so all three are turned on; the next call turns all three off.
bool TVek4EditCommands::Operation_ToggleParagraphJustifyHorz_All(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    return Operation_SetParagraphJustifyHorz_All(!M->AllParagraphJustifyHorzIsTrue(false), true, true, false,
                                                 bOnlyCalc);
}

// Same toggle for the selected paragraphs only. The selection is kept, so that a second call meets
// the same paragraphs and can turn them back.
bool TVek4EditCommands::Operation_ToggleParagraphJustifyHorz_Selection(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    return Operation_SetParagraphJustifyHorz_All(!M->AllParagraphJustifyHorzIsTrue(true), false, true, true,
                                                 bOnlyCalc);
}

bool TVek4EditCommands::Operation_ToggleParagraphJustifyHorz_Caret(bool bOnlyCalc) {
    return RunSpacingPlanner(
        true,
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &NewSelection) {
            // With a selection the command refuses, leaving that case to the selection toggle
            // above.
            if (!M.Selection_IsEmpty()) return false;
            // Starts from the paragraph's present options and flips one flag, so its indent and
            // other options are written back unchanged.
            TrecVek4SymbolReturnPrivateOptions Options = M.Paragraph_GetPrivateOptions(M.GetParagraphIndexOfCaret());
            Options.bJustifyHorz = !Options.bJustifyHorz;
            return CanChangeParagraphOptions_Selection(M, Options, Items, NewSelection);
        },
        true, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeParagraphJustifyHorz_All(bool NewValue, bool bOnlyCalc) {
    return RunSpacingPlanner(
        true,
        [NewValue](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &NewSelection) {
            if (!CanChangeParagraphOptions_JustifyHorz_Range(M, TKtRange::Create(0, M.GetParagraphsCount()),
                                                             NewValue, Items))
                return false;
            // The range planner returns no selection, but the true passed below promises one, so
            // it has to be filled here.
            NewSelection = M.Selection_GetNewSelectionForClear();
            return true;
        },
        true, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeParagraphJustifyHorz_Selection(bool NewValue, bool bOnlyCalc) {
    return RunSpacingPlanner(
        true,
        [NewValue](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &NewSelection) {
            return CanChangeParagraphOptions_JustifyHorz_Selection(M, NewValue, Items, NewSelection);
        },
        true, {}, bOnlyCalc);
}

// ---- Indent, gap and attributes

bool TVek4EditCommands::Operation_RemoveParagraphIndent(bool bOnlyCalc) {
    return RunSpacingPlanner(EditMode_IsStandardOrLayout(), &CanRemoveParagraphIndent_Selection, true, {},
                             bOnlyCalc);
}

// Stricter than the plain indent removal: the caret must stand on an empty line that has an
// indent. Dry and real runs make the same tests.
bool TVek4EditCommands::Operation_RemoveParagraphIndentForEmptyLine(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout() || !M->CaretIsEmptyLineAndWithIndent()) return false;
    return Operation_RemoveParagraphIndent(bOnlyCalc);
}

bool TVek4EditCommands::Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce(bool bOnlyCalc) {
    // The deletion is reached only if no indent was removed, so one key press does one thing: on
    // an indented empty line the first press takes the indent, and the next one deletes.
    return Operation_RemoveParagraphIndentForEmptyLine(bOnlyCalc) || Operation_Delete_StandardMode(true, bOnlyCalc);
}

// Has two ways to work: without bModify the indent moves by a grid step in the direction of
// bDecrease; with bModify the dialog supplies the value and bDecrease is not used.
bool TVek4EditCommands::Operation_AdjustParagraphIndent_Grid(bool bDecrease, bool bOnlyCalc, bool bModify) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    if (!bModify)
        return RunSpacingPlanner(
            true,
            [bDecrease](const TVek4SimpleBuffer &B, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
                return CanAdjustParagraphIndent_Grid_Selection(B, bDecrease, Items, S);
            },
            true, {}, bOnlyCalc);
    // The indent is set through the paragraph dialog, opened on the first paragraph's options; only the
    // indent it returns goes to the paragraphs.
    const TKtRange Range = M->Selection_GetParagraphRange();
    // The dialog needs at least one existing paragraph, whose options it shows, and no highlighted
    // symbol.
    if (!M->Highlight_IsEmpty() || Range.IsInvalidOrEmpty() || !M->Paragraph_CheckIndex(Range)) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_EditReturn Info;
    Info.SetToDefault();
    Info.EditType = setChange;
    // For paragraphs 2 to 4 the dialog opens with the options of paragraph 2, and the indent it
    // returns goes to all three.
    Info.Value.PrivateOptions = M->Paragraph_GetPrivateOptions(Range.StartIndex);
    if (!Host.ShowDialog_EditReturn(Info)) return false;
    // The buffer is fetched again after the dialog; the pointer from before is not relied on.
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned =
        System_CanChangeParagraphOptions_Indent_Range(*M, Range, Items, Info.Value.PrivateOptions.IndentValue);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}

// Takes no dry-run flag and always tries to change the text; AdjustParagraphGap_CanPlan answers
// the question in advance.
bool TVek4EditCommands::Operation_AdjustParagraphGap(bool bDecrease, bool bAutoAddOrRemoveReturn) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    // The paragraph gap multiplies the score's line gap: on a small one a step is hardly seen.
    const float LineGap = DocOptions().Param_VertSpacing.GapCoef_Lyric_Score;
    // A line gap of 0.2 shows the hint and carries on, 0.05 shows the hint and stops, and 0.25
    // shows none.
    if (std::fabs(LineGap) < SmallLineGap) {
        Host.ShowOperationFailedHint(QString::asprintf(
            "目前的全局行距过小(%.2f)，将会导致调整光标行距时效果不明显甚至无效果.", double(LineGap)));
        if (std::fabs(LineGap) < TooSmallLineGap) return false;
    }
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanAdjustParagraphGap_Caret(*M, bDecrease, bAutoAddOrRemoveReturn, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}

// Repeats the tests of Operation_AdjustParagraphGap without its hint, which would otherwise appear
// each time the command is merely asked about. A condition changed in one has to be changed in the
// other. The order matters: M is tested before it is used, and Items are filled before
// PlanChangesText reads them.
bool TVek4EditCommands::AdjustParagraphGap_CanPlan(bool bDecrease, bool bAutoAddOrRemoveReturn) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    TVek4ABCTextReplaceItems Items;
    return M && EditMode_IsStandardOrLayout() &&
           std::fabs(DocOptions().Param_VertSpacing.GapCoef_Lyric_Score) >= TooSmallLineGap &&
           CanAdjustParagraphGap_Caret(*M, bDecrease, bAutoAddOrRemoveReturn, Items) && PlanChangesText(Items);
}

bool TVek4EditCommands::Operation_EditCurrParagraphAttribute(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    // Where the Return's own edit would act: no selection (and in layout mode no highlight either).
    if (!Host.GetSelection().IsEmpty() || (EditMode_IsLayout() && !Host.GetHighlight().IsEmpty())) return false;
    // Goes from the caret to the Return of its paragraph, which holds the paragraph's options. The
    // check below refuses when there is none.
    const int32_t Return = M->Paragraph_GetReturnBasicIndex(M->GetBasicIndexOfCaret());
    if (!M->Basic_CheckIndex(Return) || !M->Basic_IsReturn(Return)) return false;
    if (bOnlyCalc) return true;
    // The paragraph's index is taken before the dialog, as a plain number that can still be used
    // with the newly fetched buffer.
    const int32_t Paragraph = M->GetParagraphIndexFromBasicIndex(Return);
    TrecVek4FormInfo_EditReturn Info;
    Info.SetToDefault();
    Info.EditType = setChange;
    // The cast is valid only because Basic_IsReturn was tested above. The record is copied, so the
    // dialog edits the copy and a cancel changes nothing.
    Info.Value = static_cast<const TVek4SymbolReturn *>(M->Basic_GetSymbol(Return))->SymbolRec;
    if (!Host.ShowDialog_EditReturn(Info)) return false;
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // TKtRange takes a start and a length, so (Paragraph, 1) is this one paragraph. All its
    // private options are replaced, not only the indent as in the indent dialog.
    const bool bPlanned =
        CanChangeParagraphOptions_Range(*M, TKtRange::Create(Paragraph, 1), Info.Value.PrivateOptions, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}

// Binds each command name to a lambda that unpacks the arguments; c is the dry-run flag. The
// lambdas hold a raw this, so this object must live as long as the table may call them.
void TVek4EditCommands::FillParagraphCommands(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // clang-format off
    // B[0] ignore locked widths.
    T.Fill(QStringLiteral("Operation_JustifyCaretLine_AdjustAllSymbol"), [this](A a, bool c) { return Operation_JustifyCaretLine_AdjustAllSymbol(a.B[0], c); });
    // An unnamed argument pack means that the command reads no flags.
    T.Fill(QStringLiteral("Operation_JustifyCaretLine_AdjustLastSymbol"), [this](A, bool c) { return Operation_JustifyCaretLine_AdjustLastSymbol(c); });
    T.Fill(QStringLiteral("Operation_JustifyCaretLine_AdjustSelectedMeasures"), [this](A a, bool c) { return Operation_JustifyCaretLine_AdjustSelectedMeasures(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_JustifySelectedLines_AdjustAllSymbol"), [this](A a, bool c) { return Operation_JustifySelectedLines_AdjustAllSymbol(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ScatterBarlines_KeepWidth_SelectedLines"), [this](A, bool c) { return Operation_ScatterBarlines_KeepWidth_SelectedLines(c); });
    // B[0] narrow, B[1] fine.
    T.Fill(QStringLiteral("Operation_QuickAdjustHorzSpacing"), [this](A a, bool c) { return Operation_QuickAdjustHorzSpacing(a.B[0], a.B[1], c); });
    T.Fill(QStringLiteral("Operation_QuickAdjustVertSpacing"), [this](A a, bool c) { return Operation_QuickAdjustVertSpacing(a.B[0], c); });
    // B[0] the new justification.
    T.Fill(QStringLiteral("Operation_ToggleParagraphJustifyHorz_All"), [this](A, bool c) { return Operation_ToggleParagraphJustifyHorz_All(c); });
    T.Fill(QStringLiteral("Operation_ToggleParagraphJustifyHorz_Selection"), [this](A, bool c) { return Operation_ToggleParagraphJustifyHorz_Selection(c); });
    T.Fill(QStringLiteral("Operation_ToggleParagraphJustifyHorz_Caret"), [this](A, bool c) { return Operation_ToggleParagraphJustifyHorz_Caret(c); });
    // The two Change commands take the wanted value from the caller, while the toggles above work
    // it out from the score.
    T.Fill(QStringLiteral("Operation_ChangeParagraphJustifyHorz_All"), [this](A a, bool c) { return Operation_ChangeParagraphJustifyHorz_All(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ChangeParagraphJustifyHorz_Selection"), [this](A a, bool c) { return Operation_ChangeParagraphJustifyHorz_Selection(a.B[0], c); });
    // Indents: B[0] decrease, B[1] through the dialog; the gap: B[0] decrease, B[1] add a missing Return.
    T.Fill(QStringLiteral("Operation_RemoveParagraphIndent"), [this](A, bool c) { return Operation_RemoveParagraphIndent(c); });
    T.Fill(QStringLiteral("Operation_RemoveParagraphIndentForEmptyLine"), [this](A, bool c) { return Operation_RemoveParagraphIndentForEmptyLine(c); });
    T.Fill(QStringLiteral("Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce"), [this](A, bool c) { return Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce(c); });
    // The dry-run flag stands between the two arguments here, as the method declares it. All three
    // are bool, so a swapped order would compile and go unnoticed.
    T.Fill(QStringLiteral("Operation_AdjustParagraphIndent_Grid"), [this](A a, bool c) { return Operation_AdjustParagraphIndent_Grid(a.B[0], c, a.B[1]); });
    // The gap command has no dry run of its own, so c chooses the method; calling the operation
    // for a dry run would change the score.
    T.Fill(QStringLiteral("Operation_AdjustParagraphGap"), [this](A a, bool c) { return c ? AdjustParagraphGap_CanPlan(a.B[0], a.B[1]) : Operation_AdjustParagraphGap(a.B[0], a.B[1]); });
    T.Fill(QStringLiteral("Operation_EditCurrParagraphAttribute"), [this](A, bool c) { return Operation_EditCurrParagraphAttribute(c); });
    // clang-format on
}
