// Horizontal spacing: the advance-width coefficient of every basic symbol from the symbol and its right
// neighbour, the widths of symbol ranges that line breaking and justification compare with the layout
// width, and the placement of all basic symbols on one row.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.RowLayout.h"

// Thin pass-through to the free function of the same meaning, so members of the buffer and code
// outside it turn an advance width into a coefficient by one and the same rule.
float TVek4SimpleBuffer::_GetAWCoefFromDV(float ADV) {
    return Symbol_GetAWCoefFromDV(ADV);
}

float TVek4SimpleBuffer::_AutoGetAWCoef(const TrecVek4HorzSpacingInfoForGetAW &Info) {
    return HorzSpacing_AutoGetAWCoef(Info);
}

// Gathers the symbols of the whole buffer in index order as one row, without regard to line
// breaks, so each symbol is handed over next to the neighbour that follows it.
void TVek4SimpleBuffer::AutoSetAWCoef() {
    std::vector<TVek4Symbol *> Row;
    Row.reserve(size_t(Basic_GetCount()));
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        Row.push_back(Basic_GetSymbol(i));
    HorzSpacing_AutoSetAWCoef(Row);
}

// Adds the coefficients of the whole range, its last symbol included, whereas the width sums below
// stop one symbol earlier. An index range that fails the check gives 0.
float TVek4SimpleBuffer::_GetAWCoefSum(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return 0;
    float r = 0;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        r += Basic_GetSymbol(i)->GetAWCoef();
    return r;
}

// Not a plain query: when a lyric sticks out to the left, it also records the extra room in the
// first symbol's CalcInfo, so measuring a range can change that symbol's bounds.
float TVek4SimpleBuffer::_GetLeftWidthPlusRightWidth_Range(const TKtRange &ABasicIndexRange) {
    if (ABasicIndexRange.IsInvalidOrEmpty()) return 0;
    TVek4Symbol *First = Basic_GetSymbol(ABasicIndexRange.StartIndex);
    TVek4Symbol *Last = Basic_GetSymbol(ABasicIndexRange.GetEndIndex());
    if (!First || !Last) return 0;
    const float Indent =
        Paragraph_GetIndentValue(GetParagraphIndexFromBasicIndex(ABasicIndexRange.StartIndex));
    float Left;
    // A non-zero paragraph indent replaces the first symbol's left width altogether, and the
    // lyric's reach is then not looked at.
    if (Indent != 0) {
        Left = Indent;
    } else {
        Left = First->LeftWidth();
        const int32_t WithLyric = Lyric_FindBasicIndexWithLyric(ABasicIndexRange, false);
        if (WithLyric >= 0) {
            float AWBefore = 0;
            for (int32_t i = ABasicIndexRange.StartIndex; i < WithLyric; ++i)
                AWBefore += Basic_GetSymbol(i)->GetAW();
            // How far the lyric reaches left of the first symbol's position. With lyric bounds
            // starting at -12 and 5 of advance before that symbol, Reach is 7; if Left was 3, the
            // first symbol gets 4 extra and Left becomes 7.
            const float Reach = -float(Basic_GetSymbol(WithLyric)->GetLyricBounds().left()) - AWBefore;
            if (Reach - Left > 0.01f) {
                First->CalcInfo.ExtraBoundsForLyric_Left = Reach - Left;
                First->CalcInfo.Update_Bounds_Total(Row_LyricTakesHorzRoom(*First, AttachBuffer),
                                                    First->IsReturn());
                Left = Reach;
            }
        }
    }
    return Left + Last->RightWidth();
}

// The left width of the first symbol, the advances of all symbols but the last, and the right
// width of the last: 2 + (10 + 12) + 3 gives 27 for three symbols. AAW, when not empty, is indexed
// by basic index of the buffer and not by position in the range, so it has to reach up to the
// symbol before the range's end.
float TVek4SimpleBuffer::_GetTotalWidth_Range(const TKtRange &ABasicIndexRange, std::span<const float> AAW) {
    if (!Basic_CheckIndex(ABasicIndexRange)) return 0;
    float r = _GetLeftWidthPlusRightWidth_Range(ABasicIndexRange);
    for (int32_t i = ABasicIndexRange.StartIndex; i < ABasicIndexRange.GetEndIndex(); ++i)
        r += AAW.empty() ? Basic_GetSymbol(i)->GetAW() : AAW[size_t(i)];
    return r;
}

// The part of the width that justification can't stretch: the two outer widths plus, unless locks
// are ignored, the advances of locked symbols. The last symbol's advance is left out even if
// locked.
float TVek4SimpleBuffer::_GetTotalFixedWidth_Range(const TKtRange &ABasicIndexRange, bool bIgnoreLockedAW) {
    if (!Basic_CheckIndex(ABasicIndexRange)) return 0;
    float r = _GetLeftWidthPlusRightWidth_Range(ABasicIndexRange);
    if (!bIgnoreLockedAW)
        for (int32_t i = ABasicIndexRange.StartIndex; i < ABasicIndexRange.GetEndIndex(); ++i) {
            const TVek4Symbol *S = Basic_GetSymbol(i);
            if (S->GetAWCoefIsLocked()) r += S->GetAW();
        }
    return r;
}

