#include "Vek4.Buffer.SimpleBuffer.PageSymbols.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>
#include <cmath>

namespace {
// A position the score can show: an existing page and a finite point. Page symbols whose item names a
// missing page exist (typed by hand), but no planner makes a new one.
bool PagePosFits(const TVek4SimpleBuffer &Model, const TrecVek4PagePos &APos) {
    return Model.Page_CheckIndex(APos.PageIndex) && std::isfinite(APos.PosAtPage.x()) &&
           std::isfinite(APos.PosAtPage.y());
}

// The line the item is written as, read back alone, is the same item: a value that would turn into
// something else (or into nothing) when the text is read again, such as a memo text holding a block
// comment, is refused rather than written. Blanks around a memo's text are not kept by the reader and
// do not count.
bool ReadsBack(const TrecVek4SectionItem_Page &AItem) {
    const QString Line = AItem.ToABCText();
    if (Line.isEmpty()) return false;
    const TVek4ABCBuffer Alone(QStringLiteral(".Page\r") + Line + QStringLiteral("\r"));
    const auto &Items = Alone.Section_Page.Buffer;
    if (Items.size() != 1 || Items.front().Value.Header.aType != AItem.Header.aType) return false;
    TrecVek4SectionItem_Page Expected = AItem;
    if (Expected.IsMemo())
        Expected.Memo.PrivateOptions.SetABCText(Expected.Memo.PrivateOptions.GetABCText().trimmed());
    return Items.front().Value.ToABCText() == Expected.ToABCText();
}

// A new item's text, checked: its position fits the score and it reads back.
bool NewItemFits(const TVek4SimpleBuffer &Model, const TrecVek4SectionItem_Page &AItem) {
    return PagePosFits(Model, AItem.Header.Location) && ReadsBack(AItem);
}

// A title block put on a page starts no higher than the paper's top margin, where the layout begins its
// own title block; one already standing higher (typed by hand) is left where it is when moved.
void KeepTitleBlockBelowTopMargin(TrecVek4SectionItem_Page &AItem) {
    if (!AItem.IsTitleBlock()) return;
    QPointF &P = AItem.Header.Location.PosAtPage;
    P.setY(std::max<qreal>(P.y(), DocOptions().Param_Paper.MarginTop));
}

// The whole line of a page symbol replaced by NewText (empty: removed). False when the symbol's item
// has no text in the current text.
bool ReplaceLine(const TVek4SimpleBuffer &Model, int32_t APageSymbolIndex, const QString &NewText,
                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    const TKtRange Range = Model.GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
    if (!Range.IsNonEmpty()) return false;
    TextReplaceItem.Initialize(Range, NewText);
    return true;
}

// The appended line of a new item, after the checks every new page item passes.
bool AppendItem(const TVek4SimpleBuffer &Model, TrecVek4SectionItem_Page AItem,
                TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    KeepTitleBlockBelowTopMargin(AItem);
    if (!NewItemFits(Model, AItem)) return false;
    TextReplaceItem = Model.GetABCBuffer().SectionPage_AddItem(AItem);
    if (TextReplaceItem.IsInvalid()) {
        TextReplaceItem.SetToInvalid();
        return false;
    }
    return true;
}

using TKindTest = bool (TVek4SimpleBuffer::*)(int32_t) const;

// The add, change and remove of one kind of page item; AIsKind tests the page symbol, bValueIsKind the
// value given.
bool EditPageItem(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t APageSymbolIndex,
                  const TrecVek4SectionItem_Page &NewValue, bool bValueIsKind, TKindTest AIsKind,
                  TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!bValueIsKind) return false;
    switch (AEditType) {
    case setAdd:
        return AppendItem(Model, NewValue, TextReplaceItem);
    case setChange:
    case setRemove: {
        if (!(Model.*AIsKind)(APageSymbolIndex) || !Model.GetSectionItemPtr_Page(APageSymbolIndex))
            return false;
        if (AEditType == setChange && !NewItemFits(Model, NewValue)) return false;
        const bool bDone =
            ReplaceLine(Model, APageSymbolIndex, AEditType == setChange ? NewValue.ToABCText() : QString(),
                        TextReplaceItem);
        if (!bDone) Plan_Clear(TextReplaceItem);
        return bDone;
    }
    }
    return false;
}

