#pragma once
// Barlines and Returns typed into the voice: where their text goes, the text-row breaks that keep the
// score text readable, and the Return that note entry adds when a line grows past the layout width.

#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"

// Inserts (setAdd), rewrites (setChange) or removes (setRemove) a barline. Change and removal need a
// barline at the index; with flags set, only the flagged parts of Value replace the barline's own.
// An insertion past column 80 of its text row also breaks the text row after the new barline.
bool CanEditSymbol_Barline(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                           TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4SymbolBarline &Value,
                           TVek4SymbolElementEditTypes_Barline SymbolElementEditType = 0);
// The same for a Return; an inserted one starts a new, indented text row.
bool CanEditSymbol_Return(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                          TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4SymbolReturn &Value);
// A new barline of that style before the symbol at InsertPos; InsertPos = the count appends it.
bool CanInsertSymbol_Barline(const TVek4SimpleBuffer &Model, int32_t InsertPos, TVek4BarlineStyle Style,
                             TVek4ABCTextReplaceItems &TextReplaceItems);
// At the caret, with no selection and no highlight; the caret ends up right of the new barline.
bool CanInsertSymbol_Barline_Caret(const TVek4SimpleBuffer &Model, TVek4BarlineStyle Style,
                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection);
// A new Return with those options before the symbol at InsertPos, and a text row break behind it.
bool CanInsertSymbol_Return(const TVek4SimpleBuffer &Model, int32_t InsertPos,
                            const TrecVek4SymbolReturnPrivateOptions &Options,
                            TVek4ABCTextReplaceItems &TextReplaceItems);
// At the caret, with no selection and no highlight; the new paragraph keeps the caret paragraph's
// horizontal justification and indent. The caret goes to the start of the new line.
bool CanInsertSymbol_Return_Caret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                  TrecVek4Selection &NewSelection);
// The Return at the caret when the caret's line runs past the layout's right edge; else False.
bool CanInsertReturnIfOverWidth(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                TrecVek4Selection &NewSelection);

// ---- Helpers that the caret planners of other families share
// One symbol inserted at the caret by AInsert (called with the insertion point), with no selection and
// no highlight; the caret goes right of it (the model's selection after an inserted symbol when asked),
// and the lyric verses follow.
bool _CanInsertSymbol_Caret(const TVek4SimpleBuffer &Model, const TSymbolPlanner &AInsert,
                            bool bSelectionAfterInsertSymbol, TVek4ABCTextReplaceItems &TextReplaceItems,
                            TrecVek4Selection &NewSelection);
// The Return at the caret, with a page break when asked (and then vertical justification when asked);
// the lyric step only when asked.
bool _CanInsertSymbol_Return_Caret(const TVek4SimpleBuffer &Model, bool bPageBreak, bool bJustifyVert,
                                   bool bLyricStep, TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection);
