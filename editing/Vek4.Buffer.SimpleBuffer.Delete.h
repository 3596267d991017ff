#pragma once
// Deletion of basic symbols: their text, the far mark of every arc the deletion cuts, and the
// ".Attachments" items that hang on them; the anchors behind them move back.

#include "Vek4.Buffer.SimpleBuffer.h"

// Deletion of basic symbols with the far marks of arcs they cut and the attachments they carry.
// The last symbol cannot go when it is a Return; the range form answers True even for nothing.
bool CanDeleteBasicSymbol(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                          TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteBasicSymbol_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                TVek4ABCTextReplaceItems &TextReplaceItems);
// The symbol left of the caret (Backspace) or right of it, with the caret the rebuilt model gets.
bool CanDeleteBasicSymbol_Caret(const TVek4SimpleBuffer &Model, bool bForBackspace,
                                TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection);
bool CanDeleteBasicSymbol_Selection(const TVek4SimpleBuffer &Model,
                                    TVek4ABCTextReplaceItems &TextReplaceItems,
                                    TrecVek4Selection &NewSelection);
