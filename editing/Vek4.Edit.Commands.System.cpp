// Systems, braces and part names: braces added (through their editor or as a short curly brace), edited,
// nudged, grouped and refitted to their system; barlines drawn through every part of a system and taken
// away again; part names set and stepped through the window's list.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.ParagraphOptions.h"

#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"

namespace {
// A new brace on a barline stands this far from it, in digit sizes.
const QPointF BraceOffsetAtBarline(-0.52, -2.18);

// The systems whose first part lies in the line range.
std::vector<int32_t> SystemsInLines(const TVek4SimpleBuffer &M, const TKtRange &ALines) {
    std::vector<int32_t> R;
    if (ALines.IsInvalidOrEmpty()) return R;
    for (int32_t s = 0; s < M.GetSystemLineCount(); ++s)
        if (ALines.Include(M.System_GetLineInfoPtr(s)->GetLineIndex(0))) R.push_back(s);
    return R;
}

// The plans of several independent edits joined into one (each must touch its own part of the text).
void Join(TVek4ABCTextReplaceItems &AAll, const TVek4ABCTextReplaceItems &AItems) {
    // The plans must all be made on the same unedited score, because their text ranges are joined
    // here as they stand, without being shifted for the edits of an earlier plan.
    for (const TrecVek4ABCTextReplaceItem &I : AItems)
        ABC_TextReplaceItems_Add(AAll, I);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Part names

bool TVek4EditCommands::Operation_SetPartName_Highlight(const QString &NewPartName, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    // A refusal is not returned here: it travels to ApplyPlan as bPlanned, together with
    // bOnlyCalc, so the query and the real call run through the same planner.
    const bool bPlanned = System_CanChangePartName_Highlight(*M, NewPartName, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

// Steps from the highlighted name to a neighbour in the window's list. The current name is read
// from the score on each call, so no position in the list is remembered between calls, and the
// change itself, including the bOnlyCalc case, is left to Operation_SetPartName_Highlight.
bool TVek4EditCommands::Operation_TogglePartName_Highlight(bool bDecrease, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    QString Current;
    // The order of the tests matters: the highlight must be known to be an attachment before its
    // index is used, and Current is filled only by the last test.
    if (!M || !EditMode_IsExtend() || !M->Highlight_IsAttach() ||
        !M->Attach_IsAttachText_PartName(M->Highlight_GetAttachIndex(), Current))
        return false;
    // PartNameStrings is a callback that may be unset. An unset callback and an empty list both
    // end in a refusal, so PartName_Toggle is not asked to pick from nothing.
    const QStringList Names = PartNameStrings ? PartNameStrings() : QStringList();
    if (Names.isEmpty()) return false;
    return Operation_SetPartName_Highlight(PartName_Toggle(Names, Current, bDecrease), bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Braces

bool TVek4EditCommands::Operation_AddAttachBrace_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckCaretOrHighlightBasic(!bOnlyCalc, Basic)) return false;
    // A query stops before the dialog. Its true means only that there is a symbol to hang the
    // brace on; the real call can still return false when the dialog is cancelled or the plan is
    // refused.
    if (bOnlyCalc) return true;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddBrace();
    // Set before the dialog opens, so the barline offset is the value the user starts from and not
    // a correction of what the user entered.
    if (M->Basic_IsBarline(Basic)) Info.Value.Header.OffsetCoef = BraceOffsetAtBarline;
    Info.AttachTo = Basic;
    // No existing attachment is being changed, hence -1, the same value the plan below gets next
    // to setAdd.
    Info.AttachIndexToChange = -1;
    if (!Host.ShowDialog_EditAttachBrace(Info) || !Info.Value.IsBrace()) return false;
    // Fetched again because the dialog ran in between, and the pointer taken before it need not be
    // the host's current buffer any more.
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanEditAttachBrace(*M, setAdd, Basic, -1, Info.Value, Item);
    // Worked out on the score before the edit, so it has to come before ApplyPlan. It is handed
    // over only in extend mode; in the other modes a null pointer goes in its place.
    const TrecVek4Highlight NewHighlight = M->GetNewHighlightForAddAttachments();
    return ApplyPlan(bPlanned, Item, nullptr, EditMode_IsExtend() ? &NewHighlight : nullptr, false, false);
}

bool TVek4EditCommands::Operation_AddAttachBrace_HuaKuoHao_Highlight(bool bDirectionIsLeft, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    // There is no mode test and no check of the highlight here: the index from
    // GetBasicIndexOfHighlight goes straight to the planner, whose answer decides. Unlike the
    // dialog command, this one hands over the new highlight in every mode.
    const bool bPlanned =
        CanAddAttachBrace_HuaKuoHao(*M, M->GetBasicIndexOfHighlight(), bDirectionIsLeft, Item);
    const TrecVek4Highlight NewHighlight = M->GetNewHighlightForAddAttachments();
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditAttachBrace(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                                  const TrecVek4SectionItem_Attachments &NewValue,
                                                  bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // A working copy, so the caller's value stays as it was whatever the planner does with it.
    TrecVek4SectionItem_Attachments Value = NewValue;
    TrecVek4ABCTextReplaceItem Item;
    // The brace is found in one of two ways. In standard mode with ADblClickIndex 5, attachment 5
    // is edited and no new highlight is passed. With -1, or in another mode even with 5, the
    // highlighted brace is edited and the planner also supplies the highlight to show afterwards.
    if (EditMode_IsStandard() && ADblClickIndex >= 0) {
        const bool bPlanned = CanEditAttachBrace(*M, AEditType, -1, ADblClickIndex, Value, Item);
        return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
    }
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanEditAttachBrace_Highlight(*M, AEditType, Value, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_InlineEditAttachBrace(int32_t AAction, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // AAction arrives as a plain number from the command table, so it is held to 0 ..
    // InlineChangeAction_Count - 1 before the cast to the enumeration below.
    if (!M || AAction < 0 || AAction >= InlineChangeAction_Count) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanInlineEditAttachBrace_Highlight(*M, TVek4InlineChangeAction(AAction), Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

// Finds the system through the highlighted brace, lets the user divide its parts into groups in a
// dialog, then plans all the grouped braces as one list of replacements.
bool TVek4EditCommands::Operation_System_AddGroupedBraces_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !CheckHighlightIsAttach(false)) return false;
    const int32_t Brace = M->Highlight_GetAttachIndex();
    const TrecVek4SystemLineInfoItem *S =
        M->System_GetLineInfoPtr(M->System_GetSystemLineIndexFromBrace(Brace));
    // Also stops a highlighted attachment that leads to no system record, since the part count for
    // the dialog is read from that record.
    if (!S) return false;
    if (bOnlyCalc) return true;
    TrecVek5FormInfo_SetupGroupedBraces Info;
    Info.SetToDefault();
    // S belongs to the buffer fetched before the dialog. What is needed from it is copied into
    // Info now, and S must not be used once the dialog has run.
    Info.TotalPartCount = S->GetPartsCount();
    if (!Host.ShowDialog_SetupGroupedBraces(Info)) return false;
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    // No brace index is passed: the planner takes the brace from the highlight in the buffer,
    // which is why the index read above is not carried across the dialog.
    const bool bPlanned =
        CanAddAGroupedBraces_Highlight(*M, Info.GetGroupedBraceItemArray(), Items, NewHighlight);
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, false);
}

bool TVek4EditCommands::Operation_System_UpdateLengthAndPos_ForBrace_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !CheckHighlightIsAttach(false)) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    // The planner finds the brace from the highlight and fills both the replacement and the
    // highlight for afterwards. The command for selected lines uses the variant that takes a brace
    // index instead.
    const bool bPlanned = System_CanUpdateLengthAndPos_ForBrace_Highlight(*M, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operaiton_AddSolidlineToBarline_FromBrace_Highlight(bool bOnlyForLineEnd,
                                                                            bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    // Only the mode is tested above; whether the highlight is a usable brace is the planner's
    // decision. The lines for the different barlines come back as one list and reach ApplyPlan in
    // a single call.
    const bool bPlanned =
        System_CanAddSolidLineToBarline_FromBrace_Highlight(*M, bOnlyForLineEnd, Items, NewHighlight);
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// The highlighted brace's extras (extend mode); the brace stays highlighted where its index does

bool TVek4EditCommands::Operation_System_AddExtraLineToBrace_Highlight(int32_t PartCount_ForExtraLine,
                                                                       bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // Zero is a valid part count, only negative counts are refused. The test for a brace comes
    // before its index is read below.
    if (!M || !EditMode_IsExtend() || !M->Highlight_IsAttachBrace() || PartCount_ForExtraLine < 0)
        return false;
    TrecVek4ABCTextReplaceItem Item;
    // The command for selected lines calls this planner with the same arguments for each brace, so
    // a change to one call belongs in the other as well.
    const bool bPlanned = SystemBrace_CanUpdatePosYAndLength_Auto(*M, M->Highlight_GetAttachIndex(), -1, Item,
                                                                  PartCount_ForExtraLine);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_System_AddRepeatDotsToBrace_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend() || !M->Highlight_IsAttachBrace()) return false;
    TVek4ABCTextReplaceItems Items;
    // The result is a list, not a single item, because the plan may touch more than one place in
    // the text.
    const bool bPlanned = System_CanAddRepeatDotsToBrace(*M, M->Highlight_GetAttachIndex(), Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_System_AddVertLineToBrace_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !CheckHighlightIsAttach(!bOnlyCalc)) return false;
    TrecVek4ABCTextReplaceItem Item;
    // The brace is edited in place and no new highlight is handed to ApplyPlan.
    const bool bPlanned = CanAddVertLineToBrace(*M, M->Highlight_GetAttachIndex(), false, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_System_RemoveSolidLinesAndRepeatDots_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend() || !M->Highlight_IsAttachBrace()) return false;
    TVek4ABCTextReplaceItems Items;
    // Takes away what the solid line and repeat dot commands add, for this one brace.
    // Operation_System_RestoreToSinglePart_SelectedLines runs the same planner on each system
    // before it deletes the braces.
    const bool bPlanned =
        System_CanRemoveSolidLinesAndRepeatDots_FromBrace(*M, M->Highlight_GetAttachIndex(), Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// The braces of the systems on the selected lines (standard or layout mode)

bool TVek4EditCommands::SystemsOfSelectedLines_Plan(
    const std::function<bool(const TVek4SimpleBuffer &, int32_t ASystem, TVek4ABCTextReplaceItems &)> &APlan,
    bool bOnlyCalc) {
    // The frame shared by most of the commands on selected lines: it finds the systems, asks APlan
    // for each one and applies all accepted plans in a single ApplyPlan call. A system that
    // refuses is skipped: with three systems of which the second has no brace, the first and third
    // are still changed.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    const TKtRange Selected = Host.GetSelection().GetBasicIndexRange();
    if (Selected.IsInvalidOrEmpty()) return false;
    TVek4ABCTextReplaceItems All;
    // Nothing is applied inside the loop, so the system and attachment indexes stay valid from the
    // first system to the last.
    for (int32_t s : SystemsInLines(*M, M->GetLineRangeFromBasicIndexRange(Selected))) {
        // A fresh list for each system, so that whatever a refusing planner left behind does not
        // get into the joined plan.
        TVek4ABCTextReplaceItems Items;
        if (APlan(*M, s, Items)) Join(All, Items);
    }
    // The command is refused only if no system gave a replacement; one system with something to
    // change is enough.
    return ApplyPlan(!All.empty(), All, nullptr, nullptr, false, bOnlyCalc);
}

namespace {
// A plan of one item for the brace of a system, as a list.
bool BracePlan(const TVek4SimpleBuffer &M, int32_t ASystem, TVek4ABCTextReplaceItems &AItems,
               const std::function<bool(int32_t ABrace, TrecVek4ABCTextReplaceItem &)> &APlan) {
    // ASystem must be an existing system, since its record is read at once. A negative index means
    // the system has no brace, and the test below keeps it from the planner.
    const int32_t Brace = M.System_GetLineInfoPtr(ASystem)->AttachIndex_Brace;
    TrecVek4ABCTextReplaceItem Item;
    if (Brace < 0 || !APlan(Brace, Item)) return false;
    // Reached only after the planner has accepted, so a half-filled item does not enter the list.
    ABC_TextReplaceItems_Add(AItems, Item);
    return true;
}
} // namespace

bool TVek4EditCommands::Operation_System_Brace_AddOrRemoveExtraLine_SelectedLines(
    int32_t PartCount_ForExtraLine, bool bOnlyCalc) {
    // The same bound as in the command for the highlighted brace: zero passes, negative counts
    // stop before any system is planned.
    if (PartCount_ForExtraLine < 0) return false;
    return SystemsOfSelectedLines_Plan(
        [PartCount_ForExtraLine](const TVek4SimpleBuffer &M, int32_t s, TVek4ABCTextReplaceItems &Items) {
            // The inner lambda captures by reference, which holds because BracePlan calls it
            // before returning and does not keep it.
            return BracePlan(M, s, Items, [&](int32_t Brace, TrecVek4ABCTextReplaceItem &Item) {
                return SystemBrace_CanUpdatePosYAndLength_Auto(M, Brace, -1, Item, PartCount_ForExtraLine);
            });
        },
        bOnlyCalc);
}

bool TVek4EditCommands::Operation_System_Brace_AddRepeatDots_SelectedLines(bool bOnlyCalc) {
    return SystemsOfSelectedLines_Plan(
        [](const TVek4SimpleBuffer &M, int32_t s, TVek4ABCTextReplaceItems &Items) {
            // This planner fills a list by itself, so BracePlan is not needed. The stored brace
            // index goes to it unchanged, also when it is negative for a system without a brace.
            return System_CanAddRepeatDotsToBrace(M, M.System_GetLineInfoPtr(s)->AttachIndex_Brace, Items);
        },
        bOnlyCalc);
}

bool TVek4EditCommands::Operation_System_Brace_AddSolidLineToBarline_SelectedLines(bool bOnlyForLineEnd,
                                                                                   bool bOnlyCalc) {
    // Every system's new lines go in one insertion, so the systems are planned together.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // These are the tests of SystemsOfSelectedLines_Plan, repeated because that frame plans one
    // system at a time. A change to the conditions there has to be made here too.
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    const TKtRange Selected = Host.GetSelection().GetBasicIndexRange();
    if (Selected.IsInvalidOrEmpty()) return false;
    TVek4ABCTextReplaceItems Items;
    // The whole list of systems goes to the planner at once; if no system starts in the selected
    // lines the list is empty and the answer is the planner's.
    const bool bPlanned = System_CanAddSolidLineToBarline_FromSystemLines(
        *M, SystemsInLines(*M, M->GetLineRangeFromBasicIndexRange(Selected)), bOnlyForLineEnd, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_System_Brace_RemoveSolidLineAndRepeatDots_SelectedLines(bool bOnlyCalc) {
    return SystemsOfSelectedLines_Plan(
        [](const TVek4SimpleBuffer &M, int32_t s, TVek4ABCTextReplaceItems &Items) {
            // Repeat dots and solid lines go in one plan per brace; the brace itself stays.
            return System_CanRemoveSolidLinesAndRepeatDots_FromBrace(
                M, M.System_GetLineInfoPtr(s)->AttachIndex_Brace, Items);
        },
        bOnlyCalc);
}

bool TVek4EditCommands::Operation_System_Brace_UpdateLengthAndPos_SelectedLines(bool bOnlyCalc) {
    return SystemsOfSelectedLines_Plan(
        [](const TVek4SimpleBuffer &M, int32_t s, TVek4ABCTextReplaceItems &Items) {
            return BracePlan(M, s, Items, [&](int32_t Brace, TrecVek4ABCTextReplaceItem &Item) {
                // Each brace is refitted from its own system; systems without one are passed over
                // by BracePlan.
                return System_CanUpdateLengthAndPos_ForBrace(M, Brace, Item);
            });
        },
        bOnlyCalc);
}

bool TVek4EditCommands::Operation_System_UpdateLineGap_SelectedLines_New(bool bOnlyCalc) {
    // The planner already has the signature the frame expects, so it is passed without a wrapper.
    // It works from the system index and not from a brace, so systems without a brace reach it as
    // well.
    return SystemsOfSelectedLines_Plan(&System_CanUpdateLineGap_FromSystemLineIndex, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Entries

void TVek4EditCommands::FillCommandTable_System(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // clang-format off
    // A part name from the window's list by its index (I[0]); outside the list the empty name, refused.
    T.Fill(QStringLiteral("Operation_SetPartName_Highlight"), [this](A a, bool c) { const QStringList Names = PartNameStrings ? PartNameStrings() : QStringList(); return Operation_SetPartName_Highlight(a.I[0] >= 0 && a.I[0] < Names.size() ? Names[a.I[0]] : QString(), c); });
    // Every entry captures this, so the table must not be used after the command object is gone.
    // The second argument c is the bOnlyCalc of the operation: true asks whether the command can
    // act.
    T.Fill(QStringLiteral("Operation_TogglePartName_Highlight"), [this](A a, bool c) { return Operation_TogglePartName_Highlight(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AddAttachBrace_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddAttachBrace_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddAttachBrace_HuaKuoHao_Highlight"), [this](A a, bool c) { return Operation_AddAttachBrace_HuaKuoHao_Highlight(a.B[0], c); });
    // I[0] is passed on unchecked; the operation itself refuses numbers outside the enumeration.
    T.Fill(QStringLiteral("Operation_InlineEditAttachBrace"), [this](A a, bool c) { return Operation_InlineEditAttachBrace(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_System_AddGroupedBraces_Highlight"), [this](A, bool c) { return Operation_System_AddGroupedBraces_Highlight(c); });
    T.Fill(QStringLiteral("Operation_System_UpdateLengthAndPos_ForBrace_Highlight"), [this](A, bool c) { return Operation_System_UpdateLengthAndPos_ForBrace_Highlight(c); });
    // The key is spelled like the method, and a caller has to use exactly this string to find the
    // command.
    T.Fill(QStringLiteral("Operaiton_AddSolidlineToBarline_FromBrace_Highlight"), [this](A a, bool c) { return Operaiton_AddSolidlineToBarline_FromBrace_Highlight(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_System_AddExtraLineToBrace_Highlight"), [this](A a, bool c) { return Operation_System_AddExtraLineToBrace_Highlight(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_System_AddRepeatDotsToBrace_Highlight"), [this](A, bool c) { return Operation_System_AddRepeatDotsToBrace_Highlight(c); });
    T.Fill(QStringLiteral("Operation_System_AddVertLineToBrace_Highlight"), [this](A, bool c) { return Operation_System_AddVertLineToBrace_Highlight(c); });
    T.Fill(QStringLiteral("Operation_System_RemoveSolidLinesAndRepeatDots_Highlight"), [this](A, bool c) { return Operation_System_RemoveSolidLinesAndRepeatDots_Highlight(c); });
    // I[0] is the part count for the extra line, as in the entry for the highlighted brace.
    T.Fill(QStringLiteral("Operation_System_Brace_AddOrRemoveExtraLine_SelectedLines"), [this](A a, bool c) { return Operation_System_Brace_AddOrRemoveExtraLine_SelectedLines(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_System_Brace_AddRepeatDots_SelectedLines"), [this](A, bool c) { return Operation_System_Brace_AddRepeatDots_SelectedLines(c); });
    // B[0] limits the new lines to the line ends; the entry for the highlighted brace reads it the
    // same way.
    T.Fill(QStringLiteral("Operation_System_Brace_AddSolidLineToBarline_SelectedLines"), [this](A a, bool c) { return Operation_System_Brace_AddSolidLineToBarline_SelectedLines(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_System_Brace_RemoveSolidLineAndRepeatDots_SelectedLines"), [this](A, bool c) { return Operation_System_Brace_RemoveSolidLineAndRepeatDots_SelectedLines(c); });
    T.Fill(QStringLiteral("Operation_System_Brace_UpdateLengthAndPos_SelectedLines"), [this](A, bool c) { return Operation_System_Brace_UpdateLengthAndPos_SelectedLines(c); });
    T.Fill(QStringLiteral("Operation_System_UpdateLineGap_SelectedLines_New"), [this](A, bool c) { return Operation_System_UpdateLineGap_SelectedLines_New(c); });
    // clang-format on
}
