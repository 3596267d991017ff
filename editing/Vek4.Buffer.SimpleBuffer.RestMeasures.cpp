// Whole measures of rests written into a line, visible or hidden, to fill it or to line its barlines up
// with the line above; and whole lines of music deleted.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"

namespace {
const QString QuarterRest = QStringLiteral(" 0 ");
const QString EighthRest = QStringLiteral(" 0_ ");
const QString HiddenQuarterRest = QStringLiteral(" 0{C:0,None} ");
const QString HiddenEighthRest = QStringLiteral(" 0_{C:0,None} ");
const QString Barline = QStringLiteral(" | ");
const QString HiddenBarline = QStringLiteral(" |{C:0,None} ");

// More measures than any line holds: a larger count is a mistake, and its text would only bloat the score.
constexpr int32_t MaxRestMeasureCount = 1000;
} // namespace

bool TVek4SimpleBuffer::CanInsertRestMeasures_FromBasicIndex(int32_t BasicIndexToInsert,
                                                             int32_t MeasureCountToInsert,
                                                             TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                             bool bHideBarline, bool bHideNote,
                                                             const TrecVek4Meter &MeterToInsert) const {
    Plan_Clear(TextReplaceItem);
    if (!Basic_CheckIndex(BasicIndexToInsert)) return false;
    if (MeasureCountToInsert <= 0 || MeasureCountToInsert > MaxRestMeasureCount) return false;
    const int32_t Line = GetLineIndexFromBasicIndex(BasicIndexToInsert);
    if (!Line_CheckIndex(Line)) return false;
    QString Rest;
    if (MeterToInsert.FenMu == 4)
        Rest = bHideNote ? HiddenQuarterRest : QuarterRest;
    else if (MeterToInsert.FenMu == 8)
        Rest = bHideNote ? HiddenEighthRest : EighthRest;
    else
        return false;
    // A free meter has no measure to fill.
    if (MeterToInsert.FenZi <= 0) return false;
    const QString &Bar = bHideBarline ? HiddenBarline : Barline;

    const bool bEmptyLine = Line_IsEmpty(Line);
    const bool bLineStart = Line_GetBasicIndexRange(Line).StartIndex == BasicIndexToInsert;
    const bool bLeading = !bEmptyLine && !bLineStart && !Basic_IsBarline(BasicIndexToInsert - 1);
    const bool bTrailing = bEmptyLine || !Basic_IsBarline(BasicIndexToInsert);

    const QString Measure = Rest.repeated(MeterToInsert.FenZi);
    QString Text = bLeading ? Bar : QString();
    for (int32_t m = 0; m < MeasureCountToInsert; ++m) {
        if (m > 0) Text += Bar;
        Text += Measure;
    }
    if (bTrailing) Text += Bar;

    const int32_t Pos = GetABCTextInsertPosFromBasicIndex(BasicIndexToInsert);
    if (Pos < 0) return false;
    TextReplaceItem.InitializeForInsert(Pos, Text);
    return true;
}

bool TVek4SimpleBuffer::CanInsertRestMeasures_FromLineIndex(int32_t LineIndexToInsert,
                                                            int32_t MeasureCountToInsert,
                                                            TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                            bool bHideBarline, bool bHideNote,
                                                            bool bInsertToLineStart) const {
    Plan_Clear(TextReplaceItem);
    if (!Line_CheckIndex(LineIndexToInsert)) return false;
    const TKtRange Range = Line_GetBasicIndexRange(LineIndexToInsert);
    if (Range.IsInvalidOrEmpty()) return false;
    // Before the last symbol, so that the rests come before a closing Return.
    const int32_t At = bInsertToLineStart ? Range.StartIndex : Range.GetEndIndex();
    return CanInsertRestMeasures_FromBasicIndex(At, MeasureCountToInsert, TextReplaceItem, bHideBarline,
                                                bHideNote, GetFinalMeterFromBasicIndex(At, true));
}

bool TVek4SimpleBuffer::CanInsertHidedRestMeasures_ToLineEnd_Caret(
    int32_t MeasureCountToInsert, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    return CanInsertRestMeasures_FromLineIndex(GetLineIndexOfCaret(), MeasureCountToInsert, TextReplaceItem,
                                               true, true, false);
}

bool TVek4SimpleBuffer::CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine(
    int32_t LineIndexToInsert, bool bInsertToLineStart, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (!Line_CheckIndex(LineIndexToInsert)) return false;
    const int32_t Prev = Line_FindPrevNonEmptyLine(LineIndexToInsert - 1, false);
    if (!Line_CheckIndex(Prev)) return false;
    const int32_t Missing = Line_GetMeasureCount(Prev) - Line_GetMeasureCount(LineIndexToInsert);
    if (Missing <= 0) return false;
    return CanInsertRestMeasures_FromLineIndex(LineIndexToInsert, Missing, TextReplaceItem, true, true,
                                               bInsertToLineStart);
}

bool TVek4SimpleBuffer::CanInsertHidedRestMeasures_FromCaret(
    TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    const int32_t At = GetCaretRightPos();
    return CanInsertRestMeasures_FromBasicIndex(At, 1, TextReplaceItem, false, true,
                                                GetFinalMeterFromBasicIndex(At, true));
}

// ---------------------------------------------------------------------------------------------------
// Whole lines

bool TVek4SimpleBuffer::DeleteLines_Range(const TKtRange &ALineRange,
                                          TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (ALineRange.IsInvalidOrEmpty() || !Line_CheckIndex(ALineRange)) return false;
    TKtRange Range = GetBasicIndexRangeFromLineRange(ALineRange);
    if (!Basic_CheckIndex(Range)) return false;
    // The score's final symbol closes the voice and stays.
    if (Range.GetEndIndex() == Basic_GetLast()) Range.Length -= 1;
    if (Range.Length <= 0) return false;
    CanDeleteBasicSymbol_Range(Range, TextReplaceItems);
    Lyric_GetReplaceItems_WhenDeleteRange(Range, -GetNoteCount(Range), TextReplaceItems);
    return !TextReplaceItems.empty();
}

bool TVek4SimpleBuffer::DeleteLines_Selection(TVek4ABCTextReplaceItems &TextReplaceItems,
                                              TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    const TKtRange Lines = GetLineRangeFromSelection();
    if (!DeleteLines_Range(Lines, TextReplaceItems)) return false;
    // A caret where the lines were: before the first symbol that follows them, which always exists.
    NewSelection.InitializeToEmpty(GetBasicIndexRangeFromLineRange(Lines).StartIndex, false);
    return true;
}
