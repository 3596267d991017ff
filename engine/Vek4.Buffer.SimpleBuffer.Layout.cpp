// The layout: the whole score is first set on one endless row (each basic symbol at the previous one's x
// plus its advance width), cut greedily into lines at measure ends and Returns, and justified; then the
// lines are stacked on one endless page, cut into pages, and each page's lines are moved to the top of
// their own page and, when asked, spread down it. Attachments follow their basic symbols at the end.

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Buffer.SimpleBuffer.NearIndex.h"

#include "MyUtils.LookAhead.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.RowLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace {

// How far a line may reach past the layout width and a page past the layout height before the last
// measure or line moves on: rounding of the widths must not break a line that was fitted exactly.
constexpr float LineWidthTolerance = 0.2f;
constexpr float PageHeightTolerance = 0.5f;

} // namespace

std::span<const TVek4SimpleBuffer::TLayoutStep> TVek4SimpleBuffer::LayoutSteps() {
    using S = TVek4SimpleBuffer;
    namespace P = ProgramWide;
    // Name, step, built, program-wide values read, written; a step that builds symbols reads what a
    // symbol's outlines read.
    static const std::array<TLayoutStep, 27> Steps = {{
        // Every basic symbol's total bounds hold its attachments.
        {"GetAllSymbolBoundsInfo", [](S &M) { M.GetAllSymbolBoundsInfo(); }, true, P::SymbolBuild, P::None},
        // Every basic symbol has its advance-width coefficient.
        {"AutoSetAWCoef", [](S &M) { M.AutoSetAWCoef(); }, true, P::Options, P::None},
        // Colliding lyrics have widened the advance widths before them.
        {"Lyric_CheckAllOcupy", [](S &M) { M.Lyric_CheckAllOcupy(); }, true, P::Options, P::None},
        // The paragraphs are known.
        {"GetParagraphRangeArray", [](S &M) { M.GetParagraphRangeArray(); }, true, P::None, P::None},
        {"GetParagraphInfoArray", [](S &M) { M.GetParagraphInfoArray(); }, true, P::Options, P::None},
        // The score is cut into lines.
        {"GetLineRangeArray", [](S &M) { M.GetLineRangeArray(); }, true, P::Options, P::None},
        // The paragraphs know their lines.
        {"GetParagraphInfoArray_Lines", [](S &M) { M.GetParagraphInfoArray(); }, true, P::Options, P::None},
        // Lines of justified paragraphs fill the layout width.
        {"AdjustAWCoefToFitLayoutWidth", [](S &M) { M.AdjustAWCoefToFitLayoutWidth(); }, true, P::Options,
         P::None},
        // Symbols whose spacing changed are rebuilt.
        {"Basic_UpdateSymbols", [](S &M) { M.Basic_UpdateSymbols(false); }, true, P::SymbolBuild, P::None},
        // All basic symbols stand on one row.
        {"UpdateAllBasicSymbolsHorzPosFromAW",
         [](S &M) { M.UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0, 0)); }, true, P::Options, P::None},
        // Arc symbols, whole or split at line ends, above what they span.
        {"CreateArcs", [](S &M) { M.CreateArcs(); }, true, P::SymbolBuild, P::None},
        // Volta brackets know their measures, their pieces at line ends, the arcs under them and the
        // barlines they share.
        {"GetFangZiInfoArray", [](S &M) { M.GetFangZiInfoArray(); }, true, P::None, P::None},
        // Volta bracket symbols, whole or split at line ends, above the barlines and the arcs.
        {"CreateFangZis", [](S &M) { M.CreateFangZis(); }, true, P::SymbolBuild, P::None},
        // Each line knows how far its basic symbols reach above and below the baseline.
        {"LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom",
         [](S &M) { M.LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom(); }, true, P::None, P::None},
        // Each line knows where its first lyric line stands.
        {"LineInfoArray_Get_VertOffset_FirstLyricLine",
         [](S &M) { M.LineInfoArray_Get_VertOffset_FirstLyricLine(); }, true, P::Options, P::None},
        // Lyrics stand on their verse lines.
        {"AdjustLyricsVertPos", [](S &M) { M.AdjustLyricsVertPos(); }, true, P::Options, P::None},
        // Total bounds again: lyrics, arcs and brackets now count.
        {"GetAllSymbolBoundsInfo_Again", [](S &M) { M.GetAllSymbolBoundsInfo(); }, true, P::SymbolBuild,
         P::None},
        // Each line's bounds on the row.
        {"LineInfoArray_GetBounds_SingleLine", [](S &M) { M.LineInfoArray_GetBounds_SingleLine(); }, true,
         P::None, P::None},
        // Each line's baseline one gap below the line before.
        {"LineInfoArray_GetBaselineY", [](S &M) { M.LineInfoArray_GetBaselineY(); }, true, P::Options,
         P::None},
        // The lines stand on one endless page.
        {"SingleLineToSinglePage", [](S &M) { M.SingleLineToSinglePage(); }, true, P::Options, P::None},
        // The lines are cut into pages.
        {"GetPageRangeArray", [](S &M) { M.GetPageRangeArray(); }, true, P::Options, P::None},
        // Each page knows its lines, measures and basic symbols.
        {"PageInfoArray_GetIndexRange", [](S &M) { M.PageInfoArray_GetIndexRange(); }, true, P::None,
         P::None},
        // Every symbol stands on its own page.
        {"SinglePageToMultiPage", [](S &M) { M.SinglePageToMultiPage(); }, true, P::Options, P::None},
        // Temporary voices marked to follow their host notes stand over the host notes of the same beat.
        {"ProcessAutoAlign_AttachBranches", [](S &M) { M.ProcessAutoAlign_AttachBranches(); }, true,
         P::SymbolBuild, P::None},
        // Attach symbols follow their basic symbols.
        {"UpdateAllAttachSymbolsPos", [](S &M) { M.UpdateAllAttachSymbolsPos(); }, true, P::Options, P::None},
        // Attached arcs and brackets continued over a line end reach the line's edge.
        {"ProcessAutoAlign_WrappedAttachArcs", [](S &M) { M.ProcessAutoAlign_WrappedAttachArcs(); }, true,
         P::SymbolBuild, P::None},
        {"ProcessAutoAlign_WrappedAttachFangZis", [](S &M) { M.ProcessAutoAlign_WrappedAttachFangZis(); },
         true, P::SymbolBuild, P::None},
    }};
    return Steps;
}

