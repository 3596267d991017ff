/*
 * Supplies the checks, the choice of target and the apply step that edit commands are built from,
 * together with the standard-mode delete and the page-mode highlight step. A command tests mode,
 * selection or highlight through the host, lets a planner fill the replacement items and passes
 * the planner's answer to ApplyPlan. Mode, selection, highlight and model are read from the host
 * at each call and not cached here, so a command that goes on after a change has to note
 * beforehand whatever it needs from the old state.
 */
#include "Vek4.Edit.Commands.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.Delete.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"

#include <algorithm>
#include <array>

namespace {

const QString MsgNeedStandardMode = QStringLiteral("此操作要求必须在标准模式下进行.");
// Shared by CheckCaretOrHighlightBasic and CheckHighlightIsBasic, which show it with a blank line
// and the explanation of highlighting below it.
const QString MsgSelectBasicFirst = QStringLiteral("请首先选中要操作的对象(通常是音符).");
const QString MsgHowToHighlight =
    QStringLiteral("扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮.");

} // namespace

// ---------------------------------------------------------------------------------------------
// Shared preconditions

void TVek4EditCommands::ShowMessageLines(bool bShowMessage, const QStringList &ALines) {
    // An empty string among the lines becomes a blank line in the box: "a", "" and "b" are joined
    // as a, CR LF, CR LF, b.
    if (bShowMessage) Host.ShowOperationFailedHint(ALines.join(QStringLiteral("\r\n")));
}

bool TVek4EditCommands::CheckNoSelection(bool bShowMessage) {
    // Both conditions must hold, so a mode other than standard fails here even when nothing is
    // selected, and gets the same message.
    if (EditMode_IsStandard() && Host.GetSelection().IsEmpty()) return true;
    ShowMessageLines(bShowMessage, {QStringLiteral("此操作的操作对象是(标准模式下)光标左侧的音符("
                                                   "或者小节线等)，或者光标所在的小节、行、段落，等等."),
                                    QStringLiteral("所以，不能有选区存在, 也就是必须有光标在闪烁.")});
    return false;
}

bool TVek4EditCommands::CheckHasSelection(bool bShowMessage) {
    if (EditMode_IsStandard() && !Host.GetSelection().IsEmpty()) return true;
    ShowMessageLines(
        bShowMessage,
        {QStringLiteral(
            "此操作是针对选区进行的，所以必须先有选区(就是先用鼠标抹黑要操作的对象，通常是若干音符).")});
    return false;
}

bool TVek4EditCommands::CheckCaretOrHighlightBasic(bool bShowMessage, int32_t &ABasicIndex) {
    // The index is written before anything is tested, so the caller's variable is set even when
    // the answer is False.
    ABasicIndex = GetBasicIndexOfHighlightOrCaret();
    const bool bTarget = (EditMode_IsStandard() && Host.GetSelection().IsEmpty()) ||
                         (EditMode_IsExtend() && Host.GetHighlight().IsBasic());
    // The right mode and target are not enough: a negative index is refused too, so a caller that
    // gets True can use ABasicIndex directly.
    if (bTarget && ABasicIndex >= 0) return true;
    // In a mode that is neither standard nor extend the check fails without a box, even with
    // bShowMessage.
    if (EditMode_IsStandard())
        ShowMessageLines(bShowMessage,
                         {QStringLiteral("此操作的操作对象是光标左侧的音符，所以不能有选区存在.")});
    else if (EditMode_IsExtend())
        ShowMessageLines(bShowMessage, {MsgSelectBasicFirst, QString(), MsgHowToHighlight});
    return false;
}

bool TVek4EditCommands::CheckHighlightIsAttach(bool bShowMessage) {
    if (EditMode_IsExtend() && Host.GetHighlight().IsAttach()) return true;
    ShowMessageLines(
        bShowMessage,
        {QStringLiteral("此操作要求先选中高亮要操作的对象。选中的方法是在扩展模式下点击要操作的附属符号("
                        "比如弧线、房子、文字、指法符号等)，使之变成蓝底白字，俗称高亮."),
         QString(),
         QStringLiteral("将某个附属符号高亮之后，就可以对它进行各种操作了，比如：鼠标拖动、按键移动、调整大小"
                        "、复制粘贴等等.")});
    return false;
}

