#pragma once
// The basic symbols of the voice that are not notes: meters, texts and accompaniment markers typed or
// rewritten, barline styles stepped or set at the caret, page breaks, the Return that ends a line taken
// out, and hide levels written into control options.

#include "Vek4.Buffer.SimpleBuffer.h"

// The text with every brace that has no partner written as its escape, so that it cannot open or close
// a braced group of the score text.
QString _EscapeUnmatchedBraces(const QString &AText);
// One symbol of the kind inserted (setAdd, at the insertion point), rewritten or removed; change and
// removal need a symbol of that kind at the index. A meter that is not valid is never written.
bool CanEditSymbol_Meter(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                         TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4SymbolMeter &NewValue);
// On the highlighted meter; the new highlight is empty.
bool CanEditSymbol_Meter_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                   const TrecVek4SymbolMeter &NewValue, TrecVek4Highlight &NewHighlight);
// Line breaks and quotes of the text are written escaped, so that the text stays one token.
bool CanEditSymbol_Text(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                        TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4SymbolText &NewValue);
bool CanEditSymbol_AccompMarker(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                int32_t ABasicIndex, TVek4ABCTextReplaceItems &TextReplaceItems,
                                const TrecVek4SymbolAccompMarker &Value);
bool CanInsertSymbol_Meter(const TVek4SimpleBuffer &Model, int32_t InsertPos, const TrecVek4Meter &Meter,
                           TVek4ABCTextReplaceItems &TextReplaceItems);
// At the caret, with no selection and no highlight.
bool CanInsertSymbol_Meter_Caret(const TVek4SimpleBuffer &Model, const TrecVek4Meter &Meter,
                                 TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection);
bool CanInsertSymbol_Text(const TVek4SimpleBuffer &Model, int32_t InsertPos, const QString &Text_ABC,
                          TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanInsertSymbol_Text_Caret(const TVek4SimpleBuffer &Model, const QString &Text_ABC,
                                TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection);
// A start marker, or an end marker when bEnd.
bool CanInsertSymbol_AccompMarker(const TVek4SimpleBuffer &Model, int32_t InsertPos, bool bEnd,
                                  TVek4ABCTextReplaceItems &TextReplaceItems);
// At the caret with no selection; when barlines come by themselves and the measure left of the caret
// is full, a normal barline comes with the marker (behind an end marker, before a start marker).
bool CanInsertSymbol_AccompMarker_Caret(const TVek4SimpleBuffer &Model, bool bEnd,
                                        TVek4ABCTextReplaceItems &TextReplaceItems,
                                        TrecVek4Selection &NewSelection);
// A Return with a page break at the caret, as Enter would insert it.
bool CanInsertSymbol_PageBreak_Caret(const TVek4SimpleBuffer &Model, bool NewValue_bJustifyVert,
                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVek4Selection &NewSelection);
// The Return that ends the line (the caret's line, with no selection) deleted.
bool CanDeleteReturn_FromLineIndex(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteReturn_FromCaretLine(const TVek4SimpleBuffer &Model,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
// The barline's next style: normal, repeat start, repeat end, final, double, dashed, repeat both,
// normal again (invisible goes to normal too).
bool CanToggleBarlineStyle(const TVek4SimpleBuffer &Model, int32_t ABarline,
                           TVek4ABCTextReplaceItems &TextReplaceItems);
// With no selection: the barline at the caret's edit position takes the style, else a new one comes.
bool CanInsertOrReplaceBarline_Style_Caret(const TVek4SimpleBuffer &Model, TVek4BarlineStyle Style,
                                           TVek4ABCTextReplaceItems &TextReplaceItems,
                                           TrecVek4Selection &NewSelection);
// With no selection: the barline left of the caret (not at a line start) steps its style, else a
// normal barline comes.
bool CanInsertOrToggleBarline_Style_Caret(const TVek4SimpleBuffer &Model,
                                          TVek4ABCTextReplaceItems &TextReplaceItems,
                                          TrecVek4Selection &NewSelection);
// The symbol's control options with the new hide level; the range form visits every index.
bool CanChangeHideLevel(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, TVek4SymbolHideLevel AHideLevel,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeHideLevel_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                              TVek4SymbolHideLevel AHideLevel, TVek4ABCTextReplaceItems &TextReplaceItems);
// Meters are never changed in place at the caret: always False.
bool CanChangeMeter_Caret(const TVek4SimpleBuffer &Model, const TrecVek4Meter &Meter,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