void TVek4SimpleBuffer::LocateAllSymbols() {
    FPageInkBounds.clear();
    FInkPassedShown.reset();
    for (const TLayoutStep &Step : LayoutSteps())
        RunStep(Step.Name, Step.Run);
}

void TVek4SimpleBuffer::GetAllSymbolBoundsInfo() {
    const int32_t n = Basic_GetCount();
    for (int32_t i = 0; i < n; ++i) {
        // On a long song the symbols are not in the cache: their boxes are asked for a few symbols ahead,
        // and the attachment groups once the symbol's pointer to them has arrived.
        // The first syllable's record (whether it takes width) is found from the chains.
        if (const int32_t Far = i + KtLookAhead::TotalBoxes; Far < n) {
            BasicBuffer[size_t(Far)]->CalcInfo.PrefetchBoxes();
            const int32_t a =
                Attach_FirstOfHostWithKind(Far, [](TVek4SymbolType T) { return T == sbstLyric; });
            if (a >= 0) static_cast<const TVek4SymbolLyric *>(AttachBuffer[size_t(a)].get())->PrefetchOcupy();
        }
        if (i + KtLookAhead::TotalBoxesGroups < n)
            BasicBuffer[size_t(i + KtLookAhead::TotalBoxesGroups)]->CalcInfo.PrefetchAttachmentsInfo();
        TVek4Symbol *S = Basic_GetSymbol(i);
        S->CalcInfo.Update_Bounds_Total(Row_LyricTakesHorzRoom(*S, AttachBuffer),
                                        Basic_GetSymbolType(i) == sbstReturn);
    }
}

