/*
 * Plans the text replacements that move music between neighbouring lines, and works out the pieces
 * for joining or splitting several parts inside a line. The paragraph functions lead to
 * Layout_CanMakeInto_NewMethod, which lays the joined run out by itself, measures it and scales
 * its widths to fit. Layout_CanMakeOut_Line leads to Layout_CanMakeOut_FromMeasure, which puts the
 * Return in front of the measures that go down. LineMiddleMultiParts_Check finds the run to copy,
 * the paste positions, the ranges to hide and the brace's anchor; its hide ranges already count
 * the copies, so they fit the buffer only after pasting.
 */
#include "Vek4.Buffer.SimpleBuffer.LayoutJoin.h"

#include "Vek4.Buffer.SimpleBuffer.AlignLines.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"
#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.AttachBranch.h"

#include <cmath>

namespace {
// The joined line is fitted to the layout width less this (mm), so that it does not break again.
constexpr float JoinMargin = 10.0f;
// The widths may shrink to 45 percent or grow to three times; a join that needs more is refused,
// not planned at the limit.
constexpr float MinJoinZoom = 0.45f;
constexpr float MaxJoinZoom = 3.0f;
// Durations are sums of floats, so they count as equal within this amount. It is also the least
// surplus the main part must have over the others.
constexpr float DVTolerance = 0.01f;
// Where a middle brace hangs (digit widths from its anchor): at a barline or at another symbol.
constexpr float MiddleBraceX_Join_Barline = -0.28f;
constexpr float MiddleBraceX_Join_Other = -1.61f;
constexpr float MiddleBraceX_Split_Barline = -0.52f;
constexpr float MiddleBraceX_Split_Other = -1.5f;

// Each line break character becomes one blank, so length and positions stay the same. The text is
// passed by value, which leaves the caller's own untouched.
QString Blanked(QString AText) {
    return AText.replace(u'\r', u' ').replace(u'\n', u' ');
}

// Adds up whole measures of the line's measure range; an empty range gives 0, because the loop
// condition tests for it first.
float LineDuration(const TVek4SimpleBuffer &M, int32_t ALine) {
    const TKtRange R = M.Line_GetMeasureRange(ALine);
    float Sum = 0;
    for (int32_t m = R.StartIndex; R.IsNonEmpty() && m <= R.GetEndIndex(); ++m) Sum += M.Measure_GetDVSum(m);
    return Sum;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Joining

bool Layout_CanMakeInto_NewMethod(const TVek4SimpleBuffer &Model, int32_t AMeasureIndex,
                                  TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Measure_CheckIndex(AMeasureIndex)) return false;
    const int32_t L = Model.GetLineIndexFromMeasureIndex(AMeasureIndex);
    // Empty lines above are passed over, so the run joins the nearest line that holds symbols.
    // With none above, as for the first line, the plan is refused.
    int32_t P = L - 1;
    while (P >= 0 && Model.Line_IsEmpty(P)) --P;
    if (P < 0) return false;
    const TKtRange Upper = Model.Line_GetBasicIndexRange_NoReturn(P);
    // The pull starts at the head of the line and not at the given measure: with measures 5 to 8
    // in the line and measure 6 given, 5 and 6 go up while 7 and 8 stay below.
    const int32_t First = Model.Line_GetFirstBasicIndex(L);
    const int32_t Last = Model.Measure_GetLastBasicIndex(AMeasureIndex);
    if (Upper.IsInvalidOrEmpty() || !Model.Basic_CheckIndex(First) || Last < First) return false;
    const TKtRange TA = Model.GetABCTextRangeFromBasicIndexRange(Upper);
    const TKtRange TC = Model.GetABCTextRangeFromBasicIndexRange(TKtRange::Create2(First, Last));
    // The two stretches must follow each other without overlap, as one replacement will span both
    // and what lies between them is cut out by position.
    if (TA.IsInvalidOrEmpty() || TC.IsInvalidOrEmpty() || TC.StartIndex <= TA.GetEndIndex()) return false;
    const QString &Text = Model.GetABCBuffer().GetABCText();
    // The upper line, the pulled-up symbols, then what stood between them (its Return at least).
    const QString Joined = Blanked(Text.mid(TA.StartIndex, TA.Length) + u' ' + Text.mid(TC.StartIndex, TC.Length) +
                                   u' ' +
                                   Text.mid(TA.GetEndIndex() + 1, TC.StartIndex - TA.GetEndIndex() - 1));
    // The run is laid out apart from the piece, so it has to be told the meter in force where the
    // upper line starts.
    const TrecVek4Meter Meter = Model.GetFinalMeterFromBasicIndex(Upper.StartIndex, false);
    // The run is laid out as a voice of its own: first with every width automatic, then with the first
    // verse's syllables, which widen it where they need room.
    PVek4AttachBranchData Data;
    QString Unlocked = Joined;
    // Without a control-options group nothing is locked, and the first layout can be spared.
    if (Joined.contains(QLatin1Char('{'))) {
        // No lyrics are given yet: this layout only serves to find the locked widths, and its
        // unlock items hold positions in Joined.
        AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal, Meter, 0, Joined,
                               QString(), Data);
        if (!Data) return false;
        TVek4ABCTextReplaceItems Unlock;
        Data->CanUnlockAWCoef_All(Unlock);
        Unlocked = ABC_ApplyReplaceItems(Joined, Unlock);
    }
    const QString Lyrics = Model.Lyric_GetABCText_FromBasicIndexRange(TKtRange::Create2(Upper.StartIndex, Last), 0,
                                                                     true, true, QChar(0x3000));
    // Data is built afresh from Unlocked, so the width measured and the positions in the zoom
    // items below belong to Unlocked and not to Joined.
    AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal, Meter, 0, Unlocked, Lyrics,
                           Data);
    if (!Data) return false;
    float Total = 0, Left = 0, Middle = 0, Right = 0;
    Data->GetWidthInfo(Total, Left, Middle, Right);
    // Middle is the divisor below; the negated test refuses zero, a negative value and
    // not-a-number alike.
    if (!(Middle > 0)) return false;
    // The room left is the layout width less the margin, the upper line's indent and the last
    // symbol's right width. With a width of 180, no indent and a right width of 2, 168 remain: a
    // run of 240 gives 0.7 and passes, one of 400 gives 0.42 and is refused.
    const float Zoom = (DocOptions().GetLayoutWidth() - JoinMargin - Model.Line_GetRealIndentValue(P) -
                        Model.Basic_GetSymbol(Last)->RightWidth()) /
                       Middle;
    if (!(Zoom >= MinJoinZoom && Zoom <= MaxJoinZoom)) return false;
    TVek4ABCTextReplaceItems Zoomed;
    if (!Data->CanZoomAWCoef_All(Zoom, Zoomed)) return false;
    TrecVek4ABCTextReplaceItem Item;
    // One item replaces everything from the upper line's start to the last pulled-up symbol.
    // Measures of the lower line behind it keep their text and follow the moved Return.
    Item.Initialize(TKtRange::Create2(TA.StartIndex, TC.GetEndIndex()), ABC_ApplyReplaceItems(Unlocked, Zoomed));
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

