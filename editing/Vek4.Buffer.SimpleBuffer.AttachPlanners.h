#pragma once
// Planners of ".Attachments" items: a line added, rewritten or emptied, its header rewritten (re-anchored,
// moved), a copy appended, and any attach symbol's text deleted. Every item read from the page model is
// copied before it is changed.

#include "Vek4.Buffer.SimpleBuffer.h"

// One ".Attachments" line of the planner's kind. setAdd appends NewValue at ABasicIndex's location
// (written into NewValue's header whatever the caller set); setChange rewrites and setRemove empties
// the line of the attach symbol AAttach (which must be of the kind, as must NewValue).
bool CanEditAttachText(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                       int32_t AAttachText, TrecVek4SectionItem_Attachments &NewValue,
                       TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachArc(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                      int32_t AAttachArc, TrecVek4SectionItem_Attachments &NewValue,
                      TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachDynamic(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                          int32_t AAttachDynamic, TrecVek4SectionItem_Attachments &NewValue,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachOften(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                        int32_t AAttachOften, TrecVek4SectionItem_Attachments &NewValue,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachExtend(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                         int32_t AAttachExtend, TrecVek4SectionItem_Attachments &NewValue,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachFangZi(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                         int32_t AAttachFangZi, TrecVek4SectionItem_Attachments &NewValue,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The same on the highlight: setAdd on its basic symbol (the highlighted one, or the one a highlighted
// attach symbol hangs on; the extension sign needs a highlighted basic symbol), the new item then
// highlighted; setChange and setRemove on the highlighted attach symbol.
bool CanEditAttachText_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                 TrecVek4SectionItem_Attachments &NewValue,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                 TrecVek4Highlight &NewHighlight);
bool CanEditAttachArc_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                TrecVek4SectionItem_Attachments &NewValue,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem, TrecVek4Highlight &NewHighlight);
bool CanEditAttachDynamic_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                    TrecVek4SectionItem_Attachments &NewValue,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                    TrecVek4Highlight &NewHighlight);
bool CanEditAttachOften_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                  TrecVek4SectionItem_Attachments &NewValue,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight);
bool CanEditAttachExtend_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                   TrecVek4SectionItem_Attachments &NewValue,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                   TrecVek4Highlight &NewHighlight);
bool CanEditAttachFangZi_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                   TrecVek4SectionItem_Attachments &NewValue,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                   TrecVek4Highlight &NewHighlight);
// An extension sign of one core-font character added at the basic symbol.
bool CanAddAttachExtendSymbol(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem, char16_t AUnicode,
                              float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
                              TVek4AttachmentsOcupyTypes AOcupy);
// The header token of an ".Attachments" item rewritten.
bool CanChangeAttachmentsHeader(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                const TrecVek4SectionItem_Attachments_Header &NewValue,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The horizontal offset of an item of a kind in Objects set to NewValue, or moved by it when
// bNewValueIsDelta (not tested against the paper).
bool CanChangeAttachmentsOffsetCoefX(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                     TVek5AttachmentsOperationObjectSet Objects, float NewValue,
                                     bool bNewValueIsDelta, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Hangs the item on NewAttachTo ("@@n"): at NewPosCoef when bChangePosCoef, else where it stands on
// the page now.
bool CanChangeAttachmentsSymbolAttachTo(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                        int32_t NewAttachTo, bool bChangePosCoef, const TGPPointF &NewPosCoef,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Hangs the item on the basic symbol that suits it best: with bChangePos for the point NewPosCoef
// (digit sizes from its present symbol), which becomes its place; else for where it stands now.
bool CanChangeAttachTo_ToBestBasicSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                         bool bChangePos, const TGPPointF &NewPosCoef, int32_t &AttachTo_New,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Every ".Attachments" item hanging on the basic symbol moved by the delta (digit sizes), or deleted.
bool AttachmentsOfSingleBasicSymbol_CanMove(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                            const TGPPointF &Delta_OffsetCoef,
                                            TVek4ABCTextReplaceItems &TextReplaceItems);
bool AttachmentsOfSingleBasicSymbol_CanRemove(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                              TVek4ABCTextReplaceItems &TextReplaceItems);
// A new offset, refused when the anchor point would leave the paper (or is not a number).
bool CanChangeAttachmentsSymbolOffsetCoef(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                          const TGPPointF &NewOffsetCoef,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A copy of the item appended, hung on NewBasicIndex at NewOffsetCoef.
bool CanDuplicateAttachmentsSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachments_Source,
                                   int32_t NewBasicIndex, const TGPPointF &NewOffsetCoef,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanDuplicateAttachmentsSymbol_Highlight(const TVek4SimpleBuffer &Model, int32_t NewBasicIndex,
                                             const TGPPointF &NewOffsetCoef,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                             TrecVek4Highlight &NewHighlight);
// Any attach symbol's text deleted (both marks of a voice arc). The highlight form highlights the
// host afterwards, or keeps the index when a lyric followed by a lyric goes.
bool CanDeleteAttachSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                           TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteAttachSymbol_Highlight(const TVek4SimpleBuffer &Model,
                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVek4Highlight &NewHighlight);
// The ".Attachments" section emptied to its name line; False without one.
bool CanClearSection_Attachments(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---- Helpers of the planners above
// The item edit of one kind, and its form on the highlight.
bool _CanEditAttachItem(const TVek4SimpleBuffer &Model, TVek4SectionAttachmentsItemType AKind,
                        TVek4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachIndex,
                        TrecVek4SectionItem_Attachments &NewValue,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool _CanEditAttachItem_Highlight(const TVek4SimpleBuffer &Model, TVek4SectionAttachmentsItemType AKind,
                                  TVek4SymbolEditType AEditType, TrecVek4SectionItem_Attachments &NewValue,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight);