bool TVek4EditCommands::CheckHighlightIsBasic(bool bShowMessage, int32_t &ABasicIndex) {
    const TrecVek4Highlight H = Host.GetHighlight();
    ABasicIndex = H.IsBasic() ? H.BasicIndex : -1;
    if (EditMode_IsExtend() && H.IsBasic()) return true;
    ShowMessageLines(bShowMessage, {MsgSelectBasicFirst, QString(), MsgHowToHighlight});
    return false;
}

bool TVek4EditCommands::CheckHighlightIsLyric(bool bShowMessage) {
    if (!EditMode_IsExtend()) return false;
    const TrecVek4Highlight H = Host.GetHighlight();
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The order of the tests matters: the model must exist and the highlight must be an attachment
    // before AttachIndex is looked up in it. When there is no model, the message below is shown as
    // for a wrong highlight.
    if (M && H.IsAttach() && M->Attach_IsLyric(H.AttachIndex)) return true;
    ShowMessageLines(bShowMessage, {QStringLiteral("此操作要求必须先点击高亮要操作的歌词.")});
    return false;
}

bool TVek4EditCommands::CheckHighlightIsNote(bool bShowMessage) {
    if (!EditMode_IsExtend()) return false;
    const TrecVek4Highlight H = Host.GetHighlight();
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (M && H.IsBasic() && M->Basic_IsNote(H.BasicIndex)) return true;
    ShowMessageLines(bShowMessage, {QStringLiteral("此操作要求必须先点击高亮要操作的音符.")});
    return false;
}

bool TVek4EditCommands::CheckHighlightIsChord(bool bShowMessage) {
    if (!EditMode_IsExtend()) return false;
    const TrecVek4Highlight H = Host.GetHighlight();
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The chord test comes after the note test, so it is asked only about an index already known
    // to be a note.
    if (M && H.IsBasic() && M->Basic_IsNote(H.BasicIndex) && M->Basic_IsChord(H.BasicIndex)) return true;
    ShowMessageLines(bShowMessage,
                     {QStringLiteral("此操作要求必须先点击高亮要操作的音符，并且此音符必须是个和弦.")});
    return false;
}

bool TVek4EditCommands::CheckStandardMode(bool bShowMessage) {
    if (EditMode_IsStandard()) return true;
    ShowMessageLines(bShowMessage, {MsgNeedStandardMode});
    return false;
}

int32_t TVek4EditCommands::GetBasicIndexOfHighlightOrCaret() const {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return -1;
    // A selection gives -1 rather than one of its ends, so callers that work on one symbol do not
    // act on part of a selection.
    if (EditMode_IsStandard()) return Host.GetSelection().IsEmpty() ? M->GetCaretEditPos() : -1;
    if (EditMode_IsExtend()) {
        const TrecVek4Highlight H = Host.GetHighlight();
        return H.IsBasic() ? H.BasicIndex : -1;
    }
    return -1;
}