bool Layout_CanMakeIntoParagraphToSingleLine(const TVek4SimpleBuffer &Model, int32_t AParagraphIndex,
                                             TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Paragraph_CheckIndex(AParagraphIndex) || Model.Paragraph_GetLineCount(AParagraphIndex) != 2)
        return false;
    // The last measure that holds a symbol of the paragraph's second line.
    const int32_t Second = Model.Paragraph_GetLastLineIndex(AParagraphIndex);
    const TKtRange Measures = Model.Line_GetMeasureRange(Second);
    if (Measures.IsInvalidOrEmpty()) return false;
    // Naming the last measure pulls up the second line from its head through that measure, thus as
    // a whole.
    return Layout_CanMakeInto_NewMethod(Model, Measures.GetEndIndex(), TextReplaceItems);
}

bool Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange(const TVek4SimpleBuffer &Model,
                                                                const TKtRange &AParagraphRange,
                                                                TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (AParagraphRange.IsInvalidOrEmpty() || !Model.Paragraph_CheckIndex(AParagraphRange)) return false;
    TVek4ABCTextReplaceItems One;
    // Each paragraph is planned against the same unchanged text, so the gathered items have to be
    // applied together. A paragraph that cannot be joined is skipped, and False comes back only
    // when none could be.
    for (int32_t P = AParagraphRange.StartIndex; P <= AParagraphRange.GetEndIndex(); ++P)
        if (Layout_CanMakeIntoParagraphToSingleLine(Model, P, One)) ABC_TextReplaceItems_AddArray(TextReplaceItems, One);
    return !TextReplaceItems.empty();
}

