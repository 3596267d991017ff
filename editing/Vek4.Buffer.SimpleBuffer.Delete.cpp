// Deletion of basic symbols: their text, the far mark of every arc the deletion cuts, and the
// ".Attachments" items that hang on them; the anchors behind them move back.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>

namespace {
// One deletion per stretch of text: two arcs can share their far mark, and a mark can lie inside the
// deleted symbols; deleting a character twice would make the plan's items overlap.
TVek4ABCTextReplaceItems DeleteItemsFromRanges(TKtRangeArray Ranges) {
    std::erase_if(Ranges, [](const TKtRange &R) { return R.IsInvalidOrEmpty(); });
    std::sort(Ranges.begin(), Ranges.end(),
              [](const TKtRange &A, const TKtRange &B) { return A.StartIndex < B.StartIndex; });
    TKtRangeArray Merged;
    for (const TKtRange &R : Ranges) {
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

bool TVek4SimpleBuffer::CanDeleteBasicSymbol(int32_t ABasicIndex,
                                             TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (IsEmpty_Basic() || !Basic_CheckIndex(ABasicIndex)) return false;
    // The score ends with a Return, which closes its last line.
    if (Basic_IsLast(ABasicIndex) && Basic_IsReturn(ABasicIndex)) return false;
    TVek4ABCTextReplaceItems Items =
        DeleteItemsFromRanges(GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(ABasicIndex));
    if (Items.empty()) return false;
    TVek4ABCTextReplaceItems Anchors;
    Attachments_CanDeleteBasicSymbol(ABasicIndex, 1, Anchors);
    TextReplaceItems = std::move(Items);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    return true;
}

bool TVek4SimpleBuffer::CanDeleteBasicSymbol_Range(const TKtRange &ABasicIndexRange,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Basic_CheckIndex(ABasicIndexRange)) return true;
    TextReplaceItems =
        DeleteItemsFromRanges(_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(ABasicIndexRange));
    TVek4ABCTextReplaceItems Anchors;
    Attachments_CanDeleteBasicSymbol(ABasicIndexRange.StartIndex, ABasicIndexRange.Length, Anchors);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    return true;
}

bool TVek4SimpleBuffer::CanDeleteBasicSymbol_Caret(bool bForBackspace,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (!Selection_IsEmpty()) return false;
    const int32_t Target = bForBackspace ? GetCaretLeftPos() : GetCaretRightPos();
    if (!CanDeleteBasicSymbol(Target, TextReplaceItems)) return false;
    if (bForBackspace) {
        if (Basic_IsLineStart(Target) && !Basic_IsReturn(Target))
            NewSelection.InitializeToEmpty(Target, false);
        else if (Target > 0)
            NewSelection.AdjustCaretPos(-1);
        else
            NewSelection.SetToDefault();
    }
    Lyric_GetReplaceItems_WhenDeleteSymbol(Target, Basic_IsNote(Target) ? -1 : 0, TextReplaceItems);
    return true;
}

bool TVek4SimpleBuffer::CanDeleteBasicSymbol_Selection(TVek4ABCTextReplaceItems &TextReplaceItems,
                                                       TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty() || Selection_IsEmpty()) return false;
    const TKtRange Range = Selection_GetBasicRange();
    if (!Basic_CheckIndex(Range)) return false;
    CanDeleteBasicSymbol_Range(Range, TextReplaceItems);
    Lyric_GetReplaceItems_WhenDeleteRange(Range, -GetNoteCount(Range), TextReplaceItems);
    NewSelection.ClearToHead();
    return true;
}
