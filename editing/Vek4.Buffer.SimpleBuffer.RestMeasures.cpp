/*
 * Plans text edits that add whole measures of rests to a line or remove whole lines, without
 * changing the model, which is passed as const throughout. The rest planners differ in how they
 * pick the place, count and meter, and all end in CanInsertRestMeasures_FromBasicIndex, which
 * builds the text and one insert item. The line deletions collect several items, for the symbols
 * and for the lyrics under them. Each planner clears its plan before its checks, and a result of
 * false means there is nothing to apply.
 */
#include "Vek4.Buffer.SimpleBuffer.RestMeasures.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.Delete.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.h"

namespace {
// Each piece carries a space on both sides, so pieces can be repeated and joined in any order
// without their symbols running together.
const QString QuarterRest = QStringLiteral(" 0 ");
const QString EighthRest = QStringLiteral(" 0_ ");
const QString HiddenQuarterRest = QStringLiteral(" 0{C:0,None} ");
const QString HiddenEighthRest = QStringLiteral(" 0_{C:0,None} ");
const QString Barline = QStringLiteral(" | ");
const QString HiddenBarline = QStringLiteral(" |{C:0,None} ");

// More measures than any line holds: a larger count is a mistake, and its text would only bloat the score.
constexpr int32_t MaxRestMeasureCount = 1000;
} // namespace

// Builds the text as an optional leading barline, the measures with a barline between each two,
// and an optional trailing barline. Two visible measures of 3/4 between two notes become a
// barline, three rests, a barline, three rests and a barline. If a barline already stands on one
// side, the one for that side is left out.
bool CanInsertRestMeasures_FromBasicIndex(const TVek4SimpleBuffer &Model, int32_t BasicIndexToInsert,
                                          int32_t MeasureCountToInsert,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bHideBarline,
                                          bool bHideNote, const TrecVek4Meter &MeterToInsert) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Basic_CheckIndex(BasicIndexToInsert)) return false;
    if (MeasureCountToInsert <= 0 || MeasureCountToInsert > MaxRestMeasureCount) return false;
    const int32_t Line = Model.GetLineIndexFromBasicIndex(BasicIndexToInsert);
    if (!Model.Line_CheckIndex(Line)) return false;
    QString Rest;
    if (MeterToInsert.FenMu == 4)
        Rest = bHideNote ? HiddenQuarterRest : QuarterRest;
    else if (MeterToInsert.FenMu == 8)
        Rest = bHideNote ? HiddenEighthRest : EighthRest;
    else
        return false;
    // A free meter has no measure to fill, and no meter has more beats than a meter can be written with.
    if (!MeterToInsert.IsValidAndNonFreeBeat()) return false;
    const QString &Bar = bHideBarline ? HiddenBarline : Barline;

    const bool bEmptyLine = Model.Line_IsEmpty(Line);
    const bool bLineStart = Model.Line_GetBasicIndexRange(Line).StartIndex == BasicIndexToInsert;
    // The start-of-line test must come before the look at the previous symbol: it keeps the index
    // from going below 0 and a barline of the line above from being taken for a neighbour.
    const bool bLeading = !bEmptyLine && !bLineStart && !Model.Basic_IsBarline(BasicIndexToInsert - 1);
    const bool bTrailing = bEmptyLine || !Model.Basic_IsBarline(BasicIndexToInsert);

    // One rest for each beat of the numerator, so 6/8 gives six eighth rests.
    const QString Measure = Rest.repeated(MeterToInsert.FenZi);
    QString Text = bLeading ? Bar : QString();
    for (int32_t m = 0; m < MeasureCountToInsert; ++m) {
        if (m > 0) Text += Bar;
        Text += Measure;
    }
    if (bTrailing) Text += Bar;

    const int32_t Pos = Model.GetABCTextInsertPosFromBasicIndex(BasicIndexToInsert);
    if (Pos < 0) return false;
    TextReplaceItem.InitializeForInsert(Pos, Text);
    return true;
}

