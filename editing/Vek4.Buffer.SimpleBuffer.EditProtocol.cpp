/*
 * Plans edits without touching the score: the buffer comes in as const, and results leave through
 * output parameters, with a bool that tells whether they count. A symbol edit becomes one main
 * replacement plus the replacements its attachments need, gathered in a single list. The two
 * highlight functions work out the highlight that follows the current one and leave it to the
 * caller to apply.
 */
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.ScoreViewPort.h"
#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// One basic symbol as text

bool _CanEditSymbol(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                    TVek4ABCTextReplaceItems &TextReplaceItems, const QString &SymbolText) {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    TrecVek4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    switch (AEditType) {
    case setChange:
    // Change and removal share one path: both replace the symbol's whole text range, removal with
    // a null string.
    case setRemove: {
        if (!Model.Basic_CheckIndex(ABasicIndex)) return false;
        const TKtRange R = Model.GetABCTextRangeFromBasicIndex(ABasicIndex, true);
        if (R.IsInvalidOrEmpty()) return false;
        Item.Initialize(R, AEditType == setChange ? SymbolText : QString());
        break;
    }
    case setAdd: {
        if (SymbolText.isEmpty()) return false;
        // An index beyond the document end names no insertion point.
        if (ABasicIndex > Model.Basic_GetCount()) return false;
        // No symbol stands at this index to insert in front of, so the section voice appends the
        // text. In a document of 5 symbols, index 5 takes this branch, while 6 was refused just
        // above.
        if (Model.IsEmpty_Basic() || ABasicIndex == Model.Basic_GetCount()) {
            Item = Model.GetABCBuffer().SectionVoice_AppendSymbol(SymbolText);
            break;
        }
        const int32_t P = Model._GetABCTextInsertPosFromBufferInsertPos(ABasicIndex);
        if (P < 0) return false;
        const QString Spaced = SymbolText.endsWith(u' ') ? SymbolText : SymbolText + u' ';
        // In front of a note the text goes in exactly as given, without an added blank, so that it
        // stands directly against the note's text.
        if (Model.Basic_IsNote(ABasicIndex)) {
            Item.InitializeForInsert(P, SymbolText);
        } else if (ABasicIndex == 0) {
            // The first symbol has no predecessor, so the row test below cannot be made for it.
            Item.InitializeForInsert(P, SymbolText + u' ');
        } else {
            const TKtRange Prev = Model.GetABCTextRangeFromBasicIndex(ABasicIndex - 1, true);
            if (Prev.IsInvalidOrEmpty()) return false;
            // E is the last character of the previous symbol, not the place behind it, hence the E
            // + 1 below: a symbol on characters 10 to 12 gives an insertion at 13. The rows are
            // compared because P may already lie on a later row than that symbol.
            const int32_t E = Prev.GetEndIndex();
            int32_t RowP = -1, RowE = -1, Col = -1;
            Model.GetABCBuffer().GetRowColFromPos(P, RowP, Col);
            Model.GetABCBuffer().GetRowColFromPos(E, RowE, Col);
            if (RowP < 0 || RowE < 0) return false;
            // Behind a note on the same row the new symbol closes the note's token, as typed.
            if (RowP == RowE && Model.Basic_IsNote(ABasicIndex - 1))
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
    // A change keeps the symbol in its place, so only insertion and removal ask for attachment
    // edits. The bool of these calls is not tested: the main replacement stands even when Anchors
    // stays empty.
    TVek4ABCTextReplaceItems Anchors;
    if (AEditType == setAdd)
        Attachments_CanInsertBasicSymbol(Model, ABasicIndex, 1, Anchors);
    else if (AEditType == setRemove)
        Attachments_CanDeleteBasicSymbol(Model, ABasicIndex, 1, Anchors);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Caret and highlight

bool CanToggleHighlight_BasicAndAttach(const TVek4SimpleBuffer &Model, TrecVek4Highlight &NewHighlight) {
    // A refusal leaves NewHighlight empty here, whereas the page symbol function leaves the
    // current highlight in it.
    NewHighlight.Clear();
    const TrecVek4Highlight H = Model.Highlight_Get();
    if (H.IsEmpty()) {
        // The remembered index may name a symbol the text no longer has.
        const TrecVek4LastNonEmptyHighlight Last = TVek4SimpleBuffer::LastNonEmtpyHighlight_Get();
        if (Last.bAttach ? !Model.Attach_GetSymbol(Last.Index) : !Model.Basic_CheckIndex(Last.Index))
            return false;
        if (Last.bAttach)
            NewHighlight.InitializeToAttach(Last.Index);
        else
            NewHighlight.InitializeToBasic(Last.Index);
        return true;
    }
    if (H.IsPage()) return false;
    if (H.IsBasic()) {
        const std::vector<int32_t> Attached = Model.GetAttachIndexArray(H.BasicIndex);
        if (Attached.empty()) return false;
        NewHighlight.InitializeToAttach(Attached.front());
        return true;
    }
    const int32_t Host = Model.Attach_GetBasicIndex(H.AttachIndex);
    const std::vector<int32_t> Attached = Model.GetAttachIndexArray(Host);
    // With attach symbols 4 and 7 on one host, the steps run host, 4, 7, host. An index missing
    // from its host's list is refused, since it has no successor.
    const auto It = std::find(Attached.begin(), Attached.end(), H.AttachIndex);
    if (It == Attached.end()) return false;
    if (std::next(It) == Attached.end())
        NewHighlight.InitializeToBasic(Host);
    else
        NewHighlight.InitializeToAttach(*std::next(It));
    return true;
}

bool CanToggleHighlight_PageSymbol(const TVek4SimpleBuffer &Model, TrecVek4Highlight &NewHighlight) {
    const TrecVek4Highlight H = Model.Highlight_Get();
    NewHighlight = H;
    if (H.IsEmpty()) {
        int32_t Page = Model.InternalStatus.CurrPageIndexForPageMode;
        if (Page < 0) Page = Model.GetPageIndexOfCaret();
        const std::vector<int32_t> OnPage = Model.PageBuffer_GetAllPageSymbolsAtPage(Page);
        if (OnPage.empty()) return false;
        NewHighlight.InitializeToPage(OnPage.front());
        return true;
    }
    if (!H.IsPage()) return false;
    // The page comes from the highlighted symbol itself, not from the caret or the current page.
    // With symbols 3, 5 and 9 on it, 9 is followed by 3; a lone symbol is followed by itself, and
    // the answer is still true.
    const std::vector<int32_t> OnPage =
        Model.PageBuffer_GetAllPageSymbolsAtPage(Model.PageBuffer_GetPageIndex(H.PageSymbolIndex));
    const auto It = std::find(OnPage.begin(), OnPage.end(), H.PageSymbolIndex);
    if (It == OnPage.end()) return false;
    NewHighlight.InitializeToPage(std::next(It) == OnPage.end() ? OnPage.front() : *std::next(It));
    return true;
}