float TVek4SimpleBuffer::_GetTotalWidthFromMeasureIndexRange(const TKtRange &AMeasureIndexRange,
                                                             std::span<const float> AAW) {
    if (!Measure_CheckIndex(AMeasureIndexRange)) return 0;
    return _GetTotalWidth_Range(GetBasicIndexRangeFromMeasureRange(AMeasureIndexRange), AAW);
}

float TVek4SimpleBuffer::Layout_GetTotalWidth(int32_t ALineIndex) {
    const TKtRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return R.IsInvalidOrEmpty() ? 0 : _GetTotalWidth_Range(R);
}

float TVek4SimpleBuffer::Layout_GetFixedWidth(int32_t ALineIndex) {
    const TKtRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return R.IsInvalidOrEmpty() ? 0
                                : _GetTotalFixedWidth_Range(R, DocOptions().HorzSpacing_IgnoreLockedAWCoef);
}

// Reads the placed position of the measure's last symbol, so it holds only after placement. The
// gap is negative when that symbol reaches past the layout's right edge.
float TVek4SimpleBuffer::Layout_GetLineGapX_Measure(int32_t AMeasureIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(Measure_GetLastBasicIndex(AMeasureIndex));
    if (!S) return 0;
    return DocOptions().Param_Paper.GetLayoutRight() - (float(S->GetPos().x()) + S->RightWidth());
}

float TVek4SimpleBuffer::Layout_GetLineGapX_Line(int32_t ALineIndex) const {
    if (Line_IsEmpty(ALineIndex)) return 0;
    return Layout_GetLineGapX_Measure(Line_GetMeasureRange(ALineIndex).GetEndIndex());
}

float TVek4SimpleBuffer::Layout_GetLineLeft(int32_t ALineIndex) const {
    return Line_CheckIndex(ALineIndex) ? float(Line_GetLineRect(ALineIndex).left()) : 0;
}

// The right edge less the gap gives where the last symbol ends: 200 - 10 is 190. An empty line has
// gap 0 and so reports the layout's right edge itself.
float TVek4SimpleBuffer::Layout_GetLineRight(int32_t ALineIndex) const {
    if (!Line_CheckIndex(ALineIndex)) return 0;
    return DocOptions().Param_Paper.GetLayoutRight() - Layout_GetLineGapX_Line(ALineIndex);
}

int32_t TVek4SimpleBuffer::Layout_MeasureRangeStartSymbol(const TKtRange &AMeasureRange) const {
    if (!Measure_CheckIndex(AMeasureRange)) return -1;
    const int32_t First = Measure_GetFirstBasicIndex(AMeasureRange.StartIndex);
    // The closing barline of the previous measure, unless the range starts its line.
    return MeasureRange_AtLineStart(AMeasureRange) || First == 0 ? First : First - 1;
}

float TVek4SimpleBuffer::Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(
    const TKtRange &AMeasureRange, bool bIgnoreLockedAWCoef) const {
    if (bIgnoreLockedAWCoef || !MeasureRange_AtSameLine(AMeasureRange)) return 0;
    const int32_t From = Layout_MeasureRangeStartSymbol(AMeasureRange);
    const int32_t To = Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex());
    float r = 0;
    // The symbol at To is left out because its advance would lead beyond the range.
    for (int32_t i = From; i < To; ++i)
        if (const TVek4Symbol *S = Basic_GetSymbol(i); S && S->GetAWCoefIsLocked()) r += S->GetAW();
    return r;
}

// Distance between two placed positions, so it needs finished placement and one common line;
// otherwise, or if an end symbol is not found, it is 0.
float TVek4SimpleBuffer::Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(
    const TKtRange &AMeasureRange) const {
    if (!MeasureRange_AtSameLine(AMeasureRange)) return 0;
    const TVek4Symbol *From = Basic_GetSymbol(Layout_MeasureRangeStartSymbol(AMeasureRange));
    const TVek4Symbol *To = Basic_GetSymbol(Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex()));
    if (!From || !To) return 0;
    return float(To->GetPos().x() - From->GetPos().x());
}

void TVek4SimpleBuffer::UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF FirstSymbolRefPt) {
    TGPPointF Pt = FirstSymbolRefPt;
    // One reader serves the whole pass and is asked in index order. Each symbol is placed before
    // its own advance is added, so the first stands exactly at the given point, and y stays the
    // same throughout.
    TVek4RowAWReader Widths;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TVek4Symbol *S = Basic_GetSymbol(i);
        S->SetPos(Pt);
        Pt.setX(Pt.x() + Widths.AW(*S));
    }
}