// The highlight forms of the edits: the highlighted page symbol, never an addition; the highlight stays
// on a changed symbol and goes with a removed one.
template <typename TEdit>
bool EditHighlighted(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, TEdit AEdit,
                     TrecVek4ABCTextReplaceItem &TextReplaceItem, TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    const int32_t Index = Model.Highlight_GetPageSymbolIndex();
    if (Index < 0 || (AEditType != setChange && AEditType != setRemove)) return false;
    if (!AEdit(Index)) return false;
    if (AEditType == setRemove) NewHighlight.Clear();
    return true;
}
} // namespace

bool CanChangePageSymbolLocation(const TVek4SimpleBuffer &Model, int32_t APageSymbol,
                                 const TrecVek4PagePos &NewLocation,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectionItem_Page *Item = Model.GetSectionItemPtr_Page(APageSymbol);
    if (!Item) return false;
    TrecVek4SectionItem_Page Moved = *Item;
    Moved.Header.Location = NewLocation;
    if (!NewItemFits(Model, Moved)) return false;
    const bool bDone = ReplaceLine(Model, APageSymbol, Moved.ToABCText(), TextReplaceItem);
    if (!bDone) Plan_Clear(TextReplaceItem);
    return bDone;
}

bool CanChangePageSymbolPos(const TVek4SimpleBuffer &Model, int32_t APageSymbolIndex,
                            const TrecVek4PagePos &NewPagePos, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return CanChangePageSymbolLocation(Model, APageSymbolIndex, NewPagePos, TextReplaceItem);
}

bool CanDuplicatePageSymbol(const TVek4SimpleBuffer &Model, int32_t APageSymbol_Source,
                            const TrecVek4PagePos &NewPagePos, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectionItem_Page *Item = Model.GetSectionItemPtr_Page(APageSymbol_Source);
    if (!Item) return false;
    TrecVek4SectionItem_Page Copy = *Item;
    Copy.Header.Location = NewPagePos;
    return AppendItem(Model, Copy, TextReplaceItem);
}

bool CanDuplicatePageSymbol_Highlight(const TVek4SimpleBuffer &Model, const TrecVek4PagePos &NewPagePos,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                      TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    const int32_t Source = Model.Highlight_GetPageSymbolIndex();
    if (Source < 0 || !CanDuplicatePageSymbol(Model, Source, NewPagePos, TextReplaceItem)) return false;
    NewHighlight = Model.GetNewHighlightForAddPageSymbol();
    return true;
}

bool CanDeletePageSymbol(const TVek4SimpleBuffer &Model, int32_t APageSymbolIndex,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.PageBuffer_CheckIndex(APageSymbolIndex)) return false;
    const bool bDone = ReplaceLine(Model, APageSymbolIndex, QString(), TextReplaceItem);
    if (!bDone) Plan_Clear(TextReplaceItem);
    return bDone;
}

bool CanDeletePageSymbol_Highlight(const TVek4SimpleBuffer &Model,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                   TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    const int32_t Index = Model.Highlight_GetPageSymbolIndex();
    if (Index < 0 || !CanDeletePageSymbol(Model, Index, TextReplaceItem)) return false;
    NewHighlight.Clear();
    return true;
}

bool CanEditMemo(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t APageSymbolIndex,
                 const TrecVek4SectionItem_Page &NewValue, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return EditPageItem(Model, AEditType, APageSymbolIndex, NewValue, NewValue.IsMemo(),
                        &TVek4SimpleBuffer::PageBuffer_IsMemo, TextReplaceItem);
}

bool CanEditMemo_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                           const TrecVek4SectionItem_Page &NewValue,
                           TrecVek4ABCTextReplaceItem &TextReplaceItem, TrecVek4Highlight &NewHighlight) {
    return EditHighlighted(
        Model, AEditType,
        [&](int32_t AIndex) { return CanEditMemo(Model, AEditType, AIndex, NewValue, TextReplaceItem); },
        TextReplaceItem, NewHighlight);
}

bool CanEditTitleBlockAsPageSymbol(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                   int32_t APageSymbolIndex, const TrecVek4SectionItem_Page &NewValue,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return EditPageItem(Model, AEditType, APageSymbolIndex, NewValue, NewValue.IsTitleBlock(),
                        &TVek4SimpleBuffer::PageBuffer_IsTitleBlock, TextReplaceItem);
}

bool CanEditTitleBlockAsPageSymbol_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                             const TrecVek4SectionItem_Page &NewValue,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                             TrecVek4Highlight &NewHighlight) {
    return EditHighlighted(
        Model, AEditType,
        [&](int32_t AIndex) {
            return CanEditTitleBlockAsPageSymbol(Model, AEditType, AIndex, NewValue, TextReplaceItem);
        },
        TextReplaceItem, NewHighlight);
}