// ---------------------------------------------------------------------------------------------------
// Lines

void TVek4SimpleBuffer::GetLineRangeArray() {
    LineRangeArray.clear();
    LineInfoArray.clear();
    const float W = DocOptions().GetLayoutWidth();
    const int32_t LastMeasure = Measure_GetCount() - 1;
    auto AddLine = [this](const TrecVek4LineInfoItem &ALine) {
        LineInfoArray.push_back(ALine);
        LineRangeArray.push_back(ALine.MeasureIndexRange);
    };
    auto FirstOf = [this](int32_t m) { return Measure_GetFirstBasicIndex(m); };
    auto LastOf = [this](int32_t m) { return Measure_GetLastBasicIndex(m); };
    // A line grows measure by measure, and every trial adds up the advance widths of the whole range
    // again: they are read once here (nothing below changes them).
    std::vector<float> AW(BasicBuffer.size());
    TVek4RowAWReader Widths;
    for (size_t i = 0; i < AW.size(); ++i)
        AW[i] = Widths.AW(*BasicBuffer[i]);

    // Each trial's width is its two edges plus the advance widths summed from its first symbol on, in
    // that order. A trial one measure longer than the one before mostly has the same edges: then its sum
    // goes on from where the shorter trial's stopped, which adds the same numbers in the same order.
    struct TTrial {
        int32_t Start = -1, End = -1; // the symbols whose advance widths Sum holds: Start..End-1
        float Edges = 0, Sum = 0;
    } Last;
    auto TrialWidth = [&](const TKtRange &AMeasures) -> float {
        if (!Measure_CheckIndex(AMeasures)) return 0;
        const TKtRange Range = GetBasicIndexRangeFromMeasureRange(AMeasures);
        if (!Basic_CheckIndex(Range)) return 0;
        const float Edges = _GetLeftWidthPlusRightWidth_Range(Range);
        const int32_t End = Range.GetEndIndex();
        int32_t i = Range.StartIndex;
        float r = Edges;
        if (Last.Start == Range.StartIndex && Last.End <= End && std::bit_cast<uint32_t>(Last.Edges) ==
                                                                     std::bit_cast<uint32_t>(Edges)) {
            i = Last.End;
            r = Last.Sum;
        }
        for (; i < End; ++i)
            r += AW[size_t(i)];
        Last = {Range.StartIndex, End, Edges, r};
        return r;
    };
    // Symbols are visited in order, so a symbol's measure is mostly that of the symbol before or the next.
    TVek4NearIndexFinder Find(*this);

    TKtRange R = TKtRange::Invalid();
    bool bInLine = false;
    int32_t b = 0;
    while (b < Basic_GetCount()) {
        TrecVek4LineInfoItem Line;
        if (Basic_GetSymbolType(b) == sbstReturn) {
            if (bInLine) {
                Line.MeasureIndexRange = R;
                Line.BasicIndexRange = TKtRange::Create2(FirstOf(R.StartIndex), b);
            } else {
                Line.MeasureIndexRange = TKtRange::Invalid();
                Line.BasicIndexRange = TKtRange::Create(b, 1);
            }
            Line.bWithReturn = true;
            AddLine(Line);
            ++b;
            bInLine = false;
            continue;
        }
        const int32_t m = Find.MeasureOf(b);
        if (m < 0) {
            // A symbol outside every measure belongs to no line.
            ++b;
            continue;
        }
        R = bInLine ? TKtRange::Create2(R.StartIndex, m) : TKtRange::Create(m, 1);
        const float Width = TrialWidth(R);
        const bool bTooWide = Width - W > LineWidthTolerance;
        if (!bTooWide && m != LastMeasure) {
            b = std::max(b, LastOf(m)) + 1;
            bInLine = true;
            continue;
        }
        // A single measure wider than the layout stays alone on its line.
        if (bTooWide && R.Length > 1) R.Length -= 1;
        Line.MeasureIndexRange = R;
        Line.BasicIndexRange = TKtRange::Create2(FirstOf(R.StartIndex), LastOf(R.GetEndIndex()));
        if (Basic_GetSymbolType(Line.BasicIndexRange.GetEndIndex() + 1) == sbstReturn) {
            Line.bWithReturn = true;
            Line.BasicIndexRange.Length += 1;
        }
        AddLine(Line);
        b = Line.BasicIndexRange.GetEndIndex() + 1;
        bInLine = false;
    }
}

