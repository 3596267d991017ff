/*
 * Checks whether lines or paragraphs can be aligned as the parts of a system, and plans the text
 * changes that align measures or add and delete part names. The checks collect error flags with
 * details, which GetErrorsMessage turns into the text shown to the user. The model is only read:
 * the planners hand their changes back in TextReplaceItems, which is empty whenever they return
 * false. Line and measure indexes are 0-based throughout and raised by one only in messages.
 */
#include "Vek4.Buffer.SimpleBuffer.AlignLines.h"

#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.DocOptions.h"

#include <algorithm>
#include <cmath>

namespace {
// Measure lengths closer than this (quarter notes) are equal; widths closer than this (mm) too.
constexpr float DVSumTolerance = 0.01f;
// Also the amount by which a line may pass the right layout edge before it counts as too wide.
constexpr float WidthTolerance = 0.01f;
// Room (mm) a system brace takes in front of its lines.
constexpr float BraceColumnWidth = 6.0f;
// A part name's height above the line's baseline, in digit heights: about the digits' middle.
constexpr float PartNameOffsetCoefY = -0.5f;

const QString CRLF = QStringLiteral("\r\n");

// AFormat must hold two %d, first for the line within the selection, then for the line within the
// document.
QString LineDetail(const char *AFormat, const TrecVek4AlignLinesErrorLine &A) {
    return QString::asprintf(AFormat, A.Line_WithinSelection + 1, A.Line_WithinDocument + 1);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Messages

QString TVek4AlignLinesErrorsInfo::GetErrorsMessage() const {
    // Only one message is returned even when several flags are set, so the order of these tests is
    // their priority: problems with the selection itself come before those of its content.
    if (Has(alrNoSelection) || Has(alrFirstLineIsEmpty) || Has(alrNoEnoughLines) || Has(alrNotSamePage))
        return QStringLiteral("请选中声部组内各行(至少2行).\r\n\r\n假设有4个声部，请选中4行.\r\n\r\n同时需要注意：选区不能跨页！") +
               CRLF;
    if (Has(alrJustifyHorz))
        return QStringLiteral("错误：选区内存在两端对齐的段落.\r\n\r\n注意：“两端对齐”按钮一定要松开(快捷键是F10).") + CRLF;
    if (Has(alrNotSameMeasureCount)) {
        const TrecVek4AlignLinesErrorMeasureCount &D = Data_NotSameMeasureCount;
        return QStringLiteral("错误：选区内各行的小节数量不完全相同.") + CRLF +
               QString::asprintf("\r\n详细信息：\r\n1#: 选区内第%d行(总第%d行)，其小节数量：%d个.\r\n2#: 选区内第%d行(总第%d行)，其小节数量：%d个.",
                                 D.Line_WithinSelection_One + 1, D.Line_WithinDocument_One + 1, D.Count_One,
                                 D.Line_WithinSelection_Another + 1, D.Line_WithinDocument_Another + 1,
                                 D.Count_Another) +
               CRLF;
    }
    if (Has(alrNotSameMeasureDVSum)) {
        const TrecVek4AlignLinesErrorDVSum &D = Data_NotSameMeasureDVSum;
        return QStringLiteral("错误：选区内各行的对应小节时值不同.") + CRLF +
               QString::asprintf("\r\n详细信息：\r\n1#: 选区内第%d行第%d小节(总第%d行，第%d小节)，其小节总时值为：%.1f拍.\r\n2#: 选区内第%d行第%d小节(总第%d行，第%d小节)，其小节总时值：%.1f拍.",
                                 D.Line_WithinSelection_One + 1, D.Measure_WithinSelection_One + 1,
                                 D.Line_WithinDocument_One + 1, D.Measure_WithinDocument_One + 1, double(D.DVSum_One),
                                 D.Line_WithinSelection_Another + 1, D.Measure_WithinSelection_Another + 1,
                                 D.Line_WithinDocument_Another + 1, D.Measure_WithinDocument_Another + 1,
                                 double(D.DVSum_Another)) +
               CRLF;
    }
    // Each arg call fills the lowest marker still left, so the calls must keep the order %1 to %6.
    if (Has(alrNotSameSymbolTypeAtStart)) {
        const TrecVek4AlignLinesErrorSymbolType &D = Data_NotSameSymbolTypeAtStart;
        return QStringLiteral("错误：选区内各行的行首符号的类型不完全相同.") + CRLF +
               QStringLiteral("\r\n详细信息：\r\n1#: 选区内第%1行(总第%2行)，其行首符号类型：%3.\r\n2#: 选区内第%4行(总第%5行)，其行首符号类型：%6.")
                   .arg(D.Line_WithinSelection_One + 1)
                   .arg(D.Line_WithinDocument_One + 1)
                   .arg(SymbolType_GetDisplayName(D.SymbolType_One))
                   .arg(D.Line_WithinSelection_Another + 1)
                   .arg(D.Line_WithinDocument_Another + 1)
                   .arg(SymbolType_GetDisplayName(D.SymbolType_Another)) +
               CRLF;
    }
    const bool bNoReturn = Has(alrExistsLinesNoReturn_InSelection);
    const bool bNoReturnAbove = Has(alrNoReturnAtLineAboveSelection);
    if (bNoReturn && bNoReturnAbove)
        return QStringLiteral("多声部谱要求每行的行末都要有回车符号，并且选区前一行的行末也要有回车符号.") + CRLF;
    if (bNoReturn)
        return QStringLiteral("错误：选区内各行，至少有一行的行末没有回车符号.\r\n\r\n多声部谱要求每行的行末都要有回车符号.") +
               CRLF + LineDetail("\r\n详细信息：\r\n选区内第%d行(总第%d行)，其行末没有回车符号.", Data_NoReturn) + CRLF;
    if (bNoReturnAbove)
        return QStringLiteral("错误：选区开头的前一行，其行末没有回车符号.\r\n\r\n多声部谱要求每行的行末都要有回车，并且选区前一行的行末也要有回车符号.") +
               CRLF;
    if (Has(alrNoBarlineAtEnd))
        return QStringLiteral("错误：选区内各行，至少有一行的行末没有小节线.\r\n\r\n多声部谱要求每行的行末都要有小节线.") + CRLF +
               LineDetail("\r\n详细信息：\r\n选区内第%d行(总第%d行)，其行末没有小节线.", Data_NoBarlineAtEnd) + CRLF;
    if (Has(alrOverWidth)) return QStringLiteral("\r\n\r\n对齐之后至少有一行超宽将导致折行.\r\n\r\n");
    return QString();
}

QString TVek4AlignParagraphErrorsInfo::GetErrorsMessage() const {
    // Indexed by the value of TVek4AlignParaError, so the texts must keep the order of that enum
    // from aprNoEnoughPara to aprNotSameMeasureDVSum.
    static const char *const Lines[] = {"选中的非空段落少于2个.", "选区跨页.",       "某段行数超过2行.",
                                        "某段末尾末没有小节线.",  "各段开头符号类型不同.", "各段小节数量不同.",
                                        "各段对应小节时值不同."};
    QString R;
    // Unlike the message for lines, this lists every error that is set, each ending with a line
    // break.
    for (int32_t E = aprNoEnoughPara; E <= aprNotSameMeasureDVSum; ++E)
        if (Has(TVek4AlignParaError(E))) R += QString::fromUtf8(Lines[E]) + CRLF;
    return R;
}

// ---------------------------------------------------------------------------------------------------
// Checks

bool CheckBeforeAlignLines_Lines(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &Lines,
                                 int32_t &LineCount, TVek4AlignLinesErrorsInfo &ErrorsInfo,
                                 int32_t &MeasureCountPerLine) {
    // Outputs get their "nothing known" values first, since the early returns below leave some of
    // them unset. Failures up to the page test end the check at once; after it, errors of
    // different kinds add up, each described by the first place where it occurs.
    ErrorsInfo.SetToEmpty();
    LineCount = 0;
    MeasureCountPerLine = -1;
    if (Lines.empty()) {
        ErrorsInfo.Include(alrNoSelection);
        return false;
    }
    // All indexes are tested before the model is asked anything else about these lines. A single
    // bad one rejects the whole list.
    for (int32_t L : Lines)
        if (!Model.Line_CheckIndex(L)) {
            ErrorsInfo.Include(alrNoSelection);
            return false;
        }
    // The non-empty lines with their positions in the list.
    std::vector<std::pair<int32_t, int32_t>> NonEmpty;
    for (int32_t i = 0; i < int32_t(Lines.size()); ++i)
        if (!Model.Line_IsEmpty(Lines[size_t(i)])) NonEmpty.push_back({Lines[size_t(i)], i});
    LineCount = int32_t(NonEmpty.size());
    if (LineCount <= 1) {
        ErrorsInfo.Include(alrNoEnoughLines);
        return false;
    }
    // Comparing neighbours is enough to prove that all lines share one page. Empty lines are
    // included here.
    for (size_t i = 1; i < Lines.size(); ++i)
        if (Model.GetPageIndexFromLineIndex(Lines[i]) != Model.GetPageIndexFromLineIndex(Lines[i - 1])) {
            ErrorsInfo.Include(alrNotSamePage);
            return false;
        }
    for (const auto &[L, i] : NonEmpty)
        if (Model.ParagraphIsJustifyHorzFromLineIndex(L)) {
            ErrorsInfo.Include(alrJustifyHorz);
            break;
        }
    // Returns: the line above the list must end its paragraph too, or the first part would join it.
    const int32_t First = Lines.front();
    // The line above matters only when the first line ends with a return itself; otherwise the
    // else branch reports the first line. At the top of the document there is no line above, and
    // Line_CheckIndex lets that pass.
    if (Model.Line_IsWithReturn(First) && Model.Line_CheckIndex(First - 1) && !Model.Line_IsWithReturn(First - 1)) {
        ErrorsInfo.Include(alrNoReturnAtLineAboveSelection);
        ErrorsInfo.Data_NoReturn = {First, 0};
    } else {
        // Goes through the whole list, so an empty line without a return is reported too.
        for (int32_t i = 0; i < int32_t(Lines.size()); ++i)
            if (!Model.Line_IsWithReturn(Lines[size_t(i)])) {
                ErrorsInfo.Include(alrExistsLinesNoReturn_InSelection);
                ErrorsInfo.Data_NoReturn = {Lines[size_t(i)], i};
                break;
            }
    }
    // The first non-empty line is the reference for symbol type, measure count and measure
    // lengths. Details name it as "One" and the first line that differs from it as "Another".
    const auto [RefLine, RefPos] = NonEmpty.front();
    const TVek4SymbolType RefType = Model.Basic_GetSymbolType(Model.Line_GetFirstBasicIndex(RefLine));
    for (const auto &[L, i] : NonEmpty) {
        const TVek4SymbolType T = Model.Basic_GetSymbolType(Model.Line_GetFirstBasicIndex(L));
        if (T == RefType) continue;
        ErrorsInfo.Include(alrNotSameSymbolTypeAtStart);
        TrecVek4AlignLinesErrorSymbolType &D = ErrorsInfo.Data_NotSameSymbolTypeAtStart;
        D.Line_WithinDocument_One = RefLine;
        D.Line_WithinSelection_One = RefPos;
        D.Line_WithinDocument_Another = L;
        D.Line_WithinSelection_Another = i;
        D.SymbolType_One = RefType;
        D.SymbolType_Another = T;
        break;
    }
    // The return is left out because it would otherwise be the last symbol of the line, hiding the
    // barline before it.
    for (const auto &[L, i] : NonEmpty)
        if (!Model.Basic_IsBarline(Model.Line_GetLastBasicIndexExcludeReturn(L))) {
            ErrorsInfo.Include(alrNoBarlineAtEnd);
            ErrorsInfo.Data_NoBarlineAtEnd = {L, i};
            break;
        }
    MeasureCountPerLine = Model.Line_GetMeasureCount(RefLine);
    // Callers see -1 rather than 0 for a line without measures. The loop below therefore compares
    // with the model's own count, not with this variable.
    if (MeasureCountPerLine <= 0) MeasureCountPerLine = -1;
    for (const auto &[L, i] : NonEmpty) {
        const int32_t Count = Model.Line_GetMeasureCount(L);
        if (Count == Model.Line_GetMeasureCount(RefLine)) continue;
        ErrorsInfo.Include(alrNotSameMeasureCount);
        TrecVek4AlignLinesErrorMeasureCount &D = ErrorsInfo.Data_NotSameMeasureCount;
        D.Line_WithinDocument_One = RefLine;
        D.Line_WithinSelection_One = RefPos;
        D.Line_WithinDocument_Another = L;
        D.Line_WithinSelection_Another = i;
        D.Count_One = Model.Line_GetMeasureCount(RefLine);
        D.Count_Another = Count;
        break;
    }
    // Measure k of one line can be set against measure k of another only when the counts agree.
    if (!ErrorsInfo.Has(alrNotSameMeasureCount)) {
        const int32_t RefFirst = Model.Line_GetMeasureRange(RefLine).StartIndex;
        bool bDone = false;
        // Goes measure by measure and, within each, line by line, so the earliest differing
        // measure is reported. With lengths 4, 4 in the reference, 4, 3 in the second line and 3,
        // 4 in the third, the third line's measure 0 is named.
        for (int32_t k = 0; k < MeasureCountPerLine && !bDone; ++k)
            for (const auto &[L, i] : NonEmpty) {
                if (_MeasureDVSumIsSame(Model, RefLine, k, L, k)) continue;
                // Turns the offset within the line into an index within the document, which
                // Measure_GetDVSum and the message need.
                const int32_t M = Model.Line_GetMeasureRange(L).StartIndex + k;
                ErrorsInfo.Include(alrNotSameMeasureDVSum);
                TrecVek4AlignLinesErrorDVSum &D = ErrorsInfo.Data_NotSameMeasureDVSum;
                D.Line_WithinDocument_One = RefLine;
                D.Line_WithinSelection_One = RefPos;
                D.Line_WithinDocument_Another = L;
                D.Line_WithinSelection_Another = i;
                D.Measure_WithinDocument_One = RefFirst + k;
                D.Measure_WithinSelection_One = k;
                D.Measure_WithinDocument_Another = M;
                D.Measure_WithinSelection_Another = k;
                D.DVSum_One = Model.Measure_GetDVSum(RefFirst + k);
                D.DVSum_Another = Model.Measure_GetDVSum(M);
                bDone = true;
                break;
            }
    }
    return ErrorsInfo.IsEmpty();
}

bool CheckBeforeAlignLines_Selection(const TVek4SimpleBuffer &Model, bool bProcessAlignLines,
                                     TVek4AlignLinesErrorsInfo &ErrorsInfo) {
    ErrorsInfo.SetToEmpty();
    const TKtRange Range = Model.Selection_GetLineRange();
    if (Range.IsInvalidOrEmpty() || !Model.Line_CheckIndex(Range)) {
        ErrorsInfo.Include(alrNoSelection);
        return false;
    }
    int32_t LineCount = 0, MeasureCount = -1;
    // The result is ignored because flags are still added and removed below. The call empties
    // ErrorsInfo at its start, so alrFirstLineIsEmpty has to be included after it.
    CheckBeforeAlignLines_Lines(Model, Model.AlignLines_GetLinesFromLineRange(Range), LineCount, ErrorsInfo,
                                MeasureCount);
    if (Model.Line_IsEmpty(Range.StartIndex)) ErrorsInfo.Include(alrFirstLineIsEmpty);
    // When no lines are to be aligned, conditions that matter only to aligning are dropped. What
    // can still fail is the selection, an empty first line, too few lines, a page change or
    // differing first symbols.
    if (!bProcessAlignLines)
        for (TVek4AlignLinesError E : {alrJustifyHorz, alrExistsLinesNoReturn_InSelection, alrNoReturnAtLineAboveSelection,
                                       alrNoBarlineAtEnd, alrNotSameMeasureCount, alrNotSameMeasureDVSum, alrOverWidth})
            ErrorsInfo.Exclude(E);
    return ErrorsInfo.IsEmpty();
}

bool CheckBeforeAlignParagraphes(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &Paragraphs,
                                 TVek4AlignParagraphErrorsInfo &ErrorsInfo) {
    ErrorsInfo.SetToEmpty();
    ErrorsInfo.ParagraphCount = int32_t(Paragraphs.size());
    // The index test stands first, so Paragraph_IsEmpty is not asked about a paragraph that does
    // not exist.
    const bool bAnyEmpty = std::any_of(Paragraphs.begin(), Paragraphs.end(), [&Model](int32_t P) {
        return !Model.Paragraph_CheckIndex(P) || Model.Paragraph_IsEmpty(P);
    });
    // An empty or missing paragraph is reported like too few of them, even when enough others
    // remain.
    if (Paragraphs.size() < 2 || bAnyEmpty) {
        ErrorsInfo.Include(aprNoEnoughPara);
        return false;
    }
    auto PageOf = [&Model](int32_t P) { return Model.GetPageIndexFromLineIndex(Model.Paragraph_GetFirstLineIndex(P)); };
    // Compares each paragraph's first line with the page of the first paragraph, and its last line
    // with its own first, so a paragraph that runs over a page break is refused too.
    for (int32_t P : Paragraphs)
        if (PageOf(P) != PageOf(Paragraphs.front()) ||
            Model.GetPageIndexFromLineIndex(Model.Paragraph_GetLastLineIndex(P)) != PageOf(P)) {
            ErrorsInfo.Include(aprNotSamePage);
            return false;
        }
    const int32_t Ref = Paragraphs.front();
    const TVek4SymbolType RefType = Model.Basic_GetSymbolType(Model.Paragraph_GetFirstBasicIndex(Ref));
    // From here on errors add up, and only flags are set, without the place where they occurred.
    for (int32_t P : Paragraphs) {
        if (Model.Paragraph_GetLineCount(P) > 2) ErrorsInfo.Include(aprTooManyLinesAtPara);
        if (Model.Basic_GetSymbolType(Model.Paragraph_GetFirstBasicIndex(P)) != RefType)
            ErrorsInfo.Include(aprNotSameSymbolTypeAtStart);
        // Only the end of the paragraph needs a barline; the end of the first of its two lines is
        // not tested.
        if (!Model.Basic_IsBarline(Model.Line_GetLastBasicIndexExcludeReturn(Model.Paragraph_GetLastLineIndex(P))))
            ErrorsInfo.Include(aprNoBarlineAtEnd);
    }
    ErrorsInfo.MeasureCountPerParagraph = Model.Paragraph_GetMeasureCount(Ref);
    for (size_t i = 1; i < Paragraphs.size(); ++i)
        if (Model.Paragraph_GetMeasureCount(Paragraphs[i]) != Model.Paragraph_GetMeasureCount(Paragraphs[i - 1])) {
            ErrorsInfo.Include(aprNotSameMeasureCount);
            // Still the count of the first paragraph, since all those before the first mismatch
            // agree with it.
            ErrorsInfo.MeasureCountPerParagraph = Model.Paragraph_GetMeasureCount(Paragraphs[i - 1]);
            break;
        }
    // Equal counts let the offsets of the first paragraph's measures serve for every other
    // paragraph.
    if (!ErrorsInfo.Has(aprNotSameMeasureCount)) {
        const TKtRange RefMeasures = Model.Paragraph_GetMeasureIndexRange(Ref);
        for (int32_t P : Paragraphs) {
            const TKtRange Measures = Model.Paragraph_GetMeasureIndexRange(P);
            for (int32_t k = 0; k < RefMeasures.Length; ++k)
                if (!(std::fabs(Model.Measure_GetDVSum(Measures.StartIndex + k) -
                                Model.Measure_GetDVSum(RefMeasures.StartIndex + k)) < DVSumTolerance)) {
                    ErrorsInfo.Include(aprNotSameMeasureDVSum);
                    // Leaves only the loop over measures; the remaining paragraphs are still
                    // compared, which can do no more than set the same flag again.
                    break;
                }
        }
    }
    return ErrorsInfo.IsEmpty();
}

bool CheckBeforeAlignParagraphes_FromSelection(const TVek4SimpleBuffer &Model,
                                               TVek4AlignParagraphErrorsInfo &ErrorsInfo) {
    return CheckBeforeAlignParagraphes(Model, Model.GetNonEmptyParagraphArrayFromSelection(), ErrorsInfo);
}

bool _MeasureDVSumIsSame(const TVek4SimpleBuffer &Model, int32_t Line1, int32_t MeasureOffset1, int32_t Line2,
                         int32_t MeasureOffset2) {
    // Offsets count from the line's first measure. A bad line, a line without measures or an
    // offset outside it gives False, so such a pair counts as different. Lengths 4.0 and 4.005 are
    // the same; 4.0 and 3.5 are not.
    if (!Model.Line_CheckIndex(Line1) || !Model.Line_CheckIndex(Line2)) return false;
    const TKtRange R1 = Model.Line_GetMeasureRange(Line1);
    const TKtRange R2 = Model.Line_GetMeasureRange(Line2);
    if (R1.IsInvalidOrEmpty() || R2.IsInvalidOrEmpty()) return false;
    if (MeasureOffset1 < 0 || MeasureOffset1 >= R1.Length || MeasureOffset2 < 0 || MeasureOffset2 >= R2.Length)
        return false;
    return std::fabs(Model.Measure_GetDVSum(R1.StartIndex + MeasureOffset1) -
                     Model.Measure_GetDVSum(R2.StartIndex + MeasureOffset2)) < DVSumTolerance;
}

// ---------------------------------------------------------------------------------------------------
// Aligning

bool CanAlignLines_Lines(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &Lines,
                         TVek4ABCTextReplaceItems &TextReplaceItems, bool &bOverWidth) {
    // Makes its own tests instead of relying on the checks above: at least two valid lines, none
    // empty, all with the same number of measures. That number is at least 1, so Target below
    // always has a last element.
    Plan_Clear(TextReplaceItems);
    bOverWidth = false;
    if (Lines.size() < 2) return false;
    int32_t Count = -1;
    for (int32_t L : Lines) {
        if (!Model.Line_CheckIndex(L) || Model.Line_IsEmpty(L)) return false;
        const int32_t C = Model.Line_GetMeasureCount(L);
        if (C <= 0 || (Count >= 0 && C != Count)) return false;
        Count = C;
    }
    // Target x of each measure's closing symbol: every line's measure k ends where the line that needs
    // the most room there ends it.
    std::vector<float> Target(size_t(Count), 0.0f);
    // Two lines starting at 20 with measure widths 30, 40 and 35, 30 end measure 0 at max(50, 55)
    // = 55 and measure 1 at max(95, 85) = 95. The second maximum starts from the shared 55, not
    // from where each line ended by itself.
    for (int32_t k = 0; k < Count; ++k) {
        float Max = -1e9f;
        for (int32_t L : Lines) {
            const int32_t M = Model.Line_GetMeasureRange(L).StartIndex + k;
            const float W = Model.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TKtRange::Create(M, 1));
            // Measure 0 starts at the line's own first symbol, so lines with different starts
            // still end it at the same x.
            const float Start = k == 0 ? float(Model.Basic_GetSymbol(Model.Line_GetFirstBasicIndex(L))->GetPos().x())
                                       : Target[size_t(k - 1)];
            Max = std::max(Max, Start + W);
        }
        Target[size_t(k)] = Max;
    }
    const float Right = DocOptions().Param_Paper.GetLayoutRight();
    TVek4ABCTextReplaceItems One;
    for (int32_t L : Lines) {
        const TKtRange Measures = Model.Line_GetMeasureRange(L);
        const TVek4Symbol *Last = Model.Basic_GetSymbol(Model.Line_GetLastBasicIndexExcludeReturn(L));
        // The right part of the closing symbol is added because the measure widths leave it out.
        // One line that is too wide is enough to set bOverWidth.
        if (Last && Target.back() + Last->RightWidth() > Right + WidthTolerance) bOverWidth = true;
        float Start = float(Model.Basic_GetSymbol(Model.Line_GetFirstBasicIndex(L))->GetPos().x());
        for (int32_t k = 0; k < Count; ++k) {
            const int32_t M = Measures.StartIndex + k;
            const float W = Model.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TKtRange::Create(M, 1));
            // The room this measure still lacks. In the example above the first line gets 5 and 0,
            // the second 0 and 10. It is not negative beyond rounding, because the target is the
            // largest end among the lines, so measures are only widened.
            const float Delta = (Target[size_t(k)] - Start) - W;
            // Moved on before the test below, so a measure that needs no change still passes its
            // end to the next one.
            Start = Target[size_t(k)];
            if (std::fabs(Delta) <= WidthTolerance) continue;
            if (!CanAdjustMeasureWidth_Range(Model, TKtRange::Create(M, 1), true, One, Delta)) {
                // One measure that cannot be adjusted discards the whole plan, since widening only
                // some of them would leave the lines unaligned.
                Plan_Clear(TextReplaceItems);
                return false;
            }
            ABC_TextReplaceItems_AddArray(TextReplaceItems, One);
        }
    }
    // Tested after all lines, as any of them may have set it; no part of the plan is kept then.
    if (bOverWidth) {
        Plan_Clear(TextReplaceItems);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Part names

float SystemSetup_GetIndent(bool bWithPartNames) {
    // In mm: 6 for the brace alone, plus PartNameColumnWidth when names stand beside it.
    return BraceColumnWidth + (bWithPartNames ? PartNameColumnWidth : 0.0f);
}

bool System_CanAddPartNames_Lines(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &Lines,
                                  const QStringList &PartNames, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (PartNames.isEmpty() || Lines.empty()) return false;
    // The lines whose first symbol already carries a part name.
    std::vector<int32_t> Named;
    for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
        QString Name;
        if (Model.Attach_IsAttachText_PartName(a, Name)) Named.push_back(Model.Attach_GetBasicIndex(a));
    }
    // Names are centred on one x, the middle of a column that begins at the left margin, whatever
    // the x of each line's first symbol.
    const float ColumnMiddle = DocOptions().Param_Paper.MarginLeft + PartNameColumnWidth / 2;
    QStringList Items;
    for (size_t i = 0; i < Lines.size(); ++i) {
        const int32_t L = Lines[i];
        // Lines passed over still use up their i, so the other lines keep the name that belongs to
        // their position.
        if (!Model.Line_CheckIndex(L) || Model.Line_IsEmpty(L)) continue;
        const int32_t First = Model.Line_GetFirstBasicIndex(L);
        // Keeps a second run from putting another name on the same line.
        if (std::find(Named.begin(), Named.end(), First) != Named.end()) continue;
        const TrecVek4HorzLocation Location = Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(First);
        if (!Location.IsValid()) continue;
        // An offset from the first symbol, in digit widths and negative when the symbol stands
        // right of the column's middle: with the middle at 25 mm and the symbol at 40 mm, -15 mm
        // is converted.
        const float OffsetX = WidthToDigitCoef(ColumnMiddle - float(Model.Basic_GetSymbol(First)->GetPos().x()));
        // An infinite or NaN offset must not get into the score text.
        if (!std::isfinite(OffsetX)) continue;
        TrecVek4SectionItem_Attachments Item;
        Item.InitializeToText(QString(), fuPartName, OffsetX, PartNameOffsetCoefY, 1, 1, TVek4AttachmentsOcupyTypes());
        Item.Header.HorzLocation = Location;
        // Names repeat when there are more lines than names: four lines with two names take names
        // 0, 1, 0, 1.
        Item.Text.SetABCText(ABC_EscapeUserText(PartNames[int32_t(i % size_t(PartNames.size()))], false));
        Items.append(Item.ToABCText());
    }
    if (Items.isEmpty()) return false;
    // All items go in with one call, which yields a single plan for all the lines.
    TextReplaceItems = Model.GetABCBuffer().SectionAttachments_AddItems(Items);
    return !TextReplaceItems.empty();
}

bool System_CanDeletePartNames_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                         TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (ALineRange.IsInvalidOrEmpty() || !Model.Line_CheckIndex(ALineRange)) return false;
    TVek4ABCTextReplaceItems Items;
    for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
        QString Name;
        // The line of an attachment decides, so names on lines outside ALineRange stay.
        if (!Model.Attach_IsAttachText_PartName(a, Name) || !ALineRange.Include(Model.GetLineIndexFromAttachIndex(a)))
            continue;
        // A name that cannot be deleted is passed over without giving up the others; the result is
        // True as soon as there is something to delete.
        if (CanDeleteAttachSymbol(Model, a, Items)) ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
    }
    return !TextReplaceItems.empty();
}
