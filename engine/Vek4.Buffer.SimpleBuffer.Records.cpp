/*
 * Resets and derived values for the page model's small records. Resets put ranges into their
 * invalid state and indexes at -1, and the index getters here likewise answer -1 when their range
 * is invalid or empty. Brace line queries build on each other: line lists become ranges, the two
 * ranges merge, and the first and last part are read from the merged range.
 */
#include "Vek4.Buffer.SimpleBuffer.Records.h"

#include "Vek4.Symbol.AttachBrace.h"

#include <algorithm>
#include <cmath>

void TrecVek4SectionInfoItem::SetToDefault() {
    BasicIndexRange.SetToInvalid();
    MeasureIndexRange.SetToInvalid();
    LineIndexRange.SetToInvalid();
    SystemMeasureIndexRange.SetToInvalid();
    SystemLineIndexRange.SetToInvalid();
    InitMeterAndKeyAndTempo_FromTitleBlock.SetToInvalid();
}

// With bWrap false and the full index at -1, GetAttachIndex() also answers -1 after this.
void TrecVek4FangZiInfoItem::SetToDefault() {
    MeasureIndexRange.SetToInvalid();
    BasicIndexRange_Full.SetToInvalid();
    BasicIndexRange_Left.SetToInvalid();
    BasicIndexRange_Right.SetToInvalid();
    Text_ABC.clear();
    bWrap = false;
    bFangZiStartIsAtLineStart = false;
    bFangZiEndIsAtLineEnd = false;
    bFangZiStartWithOtherFangZiEndAtThisLine = false;
    bFangZiEndWithOtherFangZiStartAtThisLine = false;
    AttachIndex_Full = -1;
    AttachIndex_Left = -1;
    AttachIndex_Right = -1;
}

// Worked out from the current style on each call, so the barline positions built on it follow a
// style change.
float TrecVek5BraceBasicInfo::GetGap() const {
    return TVek4SymbolAttachBrace::GetGapBetweenBarlineAndTop(BraceStyle_IsZhiKuoHao(SymbolRec.Style));
}

namespace {
TKtRange RangeOfLines(const std::vector<int32_t> &Lines) {
    TKtRange R;
    if (!Lines.empty()) R.Initialize2(Lines.front(), Lines.back());
    return R;
}
} // namespace

TKtRange TrecVek5BraceLineInfo::GetLineRange_Bracket() const {
    return RangeOfLines(LineArray_Bracket);
}
TKtRange TrecVek5BraceLineInfo::GetLineRange_Extraline() const {
    return RangeOfLines(LineArray_ExtraLine);
}
TKtRange TrecVek5BraceLineInfo::GetLineRange_Total() const {
    return TKtRange::Merge(GetLineRange_Bracket(), GetLineRange_Extraline());
}
int32_t TrecVek5BraceLineInfo::GetLine_FirstPart() const {
    const TKtRange R = GetLineRange_Total();
    return R.IsInvalidOrEmpty() ? -1 : R.StartIndex;
}
int32_t TrecVek5BraceLineInfo::GetLine_LastPart() const {
    const TKtRange R = GetLineRange_Total();
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}

int32_t TrecVek5TieArcInfoForMultiParts::GetFirstNote() const {
    return BasicIndexRange1.IsInvalidOrEmpty() ? -1 : BasicIndexRange1.StartIndex;
}
int32_t TrecVek5TieArcInfoForMultiParts::GetLine1EndNote() const {
    return BasicIndexRange1.IsInvalidOrEmpty() ? -1 : BasicIndexRange1.GetEndIndex();
}

// With notes 10-12 and 13-15, a maximum of 9 clears the tie, 11 leaves 10-11 alone, 14 leaves
// 10-12 and 13-14, and 20 changes nothing.
void TrecVek5TieArcInfoForMultiParts::ModifyByMaxValue(int32_t AMaxNoteForTieEnd) {
    TKtRange &R1 = BasicIndexRange1;
    TKtRange &R2 = BasicIndexRange2;
    if (R1.IsInvalidOrEmpty()) return;
    if (AMaxNoteForTieEnd < R1.StartIndex) {
        SetToInvalid();
        return;
    }
    // The start was tested above, so failing here means the maximum lies past the first line's
    // notes.
    if (R1.Include(AMaxNoteForTieEnd)) {
        R1.SetEndIndex(AMaxNoteForTieEnd);
        if (R2.IsNonEmpty()) R2.SetToInvalid();
        return;
    }
    if (R2.IsNonEmpty() && R2.Include(AMaxNoteForTieEnd)) R2.SetEndIndex(AMaxNoteForTieEnd);
    // A maximum between the two lines' notes ends the tie with the first line.
    else if (R2.IsNonEmpty() && AMaxNoteForTieEnd < R2.StartIndex)
        R2.SetToInvalid();
}

// The early return also keeps a zero verse count out of the division.
int32_t TrecVek4RulesCheckItem_LyricVerseSize::GetScore() const {
    if (VerseCount < 2) return 0;
    // std::nearbyint rounds halves to even under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    const double PerVerse = std::nearbyint(double(LyricCount) / double(VerseCount));
    // 50 syllables in 3 verses round to 17 each and score 30; averages above 20 would go negative
    // and are held at 0.
    return std::max(0, int32_t(20 - PerVerse) * 10);
}
