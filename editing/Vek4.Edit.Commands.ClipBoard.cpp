// The clipboard commands of every edit mode, continuous pasting, the paste of a recorded voice text, and
// the reformatting of the score text.
//
// The clipboards live in the editing state of the current page model, which every rebuild carries into
// the next. A copy or cut plans into a record of its own and stores it only once the plan stands, so a
// refusal keeps what the user copied before. Undo steps hold the text, selection and highlight only, so
// undoing a cut or paste leaves the clipboard as it is.

#include "Vek4.Edit.Commands.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Buffer.SimpleBuffer.h"

namespace {

// A refusal text goes to ShowMessageLines with a first argument that is false on a calc-only call,
// so asking whether a command is available puts no box on the screen.
const QString kMsgStandardCopy = QStringLiteral(
    "欲在标准模式下复制(拷贝)若干连续符号, 需要先选中这些符号.\r\n在标准模式下鼠标拖动可形成选区.");
const QString kMsgStandardCut =
    QStringLiteral("欲在标准模式下剪切若干连续符号, 需要先选中这些符号.\r\n在标准模式下鼠标拖动可形成选区.");
const QString kMsgStandardPaste = QStringLiteral(
    "欲在标准模式下粘贴基本符号，必须首先在标准模式下进行过复制或者剪切操作，并且选区必须是空的.");
// Used by copy and cut in extend mode when the highlight is neither on attachments nor on a basic
// symbol.
const QString kMsgLyric = QStringLiteral("不能复制和剪切歌词.");
const QString kMsgExtendPaste = QStringLiteral("欲在扩展模式下粘贴特殊附属符号到高亮的基本符号，必须首先在扩"
                                               "展模式下对特殊附属符号进行过复制或者剪切操作, "
                                               "并且要有高亮的基本符号.");
const QString kMsgPageCopy = QStringLiteral("欲在页面模式下复制(拷贝)某个页面符号, 需要先高亮该符号.\r\n"
                                            "在页面模式下鼠标点击某个页面符号(比如多行文字)将会高亮该符号.");
const QString kMsgPageCut = QStringLiteral("欲在页面模式下剪切某个页面符号, 需要先高亮该符号.\r\n"
                                           "在页面模式下鼠标点击某个页面符号(比如多行文字)将会高亮该符号.");
const QString kMsgBranchCopied = QStringLiteral(
    "已经将临时声部的内容音符复制到了程序内部的剪贴板当中。后续可以在适当地方粘贴(必须是标准模式)。");
// Asked only on a real paste whose clipboard record carries lyrics.
const QString kAskPasteLyrics = QStringLiteral("即将进行旋律粘贴操作. 是否连同歌词一起粘贴？");
const QString kMsgReformatNeedsColour = QStringLiteral("格式化ABC代码的操作必须在语法高亮状态下才能进行！");

// An empty view counts as blank. Only spaces and tabs are skipped, so any other character, a line
// feed included, makes the line count as content.
bool IsBlankLine(const QStringView ALine) {
    for (QChar C : ALine)
        if (C != u' ' && C != u'\t') return false;
    return true;
}

// Every run of more than two blank lines of the text cut to two.
bool ABCText_CanRemoveContinueBlankLines(const QString &AText, TVek4ABCTextReplaceItems &Items) {
    // Emptied first, so the return value speaks for this call alone and not for items the caller
    // left in the list.
    Items.clear();
    // RunCount is the number of blank lines met in a row. CutFrom is the start of the third of
    // them, or -1 while the run is still short enough to keep.
    int32_t Start = 0, RunCount = 0, CutFrom = -1;
    const int32_t Size = int32_t(AText.size());
    // Start may equal Size: a text that ends in '\r' has an empty tail there, and visiting it
    // closes a run of blank lines that reaches the end of the text.
    while (Start <= Size) {
        int32_t End = int32_t(AText.indexOf(u'\r', Start));
        if (End < 0) End = Size;
        // A line counts as blank only if a '\r' ends it. The unterminated last piece takes the
        // other branch even when it is empty, which is what flushes a pending cut.
        const bool bBlank = IsBlankLine(QStringView(AText).mid(Start, End - Start)) && End < Size;
        if (bBlank) {
            // Set once, at exactly the third blank line; later lines of the same run leave it
            // alone, so the cut grows from that point.
            if (++RunCount == 3) CutFrom = Start;
        } else {
            if (CutFrom >= 0) {
                TrecVek4ABCTextReplaceItem Item;
                // The cut runs from the start of the third blank line to the start of the line
                // that ended the run, so whole lines go with their '\r'. In "A\r\r\r\r\rB" the
                // blank lines start at 2, 3, 4 and 5 and B is at 6: CutFrom is 4, the length is 2,
                // and "A\r\r\rB" stays with two blank lines.
                Item.InitializeForDelete(TKtRange::Create(CutFrom, Start - CutFrom));
                ABC_TextReplaceItems_Add(Items, Item);
            }
            RunCount = 0;
            CutFrom = -1;
        }
        if (End >= Size) break;
        Start = End + 1;
    }
    if (CutFrom >= 0) {
        TrecVek4ABCTextReplaceItem Item;
        Item.InitializeForDelete(TKtRange::Create(CutFrom, Size - CutFrom));
        ABC_TextReplaceItems_Add(Items, Item);
    }
    return !Items.empty();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The Edit menu's three

bool TVek4EditCommands::Operation_Clipboard_Copy(bool bOnlyCalc) {
    // The callback is optional; with none set the check is skipped. While it reports the ABC text
    // page, the command is refused before the edit mode is looked at.
    if (PageControlIsABCText && PageControlIsABCText()) return false;
    switch (Host.GetEditMode()) {
    case emStandard:
        return Operation_ClipBoard_StandardMode_Copy(bOnlyCalc);
    case emExtend:
        return Operation_ClipBoard_ExtendMode_Copy(bOnlyCalc);
    case emPage:
        return Operation_ClipBoard_PageMode_Copy(bOnlyCalc);
    default:
        return false;
    }
}

bool TVek4EditCommands::Operation_Clipboard_Cut(bool bOnlyCalc) {
    if (PageControlIsABCText && PageControlIsABCText()) return false;
    switch (Host.GetEditMode()) {
    case emStandard:
        return Operation_ClipBoard_StandardMode_Cut(bOnlyCalc);
    case emExtend:
        return Operation_ClipBoard_ExtendMode_Cut(bOnlyCalc);
    case emPage:
        return Operation_ClipBoard_PageMode_Cut(bOnlyCalc);
    default:
        return false;
    }
}

// Dispatches as copy and cut do, on the edit mode. Each mode reads its own record, so something
// copied in page mode is not offered to a paste in standard mode.
bool TVek4EditCommands::Operation_Clipboard_Paste(bool bOnlyCalc) {
    if (PageControlIsABCText && PageControlIsABCText()) return false;
    switch (Host.GetEditMode()) {
    case emStandard:
        return Operation_ClipBoard_StandardMode_Paste(bOnlyCalc);
    case emExtend:
        // The first argument allows the refusal message, since the user asked for this paste
        // directly; continuous pasting calls the same method with false.
        return Operation_ClipBoard_ExtendMode_Paste(true, bOnlyCalc);
    case emPage:
        return Operation_ClipBoard_PageMode_Paste(bOnlyCalc);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Standard mode

bool TVek4EditCommands::Operation_ClipBoard_StandardMode_Copy(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TrecVek4ClipBoardData_StandardMode Record;
    TrecVek4Selection NewSelection;
    // The planner fills Record and NewSelection, both local, so the stored clipboard is untouched
    // until the plan has succeeded.
    if (!ClipBoard_StandardMode_CanCopy(*M, Record, NewSelection)) {
        ShowMessageLines(!bOnlyCalc, {kMsgStandardCopy});
        return false;
    }
    // Everything below has an effect, so a calc-only call must leave here. The other copy and cut
    // methods keep the same order: plan, refuse, return on calc-only, store, then show or apply.
    if (bOnlyCalc) return true;
    M->InternalStatus.ClipBoardData_StandardMode = std::move(Record);
    Host.SetSelection(NewSelection);
    Host.Redraw_Fast(false);
    // The number tells the receiver which record was just filled: 0 standard mode, 1 extend mode
    // attachments, 2 page mode, 3 the attachments of a single basic symbol. The record must
    // therefore be stored before this call.
    if (Clipboard_CopyDataToExternalWindow) Clipboard_CopyDataToExternalWindow(0);
    return true;
}

bool TVek4EditCommands::Operation_ClipBoard_StandardMode_Cut(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TrecVek4ClipBoardData_StandardMode Record;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // A plan that would leave the text as it is gets refused like a failed one, so a cut that
    // removes nothing cannot replace what the user copied before.
    if (!ClipBoard_StandardMode_CanCut(*M, Record, Items, NewSelection) || !PlanChangesText(Items)) {
        ShowMessageLines(!bOnlyCalc, {kMsgStandardCut});
        return false;
    }
    if (bOnlyCalc) return true;
    // Stored in the model the rebuild copies its editing state from.
    M->InternalStatus.ClipBoardData_StandardMode = std::move(Record);
    // Calc-only has already returned, hence the fixed false at the end. M may be replaced by the
    // rebuild, so nothing after this call should use it. Standard mode hands over a new selection;
    // extend and page mode pass null there and give a highlight instead.
    return ApplyPlan(true, Items, &NewSelection, nullptr, false, false);
}

bool TVek4EditCommands::Operation_ClipBoard_StandardMode_Paste(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    const TrecVek4ClipBoardData_StandardMode &Clip = M->InternalStatus.ClipBoardData_StandardMode;
    // Asked before anything is checked: the answer decides what the paste is.
    bool bPasteLyrics = false;
    // A calc-only call never asks and plans the paste without lyrics, so it can be made freely to
    // test whether the command is available.
    if (!bOnlyCalc && !Clip.LyricsInfoArray.empty()) bPasteLyrics = Host.MessageBox_YesNo(kAskPasteLyrics);
    // The model is the same after the question: nothing rebuilds while a box is open.
    const TrecVek4ClipBoardData_StandardMode Record = M->InternalStatus.ClipBoardData_StandardMode;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    if (!ClipBoard_StandardMode_CanPaste(*M, Record, bPasteLyrics, Items, NewSelection) ||
        !PlanChangesText(Items)) {
        ShowMessageLines(!bOnlyCalc, {kMsgStandardPaste});
        return false;
    }
    return ApplyPlan(true, Items, &NewSelection, nullptr, true, bOnlyCalc);
}

// Turns the given text into a standard mode record and plans it with the same planner as an
// ordinary paste. The record stays local, so the user's clipboard is neither read nor changed.
// Lyrics are left out without asking, and a refusal shows no message here.
bool TVek4EditCommands::Operation_PasteABCText_Caret(const QString &AABCText, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    const TrecVek4ClipBoardData_StandardMode Record = ClipBoardData_StandardMode_FromVoiceText(AABCText);
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = ClipBoard_StandardMode_CanPaste(*M, Record, false, Items, NewSelection);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
}

// Puts the content of the highlighted attachment's branch into the standard mode record, replacing
// whatever an earlier standard copy left there, so that it can be pasted with the standard mode
// paste. It checks the highlight and not the edit mode.
bool TVek4EditCommands::Operation_CopyAttachBranchToInternalClipboard_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !CheckHighlightIsAttach(false)) return false;
    TrecVek4ClipBoardData_StandardMode Record;
    TrecVek4Highlight NewHighlight;
    if (!CopyAttachBranchToInternalClipboard_Highlight(*M, Record, NewHighlight)) return false;
    if (bOnlyCalc) return true;
    M->InternalStatus.ClipBoardData_StandardMode = std::move(Record);
    Host.SetHighlight(NewHighlight);
    Host.Redraw_Fast(false);
    return true;
}

// Does the same for a branch given by index, without needing or changing a highlight. bShowMessage
// governs only the success message; a branch that cannot be copied returns false without a word.
bool TVek4EditCommands::Operation_AttachBranch_CopyToInternalClipboard(int32_t AAttachBranch,
                                                                       bool bShowMessage, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ClipBoardData_StandardMode Record;
    if (!CopyAttachBranchToInternalClipboard(*M, AAttachBranch, Record)) return false;
    if (bOnlyCalc) return true;
    M->InternalStatus.ClipBoardData_StandardMode = std::move(Record);
    ShowMessageLines(bShowMessage, {kMsgBranchCopied});
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Extend mode

bool TVek4EditCommands::Operation_ClipBoard_ExtendMode_Copy(bool bOnlyCalc) {
    // The highlight decides what is copied. Attachments go to the extend mode record, while a
    // basic symbol sends its attachments to a record of their own, so the two can be held side by
    // side.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TrecVek4Highlight NewHighlight;
    if (M->Highlight_IsAttachments()) {
        TrecVek4ClipBoardData_ExtendMode Record;
        // No message here: the text about lyrics below is only for a highlight of the wrong kind,
        // not for attachments the planner turns down.
        if (!ClipBoard_ExtendMode_CanCopy(*M, Record, NewHighlight)) return false;
        if (bOnlyCalc) return true;
        M->InternalStatus.ClipBoardData_ExtendMode = std::move(Record);
        Host.SetHighlight(NewHighlight);
        Host.Redraw_Fast(false);
        if (Clipboard_CopyDataToExternalWindow) Clipboard_CopyDataToExternalWindow(1);
        return true;
    }
    if (M->Highlight_IsBasic())
        return Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy(bOnlyCalc);
    ShowMessageLines(!bOnlyCalc, {kMsgLyric});
    return false;
}

bool TVek4EditCommands::Operation_ClipBoard_ExtendMode_Cut(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    if (M->Highlight_IsAttachments()) {
        TrecVek4ClipBoardData_ExtendMode Record;
        TrecVek4ABCTextReplaceItem Item;
        TrecVek4Highlight NewHighlight;
        // PlanChangesText takes a list, so the single item is wrapped in one.
        if (!ClipBoard_ExtendMode_CanCut(*M, Record, Item, NewHighlight) || !PlanChangesText({Item}))
            return false;
        if (bOnlyCalc) return true;
        // Must come before ApplyPlan, because the rebuild takes the clipboards over from this
        // model; stored afterwards, the record could land in a model that is no longer current.
        M->InternalStatus.ClipBoardData_ExtendMode = std::move(Record);
        return ApplyPlan(true, Item, nullptr, &NewHighlight, false, false);
    }
    if (M->Highlight_IsBasic())
        return Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut(bOnlyCalc);
    ShowMessageLines(!bOnlyCalc, {kMsgLyric});
    return false;
}

// Reads the attachments record and does not clear it, so one copy can serve many pastes, which
// continuous pasting relies on. bOnlyCalc silences the message even when bShowMessage is true.
bool TVek4EditCommands::Operation_ClipBoard_ExtendMode_Paste(bool bShowMessage, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    if (!ClipBoard_ExtendMode_CanPaste(*M, M->InternalStatus.ClipBoardData_ExtendMode, Item, NewHighlight)) {
        ShowMessageLines(bShowMessage && !bOnlyCalc, {kMsgExtendPaste});
        return false;
    }
    return ApplyPlan(true, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TVek4ClipBoard_Kind3 Record;
    TrecVek4Highlight NewHighlight;
    // Refusals are silent both here and in the matching cut, also when they are reached through
    // the Edit menu's commands.
    if (!ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(*M, Record, NewHighlight))
        return false;
    if (bOnlyCalc) return true;
    M->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol = std::move(Record);
    Host.SetHighlight(NewHighlight);
    Host.Redraw_Fast(false);
    if (Clipboard_CopyDataToExternalWindow) Clipboard_CopyDataToExternalWindow(3);
    return true;
}

bool TVek4EditCommands::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TVek4ClipBoard_Kind3 Record;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    if (!ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(*M, Record, Items,
                                                                              NewHighlight) ||
        !PlanChangesText(Items))
        return false;
    if (bOnlyCalc) return true;
    M->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol = std::move(Record);
    return ApplyPlan(true, Items, nullptr, &NewHighlight, false, false);
}

// Pastes the record filled by the copy and cut just above. Operation_ClipBoard_ExtendMode_Paste,
// which the Edit menu's paste uses, reads the attachments record instead, so the two pastes are
// not interchangeable.
bool TVek4EditCommands::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
        *M, M->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol, Items, NewHighlight);
    // The planner's answer is passed on instead of being tested here, and the calc-only flag goes
    // along, so ApplyPlan settles both cases.
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Page mode

bool TVek4EditCommands::Operation_ClipBoard_PageMode_Copy(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsPage()) return false;
    TrecVek4ClipBoardData_PageMode Record;
    TrecVek4Highlight NewHighlight;
    if (!ClipBoard_PageMode_CanCopy(*M, Record, NewHighlight)) {
        ShowMessageLines(!bOnlyCalc, {kMsgPageCopy});
        return false;
    }
    if (bOnlyCalc) return true;
    M->InternalStatus.ClipBoardData_PageMode = std::move(Record);
    Host.SetHighlight(NewHighlight);
    Host.Redraw_Fast(false);
    if (Clipboard_CopyDataToExternalWindow) Clipboard_CopyDataToExternalWindow(2);
    return true;
}

bool TVek4EditCommands::Operation_ClipBoard_PageMode_Cut(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsPage()) return false;
    TrecVek4ClipBoardData_PageMode Record;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    // Both ways of failing share the message that asks the user to highlight a page symbol first.
    if (!ClipBoard_PageMode_CanCut(*M, Record, Item, NewHighlight) || !PlanChangesText({Item})) {
        ShowMessageLines(!bOnlyCalc, {kMsgPageCut});
        return false;
    }
    if (bOnlyCalc) return true;
    M->InternalStatus.ClipBoardData_PageMode = std::move(Record);
    return ApplyPlan(true, Item, nullptr, &NewHighlight, false, false);
}

