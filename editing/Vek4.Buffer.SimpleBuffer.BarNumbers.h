#pragma once
// Bar numbers: attached texts "{bny:NN,F}" hung on the first note of a measure (or its first symbol).
// A new one continues the nearest bar number before it, taking its look; without one it is the
// measure's own number. The batch form numbers the lines of the selection anew.

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.EngineInfo.h"

// The number of the symbol's measure (long rests counted) at offset (0, -2.0) with frame type 1, or
// the nearest earlier bar number continued: its number plus the measures since, its item copied.
// Refused for a symbol in no measure or no system.
bool CanAddBarNumber_FromBasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem);
// At the measure's first note, else its first symbol.
bool CanAddBarNumber_FromMeasure(const TVek4SimpleBuffer &Model, int32_t AMeasure,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The caret's measure; refused with a selection.
bool CanAddBarNumber_Caret(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem);

// The lines of the selection numbered anew: their bar numbers deleted, then one at the first measure of
// each line (bEveryLine) or at every EveryCount-th measure, the first line's first measure being Start,
// in the style given. With bDeleteOnly the bar numbers are only deleted. Measures of parts below the
// first of a system get none.
bool CanAddBarNumber_Selection(const TVek4SimpleBuffer &Model, const TrecVek4BarNumberMode &AMode,
                               const TrecVek4BarNumberStyle &AStyle, bool bDeleteOnly,
                               TVek4ABCTextReplaceItems &TextReplaceItems);
