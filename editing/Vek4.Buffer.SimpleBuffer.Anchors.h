#pragma once
// Anchors of ".Attachments" items: each item names the basic symbol it hangs on, so every insertion or
// deletion of basic symbols rewrites the anchors behind it, and deletes the items whose symbol goes.
// Lyric verses follow notes the same way (LyricVerses.cpp).

#include "Vek4.Buffer.SimpleBuffer.h"

// One ".Attachments" item: its anchor token, its offset token ("(x,y)", absolute or by a delta), or
// its whole text deleted. False for a symbol of another origin or a token that is missing.
bool Attachments_CanChangeHorzLocation(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                       const TrecVek4HorzLocation &NewValue,
                                       TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool Attachments_CanSetOffsetCoef(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                  const QPointF &NewOffsetCoef, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool Attachments_CanChangeOffsetCoef(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                     const QPointF &Delta_OffsetCoef,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool Attachments_CanDelete_FromAttachIndex(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem);
// By the item's place in the ".Attachments" section, built into a symbol or not.
bool Attachments_CanDelete_FromAttachmentsIndex(const TVek4SimpleBuffer &Model, int32_t AAttachmentsIndex,
                                                TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Keep every ".Attachments" item on its symbol when SymbolCount basic symbols are inserted at from,
// or count symbols from from are deleted (items on deleted symbols go with them). Anchors are
// rewritten in the basic-index form "@@n"; False when no item changes.
bool Attachments_CanInsertBasicSymbol(const TVek4SimpleBuffer &Model, int32_t from, int32_t SymbolCount,
                                      TVek4ABCTextReplaceItems &TextReplaceItems);
bool Attachments_CanDeleteBasicSymbol(const TVek4SimpleBuffer &Model, int32_t from, int32_t count,
                                      TVek4ABCTextReplaceItems &TextReplaceItems);

// Tidying the ".Attachments" section. CleanUp deletes the items that were built into no symbol (their
// anchor names no symbol, or their kind is unknown); Normalize rewrites every built item's anchor in the
// measure-and-note (or barline) form of the symbol it hangs on, leaving alone anchors written so already.
// The combined planner adds the removal of the section's blank lines; there an item it deletes takes its
// whole line and the blank lines next to it in one deletion, so the section closes up and no two items
// of the plan touch or overlap. Each answers False when it plans nothing.
bool Attachments_CleanUpInvalidSectionItem(const TVek4SimpleBuffer &Model,
                                           TVek4ABCTextReplaceItems &TextReplaceItems);
bool Attachments_NormalizeHorzLocation(const TVek4SimpleBuffer &Model,
                                       TVek4ABCTextReplaceItems &TextReplaceItems);
bool Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(const TVek4SimpleBuffer &Model,
                                                            TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- Helpers of the planners above
// The ".Attachments" items built into attach symbols, each once (a wrapped item's first piece), with
// the basic index each hangs on, in attach-index order.
std::vector<std::pair<int32_t, int32_t>> _Attachments_GetAnchoredItems(const TVek4SimpleBuffer &Model);
