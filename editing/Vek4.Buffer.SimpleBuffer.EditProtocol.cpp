// The common ground of every edit planner: empty outputs on entry, range planners made of single-symbol
// cores, the generic insertion, change and removal of one basic symbol, and the caret and highlight
// predicates commands test before they plan.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.ScoreViewPort.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>

bool TVek4SimpleBuffer::Plan_ForEachIndex(const TKtRange &ABasicIndexRange, const TSymbolPlanner &ACore,
                                          TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndexRange.IsInvalidOrEmpty() || !ACore) return false;
    // Only symbols that exist can be planned for: a range from outside may reach far past them.
    const TKtRange Range = ABasicIndexRange.Intersect(TKtRange::Create(0, Basic_GetCount()));
    bool bAny = false;
    TVek4ABCTextReplaceItems Items;
    for (int32_t i = Range.StartIndex; Range.IsNonEmpty() && i <= Range.GetEndIndex(); ++i) {
        Items.clear();
        if (!ACore(i, Items)) continue;
        bAny = true;
        ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
    }
    return bAny;
}

// ---------------------------------------------------------------------------------------------------
// One basic symbol as text

bool TVek4SimpleBuffer::_CanEditSymbol(TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                                       TVek4ABCTextReplaceItems &TextReplaceItems,
                                       const QString &SymbolText) const {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    TrecVek4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    switch (AEditType) {
    case setChange:
    case setRemove: {
        if (!Basic_CheckIndex(ABasicIndex)) return false;
        const TKtRange R = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
        if (R.IsInvalidOrEmpty()) return false;
        Item.Initialize(R, AEditType == setChange ? SymbolText : QString());
        break;
    }
    case setAdd: {
        if (SymbolText.isEmpty()) return false;
        // An index beyond the document end names no insertion point.
        if (ABasicIndex > Basic_GetCount()) return false;
        if (IsEmpty_Basic() || ABasicIndex == Basic_GetCount()) {
            Item = FABCBuffer->SectionVoice_AppendSymbol(SymbolText);
            break;
        }
        const int32_t P = _GetABCTextInsertPosFromBufferInsertPos(ABasicIndex);
        if (P < 0) return false;
        const QString Spaced = SymbolText.endsWith(u' ') ? SymbolText : SymbolText + u' ';
        if (Basic_IsNote(ABasicIndex)) {
            Item.InitializeForInsert(P, SymbolText);
        } else if (ABasicIndex == 0) {
            Item.InitializeForInsert(P, SymbolText + u' ');
        } else {
            const TKtRange Prev = GetABCTextRangeFromBasicIndex(ABasicIndex - 1, true);
            if (Prev.IsInvalidOrEmpty()) return false;
            const int32_t E = Prev.GetEndIndex();
            int32_t RowP = -1, RowE = -1, Col = -1;
            FABCBuffer->GetRowColFromPos(P, RowP, Col);
            FABCBuffer->GetRowColFromPos(E, RowE, Col);
            if (RowP < 0 || RowE < 0) return false;
            // Behind a note on the same row the new symbol closes the note's token, as typed.
            if (RowP == RowE && Basic_IsNote(ABasicIndex - 1))
                Item.InitializeForInsert(E + 1, SymbolText);
            else
                Item.InitializeForInsert(P, Spaced);
        }
        break;
    }
    default:
        return false;
    }
    if (Item.IsInvalid()) return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    TVek4ABCTextReplaceItems Anchors;
    if (AEditType == setAdd)
        Attachments_CanInsertBasicSymbol(ABasicIndex, 1, Anchors);
    else if (AEditType == setRemove)
        Attachments_CanDeleteBasicSymbol(ABasicIndex, 1, Anchors);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Caret and highlight

bool TVek4SimpleBuffer::CheckCaretAndHighlight(bool bCorrect) {
    if (WithinSymbolEdit_GetEnable()) return false;
    const bool bCaretHidden = ScoreViewPort && !ScoreViewPort->CaretIsShown();
    const bool Result = (Selection_IsEmpty() && bCaretHidden) || !Highlight_IsEmpty();
    if (Result && bCorrect) Highlight_Clear();
    return Result;
}

bool TVek4SimpleBuffer::CanToggleHighlight_BasicAndAttach(TrecVek4Highlight &NewHighlight) const {
    NewHighlight.Clear();
    const TrecVek4Highlight H = Highlight_Get();
    if (H.IsEmpty()) {
        // The remembered index may name a symbol the text no longer has.
        const TrecVek4LastNonEmptyHighlight Last = LastNonEmtpyHighlight_Get();
        if (Last.bAttach ? !Attach_GetSymbol(Last.Index) : !Basic_CheckIndex(Last.Index)) return false;
        if (Last.bAttach)
            NewHighlight.InitializeToAttach(Last.Index);
        else
            NewHighlight.InitializeToBasic(Last.Index);
        return true;
    }
    if (H.IsPage()) return false;
    if (H.IsBasic()) {
        const std::vector<int32_t> Attached = GetAttachIndexArray(H.BasicIndex);
        if (Attached.empty()) return false;
        NewHighlight.InitializeToAttach(Attached.front());
        return true;
    }
    const int32_t Host = Attach_GetBasicIndex(H.AttachIndex);
    const std::vector<int32_t> Attached = GetAttachIndexArray(Host);
    const auto It = std::find(Attached.begin(), Attached.end(), H.AttachIndex);
    if (It == Attached.end()) return false;
    if (std::next(It) == Attached.end())
        NewHighlight.InitializeToBasic(Host);
    else
        NewHighlight.InitializeToAttach(*std::next(It));
    return true;
}

bool TVek4SimpleBuffer::CanToggleHighlight_PageSymbol(TrecVek4Highlight &NewHighlight) const {
    const TrecVek4Highlight H = Highlight_Get();
    NewHighlight = H;
    if (H.IsEmpty()) {
        int32_t Page = InternalStatus.CurrPageIndexForPageMode;
        if (Page < 0) Page = GetPageIndexOfCaret();
        const std::vector<int32_t> OnPage = PageBuffer_GetAllPageSymbolsAtPage(Page);
        if (OnPage.empty()) return false;
        NewHighlight.InitializeToPage(OnPage.front());
        return true;
    }
    if (!H.IsPage()) return false;
    const std::vector<int32_t> OnPage =
        PageBuffer_GetAllPageSymbolsAtPage(PageBuffer_GetPageIndex(H.PageSymbolIndex));
    const auto It = std::find(OnPage.begin(), OnPage.end(), H.PageSymbolIndex);
    if (It == OnPage.end()) return false;
    NewHighlight.InitializeToPage(std::next(It) == OnPage.end() ? OnPage.front() : *std::next(It));
    return true;
}
