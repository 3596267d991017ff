#pragma once
// Long rests and the other inside-measure symbols: one attached text drawn across a measure (or the
// selected symbols), whose own symbols are hidden under it.

#include "Vek4.Buffer.SimpleBuffer.h"

// A long rest: an inside-measure text "{ims:0,length,text}" hung on the basic symbol.
bool LongRest_CanAdd_NewMethod_2(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, float ALength,
                                 const QString &AText, float OffsetCoefX, float OffsetCoefY,
                                 TVek4ABCTextReplaceItems &TextReplaceItems);
// A long rest over the symbols of a range on one line (at least 5 mm long, centred over them,
// hung on the symbol nearest the centre), which are hidden.
bool LongRest_CanAdd_Range_2(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                             const QString &AText, TVek4ABCTextReplaceItems &TextReplaceItems);
// The same over the measure of the index, its closing barline left out.
bool LongRest_CanAdd_BasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, const QString &AText,
                                TVek4ABCTextReplaceItems &TextReplaceItems);
// Over the caret's measure (the selection kept) or over the selection (then collapsed to the caret);
// False while a symbol is highlighted.
bool LongRest_CanAdd_CaretOrSelection(const TVek4SimpleBuffer &Model, const QString &AText,
                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                      TrecVek4Selection &NewSelection);
// Any inside-measure symbol (AType) placed over a range as the long rest is.
bool InsideMeasureSymbol_CanAdd_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                      int32_t AType, const QString &AText,
                                      TVek4ABCTextReplaceItems &TextReplaceItems);
