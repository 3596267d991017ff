/*
 * Plans the removal of basic symbols as text replacements; the model is const throughout, so every
 * index refers to the score before the deletion. The caret and selection forms choose what goes
 * and work out the new selection, then rely on the single-symbol or range form for the plan. Those
 * two gather the text ranges, including the far marks of arcs, merge them and append the changes
 * to the attachments. Lyrics are handled only in the caret and selection forms, so a direct caller
 * of the other two gets a plan without them.
 */
#include "Vek4.Buffer.SimpleBuffer.Delete.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.RowText.h"

#include <algorithm>

namespace {
// One deletion per stretch of text: two arcs can share their far mark, and a mark can lie inside the
// deleted symbols; deleting a character twice would make the plan's items overlap.
TVek4ABCTextReplaceItems DeleteItemsFromRanges(TKtRangeArray Ranges) {
    std::erase_if(Ranges, [](const TKtRange &R) { return R.IsInvalidOrEmpty(); });
    // The merge compares each range only with the last one kept, so it needs them in ascending
    // start order.
    std::sort(Ranges.begin(), Ranges.end(),
              [](const TKtRange &A, const TKtRange &B) { return A.StartIndex < B.StartIndex; });
    TKtRangeArray Merged;
    for (const TKtRange &R : Ranges) {
        // End indexes are inclusive: 4..6 and 6..9 share a character and become start 4, length 9
        // - 4 + 1 = 6. Ranges that merely touch, such as 4..6 and 7..9, stay separate because they
        // don't overlap.
        if (!Merged.empty() && R.StartIndex <= Merged.back().GetEndIndex()) {
            TKtRange &Last = Merged.back();
            Last = TKtRange::Create(Last.StartIndex,
                                    std::max(Last.GetEndIndex(), R.GetEndIndex()) - Last.StartIndex + 1);
        } else {
            Merged.push_back(R);
        }
    }
    return ABC_TextReplaceItems_FromDeleteRanges(Merged);
}
} // namespace

bool CanDeleteBasicSymbol(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                          TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (Model.IsEmpty_Basic() || !Model.Basic_CheckIndex(ABasicIndex)) return false;
    // The score ends with a Return, which closes its last line.
    if (Model.Basic_IsLast(ABasicIndex) && Model.Basic_IsReturn(ABasicIndex)) return false;
    TVek4ABCTextReplaceItems Items =
        DeleteItemsFromRanges(GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(Model, ABasicIndex));
    // With no text to remove the deletion is refused before the attachments are looked at, and the
    // caller's plan stays empty.
    if (Items.empty()) return false;
    TVek4ABCTextReplaceItems Anchors;
    Attachments_CanDeleteBasicSymbol(Model, ABasicIndex, 1, Anchors);
    TextReplaceItems = std::move(Items);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    return true;
}

bool CanDeleteBasicSymbol_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // An invalid range counts as nothing to delete: True with an empty plan, where the
    // single-symbol form answers False.
    if (!Model.Basic_CheckIndex(ABasicIndexRange)) return true;
    TextReplaceItems = DeleteItemsFromRanges(
        Model._GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(ABasicIndexRange));
    TVek4ABCTextReplaceItems Anchors;
    Attachments_CanDeleteBasicSymbol(Model, ABasicIndexRange.StartIndex, ABasicIndexRange.Length, Anchors);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    return true;
}

bool CanDeleteBasicSymbol_Caret(const TVek4SimpleBuffer &Model, bool bForBackspace,
                                TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    // A refusal hands back the current selection unchanged.
    NewSelection = Model.Selection_Get();
    if (!Model.Selection_IsEmpty()) return false;
    const int32_t Target = bForBackspace ? Model.GetCaretLeftPos() : Model.GetCaretRightPos();
    if (!CanDeleteBasicSymbol(Model, Target, TextReplaceItems)) return false;
    // Deleting forward leaves the caret as it is; only a backspace has to move it.
    if (bForBackspace) {
        // When a backspace removes the first symbol of a line, the caret is set explicitly at that
        // index instead of being stepped back by one.
        if (Model.Basic_IsLineStart(Target) && !Model.Basic_IsReturn(Target))
            NewSelection.InitializeToEmpty(Target, false);
        else if (Target > 0)
            NewSelection.AdjustCaretPos(-1);
        else
            NewSelection.SetToDefault();
    }
    // The last number is the change in the note count: -1 for a note, 0 for any other symbol.
    Lyric_GetReplaceItems_WhenDeleteSymbol(Model, Target, Model.Basic_IsNote(Target) ? -1 : 0,
                                           TextReplaceItems);
    return true;
}

bool CanDeleteBasicSymbol_Selection(const TVek4SimpleBuffer &Model,
                                    TVek4ABCTextReplaceItems &TextReplaceItems,
                                    TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (!Model.Highlight_IsEmpty() || Model.Selection_IsEmpty()) return false;
    const TKtRange Range = Model.Selection_GetBasicRange();
    // Checked here because the range form would answer True for an invalid range.
    if (!Model.Basic_CheckIndex(Range)) return false;
    CanDeleteBasicSymbol_Range(Model, Range, TextReplaceItems);
    // A selection holding three notes passes -3.
    Lyric_GetReplaceItems_WhenDeleteRange(Model, Range, -Model.GetNoteCount(Range), TextReplaceItems);
    NewSelection.ClearToHead();
    return true;
}