void TVek4SimpleBuffer::AdjustAWCoefToFitLayoutWidth() {
    const TrecVek4DocOptions &Options = DocOptions();
    const float W = Options.GetLayoutWidth();
    const bool bIgnoreLocked = Options.HorzSpacing_IgnoreLockedAWCoef;
    const int32_t LastNonEmptyLine = Line_GetLastNonEmptyLine();
    for (int32_t i = 0; i < int32_t(LineInfoArray.size()); ++i) {
        TrecVek4LineInfoItem &Line = LineInfoArray[size_t(i)];
        if (!ParagraphIsJustifyHorzFromLineIndex(i)) continue;
        Line.ZoomFactor = 1;
        if (Line.IsEmpty()) continue;
        const TKtRange R = Line_GetBasicIndexRange_NoReturn(i);
        if (R.IsInvalidOrEmpty()) continue;
        if (R.Length == 1) {
            TVek4Symbol *S = Basic_GetSymbol(R.StartIndex);
            S->SetAW(W - S->LeftWidth());
            continue;
        }
        if (i == LastNonEmptyLine && !Options.Param_FitFactor.bFitWidthForLastLine) continue;
        const float F = _GetTotalFixedWidth_Range(R, bIgnoreLocked);
        const float T = _GetTotalWidth_Range(R);
        // Without free advance width there is nothing to scale; a line whose fixed part alone fills
        // the layout would need a factor of zero or below, which would fold the line onto itself.
        if (T - F <= 0 || W - F <= 0) continue;
        const float z = (W - F) / (T - F);
        if (z > Options.Param_FitFactor.MaxFactorForFitWidth - 0.01f) continue;
        Line.ZoomFactor = z;
        for (int32_t j = R.StartIndex; j < R.GetEndIndex(); ++j) {
            TVek4Symbol *S = Basic_GetSymbol(j);
            if (!S->GetAWCoefIsLocked() || bIgnoreLocked) S->ZoomAWCoef(z);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Vertical data of the lines, while the score stands on one row at y = 0

void TVek4SimpleBuffer::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom() {
    for (TrecVek4LineInfoItem &Line : LineInfoArray) {
        float Top = 0;
        float Bottom = 0;
        if (Basic_CheckIndex(Line.BasicIndexRange))
            for (int32_t i = Line.BasicIndexRange.StartIndex; i <= Line.BasicIndexRange.GetEndIndex(); ++i) {
                const TGPRectF &B = Basic_GetSymbol(i)->CalcInfo.Bounds_Self.Layout;
                if (RectF_IsEmptyArea(B)) continue;
                Top = std::min(Top, float(B.top()));
                Bottom = std::max(Bottom, float(B.bottom()));
            }
        Line.VertOffset_BasicSymbol_Top = Top;
        Line.VertOffset_BasicSymbol_Bottom = Bottom;
    }
}

void TVek4SimpleBuffer::LineInfoArray_Get_VertOffset_FirstLyricLine() {
    const TrecVek4DocOptions &Options = DocOptions();
    const float Gap = DigitCoefToHeight(Options.Param_VertSpacing.GapCoef_Score_Lyric);
    for (TrecVek4LineInfoItem &Line : LineInfoArray)
        Line.VertOffset_FirstLyricLine =
            Gap + (Options.bFirstLineLyricGapYIsRelToBaseline ? 0 : Line.VertOffset_BasicSymbol_Bottom);
}

float TVek4SimpleBuffer::LineInfoArray_Get_VertOffset(int32_t ALineIndex, int32_t VerseNumber) const {
    if (ALineIndex < 0 || ALineIndex >= int32_t(LineInfoArray.size())) return 0;
    return LineInfoArray[size_t(ALineIndex)].GetLyricOffsetY(VerseNumber);
}

void TVek4SimpleBuffer::LineInfoArray_GetBounds_SingleLine() {
    for (TrecVek4LineInfoItem &Line : LineInfoArray) {
        Line.Bounds.SetToDefault();
        if (!Basic_CheckIndex(Line.BasicIndexRange)) continue;
        for (int32_t i = Line.BasicIndexRange.StartIndex; i <= Line.BasicIndexRange.GetEndIndex(); ++i) {
            if (i + KtLookAhead::LineBoxes < Basic_GetCount())
                BasicBuffer[size_t(i + KtLookAhead::LineBoxes)]->PrefetchLayoutFields();
            const TVek4Symbol *S = BasicBuffer[size_t(i)].get();
            const TGPPointF P = S->GetPos();
            RectF_UnionEx(Line.Bounds.Black, S->CalcInfo.Bounds_Total.Black.translated(P), false, false);
            RectF_UnionEx(Line.Bounds.Layout, S->CalcInfo.Bounds_Total.Layout.translated(P), false, false);
        }
    }
}

void TVek4SimpleBuffer::LineInfoArray_GetBaselineY() {
    const float G = DigitCoefToHeight(DocOptions().Param_VertSpacing.GapCoef_Lyric_Score);
    for (size_t i = 0; i < LineInfoArray.size(); ++i) {
        TrecVek4LineInfoItem &Line = LineInfoArray[i];
        if (i == 0) {
            Line.BaselineY = FirstLineTop_Min - Line.GetBoundsTop();
            continue;
        }
        const TrecVek4LineInfoItem &Prev = LineInfoArray[i - 1];
        float Gap = G;
        if (Line.IsEmpty() || Prev.IsEmpty())
            Gap = G * 0.5f;
        else if (Prev.bWithReturn)
            Gap = G * Line_GetParagraphGapCoef(int32_t(i - 1));
        Line.BaselineY = Prev.BaselineY + Prev.GetBoundsBottom() + Gap - Line.GetBoundsTop();
    }
}

// ---------------------------------------------------------------------------------------------------
// Lines onto pages

void TVek4SimpleBuffer::Layout_OffsetLine(int32_t ALineIndex, TGPPointF AOffset) {
    TrecVek4LineInfoItem &Line = LineInfoArray[size_t(ALineIndex)];
    Line.Bounds.MyOffset(AOffset);
    Basic_OffsetSymbols(Line.BasicIndexRange, AOffset);
}

void TVek4SimpleBuffer::SingleLineToSinglePage() {
    const float MarginLeft = DocOptions().Param_Paper.MarginLeft;
    for (int32_t i = 0; i < int32_t(LineInfoArray.size()); ++i) {
        const TrecVek4LineInfoItem &Line = LineInfoArray[size_t(i)];
        const TGPPointF Offset(MarginLeft + Line_GetIndentGap(i) - Line.Bounds.Layout.left(), Line.BaselineY);
        Layout_OffsetLine(i, Offset);
    }
}

void TVek4SimpleBuffer::GetPageRangeArray() {
    PageRangeArray.clear();
    const int32_t n = int32_t(LineInfoArray.size());
    if (n == 0) return;
    const TrecVek4DocOptions &Options = DocOptions();
    const float H = Options.GetLayoutHeight();
    float Top = Options.Param_Paper.MarginTop;
    int32_t Start = 0;
    int32_t i = 0;
    while (i < n) {
        const float Used = LineInfoArray[size_t(i)].GetBoundsBottom() - Top;
        const bool bTooHigh = Used - H > PageHeightTolerance;
        const bool bPageBreak =
            Line_IsParagraphEnd(i) && Paragraph_GetPageBreak(GetParagraphIndexFromLineIndex(i));
        if (!bTooHigh && !bPageBreak && i != n - 1) {
            ++i;
            continue;
        }
        // A single line taller than the layout stays alone on its page.
        const int32_t End = (bTooHigh && i > Start) ? i - 1 : i;
        PageRangeArray.push_back(TKtRange::Create2(Start, End));
        Start = End + 1;
        if (Start < n) Top = LineInfoArray[size_t(Start)].GetBoundsTop();
        i = Start;
    }
}

void TVek4SimpleBuffer::SinglePageToMultiPage() {
    const TrecVek4DocOptions &Options = DocOptions();
    const float MarginTop = Options.Param_Paper.MarginTop;
    for (int32_t p = 0; p < int32_t(PageRangeArray.size()); ++p) {
        const TKtRange &Lines = PageRangeArray[size_t(p)];
        if (Lines.IsInvalidOrEmpty()) continue;
        const int32_t First = Lines.StartIndex;
        const int32_t n = Lines.Length;
        const int32_t Para = Page_GetLastParagraph(p, true);
        const bool bJustify = Para >= 0 && Paragraph_GetJustifyVert(Para);
        const float Available =
            p == 0 ? Options.Param_Paper.GetLayoutBottom() - FirstLineTop_Min : Options.GetLayoutHeight();
        const float Used = LineInfoArray[size_t(Lines.GetEndIndex())].GetBoundsBottom() -
                           LineInfoArray[size_t(First)].GetBoundsTop();
        // A page already fuller than its room is not pulled together.
        const float Extra = std::max(
            0.0f, std::min(Available - Used, (Options.Param_FitFactor.MaxFactorForFitHeight - 1) * Used));
        auto MoveLine = [this](int32_t ALine, float dy) {
            if (dy == 0) return;
            Layout_OffsetLine(ALine, TGPPointF(0, dy));
            LineInfoArray[size_t(ALine)].BaselineY += dy;
        };
        if (p > 0) {
            const float dy0 = MarginTop - LineInfoArray[size_t(First)].GetBoundsTop();
            const float Step = (bJustify && n > 1) ? Extra / float(n - 1) : 0;
            for (int32_t k = 0; k < n; ++k)
                MoveLine(First + k, dy0 + float(k) * Step);
        } else if (bJustify && n > 1) {
            // Below a title block the first line moves too; without one it stays at the top.
            const float Step = bWithTitleBlock ? Extra / float(n) : Extra / float(n - 1);
            for (int32_t k = 0; k < n; ++k)
                MoveLine(First + k, float(bWithTitleBlock ? k + 1 : k) * Step);
        }
    }
    GetPageInfoArray();
}

void TVek4SimpleBuffer::UpdateAllAttachSymbolsPos() {
    const int32_t n = Attach_GetCount();
    for (int32_t i = 0; i < n; ++i) {
        // Far ahead: placing one takes far less time than reading its lines from memory.
        if (i + KtLookAhead::AttachPositions < n)
            AttachBuffer[size_t(i + KtLookAhead::AttachPositions)]->PrefetchAttachPos();
        TVek4Symbol *A = Attach_GetSymbol(i);
        const TrecVek4CalcInfo_WhenAsAttachSymbol &Info = A->CalcInfo.InfoWhenAsAttachSymbol;
        if (const TVek4Symbol *S = Basic_GetSymbol(Info.SourceIndex))
            A->SetPos(S->GetPos() + Info.AttachPosxxx);
    }
}
