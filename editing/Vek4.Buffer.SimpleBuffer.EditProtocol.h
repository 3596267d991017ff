#pragma once
// The common ground of every edit planner: empty outputs on entry, range planners made of single-symbol
// cores, the generic insertion, change and removal of one basic symbol, and the caret and highlight
// predicates commands test before they plan.

#include "Vek4.Buffer.SimpleBuffer.h"

// Every planner begins by emptying its outputs, so that a refusal leaves nothing that changes the text.
inline void Plan_Clear(TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
}
inline void Plan_Clear(TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
}
// A planner of one symbol's edit that may answer several items (range planners of single items use
// Row_PlanEach).
using TSymbolPlanner = std::function<bool(int32_t ABasicIndex, TVek4ABCTextReplaceItems &Items)>;
// Inserts (setAdd, at the insertion point ABasicIndex), replaces (setChange) or removes (setRemove)
// one basic symbol given as score text; insertion and removal carry the attachments along.
bool _CanEditSymbol(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                    TVek4ABCTextReplaceItems &TextReplaceItems, const QString &SymbolText);
// The highlight's next step through a basic symbol and its attach symbols, back to the basic symbol
// after the last; with no highlight the last one that was not empty.
bool CanToggleHighlight_BasicAndAttach(const TVek4SimpleBuffer &Model, TrecVek4Highlight &NewHighlight);
// The page-mode highlight's next step through the page symbols of one page, back to the first after
// the last. With no highlight: the first page symbol of the current page of page mode (of the
// caret's page while that is unknown). False for a page without page symbols and for a highlight
// that is not a page symbol.
bool CanToggleHighlight_PageSymbol(const TVek4SimpleBuffer &Model, TrecVek4Highlight &NewHighlight);
