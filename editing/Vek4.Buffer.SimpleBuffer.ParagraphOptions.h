#pragma once
// Planners of the paragraph options that a paragraph's closing Return carries (justification, indent,
// gap, page break ...): the Return is rewritten with the new options, and the score's last paragraph,
// which may end without one, gets a Return written after its last symbol.
//
// Options that would not make sense on the page are refused whatever the caller asks: an indent or a
// gap that is negative or not a finite number, an indent wider than the layout.

#include "Vek4.Buffer.SimpleBuffer.h"

// The options as a Return may carry them.
bool ParagraphOptions_IsValid(const TrecVek4SymbolReturnPrivateOptions &AOptions);

// Every paragraph of the range takes NewValue: its Return rewritten, or a default Return with those
// options inserted after the last symbol of a paragraph without one. False for an invalid or empty range
// or invalid options.
bool CanChangeParagraphOptions_Range(const TVek4SimpleBuffer &Model, const TKtRange &AParagraphIndexRange,
                                     const TrecVek4SymbolReturnPrivateOptions &NewValue,
                                     TVek4ABCTextReplaceItems &TextReplaceItems);
// The paragraphs of the selection (the caret's without one); refused while a symbol is highlighted. The
// new selection is the cleared one.
bool CanChangeParagraphOptions_Selection(const TVek4SimpleBuffer &Model,
                                         const TrecVek4SymbolReturnPrivateOptions &NewValue,
                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                         TrecVek4Selection &NewSelection);
// Each paragraph keeps its own options but the horizontal justification, which becomes NewValue.
bool CanChangeParagraphOptions_JustifyHorz_Range(const TVek4SimpleBuffer &Model,
                                                 const TKtRange &AParagraphIndexRange, bool NewValue,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeParagraphOptions_JustifyHorz_Selection(const TVek4SimpleBuffer &Model, bool NewValue,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                                     TrecVek4Selection &NewSelection);
// Each paragraph keeps its own options but the indent (mm), which becomes NewValue.
bool System_CanChangeParagraphOptions_Indent_Range(const TVek4SimpleBuffer &Model,
                                                   const TKtRange &AParagraphIndexRange,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems, float NewValue);
bool CanRemoveParagraphIndent_Range(const TVek4SimpleBuffer &Model, const TKtRange &AParagraphIndexRange,
                                    TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanRemoveParagraphIndent_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                        TrecVek4Selection &NewSelection);

// One gap step of the caret's paragraph: its gap coefficient up (down, bDecrease) by 0.5. A paragraph
// without a Return gets one only with bAutoAddReturn. Refused for a gap that would fall below 0.
bool CanAdjustParagraphGap_Caret(const TVek4SimpleBuffer &Model, bool bDecrease, bool bAutoAddReturn,
                                 TVek4ABCTextReplaceItems &TextReplaceItems);
// The indent of each paragraph of the selection (the caret's without one) to the next (previous,
// bDecrease) point of the spacing grid, never below 0; refused while a symbol is highlighted or when no
// paragraph would change. The new selection is the one given.
bool CanAdjustParagraphIndent_Grid_Selection(const TVek4SimpleBuffer &Model, bool bDecrease,
                                             TVek4ABCTextReplaceItems &TextReplaceItems,
                                             TrecVek4Selection &NewSelection);

// The gap coefficient that keeps the parts of one system close together: half the score's line gap.
inline constexpr float SystemPartGapCoef = 0.5f;
// The paragraphs that end the parts of a multi-part system, all but its last part, take the part gap, so
// the system stands together and the gap after it stays. Refused for a single-part system or when every
// part already has that gap.
bool System_CanUpdateLineGap_FromSystemLineIndex(const TVek4SimpleBuffer &Model, int32_t ASystemLineIndex,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems);
