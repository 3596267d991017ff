#pragma once
// Where each basic symbol of a row stands in its voice text: the whole item it was read from, the token
// of one of its parts, or the place where a missing part is to be written. One set of rules for the page
// model and temporary voices, which both find a symbol's parse item by its voice buffer index.
//
// What cannot be found is the cleared range; a range of length 0 is where the missing part is to be
// inserted. Symbols are those of the row; a symbol not read from the voice text gives the cleared range.

#include "MyUtils.Range.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.RowView.h"

#include <cstdint>

// ---------------------------------------------------------------------------------------------------
// Basic symbols

TKtRange GetABCTextRangeFromBasicSymbol(const IVek4RowView &View, const TVek4Symbol *ASymbol);
// The first token of that kind in the item.
TKtRange GetABCTextRangeFromBasicSymbolAndTokenType(const IVek4RowView &View, const TVek4Symbol *ABasicSymbol,
                                                    TVek4ABCTokenType ATokenType);
// The whole item (bAll) or the core tokens of the symbol's kind; the cleared range past the row.
TKtRange GetABCTextRangeFromBasicIndex(const IVek4RowView &View, int32_t ABasicIndex, bool bAll);

// ---------------------------------------------------------------------------------------------------
// The pieces of a note in their written order (a missing piece gives its insertion point; a symbol that
// is no note has none), and control options

TKtRange GetABCTextRangeForNote_ArcStartings(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol);
TKtRange GetABCTextRangeForNote_Articulations(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol);
TKtRange GetABCTextRangeForNote_Grace(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol);
TKtRange GetABCTextRangeForNote_Pitches(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol);
TKtRange GetABCTextRangeForNote_Duration(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol);
TKtRange GetABCTextRangeForNote_PitchesAndDuration(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol);
TKtRange GetABCTextRangeForNote_ControlOptions(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol);
TKtRange GetABCTextRangeForNote_ArcEndings(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol);
TKtRange GetABCTextRangeForBarline_ControlOptions(const IVek4RowView &View,
                                                  const TVek4Symbol *ABarlineSymbol);
TKtRange GetABCTextRangeForAllSymbol_ControlOptions(const IVek4RowView &View, const TVek4Symbol *ASymbol);

// ---------------------------------------------------------------------------------------------------
// Arc marks: an arc's start among the arc starts written at its first note (by its start depth) and its
// ")" among the endings at its last note (by its end depth). False, both invalid, when the arc, a note or
// a mark is missing.

// The arc of the row an arc symbol (whole or either piece) was made from; -1.
int32_t ArcInfoArray_IndexOfAttach(const IVek4RowView &View, int32_t AArc);
bool GetABCTextRangeForArc_FromArcInfoIndex(const IVek4RowView &View, int32_t AArcInfoIndex,
                                            TKtRange &ABCTextRange_ArcStart, TKtRange &ABCTextRange_ArcEnd);
bool GetABCTextRangeForArc_FromArcAttachIndex(const IVek4RowView &View, int32_t AArc,
                                              TKtRange &ABCTextRange_ArcStart, TKtRange &ABCTextRange_ArcEnd);
// The arc over exactly start..end (note the order of the answers); False when start >= end.
bool GetABCTextRangeForArc_FromArcBasicIndexRange(const IVek4RowView &View, int32_t ABasicIndex_ArcStart,
                                                  int32_t ABasicIndex_ArcEnd, TKtRange &ABCTextRange_ArcEnd,
                                                  TKtRange &ABCTextRange_ArcStart);

// ---------------------------------------------------------------------------------------------------
// Deletion ranges

// AOwn, the text of the symbols of ABasicIndexRange, and the marks outside it of the arcs with one end
// inside it: an arc that loses one end loses the other, or a lone mark would pair with another arc's.
// Arcs wholly inside go with the text. Last in the text first, so that replacing them one by one keeps
// the others' positions. Empty when AOwn is.
TKtRangeArray GetABCTextRangeArray_WithFarArcMarks(const IVek4RowView &View, const TKtRange &AOwn,
                                                   const TKtRange &ABasicIndexRange);
// The symbol's whole text with the far marks of its arcs.
TKtRangeArray GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(const IVek4RowView &View,
                                                                    int32_t ABasicIndex);