TVek4Symbol *TVek4EditCommands::CurrBufferPos_GetSymbol(TrecVek4SymbolBufferIndex &ASymbolBufferIndex) const {
    // Cleared first, so that the early returns leave the caller with an invalid index and not an
    // old one.
    ASymbolBufferIndex.SetToInvalid();
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return nullptr;
    const TrecVek4BufferPos Pos = Host.GetCurrBufferPos();
    enum TCandidate { cBasic, cAttach, cPage };
    using TOrder = std::array<TCandidate, 3>;
    // The first kind in this order with an index of 0 or more wins. Take basic 5, attachment 2 and
    // page symbol -1: standard mode gives basic 5, or attachment 2 when symbol 5 is hidden; extend
    // mode gives attachment 2; page mode also gives attachment 2, as it finds no page symbol.
    TOrder Order{cBasic, cAttach, cPage};
    switch (Host.GetEditMode()) {
    case emStandard:
        // A hidden symbol is not what the user sees under the mouse: what hangs on it is.
        if (Pos.BasicIndex >= 0 && M->Basic_IsHided(Pos.BasicIndex)) Order = TOrder{cAttach, cPage, cBasic};
        break;
    case emExtend:
        Order = TOrder{cAttach, cPage, cBasic};
        break;
    case emPage:
        Order = TOrder{cPage, cAttach, cBasic};
        break;
    // Layout mode keeps the initial order, basic symbol first, without the exception for hidden
    // symbols.
    case emLayout:
        break;
    }
    for (TCandidate C : Order) {
        if (C == cBasic && Pos.BasicIndex >= 0) {
            ASymbolBufferIndex.InitializeToBasic(Pos.BasicIndex);
            break;
        }
        if (C == cAttach && Pos.AttachIndex >= 0) {
            ASymbolBufferIndex.InitializeToAttach(Pos.AttachIndex);
            break;
        }
        if (C == cPage && Pos.PageSymbolIndex >= 0) {
            ASymbolBufferIndex.InitializeToPage(Pos.PageSymbolIndex);
            break;
        }
    }
    if (ASymbolBufferIndex.IsInvalid()) return nullptr;
    return M->GetSymbolFromSymbolBufferIndex(ASymbolBufferIndex);
}

// ---------------------------------------------------------------------------------------------
// Edit-type dispatch

TVek4EditTarget TVek4EditCommands::EditType_GetTarget(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                                      bool bAddNeedsEmptyHighlight) const {
    if (AEditType == setAdd) {
        if (!EditMode_IsStandard() || !Host.GetSelection().IsEmpty()) return etNone;
        if (bAddNeedsEmptyHighlight && !Host.GetHighlight().IsEmpty()) return etNone;
        return etInsertAtCaret;
    }
    // In standard mode index 3 means the double-clicked symbol, while -1 falls through to the
    // highlight. Whether anything is highlighted is not tested here.
    if (EditMode_IsStandard() && ADblClickIndex >= 0) return etDblClickIndex;
    return etHighlight;
}

// ---------------------------------------------------------------------------------------------
// The notes-entered counter