bool Layout_CanMakeOut_FromMeasure(const TVek4SimpleBuffer &Model, int32_t AMeasureIndex,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Measure_CheckIndex(AMeasureIndex)) return false;
    const int32_t ALineIndex = Model.GetLineIndexFromMeasureIndex(AMeasureIndex);
    if (!Model.Line_CheckIndex(ALineIndex) || !Model.Line_IsWithReturn(ALineIndex)) return false;
    const TKtRange Measures = Model.Line_GetMeasureRange(ALineIndex);
    // The line keeps its first measure: a line emptied would be no line.
    if (Measures.IsInvalidOrEmpty() || AMeasureIndex <= Measures.StartIndex) return false;
    // The rest of the line moves along with the given measure: in a line of measures 5 to 8,
    // measure 7 sends 7 and 8 down.
    const TKtRange Moved =
        TKtRange::Create2(Model.Measure_GetFirstBasicIndex(AMeasureIndex), Model.Line_GetLastBasicIndexExcludeReturn(ALineIndex));
    const int32_t Return = Model.Line_GetLastBasicIndex(ALineIndex);
    if (Moved.IsInvalidOrEmpty() || !Model.Basic_IsReturn(Return) || Moved.GetEndIndex() + 1 != Return) return false;
    const TKtRange TM = Model.GetABCTextRangeFromBasicIndexRange(Moved);
    const TKtRange TR = Model.GetABCTextRangeFromBasicIndex(Return, true);
    if (TM.IsInvalidOrEmpty() || TR.IsInvalidOrEmpty() || TR.StartIndex <= TM.GetEndIndex()) return false;
    const QString &Text = Model.GetABCBuffer().GetABCText();
    // The Return (and what stands before it) comes first, the measure behind it; the widths of both lines'
    // symbols go back to automatic, so the layout spaces the two new lines.
    TVek4ABCTextReplaceItems Unlock;
    // The moved measures land at the head of the next line, so its widths are released as well; if
    // no line follows, only this one is.
    const TKtRange Lines = TKtRange::Create(ALineIndex, Model.Line_CheckIndex(ALineIndex + 1) ? 2 : 1);
    CanUnlockAWCoef_LineRange(Model, Lines, Unlock);
    // The moved symbols are written anew below: their unlock items would overlap.
    QString MovedText = Text.mid(TM.StartIndex, TM.Length);
    TVek4ABCTextReplaceItems Inside;
    for (const TrecVek4ABCTextReplaceItem &U : Unlock) {
        // Items hold positions in the whole text, so those that start in the rewritten stretch are
        // split off. With the moved text at 100 to 119 and the Return ending at 121, an item at
        // 105 becomes 5 and one at 120 becomes 20, the very end of the moved text; one at 121 is
        // dropped, as the Return is copied as it stands.
        if (U.TextRange.StartIndex >= TM.StartIndex && U.TextRange.StartIndex <= TR.GetEndIndex()) {
            if (U.TextRange.StartIndex <= TM.GetEndIndex() + 1) {
                TrecVek4ABCTextReplaceItem Shifted = U;
                Shifted.AdjustTextStartPos(-TM.StartIndex);
                Inside.push_back(Shifted);
            }
            continue;
        }
        ABC_TextReplaceItems_Add(TextReplaceItems, U);
    }
    MovedText = ABC_ApplyReplaceItems(MovedText, Inside);
    TrecVek4ABCTextReplaceItem Item;
    // Only the moved symbols lose their line breaks; the Return's text is copied unchanged in
    // front of them. With the numbers above, the two characters at 120 and 121 come first, then a
    // blank, then the moved text.
    Item.Initialize(TKtRange::Create2(TM.StartIndex, TR.GetEndIndex()),
                    Text.mid(TM.GetEndIndex() + 1, TR.GetEndIndex() - TM.GetEndIndex()) + u' ' + Blanked(MovedText));
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Parts inside a line

