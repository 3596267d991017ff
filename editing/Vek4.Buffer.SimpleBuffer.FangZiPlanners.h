#pragma once
// Volta brackets written in the voice: a token "[text" on the barline where the bracket starts. These
// planners add one for a measure range, at the caret or for a selection (with the next pass number
// counted), take the same bracket away when it is added again, and change or remove a highlighted one.

#include "Vek4.Buffer.SimpleBuffer.h"

// setAdd: a bracket over the measure range written on its barline (the same range again with
// bRemoveDuplicateWhenAdd removes the bracket); setChange and setRemove: the bracket of the attach
// index AFangZi gets the text or goes.
bool CanEditFangZi_MeasureRange(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                const TKtRange &MeasureRange, int32_t AFangZi, const QString &NewText_ABC,
                                TVek4ABCTextReplaceItems &TextReplaceItems, bool bRemoveDuplicateWhenAdd);
bool CanAddFangZi_FromMeasureRange(const TVek4SimpleBuffer &Model, const TKtRange &AMeasureRange,
                                   const QString &NewText_ABC, TVek4ABCTextReplaceItems &TextReplaceItems);
// The shortest bracket the rules allow from the measure.
bool CanAddFangZi_FromStartMeasure(const TVek4SimpleBuffer &Model, int32_t AStartMeasure,
                                   const TrecVek4FangZiTextInfo &Info,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanAddFangZi_FromBasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                 const TrecVek4FangZiTextInfo &Info,
                                 TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanAddFangZi_FromCaret(const TVek4SimpleBuffer &Model, const TrecVek4FangZiTextInfo &Info,
                            TVek4ABCTextReplaceItems &TextReplaceItems);
// With the text "N." of the next pass number.
bool CanAddFangZi_FromCaret_AutoVerseNumber(const TVek4SimpleBuffer &Model,
                                            TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanAddFangZi_FromSelection(const TVek4SimpleBuffer &Model, const TrecVek4FangZiTextInfo &Info,
                                TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection);
bool CanAddFangZi_FromSelection_AutoVerseNumber(const TVek4SimpleBuffer &Model,
                                                TVek4ABCTextReplaceItems &TextReplaceItems,
                                                TrecVek4Selection &NewSelection);
bool CanChangeOrRemoveFangZi_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                       const QString &NewText_ABC, TVek4ABCTextReplaceItems &TextReplaceItems,
                                       TrecVek4Highlight &NewHighlight);
// The barline's volta token set to the text (blanks taken out); False for no barline or no text.
bool _CanSetFangZiOnBarline(const TVek4SimpleBuffer &Model, int32_t ABarline, const QString &NewText_ABC,
                            TVek4ABCTextReplaceItems &TextReplaceItems);
