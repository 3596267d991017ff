#pragma once
// Whole measures of rests written into a line, visible or hidden, to fill it or to line its barlines up
// with the line above; and whole lines of music deleted.

#include "Vek4.Buffer.SimpleBuffer.h"

// ---- Rest measures
// Measures of rests (quarter rests for x/4, eighth rests for x/8, nothing else) with barlines between
// them and, where the neighbours have none, before and after them; one item at the index.
bool CanInsertRestMeasures_FromBasicIndex(const TVek4SimpleBuffer &Model, int32_t BasicIndexToInsert,
                                          int32_t MeasureCountToInsert,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bHideBarline,
                                          bool bHideNote, const TrecVek4Meter &MeterToInsert);
// At the line's first symbol or before its last one, in the meter in force there.
bool CanInsertRestMeasures_FromLineIndex(const TVek4SimpleBuffer &Model, int32_t LineIndexToInsert,
                                         int32_t MeasureCountToInsert,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bHideBarline,
                                         bool bHideNote, bool bInsertToLineStart);
bool CanInsertHidedRestMeasures_ToLineEnd_Caret(const TVek4SimpleBuffer &Model, int32_t MeasureCountToInsert,
                                                TrecVek4ABCTextReplaceItem &TextReplaceItem);
// As many hidden measures as the previous non-empty line has more.
bool CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine(const TVek4SimpleBuffer &Model,
                                                                int32_t LineIndexToInsert,
                                                                bool bInsertToLineStart,
                                                                TrecVek4ABCTextReplaceItem &TextReplaceItem);
// One measure of hidden rests with a visible barline at the caret.
bool CanInsertHidedRestMeasures_FromCaret(const TVek4SimpleBuffer &Model,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---- Deleting whole lines
// The symbols of the lines, except the score's final symbol.
bool DeleteLines_Range(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                       TVek4ABCTextReplaceItems &TextReplaceItems);
// The lines the selection touches; the new selection is empty.
bool DeleteLines_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                           TrecVek4Selection &NewSelection);