bool LineMiddleMultiParts_Check(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &PartLineArray,
                                bool bMultiPartsToSinglePart, int32_t &BraceAttachTo,
                                std::vector<int32_t> &PastePosArray_OtherPart,
                                TKtRangeArray &BasicIndexRangeArray_NeedHideOfOtherPart,
                                TKtRange &BasicIndexRange_NeedCopyOfFistPart) {
    // The outputs are reset first, and the arrays and the run are filled only after the last test,
    // so a refused call hands back no ranges from an earlier one.
    BraceAttachTo = -1;
    PastePosArray_OtherPart.clear();
    BasicIndexRangeArray_NeedHideOfOtherPart.clear();
    BasicIndexRange_NeedCopyOfFistPart = TKtRange::Invalid();
    const bool bJoin = bMultiPartsToSinglePart;
    if (PartLineArray.size() < 2) return false;
    for (int32_t L : PartLineArray)
        if (!Model.Line_CheckIndex(L) || Model.Line_IsEmpty(L) || !Model.Line_IsWithReturn(L)) return false;
    const int32_t Main = PartLineArray.front();
    if (bJoin) {
        const TVek4SymbolType T = Model.Basic_GetSymbolType(Model.Line_GetFirstBasicIndex(Main));
        for (int32_t L : PartLineArray)
            if (Model.Basic_GetSymbolType(Model.Line_GetFirstBasicIndex(L)) != T) return false;
    }
    const int32_t M1 = Model.Line_GetMeasureCount(Main);
    const int32_t M2 = Model.Line_GetMeasureCount(PartLineArray[1]);
    // Equal measure counts may pass, as the surplus of the main part can lie within a single
    // measure.
    if (M2 <= 0 || M1 < M2) return false;
    for (size_t k = 1; k < PartLineArray.size(); ++k) {
        const int32_t L = PartLineArray[k];
        if (Model.Line_GetMeasureCount(L) != M2) return false;
        if (bJoin) {
            // Joining lines the parts up at their heads and leaves out the last shared measure,
            // since the run may begin inside it. With 4 measures in the main part and 2 in the
            // others, only measure 0 is compared.
            for (int32_t j = 0; j <= M2 - 2; ++j)
                if (!_MeasureDVSumIsSame(Model, Main, j, L, j)) return false;
        } else {
            // Splitting lines the parts up at their ends: with 4 and 2 measures, measure 3 of the
            // main part is compared with measure 1 of the other, whose measure 0 is left out
            // because the head may end inside it.
            for (int32_t j = 1; j <= M2 - 1; ++j)
                if (!_MeasureDVSumIsSame(Model, Main, M1 - M2 + j, L, j)) return false;
        }
    }
    // Barlines at the line ends; when joining, a part whose last measure is shorter than the main part's
    // is the one the run completes, so it must stay open.
    if (!Model.Basic_IsBarline(Model.Line_GetLastBasicIndexExcludeReturn(Main))) return false;
    for (size_t k = 1; k < PartLineArray.size(); ++k) {
        const int32_t L = PartLineArray[k];
        const bool bShortEnd = bJoin && !_MeasureDVSumIsSame(Model, Main, M2 - 1, L, M2 - 1);
        if (Model.Basic_IsBarline(Model.Line_GetLastBasicIndexExcludeReturn(L)) == bShortEnd) return false;
    }
    const float T1 = LineDuration(Model, Main);
    const float T2 = LineDuration(Model, PartLineArray[1]);
    if (!(T2 >= DVTolerance)) return false;
    for (size_t k = 1; k < PartLineArray.size(); ++k)
        if (!(std::fabs(LineDuration(Model, PartLineArray[k]) - T2) < DVTolerance)) return false;
    // What the main part has beyond the others: 16 against 12 leaves 4, and the run must last just
    // that long.
    const float D = T1 - T2;
    if (!(D >= DVTolerance)) return false;
    // The main line's run that lasts D: its shortest tail when joining, its shortest head when splitting.
    const TKtRange Line = Model.Line_GetBasicIndexRange_NoReturn(Main);
    TKtRange Run = TKtRange::Invalid();
    float Sum = 0;
    if (bJoin) {
        // Walks back from the line's end until the sum reaches D. With D = 4, notes of 1 give the
        // last four as the run, while notes of 3 and then 2 jump from 3 to 5 and leave Run
        // invalid, because a note that crosses the border is not cut.
        for (int32_t i = Line.GetEndIndex(); i >= Line.StartIndex; --i) {
            Sum += Model.Basic_GetDV(i);
            if (Sum >= D - DVTolerance) {
                if (std::fabs(Sum - D) < DVTolerance) Run = TKtRange::Create2(i, Line.GetEndIndex());
                break;
            }
        }
    } else {
        for (int32_t i = Line.StartIndex; i <= Line.GetEndIndex(); ++i) {
            Sum += Model.Basic_GetDV(i);
            if (Sum >= D - DVTolerance) {
                if (std::fabs(Sum - D) < DVTolerance) {
                    int32_t End = i;
                    // A barline after the head, before the next note, belongs to it.
                    for (int32_t j = i + 1; j <= Line.GetEndIndex() && !Model.Basic_IsNote(j); ++j)
                        if (Model.Basic_IsBarline(j)) {
                            End = j;
                            break;
                        }
                    Run = TKtRange::Create2(Line.StartIndex, End);
                }
                break;
            }
        }
    }
    if (Run.IsInvalidOrEmpty()) return false;
    if (bJoin) {
        BraceAttachTo = Run.StartIndex;
        // A barline between the run and the note before it is preferred as the anchor; without one
        // the brace stays on the run's first symbol.
        for (int32_t i = Run.StartIndex - 1; i >= Line.StartIndex && !Model.Basic_IsNote(i); --i)
            if (Model.Basic_IsBarline(i)) {
                BraceAttachTo = i;
                break;
            }
    } else {
        // The search begins on the run's last symbol, as the head may itself end with the barline.
        // Otherwise the first barline or note behind it becomes the anchor; if neither follows,
        // BraceAttachTo stays -1 and the test below refuses.
        for (int32_t i = Run.GetEndIndex(); i <= Line.GetEndIndex(); ++i) {
            if (Model.Basic_IsBarline(i)) {
                BraceAttachTo = i;
                break;
            }
            if (Model.Basic_IsNote(i) && i > Run.GetEndIndex()) {
                BraceAttachTo = i;
                break;
            }
        }
    }
    if (!Model.Basic_CheckIndex(BraceAttachTo)) return false;
    for (size_t k = 1; k < PartLineArray.size(); ++k) {
        const TKtRange Other = Model.Line_GetBasicIndexRange_NoReturn(PartLineArray[k]);
        // Earlier pastes push the later parts on by the run's length, so the part lines must come
        // in rising order. When joining a run of 6 to parts that end at 49 and 79, the positions
        // are 50 and 80 + 6 = 86, and the copies to hide fill 50 to 55 and 86 to 91.
        const int32_t Pos = (bJoin ? Other.GetEndIndex() + 1 : Other.StartIndex) + int32_t(k - 1) * Run.Length;
        PastePosArray_OtherPart.push_back(Pos);
        BasicIndexRangeArray_NeedHideOfOtherPart.push_back(TKtRange::Create(Pos, Run.Length));
    }
    BasicIndexRange_NeedCopyOfFistPart = Run;
    return true;
}

