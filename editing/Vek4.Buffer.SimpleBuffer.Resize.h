#pragma once
// Resizing attachments that have a length (hairpins, attached arcs and volta brackets, braces, line-like
// texts, line marks and extension signs) by a drag of an end handle or by keyboard steps. The line of the
// attachment is rebuilt with the new length and, where the symbol hangs by its start or centre, a shifted
// offset, so that the edge opposite the moving one stays where it was. Nothing is planned (False) when
// the request does not fit the symbol: a delta of 0 or not finite, an edge the kind cannot move, a
// length that would not stay positive.

#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.EngineInfo.h"

// A keyboard step of the highlighted line symbol's length: the horizontal length actions move its right
// edge, the vertical ones its bottom edge, by one or a fifth of a main digit size. The right piece of an
// arc or volta bracket split over two lines moves its left edge instead, the other way. Other actions:
// False.
bool CanResizeLineSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachments, TVek4InlineChangeAction Action,
                         TVek4ABCTextReplaceItems &TextReplaceItems);
// A resize by a delta in millimetres (positive longer). The new length is kept at the kind's minimum
// (hairpin 3, attached arc 2, volta bracket 5, brace 4, line-like text 4 mm); marks and extension signs
// are scaled without one.
bool CanResizeAttachmentsSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                const TrecVek4SymbolResizeInfo &ResizeInfo,
                                TVek4ABCTextReplaceItems &TextReplaceItems);

// The planners of each kind, the delta taken as it is.
// A temporary voice: from the left its start moves left by the delta as it grows by it, from the right it
// grows; other edges are refused. Its notes' spacing is rewritten (several items).
bool CanResizeAttachmentsSymbol_AttachBranch(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                             const TrecVek4SymbolResizeInfo &ResizeInfo,
                                             TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanResizeAttachmentsSymbol_AttachDynamic(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                              const TrecVek4SymbolResizeInfo &ResizeInfo,
                                              TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachArc(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                          const TrecVek4SymbolResizeInfo &ResizeInfo,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachFangZi(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                             const TrecVek4SymbolResizeInfo &ResizeInfo,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachBrace(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                            const TrecVek4SymbolResizeInfo &ResizeInfo,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachOften(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                            const TrecVek4SymbolResizeInfo &ResizeInfo,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachExtend(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                             const TrecVek4SymbolResizeInfo &ResizeInfo,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_WaveLine(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                    const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                    TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_SolidLine(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                     const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_GeneralLine(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                       const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                       TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_Rectangle(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                     const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_Arc(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                               const TrecVek4SymbolResizeInfo &ResizeInfo,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(const TVek4SimpleBuffer &Model,
                                                               int32_t AAttachments,
                                                               const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanResizeAttachmentsSymbol_AttachText_ScatterText(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                       const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                       TrecVek4ABCTextReplaceItem &TextReplaceItem);
