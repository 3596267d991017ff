#pragma once
// Planners that add ready-made attachments: an extension sign in place of a hidden symbol, general and
// vertical lines written as text attachments, the wave line of an arpeggio.

#include "Vek4.Buffer.SimpleBuffer.h"

// The basic symbol hidden (a note but its duration) and an extension sign put in its place: the hide
// item first, then the sign's. False when either cannot be planned, so that a symbol never vanishes
// without its replacement. The highlight form acts on the highlighted basic symbol and highlights the
// new sign.
bool CanHideAndAddExtendSymbol(const TVek4SimpleBuffer &Model, int32_t BasicIndex,
                               TVek4ABCTextReplaceItems &TextReplaceItems, char16_t AUnicode,
                               float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
                               TVek4AttachmentsOcupyTypes AOcupy);
bool CanHideAndAddExtendSymbol_Highlight(const TVek4SimpleBuffer &Model,
                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                         TrecVek4Highlight &NewHighlight, char16_t AUnicode,
                                         float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
                                         TVek4AttachmentsOcupyTypes AOcupy);
// A horizontal general line ("{glh:...}") added as a text attachment, turned by ARotateAngle degrees.
bool GeneralLineSymbol_CanAdd_BasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                         TVek4GeneralLineType AType, float ALength, const QString &AText,
                                         TVek4FangZiTextPos ATextPos, bool AbFangZiIsDown, float ARotateAngle,
                                         float OffsetCoefX, float OffsetCoefY,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A wave line standing left of a note over its height (an arpeggio).
bool CanAddVertWaveline(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanAddVertWaveline_Highlight(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight);
// A vertical straight line of ALength millimetres ("{slv:...}") as a text attachment.
bool CanAddVerLline(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, const TGPPointF &OffsetCoef,
                    float ALength, TrecVek4ABCTextReplaceItem &TextReplaceItem);
