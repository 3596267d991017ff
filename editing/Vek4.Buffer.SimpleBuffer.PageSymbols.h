#pragma once
// Planners of page symbols, the memos and title blocks of the ".Page" section that stand at a position
// in millimetres on one page: moved, duplicated, deleted, and edited as memos or title blocks. Each item
// is rewritten as one whole line. A new position or value is refused when it names a page the score does
// not have, has a coordinate that is not a finite number, or would be written as a line that does not read
// back as the same kind of item; nothing is planned then.

#include "Vek4.ABC.SectionPage.h"
#include "Vek4.Buffer.SimpleBuffer.h"

// The line of the page symbol rewritten with the new page and position; its kind and values stay.
bool CanChangePageSymbolLocation(const TVek4SimpleBuffer &Model, int32_t APageSymbol,
                                 const TrecVek4PagePos &NewLocation,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangePageSymbolPos(const TVek4SimpleBuffer &Model, int32_t APageSymbolIndex,
                            const TrecVek4PagePos &NewPagePos, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A copy of the source's item at the new position, appended to the ".Page" section. A title block never
// lands above the paper's top margin.
bool CanDuplicatePageSymbol(const TVek4SimpleBuffer &Model, int32_t APageSymbol_Source,
                            const TrecVek4PagePos &NewPagePos, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The same from the highlighted page symbol; the copy becomes highlighted.
bool CanDuplicatePageSymbol_Highlight(const TVek4SimpleBuffer &Model, const TrecVek4PagePos &NewPagePos,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                      TrecVek4Highlight &NewHighlight);
// The page symbol's line text removed (the line itself stays, empty). A symbol whose item names a page the
// score lacks can still be deleted: that is how the user gets rid of it.
bool CanDeletePageSymbol(const TVek4SimpleBuffer &Model, int32_t APageSymbolIndex,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The same on the highlighted page symbol; the highlight is cleared.
bool CanDeletePageSymbol_Highlight(const TVek4SimpleBuffer &Model,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                   TrecVek4Highlight &NewHighlight);
// setAdd appends NewValue (which must be a memo; the index is not used); setChange rewrites and setRemove
// empties the line of the memo page symbol APageSymbolIndex (NewValue must be a memo for both).
bool CanEditMemo(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t APageSymbolIndex,
                 const TrecVek4SectionItem_Page &NewValue, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// setChange or setRemove on the highlighted memo: the highlight stays after a change and is cleared
// after a removal. setAdd is refused, as it has no highlighted memo to act on.
bool CanEditMemo_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                           const TrecVek4SectionItem_Page &NewValue,
                           TrecVek4ABCTextReplaceItem &TextReplaceItem, TrecVek4Highlight &NewHighlight);
// As CanEditMemo for a title block standing on a page. An added title block is put no higher than the
// paper's top margin, where the music's own title block would begin.
bool CanEditTitleBlockAsPageSymbol(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                   int32_t APageSymbolIndex, const TrecVek4SectionItem_Page &NewValue,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditTitleBlockAsPageSymbol_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                             const TrecVek4SectionItem_Page &NewValue,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                             TrecVek4Highlight &NewHighlight);