bool CanInsertRestMeasures_FromLineIndex(const TVek4SimpleBuffer &Model, int32_t LineIndexToInsert,
                                         int32_t MeasureCountToInsert,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bHideBarline,
                                         bool bHideNote, bool bInsertToLineStart) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Line_CheckIndex(LineIndexToInsert)) return false;
    const TKtRange Range = Model.Line_GetBasicIndexRange(LineIndexToInsert);
    if (Range.IsInvalidOrEmpty()) return false;
    // Before the last symbol, so that the rests come before a closing Return.
    const int32_t At = bInsertToLineStart ? Range.StartIndex : Range.GetEndIndex();
    // The meter is read at the insertion index itself, so a meter change earlier in the line is
    // respected.
    return CanInsertRestMeasures_FromBasicIndex(Model, At, MeasureCountToInsert, TextReplaceItem,
                                                bHideBarline, bHideNote,
                                                Model.GetFinalMeterFromBasicIndex(At, true));
}

bool CanInsertHidedRestMeasures_ToLineEnd_Caret(const TVek4SimpleBuffer &Model, int32_t MeasureCountToInsert,
                                                TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return CanInsertRestMeasures_FromLineIndex(Model, Model.GetLineIndexOfCaret(), MeasureCountToInsert,
                                               TextReplaceItem, true, true, false);
}

// The difference is counted in measures: with 7 in the previous line and 4 in this one, 3 are
// added. A line that has as many or more is refused. The added measures take the meter of this
// line, not that of the line compared with.
bool CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine(const TVek4SimpleBuffer &Model,
                                                                int32_t LineIndexToInsert,
                                                                bool bInsertToLineStart,
                                                                TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Line_CheckIndex(LineIndexToInsert)) return false;
    const int32_t Prev = Model.Line_FindPrevNonEmptyLine(LineIndexToInsert - 1, false);
    if (!Model.Line_CheckIndex(Prev)) return false;
    const int32_t Missing = Model.Line_GetMeasureCount(Prev) - Model.Line_GetMeasureCount(LineIndexToInsert);
    if (Missing <= 0) return false;
    return CanInsertRestMeasures_FromLineIndex(Model, LineIndexToInsert, Missing, TextReplaceItem, true, true,
                                               bInsertToLineStart);
}

bool CanInsertHidedRestMeasures_FromCaret(const TVek4SimpleBuffer &Model,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    const int32_t At = Model.GetCaretRightPos();
    return CanInsertRestMeasures_FromBasicIndex(Model, At, 1, TextReplaceItem, false, true,
                                                Model.GetFinalMeterFromBasicIndex(At, true));
}

// ---------------------------------------------------------------------------------------------------
// Whole lines

bool DeleteLines_Range(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                       TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (ALineRange.IsInvalidOrEmpty() || !Model.Line_CheckIndex(ALineRange)) return false;
    TKtRange Range = Model.GetBasicIndexRangeFromLineRange(ALineRange);
    if (!Model.Basic_CheckIndex(Range)) return false;
    // The score's final symbol closes the voice and stays.
    if (Range.GetEndIndex() == Model.Basic_GetLast()) Range.Length -= 1;
    // Nothing is left when the range held the final symbol alone.
    if (Range.Length <= 0) return false;
    CanDeleteBasicSymbol_Range(Model, Range, TextReplaceItems);
    // This must see the same shortened range as the symbol deletion, so that lyrics and notes stay
    // matched. The note count is passed as a negative change, -5 for five deleted notes.
    Lyric_GetReplaceItems_WhenDeleteRange(Model, Range, -Model.GetNoteCount(Range), TextReplaceItems);
    return !TextReplaceItems.empty();
}

bool DeleteLines_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                           TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    // Set before planning, so that a refusal hands back the current selection.
    NewSelection = Model.Selection_Get();
    const TKtRange Lines = Model.GetLineRangeFromSelection();
    if (!DeleteLines_Range(Model, Lines, TextReplaceItems)) return false;
    // A caret where the lines were: before the first symbol that follows them, which always exists.
    NewSelection.InitializeToEmpty(Model.GetBasicIndexRangeFromLineRange(Lines).StartIndex, false);
    // The start index stays valid because everything deleted lies at or after it: if symbols 40 to
    // 47 are selected and 47 is the final one, 40 to 46 go and the final symbol moves to 40.
    return true;
}