void TVek4EditCommands::NotesEnteredCount_Update(TVek4NotesEnteredEvent AEvent) {
    if (Host.IsSilent()) return;
    const int32_t Count = Edit_GetNotesEnteredCount();
    // Starting from 3, the events in this order would give 4, 1, 2 and 0. Backspace at 0 stays at
    // 0.
    switch (AEvent) {
    case neeNoteEntered:
        Edit_SetNotesEnteredCount(Count + 1);
        break;
    case neeNoteEnteredWithBarline:
        Edit_SetNotesEnteredCount(1);
        break;
    case neeNoteRemovedByBackspace:
        Edit_SetNotesEnteredCount(std::max(0, Count - 1));
        break;
    case neeReset:
        Edit_SetNotesEnteredCount(0);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The skeleton

bool TVek4EditCommands::PlanChangesText(const TVek4ABCTextReplaceItems &TextReplaceItems) {
    // One valid item is enough, and an empty list counts as no plan.
    const bool bAnyValid = std::any_of(TextReplaceItems.begin(), TextReplaceItems.end(),
                                       [](const TrecVek4ABCTextReplaceItem &I) { return !I.IsInvalid(); });
    if (!bAnyValid) return false;
    // Stands after the validity test on purpose: even with this flag set, a plan without a valid
    // item is refused.
    if (bAcceptUnchangedPlan) return true;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    const QString &Text = M->GetABCBuffer().GetABCText();
    // The items are tried out on the text and the whole results compared, so replacing a passage
    // by itself counts as no change. This runs for bOnlyCalc queries too.
    return ABC_ApplyReplaceItems(Text, TextReplaceItems) != Text;
}

bool TVek4EditCommands::ApplyPlan(bool bPlanned, const TVek4ABCTextReplaceItems &TextReplaceItems,
                                  const TrecVek4Selection *NewSelection,
                                  const TrecVek4Highlight *NewHighlight, bool bScrollToCaretVisible,
                                  bool bOnlyCalc) {
    // A refused plan ends here before its items are looked at, since a planner may have left them
    // half filled.
    if (!bPlanned || !PlanChangesText(TextReplaceItems)) return false;
    // Placed after both tests and before the first call that changes the host, so a query gets the
    // real answer and leaves no trace.
    if (bOnlyCalc) return true;
    Host.ReplaceText(TextReplaceItems);
    // The rebuild carries the editing state of the model that still exists into the new one.
    if (NewSelection) Host.SetSelection(*NewSelection);
    // A null pointer means that this step leaves the host's highlight alone; it does not clear it.
    // The selection above works the same way.
    if (NewHighlight) Host.SetHighlight(*NewHighlight);
    Host.Redraw(bScrollToCaretVisible);
    // Recorded last, when text, selection, highlight and view are all up to date. No return lies
    // between the replacement and this call, so one applied plan gives one undo step.
    Host.UndoRedo_AddItem();
    return true;
}

// The form for a single replacement: the item is wrapped in a list only for the test, and the host
// receives the item itself. The steps and their order match the list form above, so a change to
// one belongs in the other.
bool TVek4EditCommands::ApplyPlan(bool bPlanned, const TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  const TrecVek4Selection *NewSelection,
                                  const TrecVek4Highlight *NewHighlight, bool bScrollToCaretVisible,
                                  bool bOnlyCalc) {
    if (!bPlanned || !PlanChangesText({TextReplaceItem})) return false;
    if (bOnlyCalc) return true;
    Host.ReplaceText(TextReplaceItem);
    if (NewSelection) Host.SetSelection(*NewSelection);
    if (NewHighlight) Host.SetHighlight(*NewHighlight);
    Host.Redraw(bScrollToCaretVisible);
    Host.UndoRedo_AddItem();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Deleting

bool TVek4EditCommands::Operation_Delete_StandardMode(bool bForBackspace, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // The selection is tried first, and the caret is used only when this planner refuses. Once it
    // has planned, ApplyPlan's answer is final: a plan without effect does not fall through to the
    // caret. This way neither scrolls to the caret nor touches the counter.
    if (CanDeleteBasicSymbol_Selection(*M, Items, NewSelection))
        return ApplyPlan(true, Items, &NewSelection, nullptr, false, bOnlyCalc);
    // Has to be read before ApplyPlan, because afterwards the note is gone and the caret stands
    // elsewhere. For Delete it is false from the start.
    const bool bNoteLeftOfCaret = bForBackspace && M->Basic_IsNote(M->GetCaretEditPos());
    const bool bPlanned = CanDeleteBasicSymbol_Caret(*M, bForBackspace, Items, NewSelection);
    if (!ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc)) return false;
    // Only a Backspace that really removed a note counts: with the counter at 3 it becomes 2,
    // while a bOnlyCalc query or a refused plan leaves it at 3.
    if (!bOnlyCalc && bNoteLeftOfCaret) NotesEnteredCount_Update(neeNoteRemovedByBackspace);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Page mode

bool TVek4EditCommands::Operation_ToggleHighlight_PageMode(bool bOnlyCalc) {
    if (!EditMode_IsPage()) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    TrecVek4Highlight NewHighlight;
    if (!M || !CanToggleHighlight_PageSymbol(*M, NewHighlight)) return false;
    if (bOnlyCalc) return true;
    // ApplyPlan cannot be used for this step: there are no replacement items, so PlanChangesText
    // would refuse it. The highlight is stored before the redraw, so that the redraw shows it.
    Host.SetHighlight(NewHighlight);
    Host.Redraw_Fast(false);
    return true;
}
