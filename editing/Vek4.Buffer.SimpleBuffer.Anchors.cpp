#include "Vek4.Buffer.SimpleBuffer.Anchors.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DataToText.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>
#include <map>

std::vector<std::pair<int32_t, int32_t>> _Attachments_GetAnchoredItems(const TVek4SimpleBuffer &Model) {
    // An item drawn in pieces (wrapped over lines) must be rewritten once: two edits of one anchor
    // token would overlap. The model lists each item's first piece.
    const std::vector<int32_t> &Symbols = Model.Attach_GetAttachmentsItemSymbols();
    std::vector<std::pair<int32_t, int32_t>> Result;
    Result.reserve(Symbols.size());
    for (const int32_t a : Symbols)
        Result.emplace_back(a, Model.Attach_GetBasicIndex(a));
    return Result;
}

bool Attachments_CanChangeHorzLocation(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                       const TrecVek4HorzLocation &NewValue,
                                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsAttachments(AAttachIndex) || !NewValue.IsValid()) return false;
    const TKtRange R = Model.GetABCTextRangeFromAttachmentsSymbolAndTokenType(
        Model.Attach_GetSymbol(AAttachIndex), ttHorzLocation);
    const QString Text = NewValue.ToABCText();
    if (R.IsInvalidOrEmpty() || Text.isEmpty()) return false;
    TextReplaceItem.Initialize(R, Text);
    return true;
}

bool Attachments_CanSetOffsetCoef(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                  const QPointF &NewOffsetCoef, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsAttachments(AAttachIndex)) return false;
    const TKtRange R = Model.GetABCTextRangeFromAttachmentsSymbolAndTokenType(
        Model.Attach_GetSymbol(AAttachIndex), ttOffset);
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.Initialize(R, DataToText_PointF(NewOffsetCoef));
    return true;
}

bool Attachments_CanChangeOffsetCoef(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                     const QPointF &Delta_OffsetCoef,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectiontItemWithParseInfo_Attachments *Item =
        Model.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!Item) return false;
    return Attachments_CanSetOffsetCoef(Model, AAttachIndex, Item->Value.Header.OffsetCoef + Delta_OffsetCoef,
                                        TextReplaceItem);
}

bool Attachments_CanDelete_FromAttachIndex(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // Other attach symbols are written inside the voice or the words; their text is not a line to delete.
    if (!Model.Attach_IsAttachments(AAttachIndex)) return false;
    const TKtRange R = Model.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.InitializeForDelete(R);
    return true;
}

bool Attachments_CanDelete_FromAttachmentsIndex(const TVek4SimpleBuffer &Model, int32_t AAttachmentsIndex,
                                                TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const auto &Items = Model.GetABCBuffer().Section_Attachments.Buffer;
    if (AAttachmentsIndex < 0 || AAttachmentsIndex >= static_cast<int32_t>(Items.size())) return false;
    const TKtRange R = Items[size_t(AAttachmentsIndex)].ParseInfo.ABCTextRange;
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.InitializeForDelete(R);
    return true;
}

