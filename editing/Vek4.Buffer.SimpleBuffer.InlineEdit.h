#pragma once
// In-place nudges of the highlighted attachment or page symbol: one key press is one action, which moves
// the symbol a little or a lot, makes it larger or smaller, or turns or mirrors it. An attachment's whole
// ".Attachments" line is rewritten from a changed copy of its item; a page symbol is re-planned at its new
// position on its own page. The planners change nothing and answer False when the action does not fit.

#include "Vek4.Basic.InlineChangeAction.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <cstdint>

// The attachment AAttach... must be of the planner's kind. Moves step the offset by the kind's small or
// large step (a volta bracket 0.05 / 0.5, a temporary voice 0.1 / 0.5, the others 0.1 / 1 digit sizes).
// Arcs, hairpins and volta brackets take the horizontal size actions as length changes and keep a
// minimum length; marks, texts, extension signs and temporary voices take the size actions as scales and
// refuse a scale of 0.01 or less. Texts and extension signs also turn and mirror. An action the kind has
// no use for is refused by arcs, hairpins, volta brackets and marks, and planned as the unchanged line by
// the others (which the editor then leaves alone).
bool CanInlineEditAttachArc(const TVek4SimpleBuffer &Model, int32_t AAttachArc,
                            TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachDynamic(const TVek4SimpleBuffer &Model, int32_t AAttachDynamic,
                                TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachFangZi(const TVek4SimpleBuffer &Model, int32_t AAttachFangZi,
                               TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachOften(const TVek4SimpleBuffer &Model, int32_t AAttachOften,
                              TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachText(const TVek4SimpleBuffer &Model, int32_t AAttachText,
                             TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachExtend(const TVek4SimpleBuffer &Model, int32_t AAttachExtend,
                               TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachBranch(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                               TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A page symbol moves by 0.5 mm (small) or 2.5 mm (large); other actions keep its place. Refused when the
// centre of the moved symbol would stand on another page of the page stack; a centre in the gap between
// pages, or beyond the stack, keeps the symbol on its own page.
bool CanInlineEditPageSymbol(const TVek4SimpleBuffer &Model, int32_t APageSymbolIndex,
                             TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem);

// The same on the highlighted symbol, refused when the highlight is of another kind. The highlight stays
// as it is: the line keeps its place.
bool CanInlineEditAttachArc_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachDynamic_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachFangZi_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachOften_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachText_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                       TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachExtend_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachBranch_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditPageSymbol_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                       TrecVek4ABCTextReplaceItem &TextReplaceItem);

// The page of the single-column page stack (pages one below the other, the references' vertical page gap
// between them) on which the point, given on page APageIndex, stands; -1 when it stands on none.
int32_t PageStack_PageAt(const TVek4SimpleBuffer &Model, int32_t APageIndex, const TGPPointF &APosAtPage);