bool LineMiddleMultiParts_CanHideRangeArray(const TVek4SimpleBuffer &Model, const TKtRangeArray &ARanges,
                                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    // The ranges are read as indexes of this Model, so those from LineMiddleMultiParts_Check need
    // the copies pasted first. A range that cannot be hidden is skipped, and one success is enough
    // for True.
    Plan_Clear(TextReplaceItems);
    TVek4ABCTextReplaceItems One;
    for (const TKtRange &R : ARanges)
        if (CanChangeHideLevel_Range(Model, R, shlAll, One)) ABC_TextReplaceItems_AddArray(TextReplaceItems, One);
    return !TextReplaceItems.empty();
}

bool LineMiddleMultiParts_CanAddMiddleBrace(const TVek4SimpleBuffer &Model, int32_t AttachTo,
                                            const TKtRange &NonEmptyLineRange,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bMultiPartsToSinglePart) {
    Plan_Clear(TextReplaceItem);
    const TVek4Symbol *Anchor = Model.Basic_GetSymbol(AttachTo);
    TrecVek4BracePosInfo Place;
    if (!Anchor || !Model.GetBracePosInfo_ForAutoPlacement_FromLineRange(NonEmptyLineRange, 0, Place, absZhiKuoHao))
        return false;
    const TVek4Symbol *First = Model.Basic_GetSymbol(Place.FirstBasicIndex);
    if (!First) return false;
    const bool bBarline = Model.Basic_IsBarline(AttachTo);
    const float X = bMultiPartsToSinglePart ? (bBarline ? MiddleBraceX_Join_Barline : MiddleBraceX_Join_Other)
                                            : (bBarline ? MiddleBraceX_Split_Barline : MiddleBraceX_Split_Other);
    TrecVek4SectionItem_Attachments V;
    V.SetToDefaultForBrace();
    // Place counts its height from the first symbol of the range, but the brace hangs on the
    // anchor, so the height between the two is turned into digit units and added: First at 40 and
    // Anchor at 100 add the coefficient of -60. The x offset comes from the fixed values and not
    // from Place.
    V.Header.OffsetCoef =
        QPointF(X, Place.OffsetCoef.y() + HeightToDigitCoef(float(First->GetPos().y() - Anchor->GetPos().y())));
    V.Brace.Initialize(Place.GetTotalLength(), absZhiKuoHao, bMultiPartsToSinglePart ? abdLeft : abdRight, 0);
    return CanEditAttachBrace(Model, setAdd, AttachTo, -1, V, TextReplaceItem);
}

bool Layout_CanMakeOut_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Line_CheckIndex(ALineIndex)) return false;
    const TKtRange Measures = Model.Line_GetMeasureRange(ALineIndex);
    // Sends down the line's last measure alone; a line with a single measure is refused, as
    // Layout_CanMakeOut_FromMeasure keeps the first one.
    return Measures.IsNonEmpty() && Layout_CanMakeOut_FromMeasure(Model, Measures.GetEndIndex(), TextReplaceItems);
}