bool TVek4EditCommands::Operation_ClipBoard_PageMode_Paste(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsPage()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    // A refusal is silent: the paste names nothing the user could have chosen differently.
    const bool bPlanned =
        ClipBoard_PageMode_CanPaste(*M, M->InternalStatus.ClipBoardData_PageMode, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Continuous pasting

bool TVek4EditCommands::ContinuePastesMode_On() {
    // The mode can be switched only in extend mode. The result says whether the switch was
    // accepted, not whether the mode is now on.
    if (!EditMode_IsExtend()) return false;
    bContinuePastesMode = true;
    return true;
}

bool TVek4EditCommands::ContinuePastesMode_Off() {
    if (!EditMode_IsExtend()) return false;
    bContinuePastesMode = false;
    return true;
}

bool TVek4EditCommands::ContinuePastesMode_Toggle() {
    // Outside extend mode IsOn answers false, so On is tried and refuses: the toggle returns false
    // and the mode stays off.
    return ContinuePastesMode_IsOn() ? ContinuePastesMode_Off() : ContinuePastesMode_On();
}

// A query with a side effect: asked outside extend mode, it clears the flag. Other code should
// therefore ask this method and not read the field.
bool TVek4EditCommands::ContinuePastesMode_IsOn() {
    // Extend mode left and entered again starts with the mode off.
    if (!EditMode_IsExtend()) bContinuePastesMode = false;
    return bContinuePastesMode;
}

bool TVek4EditCommands::ContinuePastesMode_PasteToHighlight() {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // IsOn already implies extend mode, so only the model and a highlighted basic symbol remain to
    // be checked.
    if (!ContinuePastesMode_IsOn() || !M || !M->Highlight_IsBasic()) return false;
    // Run with the message off, so an empty clipboard or a symbol that cannot take the attachments
    // does not raise a box during continuous pasting.
    return Operation_ClipBoard_ExtendMode_Paste(false, false);
}

// ---------------------------------------------------------------------------------------------------
// Reformatting the score text

bool TVek4EditCommands::Operation_ReformatABCText(bool bOnlyCalc) {
    if (!Host.GetSimpleBuffer()) return false;
    // Without the callback the text is taken as ready and the reformatting goes ahead.
    if (ABCText_IsCompiled && !ABCText_IsCompiled()) {
        ShowMessageLines(!bOnlyCalc, {kMsgReformatNeedsColour});
        return false;
    }
    // No pass is planned for a calc-only call, so true means the command may run, not that it
    // would change the text.
    if (bOnlyCalc) return true;
    // Each pass is planned on the model the pass before left.
    using TPass = bool (*)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &);
    // The order matters. The cut of surplus blank lines comes last so that it also catches runs
    // the earlier passes leave behind. Lambdas without captures convert to the plain function
    // pointer type, which lets them stand beside the two free functions.
    const TPass Passes[] = {
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &I) {
            return M.GetABCBuffer().FormatSectionVoice_RemoveComment(I);
        },
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &I) {
            return M.GetABCBuffer().FormatSectionVoice_RemoveBlankLines(I);
        },
        &FormatABCText_SectionVoice_Wrap,
        &Attachments_CleanUpInvalidItemAndNormalizeHorzLocation,
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &I) {
            return ABCText_CanRemoveContinueBlankLines(M.GetABCBuffer().GetABCText(), I);
        },
    };
    bool bChanged = false;
    for (TPass Pass : Passes) {
        // Fetched anew for each pass, since the replacement made by the one before may have put
        // another model in place.
        const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
        TVek4ABCTextReplaceItems Items;
        // A pass with nothing to do is skipped and does not stop the ones after it.
        if (!M || !Pass(*M, Items) || !PlanChangesText(Items)) continue;
        // Attach indexes may move when items go: a highlighted attachment would name another one.
        if (M->Highlight_IsAttach()) Host.SetHighlight(TrecVek4Highlight());
        // Applied at once and not gathered, because the next plan counts its offsets in the
        // changed text: after a pass deletes 10 characters at 50, what stood at 200 is found at
        // 190.
        Host.ReplaceText(Items);
        Host.Redraw(false);
        bChanged = true;
    }
    // One undo step covers all the passes, so a single undo brings back the text from before the
    // command. If no pass changed anything, no step is added, yet the method still returns true.
    if (bChanged) Host.UndoRedo_AddItem();
    return true;
}
