#pragma once
// Lines joined and parts inside a line. A measure (or the rest of a paragraph) is pulled up onto the line
// before it, the joined line's spacing unlocked and scaled to fit the layout width; a passage of a line is
// turned into a system of parts that starts or ends inside the line.

#include "Vek4.Buffer.SimpleBuffer.h"

#include <vector>

// ---- Joining
// The symbols from the start of the measure's line to its end joined onto the nearest non-empty line
// before it, whose Return (with whatever stands between the two lines) goes behind them; the joined run is
// one item, its spacing unlocked and zoomed to fill the layout width less 10 mm. Refused for a measure on
// the first line or a zoom outside 0.45 to 3.0.
bool Layout_CanMakeInto_NewMethod(const TVek4SimpleBuffer &Model, int32_t AMeasureIndex,
                                  TVek4ABCTextReplaceItems &TextReplaceItems);
// A paragraph of exactly two lines made one line.
bool Layout_CanMakeIntoParagraphToSingleLine(const TVek4SimpleBuffer &Model, int32_t AParagraphIndex,
                                             TVek4ABCTextReplaceItems &TextReplaceItems);
// Every paragraph of the range that can be joined; True when one could.
bool Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange(const TVek4SimpleBuffer &Model,
                                                                const TKtRange &AParagraphRange,
                                                                TVek4ABCTextReplaceItems &TextReplaceItems);
// The measure and the rest of its line moved behind the line's Return, onto the next line, both lines'
// spacing unlocked. Refused for a line's first measure and a line without a Return.
bool Layout_CanMakeOut_FromMeasure(const TVek4SimpleBuffer &Model, int32_t AMeasureIndex,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
// The line's last measure moved so.
bool Layout_CanMakeOut_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                            TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- Parts inside a line
// The part lines (the main part first) checked for a system that starts inside the main line (or, with
// bMultiPartsToSinglePart, that ends inside it): the main line's run the other parts lack (copied from it
// into each of them, then hidden there), the symbol the middle brace hangs on, and for each other part
// where the copy goes and what is hidden.
bool LineMiddleMultiParts_Check(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &PartLineArray,
                                bool bMultiPartsToSinglePart, int32_t &BraceAttachTo,
                                std::vector<int32_t> &PastePosArray_OtherPart,
                                TKtRangeArray &BasicIndexRangeArray_NeedHideOfOtherPart,
                                TKtRange &BasicIndexRange_NeedCopyOfFistPart);
// Every symbol of the ranges hidden.
bool LineMiddleMultiParts_CanHideRangeArray(const TVek4SimpleBuffer &Model, const TKtRangeArray &ARanges,
                                            TVek4ABCTextReplaceItems &TextReplaceItems);
// A square bracket over the lines at AttachTo: opening to the right where the parts start, to the left
// where they end (bMultiPartsToSinglePart).
bool LineMiddleMultiParts_CanAddMiddleBrace(const TVek4SimpleBuffer &Model, int32_t AttachTo,
                                            const TKtRange &NonEmptyLineRange,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bMultiPartsToSinglePart);
