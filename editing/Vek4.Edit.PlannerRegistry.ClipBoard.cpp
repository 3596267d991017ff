// Registry rows of the clipboard planners and the voice-text wrapping. A copy or cut that answers True
// stores its record in the model's editing state, as the command does, so that the tool can report it
// and a paste row after it finds it.

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"

namespace {
using namespace PlannerRows;

// Hands back a reference to the record inside the model, not a copy. The planners below fill their
// clipboard argument through it, so what a copy row stores is still there when a later row runs on
// the same model. Returned by value, that content would be lost with the temporary.
TrecVek4SimpleBufferInternalStatus &State(TVek4SimpleBuffer &M) {
    return M.InternalStatus;
}

// A row holds the planner's name, a hint naming its arguments, their number and a lambda without
// captures that runs it. The number has to agree with the highest index the lambda reads:
// _CopyBasicIndexRangeToPos states 4 and reads up to A[3]. ClipboardKind must name the record that
// the same lambda hands to the planner: 0 for ClipBoardData_StandardMode, 1 for
// ClipBoardData_ExtendMode, 2 for ClipBoardData_PageMode, 3 for
// ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol. Rows that touch no clipboard leave it
// unset.
const TrecVek4PlannerEntry Rows[] = {
    {"FormatABCText_SectionVoice_Wrap", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return FormatABCText_SectionVoice_Wrap(M, Items); });
     }},
    {"_ExtractClipBoardDataFromBasicIndexRange", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The result is filled by hand because the extraction yields no replacement items, so
         // there is nothing for PlanList to collect.
         TrecVek4PlanResult R;
         R.ClipboardKind = 0;
         _ExtractClipBoardDataFromBasicIndexRange(M, RangeArg(A), State(M).ClipBoardData_StandardMode);
         // The answer is read off the record after the call: a range that leaves it empty counts
         // as False.
         R.bResult = !State(M).ClipBoardData_StandardMode.IsEmpty();
         return R;
     }},
    {"_CopyBasicIndexRangeToPos", "first last insert-pos lyrics(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // Copies inside the text without the clipboard, so no ClipboardKind is set. RangeArg
         // takes the range from the leading arguments, A[2] is the insert position, and any
         // nonzero A[3] turns the lyrics on.
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return _CopyBasicIndexRangeToPos(M, RangeArg(A), A[2], Items, A[3] != 0);
         });
     }},
    {"ClipBoard_StandardMode_CanCopy", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4PlanResult R;
         R.ClipboardKind = 0;
         R.bWithSelection = true;
         // A copy changes no text, so no item list is involved. The planner writes the new
         // selection straight into the result, and the flag set before tells the reader to look at
         // it. The flag is set on a refusal too, so bResult has to be judged first.
         R.bResult = ClipBoard_StandardMode_CanCopy(M, State(M).ClipBoardData_StandardMode, R.NewSelection);
         return R;
     }},
    {"ClipBoard_StandardMode_CanCut", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // A cut delivers three things: the stored record, the replacement items that remove the
         // text, and the selection afterwards. The last two come in through the helper's lambda
         // parameters, while the record goes directly into the model.
         TrecVek4PlanResult R = PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return ClipBoard_StandardMode_CanCut(M, State(M).ClipBoardData_StandardMode, Items, S);
         });
         // Set after the helper call because the helper creates R.
         R.ClipboardKind = 0;
         return R;
     }},
    // The pastes read the clipboard of the model: a copy or cut row run before fills it.
    {"ClipBoard_StandardMode_CanPaste", "lyrics(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // Reads the same record that the standard copy and cut rows fill, so one of them has to
         // run first on this model for the paste to find their content.
         TrecVek4PlanResult R = PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return ClipBoard_StandardMode_CanPaste(M, State(M).ClipBoardData_StandardMode, A[0] != 0, Items,
                                                    S);
         });
         R.ClipboardKind = 0;
         return R;
     }},
    {"ClipBoard_StandardMode_CanPaste_FromBasicIndex", "paste-pos lyrics(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The planner demands this extra by-reference argument, but the row does not report it:
         // its value is dropped when the lambda ends.
         int32_t Count = 0;
         TrecVek4PlanResult R = PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The paste position comes from A[0] instead of the selection, and no new selection
             // is returned, hence PlanList and not PlanWithSelection.
             return ClipBoard_StandardMode_CanPaste_FromBasicIndex(M, State(M).ClipBoardData_StandardMode,
                                                                   A[0], A[1] != 0, Count, Items);
         });
         R.ClipboardKind = 0;
         return R;
     }},
    {"CopyAttachBranchToInternalClipboard", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4PlanResult R;
         R.ClipboardKind = 0;
         // Stores into the standard record, not one of its own, so the standard paste rows are the
         // ones that can follow it. That is also why the kind is 0.
         R.bResult = CopyAttachBranchToInternalClipboard(M, A[0], State(M).ClipBoardData_StandardMode);
         return R;
     }},
    {"CopyAttachBranchToInternalClipboard_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4PlanResult R;
         R.ClipboardKind = 0;
         R.bWithHighlight = true;
         // Takes no attach index; the planner gets just the model and has to find its target
         // there. The highlight is written directly into the result.
         R.bResult = CopyAttachBranchToInternalClipboard_Highlight(M, State(M).ClipBoardData_StandardMode,
                                                                   R.NewHighlight);
         return R;
     }},
    {"ClipBoard_ExtendMode_CanCopy", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4PlanResult R;
         R.ClipboardKind = 1;
         R.bWithHighlight = true;
         R.bResult = ClipBoard_ExtendMode_CanCopy(M, State(M).ClipBoardData_ExtendMode, R.NewHighlight);
         return R;
     }},
    {"ClipBoard_ExtendMode_CanCut", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // PlanItem's lambda receives the item alone, so the highlight needs a local outside it,
         // captured by reference. It is copied into R afterwards, since R does not exist until
         // PlanItem has returned.
         TrecVek4Highlight H;
         TrecVek4PlanResult R = PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return ClipBoard_ExtendMode_CanCut(M, State(M).ClipBoardData_ExtendMode, I, H);
         });
         R.ClipboardKind = 1;
         R.bWithHighlight = true;
         R.NewHighlight = H;
         return R;
     }},
    {"ClipBoard_ExtendMode_CanPaste", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // ClipBoardData_ExtendMode is a field separate from the standard record, so a standard
         // copy run before does not supply this paste. The copy and cut rows of the same mode do.
         TrecVek4Highlight H;
         TrecVek4PlanResult R = PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return ClipBoard_ExtendMode_CanPaste(M, State(M).ClipBoardData_ExtendMode, I, H);
         });
         R.ClipboardKind = 1;
         R.bWithHighlight = true;
         R.NewHighlight = H;
         return R;
     }},
    {"ClipBoard_PageMode_CanCopy", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4PlanResult R;
         R.ClipboardKind = 2;
         R.bWithHighlight = true;
         // Same shape as the extend-mode copy, but with the page record, and therefore kind 2.
         R.bResult = ClipBoard_PageMode_CanCopy(M, State(M).ClipBoardData_PageMode, R.NewHighlight);
         return R;
     }},
    {"ClipBoard_PageMode_CanCut", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4Highlight H;
         // One replacement item is enough for this cut, so PlanItem is used; the attachment cuts
         // further down fill a list.
         TrecVek4PlanResult R = PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return ClipBoard_PageMode_CanCut(M, State(M).ClipBoardData_PageMode, I, H);
         });
         R.ClipboardKind = 2;
         R.bWithHighlight = true;
         R.NewHighlight = H;
         return R;
     }},
    {"ClipBoard_PageMode_CanPaste", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4Highlight H;
         TrecVek4PlanResult R = PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return ClipBoard_PageMode_CanPaste(M, State(M).ClipBoardData_PageMode, I, H);
         });
         R.ClipboardKind = 2;
         R.bWithHighlight = true;
         // Copied whether or not the paste was accepted; after a refusal H holds whatever the
         // planner left in it.
         R.NewHighlight = H;
         return R;
     }},
    {"ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy", "index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4PlanResult R;
         // Works on the attachments of the single symbol at index A[0] and keeps them in a fourth
         // record, apart from the extend-mode one.
         R.ClipboardKind = 3;
         R.bResult = ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(
             M, A[0], State(M).ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol);
         return R;
     }},
    {"ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut", "index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4PlanResult R = PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(
                 M, A[0], State(M).ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol, Items);
         });
         R.ClipboardKind = 3;
         return R;
     }},
    {"ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste", "index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // A[0] names the symbol that receives the attachments. It need not be the index given to
         // the copy row: copying with 5 and pasting with 9 uses the record stored by the first
         // call.
         TrecVek4PlanResult R = PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(
                 M, A[0], State(M).ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol, Items);
         });
         R.ClipboardKind = 3;
         return R;
     }},
    {"ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4PlanResult R;
         R.ClipboardKind = 3;
         R.bWithHighlight = true;
         // The variant without an index shares its record with the indexed one, so a copy made
         // here can be pasted by either paste row.
         R.bResult = ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(
             M, State(M).ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol, R.NewHighlight);
         return R;
     }},
    {"ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4Highlight H;
         // Combines both patterns: the items go through PlanList, the highlight through the local
         // H.
         TrecVek4PlanResult R = PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
                 M, State(M).ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol, Items, H);
         });
         R.ClipboardKind = 3;
         R.bWithHighlight = true;
         R.NewHighlight = H;
         return R;
     }},
    {"ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4Highlight H;
         TrecVek4PlanResult R = PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
                 M, State(M).ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol, Items, H);
         });
         R.ClipboardKind = 3;
         R.bWithHighlight = true;
         R.NewHighlight = H;
         return R;
     }},
};
} // namespace

// The span points at the static table, so it stays valid for the whole run and nobody has to free
// it. Rows sits in an unnamed namespace, which lets the other registry files use the same name
// without a clash.
std::span<const TrecVek4PlannerEntry> Edit_Planners_ClipBoard() {
    return Rows;
}