bool Attachments_CanInsertBasicSymbol(const TVek4SimpleBuffer &Model, int32_t from, int32_t SymbolCount,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (SymbolCount == 0) return false;
    for (const auto &[AttachIndex, BasicIndex] : _Attachments_GetAnchoredItems(Model)) {
        if (BasicIndex < 0 || BasicIndex < from) continue;
        // An anchor moved before the first symbol or past the last index there can be: no such insertion.
        const int64_t NewIndex = int64_t(BasicIndex) + SymbolCount;
        if (NewIndex < 0 || NewIndex > INT32_MAX) {
            Plan_Clear(TextReplaceItems);
            return false;
        }
        TrecVek4HorzLocation Location;
        Location.InitializeToAbsLocate_BasicIndex(int32_t(NewIndex));
        TrecVek4ABCTextReplaceItem Item;
        if (Attachments_CanChangeHorzLocation(Model, AttachIndex, Location, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool Attachments_CanDeleteBasicSymbol(const TVek4SimpleBuffer &Model, int32_t from, int32_t count,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // No more symbols go than there are.
    if (count <= 0 || count > Model.Basic_GetCount()) return false;
    for (const auto &[AttachIndex, BasicIndex] : _Attachments_GetAnchoredItems(Model)) {
        if (BasicIndex < 0 || BasicIndex < from) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (int64_t(BasicIndex) < int64_t(from) + count) {
            Attachments_CanDelete_FromAttachIndex(Model, AttachIndex, Item);
        } else {
            TrecVek4HorzLocation Location;
            Location.InitializeToAbsLocate_BasicIndex(BasicIndex - count);
            Attachments_CanChangeHorzLocation(Model, AttachIndex, Location, Item);
        }
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

// ---------------------------------------------------------------------------------------------------
// Tidying the ".Attachments" section

namespace {

// Which items of the section were built into an attach symbol, in one walk of the attach buffer: asking
// item by item walks the whole buffer each time, which a long song's hundreds of items cannot afford.
std::vector<bool> ItemsBuilt(const TVek4SimpleBuffer &Model) {
    std::vector<bool> Built(Model.GetABCBuffer().Section_Attachments.Buffer.size(), false);
    for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
        const TVek4Symbol *S = Model.Attach_GetSymbol(a);
        if (!S || !S->IsAttachments() || !S->CalcInfo.SymbolABCTextInfo.IsAttachments()) continue;
        const int32_t Item = S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
        if (Item >= 0 && size_t(Item) < Built.size()) Built[size_t(Item)] = true;
    }
    return Built;
}

bool BlankBetween(const QString &Text, int64_t From, int64_t To) {
    for (int64_t i = std::max<int64_t>(From, 0); i < To && i < Text.size(); ++i)
        if (!Text[i].isSpace()) return false;
    return true;
}

// An item's text widened to its whole lines with the last line's break, when nothing else stands on
// them: deleting only the text would leave the line behind blank. Else the item's text as it is.
TKtRange WholeLinesOf(const TVek4ABCBuffer &B, const TKtRange &R) {
    const int32_t First = B.GetLineIndexFromPos(R.StartIndex);
    const int32_t Last = B.GetLineIndexFromPos(R.GetEndIndex());
    if (!B.CheckLineIndex(First) || !B.CheckLineIndex(Last)) return R;
    const TKtRange &FirstLine = B.LineRangeArray[size_t(First)];
    const TKtRange &LastLine = B.LineRangeArray[size_t(Last)];
    const int64_t LineEnd = int64_t(LastLine.StartIndex) + LastLine.Length; // past its CR
    const QString &Text = B.GetABCText();
    if (!BlankBetween(Text, FirstLine.StartIndex, R.StartIndex) ||
        !BlankBetween(Text, int64_t(R.StartIndex) + R.Length, LineEnd))
        return R;
    return TKtRange::Create2(FirstLine.StartIndex, int32_t(LineEnd) - 1);
}

int64_t EndOf(const TKtRange &R) {
    return int64_t(R.StartIndex) + R.Length;
}

// Item deletions and blank-line removals that touch or overlap become one deletion each, so a deleted
// item takes the blank lines around it along; blank lines that touch no deleted item keep their own
// removals. Both lists come back in text order.
void FoldBlankLinesIntoDeletions(TVek4ABCTextReplaceItems &Deletions, TVek4ABCTextReplaceItems &BlankLines) {
    struct TPiece {
        TKtRange Range;
        bool bItem;
    };
    std::vector<TPiece> Pieces;
    Pieces.reserve(Deletions.size() + BlankLines.size());
    for (const TrecVek4ABCTextReplaceItem &D : Deletions)
        Pieces.push_back({D.TextRange, true});
    for (const TrecVek4ABCTextReplaceItem &L : BlankLines)
        Pieces.push_back({L.TextRange, false});
    std::stable_sort(Pieces.begin(), Pieces.end(), [](const TPiece &A, const TPiece &B) {
        return A.Range.StartIndex < B.Range.StartIndex;
    });
    Plan_Clear(Deletions);
    Plan_Clear(BlankLines);
    for (size_t i = 0; i < Pieces.size();) {
        size_t j = i + 1;
        int64_t End = EndOf(Pieces[i].Range);
        bool bItem = Pieces[i].bItem;
        for (; j < Pieces.size() && Pieces[j].Range.StartIndex <= End; ++j) {
            End = std::max(End, EndOf(Pieces[j].Range));
            bItem = bItem || Pieces[j].bItem;
        }
        TrecVek4ABCTextReplaceItem Item;
        if (bItem) {
            const int32_t Start = Pieces[i].Range.StartIndex;
            Item.InitializeForDelete(TKtRange::Create(Start, int32_t(End - Start)));
            ABC_TextReplaceItems_Add(Deletions, Item);
        } else {
            for (size_t k = i; k < j; ++k) {
                Item.InitializeForDelete(Pieces[k].Range);
                ABC_TextReplaceItems_Add(BlankLines, Item);
            }
        }
        i = j;
    }
}

// Keeps the items in their order, leaving out any that overlaps one kept before it: applied together,
// overlapping edits of one text would garble it.
void DropOverlapping(TVek4ABCTextReplaceItems &Items) {
    std::map<int32_t, int64_t> Taken; // start -> end of the non-empty ranges kept
    // Kept ranges never overlap, so only the nearest one on each side can. An insertion counts when it
    // falls strictly inside a range.
    const auto Overlaps = [&](const TKtRange &R) {
        const auto Next = Taken.lower_bound(R.StartIndex);
        if (Next != Taken.end() && Next->first < EndOf(R)) return true;
        if (Next == Taken.begin()) return false;
        return std::prev(Next)->second > R.StartIndex;
    };
    TVek4ABCTextReplaceItems Kept;
    Kept.reserve(Items.size());
    for (const TrecVek4ABCTextReplaceItem &I : Items) {
        if (Overlaps(I.TextRange)) continue;
        if (I.TextRange.Length > 0) Taken.emplace(I.TextRange.StartIndex, EndOf(I.TextRange));
        Kept.push_back(I);
    }
    Items = std::move(Kept);
}

} // namespace

bool Attachments_CleanUpInvalidSectionItem(const TVek4SimpleBuffer &Model,
                                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const std::vector<bool> Built = ItemsBuilt(Model);
    for (size_t i = 0; i < Built.size(); ++i) {
        if (Built[i]) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (Attachments_CanDelete_FromAttachmentsIndex(Model, int32_t(i), Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool Attachments_NormalizeHorzLocation(const TVek4SimpleBuffer &Model,
                                       TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const QString &Text = Model.GetABCBuffer().GetABCText();
    for (const auto &[AttachIndex, BasicIndex] : _Attachments_GetAnchoredItems(Model)) {
        if (!Model.Basic_CheckIndex(BasicIndex)) continue;
        // A symbol that is neither a note nor a barline has no such form; its anchor stays as written.
        TrecVek4ABCTextReplaceItem Item;
        if (!Attachments_CanChangeHorzLocation(
                Model, AttachIndex, Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(BasicIndex), Item))
            continue;
        // An anchor in that form already is no change: a tidy section plans nothing.
        if (QStringView(Text).mid(Item.TextRange.StartIndex, Item.TextRange.Length) == Item.NewText) continue;
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(const TVek4SimpleBuffer &Model,
                                                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const TVek4ABCBuffer &B = Model.GetABCBuffer();
    TVek4ABCTextReplaceItems Deletions, Locations, BlankLines;
    Attachments_CleanUpInvalidSectionItem(Model, Deletions);
    for (TrecVek4ABCTextReplaceItem &D : Deletions)
        D.TextRange = WholeLinesOf(B, D.TextRange);
    Attachments_NormalizeHorzLocation(Model, Locations);
    B.FormatSectionAttachments_RemoveBlankLines(BlankLines);
    FoldBlankLinesIntoDeletions(Deletions, BlankLines);
    TextReplaceItems = std::move(Deletions);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Locations);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, BlankLines);
    DropOverlapping(TextReplaceItems);
    return !TextReplaceItems.empty();
}
