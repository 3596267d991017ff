// Queries on the lines the layout leaves in LineInfoArray: ranges, geometry, the predicates behind the
// display aids and the conversions from basic, measure and attach indexes to lines.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Basic.DocOptions.h"

#include <algorithm>
#include <cmath>

namespace {
// How far the last symbol may stand from the layout's right edge and still count as reaching it, mm.
constexpr float JustifyEps = 0.2f;
} // namespace

// Checking the two ends is enough, because a range is an unbroken run of indexes: if both ends are
// lines, so are the ones between. An empty range fails, so code that has passed this test may loop
// from StartIndex to GetEndIndex() without another check.
bool TVek4SimpleBuffer::Line_CheckIndex(const TKtRange &ALineRange) const {
    return ALineRange.IsNonEmpty() && Line_CheckIndex(ALineRange.StartIndex) &&
           Line_CheckIndex(ALineRange.GetEndIndex());
}

// The pointer goes straight into LineInfoArray, which GetLineRangeArray clears and refills, so it
// must not be kept across a new layout. For an index out of range it is null, which the getters
// below turn into Invalid, an empty rectangle or 0.
const TrecVek4LineInfoItem *TVek4SimpleBuffer::Line_GetLineInfoItemPtr(int32_t ALineIndex) const {
    return Line_CheckIndex(ALineIndex) ? &LineInfoArray[size_t(ALineIndex)] : nullptr;
}

TKtRange TVek4SimpleBuffer::Line_GetBasicIndexRange(int32_t ALineIndex) const {
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return L ? L->BasicIndexRange : TKtRange::Invalid();
}

// At most one symbol comes off the end. Symbols 12..20 with a Return at 20 give 12..19, while a
// line made of a lone Return gives a range of length 0, so callers have to test IsNonEmpty()
// before they use its ends.
TKtRange TVek4SimpleBuffer::Line_GetBasicIndexRange_NoReturn(int32_t ALineIndex) const {
    TKtRange R = Line_GetBasicIndexRange(ALineIndex);
    if (R.IsNonEmpty() && Basic_IsReturn(R.GetEndIndex())) R.Length -= 1;
    return R;
}

// A line made of a lone Return has an Invalid measure range although its basic range holds one
// symbol, so the two ranges of a line cannot stand in for each other.
TKtRange TVek4SimpleBuffer::Line_GetMeasureRange(int32_t ALineIndex) const {
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return L ? L->MeasureIndexRange : TKtRange::Invalid();
}

int32_t TVek4SimpleBuffer::Line_GetMeasureCount(int32_t ALineIndex) const {
    const TKtRange R = Line_GetMeasureRange(ALineIndex);
    return R.IsNonEmpty() ? R.Length : 0;
}

int32_t TVek4SimpleBuffer::Line_GetFirstBasicIndex(int32_t ALineIndex) const {
    const TKtRange R = Line_GetBasicIndexRange(ALineIndex);
    return R.IsNonEmpty() ? R.StartIndex : -1;
}

int32_t TVek4SimpleBuffer::Line_GetLastBasicIndex(int32_t ALineIndex) const {
    const TKtRange R = Line_GetBasicIndexRange(ALineIndex);
    return R.IsNonEmpty() ? R.GetEndIndex() : -1;
}

// Steps back past as many Returns as there are and gives -1 when nothing else is left, so a line
// of a lone Return has no last symbol here. Line_IsJustify and Line_IsOverWidth turn that into
// false through their null test.
int32_t TVek4SimpleBuffer::Line_GetLastBasicIndexExcludeReturn(int32_t ALineIndex) const {
    const TKtRange R = Line_GetBasicIndexRange(ALineIndex);
    for (int32_t i = R.GetEndIndex(); R.IsNonEmpty() && i >= R.StartIndex; --i)
        if (!Basic_IsReturn(i)) return i;
    return -1;
}

// A line without symbols passes -1 on to Basic_GetSymbol, so the result has to be tested for null,
// as LineRange_GetMaxLeftWidth and Line_GetIndentGap do.
TVek4Symbol *TVek4SimpleBuffer::Line_GetSymbol_LineStart(int32_t ALineIndex) const {
    return Basic_GetSymbol(Line_GetFirstBasicIndex(ALineIndex));
}

int32_t TVek4SimpleBuffer::Line_GetFirstNote(int32_t ALineIndex) const {
    return Basic_FindFirstNote(Line_GetBasicIndexRange(ALineIndex));
}
int32_t TVek4SimpleBuffer::Line_GetLastNote(int32_t ALineIndex) const {
    return Basic_FindLastNote(Line_GetBasicIndexRange(ALineIndex));
}

// AdjustAWCoefToFitLayoutWidth uses this to find the line that bFitWidthForLastLine decides about;
// empty lines at the end of the score therefore do not take over that role.
int32_t TVek4SimpleBuffer::Line_GetLastNonEmptyLine() const {
    for (int32_t l = Line_GetCount() - 1; l >= 0; --l)
        if (!Line_IsEmpty(l)) return l;
    return -1;
}

// The search begins with ALineIndex_From itself, so a caller that wants a later line has to pass
// the index after its own. The line must already be on a page: without one the result is -1 even
// when bSamePage is false.
int32_t TVek4SimpleBuffer::Line_FindNextNonEmptyLine(int32_t ALineIndex_From, bool bSamePage) const {
    const int32_t Page = GetPageIndexFromLineIndex(ALineIndex_From);
    if (!Line_CheckIndex(ALineIndex_From) || Page < 0) return -1;
    const int32_t Last = bSamePage ? Page_GetLineIndexRange(Page).GetEndIndex() : Line_GetCount() - 1;
    for (int32_t l = ALineIndex_From; l <= Last; ++l)
        if (!Line_IsEmpty(l)) return l;
    return -1;
}

int32_t TVek4SimpleBuffer::Line_FindPrevNonEmptyLine(int32_t ALineIndex_From, bool bSamePage) const {
    const int32_t Page = GetPageIndexFromLineIndex(ALineIndex_From);
    if (!Line_CheckIndex(ALineIndex_From) || Page < 0) return -1;
    const int32_t First = bSamePage ? Page_GetLineIndexRange(Page).StartIndex : 0;
    for (int32_t l = ALineIndex_From; l >= First; --l)
        if (!Line_IsEmpty(l)) return l;
    return -1;
}

TKtRange TVek4SimpleBuffer::Line_RemoveEmptyLine(const TKtRange &LineRange) const {
    return GetNonEmptyLineRangeFromLineIndexRange(LineRange);
}

std::vector<int32_t> TVek4SimpleBuffer::AlignLines_GetLinesFromLineRange(const TKtRange &ALineRange) const {
    return GetNonEmptyLineArrayFromLineIndexRange(ALineRange);
}

// ---------------------------------------------------------------------------------------------------
// Geometry

TGPRectF TVek4SimpleBuffer::Line_GetLineRect(int32_t ALineIndex) const {
    // The rectangle's coordinates depend on how far the layout has come: first the endless row,
    // then the endless page, and the line's own page once SinglePageToMultiPage has run.
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return L ? L->Bounds.Layout : TGPRectF();
}
float TVek4SimpleBuffer::Line_GetTop(int32_t ALineIndex) const {
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return L ? L->GetBoundsTop() : 0;
}
float TVek4SimpleBuffer::Line_GetBottom(int32_t ALineIndex) const {
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return L ? L->GetBoundsBottom() : 0;
}
// A 0 may mean a bad index as well as a real position, so callers that need to tell them apart
// must check the index first.
float TVek4SimpleBuffer::Line_GetLineBaseY(int32_t ALineIndex) const {
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return L ? L->BaselineY : 0;
}
float TVek4SimpleBuffer::Line_GetBarlineTop(int32_t ALineIndex) const {
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return L ? L->GetBarlineTop() : 0;
}
float TVek4SimpleBuffer::Line_GetBarlineBottom(int32_t ALineIndex) const {
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return L ? L->GetBarlineBottom() : 0;
}
float TVek4SimpleBuffer::Line_GetDigitMiddle(int32_t ALineIndex) const {
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return L ? L->GetDigitMiddle() : 0;
}

// After the layout a line's bounds count from the top of its own page, so lines on different pages
// can have the same rectangle; the page index is what tells them apart.
TrecVek4RectAtPage TVek4SimpleBuffer::Line_GetSymbolBounds_RectAtPage(int32_t ALineIndex) const {
    TrecVek4RectAtPage R;
    R.Initialize(GetPageIndexFromLineIndex(ALineIndex), Line_GetLineRect(ALineIndex));
    return R;
}

// The maximum starts at 0, so the result is never negative, and lines without a first symbol are
// passed over.
float TVek4SimpleBuffer::LineRange_GetMaxLeftWidth(const TKtRange &ALineRange) const {
    if (!Line_CheckIndex(ALineRange)) return 0;
    float Result = 0;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        if (const TVek4Symbol *S = Line_GetSymbol_LineStart(l)) Result = std::max(Result, S->LeftWidth());
    return Result;
}

float TVek4SimpleBuffer::Line_GetIndent(int32_t ALineIndex) const {
    float Indent = 0;
    return Line_IsWithIndent(ALineIndex, Indent) ? Indent : 0;
}

// SingleLineToSinglePage puts the left edge of the line's bounds at the margin plus this gap, so
// the first symbol's left width is taken off the indent. An indent of 10 with a left width of 2
// gives 8; an indent smaller than the left width gives a negative gap. Without an indent the gap
// is 0 and the left edge stands on the margin.
float TVek4SimpleBuffer::Line_GetIndentGap(int32_t ALineIndex) const {
    float Indent = 0;
    if (!Line_IsWithIndent(ALineIndex, Indent)) return 0;
    const TVek4Symbol *S = Line_GetSymbol_LineStart(ALineIndex);
    return Indent - (S ? S->LeftWidth() : 0);
}

float TVek4SimpleBuffer::Line_GetRealIndentValue(int32_t ALineIndex) const {
    return Paragraph_GetRealIndentValue(GetParagraphIndexFromLineIndex(ALineIndex));
}
bool TVek4SimpleBuffer::Line_GetJustifyHorz(int32_t ALineIndex) const {
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromLineIndex(ALineIndex));
}
float TVek4SimpleBuffer::Line_GetParagraphGapCoef(int32_t ALineIndex) const {
    return Paragraph_GetParagraphGapCoef(GetParagraphIndexFromLineIndex(ALineIndex));
}

// ---------------------------------------------------------------------------------------------------
// Predicates

bool TVek4SimpleBuffer::Line_IsEmpty(int32_t ALineIndex) const {
    // A bad index counts as empty, so the predicates that begin with this test turn bad indexes
    // away too.
    const TrecVek4LineInfoItem *L = Line_GetLineInfoItemPtr(ALineIndex);
    return !L || L->IsEmpty();
}

bool TVek4SimpleBuffer::Line_LastLineIsEmpty() const {
    return Line_GetCount() > 0 && Line_IsEmpty(Line_GetCount() - 1);
}

bool TVek4SimpleBuffer::Line_IsWithReturn(int32_t ALineIndex) const {
    return Basic_IsReturn(Line_GetLastBasicIndex(ALineIndex));
}

// Needs the paragraphs to know their lines, which holds only after GetParagraphInfoArray has run a
// second time, once the lines are cut. GetPageRangeArray depends on this to place page breaks.
bool TVek4SimpleBuffer::Line_IsParagraphEnd(int32_t ALineIndex) const {
    const int32_t p = GetParagraphIndexFromLineIndex(ALineIndex);
    return p >= 0 && Paragraph_GetLastLineIndex(p) == ALineIndex;
}

bool TVek4SimpleBuffer::Line_IsWithIndent(int32_t ALineIndex, float &IndentValue) const {
    IndentValue = 0;
    const int32_t p = GetParagraphIndexFromLineIndex(ALineIndex);
    if (p < 0 || !Paragraph_IsWithIndent(p, IndentValue)) {
        // Cleared a second time because Paragraph_IsWithIndent receives the same reference and may
        // have written to it before answering false.
        IndentValue = 0;
        return false;
    }
    return true;
}

bool TVek4SimpleBuffer::Line_HasNote(int32_t ALineIndex) const {
    return Line_GetFirstNote(ALineIndex) >= 0;
}

bool TVek4SimpleBuffer::Line_IsWithDVError(int32_t ALineIndex) const {
    if (Line_IsEmpty(ALineIndex)) return false;
    const TKtRange R = Line_GetMeasureRange(ALineIndex);
    // This loop has no IsNonEmpty() test of its own; the test for an empty line above is what
    // keeps a line without measures out of it.
    for (int32_t m = R.StartIndex; m <= R.GetEndIndex(); ++m)
        if (Measure_IsWithDVError(m)) return true;
    return false;
}

bool TVek4SimpleBuffer::Line_EndWithBarline(int32_t ALineIndex) const {
    const TKtRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return R.IsNonEmpty() && Basic_IsBarline(R.GetEndIndex());
}

// Not the plain opposite of Line_EndWithBarline: a line that ends in text, or holds nothing but a
// Return, gets false from both.
bool TVek4SimpleBuffer::Line_IsNotEndsWithBarline(int32_t ALineIndex) const {
    const TKtRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return R.IsNonEmpty() && !Basic_IsBarline(R.GetEndIndex()) && !Basic_IsText(R.GetEndIndex());
}

bool TVek4SimpleBuffer::Line_IsWithLockedSymbol(int32_t ALineIndex) const {
    if (Line_IsEmpty(ALineIndex)) return false;
    const TKtRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    for (int32_t i = R.StartIndex; R.IsNonEmpty() && i <= R.GetEndIndex(); ++i)
        if (Basic_GetSymbol(i)->GetAWCoefIsLocked()) return true;
    return false;
}

bool TVek4SimpleBuffer::Line_IsAllSymbolsLocked(int32_t ALineIndex) const {
    if (Line_IsEmpty(ALineIndex)) return false;
    // The last symbol's width is what justification leaves over, so it needs no lock.
    const TKtRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    // For symbols 5..8 the locks of 5, 6 and 7 are looked at. A line with a single symbol besides
    // its Return has nothing to look at and counts as all locked.
    for (int32_t i = R.StartIndex; R.IsNonEmpty() && i < R.GetEndIndex(); ++i)
        if (!Basic_GetSymbol(i)->GetAWCoefIsLocked()) return false;
    return true;
}

bool TVek4SimpleBuffer::Line_IsJustify(int32_t ALineIndex, bool &bLastBarlineNoJustify) const {
    // Cleared before the early exits, so the flag is false whenever the line has no symbol to
    // measure.
    bLastBarlineNoJustify = false;
    if (Line_IsEmpty(ALineIndex)) return false;
    const TVek4Symbol *S = Basic_GetSymbol(Line_GetLastBasicIndexExcludeReturn(ALineIndex));
    if (!S) return false;
    const float Right = DocOptions().Param_Paper.GetLayoutRight();
    const float x = float(S->GetPos().x());
    // The flag goes by the barline's own box, the result below by the box that includes its
    // attachments, so both can be true. With the right edge at 190 and the barline at 188, an own
    // box reaching 1 ends at 189 and sets the flag, while total bounds reaching 2 end at 190 and
    // count as justified.
    if (S->IsBarline())
        bLastBarlineNoJustify =
            std::abs(x + float(S->CalcInfo.Bounds_Self.Layout.right()) - Right) >= JustifyEps;
    return std::abs(x + float(S->CalcInfo.Bounds_Total.Layout.right()) - Right) < JustifyEps;
}

bool TVek4SimpleBuffer::Line_IsOverWidth(int32_t ALineIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(Line_GetLastBasicIndexExcludeReturn(ALineIndex));
    if (!S) return false;
    const float Right = DocOptions().Param_Paper.GetLayoutRight();
    // The difference keeps its sign, so only a line that sticks out counts. With the right edge at
    // 190, an end at 190.5 is over width, while one at 189 is neither over width nor justified.
    return float(S->GetPos().x()) + float(S->CalcInfo.Bounds_Total.Layout.right()) - Right > JustifyEps;
}

bool TVek4SimpleBuffer::Line_IsAtSameLine_FromBasicIndex(int32_t ABasicIndex1, int32_t ABasicIndex2) const {
    const int32_t l = GetLineIndexFromBasicIndex(ABasicIndex1);
    // The index check keeps two symbols that belong to no line, both giving -1, from passing as
    // being on the same line.
    return Line_CheckIndex(l) && l == GetLineIndexFromBasicIndex(ABasicIndex2);
}

bool TVek4SimpleBuffer::Line_IsAtSameLine_FromBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    // Comparing the two ends is enough, since lines follow one another in the order of the basic
    // symbols.
    return ABasicIndexRange.IsNonEmpty() &&
           Line_IsAtSameLine_FromBasicIndex(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex());
}

bool TVek4SimpleBuffer::Range_AtSameLine(const TKtRange &ABasicIndexRange) const {
    return Basic_CheckIndex(ABasicIndexRange) && Line_IsAtSameLine_FromBasicIndexRange(ABasicIndexRange);
}

bool TVek4SimpleBuffer::AllParagraphJustifyHorzIsTrue(bool bSelectionOnly) const {
    TKtRange Paragraphs = TKtRange::Create(0, Paragraph_GetCount());
    if (bSelectionOnly) Paragraphs = GetParagraphIndexRangeFromSelection();
    // With no paragraph to look at, the loop does not run and the answer is true.
    for (int32_t p = Paragraphs.StartIndex; Paragraphs.IsNonEmpty() && p <= Paragraphs.GetEndIndex(); ++p)
        if (!Paragraph_GetJustifyHorz(p)) return false;
    return true;
}

bool TVek4SimpleBuffer::Line_GetAuxInfo(int32_t ALineIndex, TrecVek4LineAuxInfo &ALineAuxInfo) const {
    // On false the caller's structure is left untouched, so its old contents must not be read.
    if (!Line_CheckIndex(ALineIndex)) return false;
    float Indent = 0;
    ALineAuxInfo.bIsEmpty = Line_IsEmpty(ALineIndex);
    ALineAuxInfo.bDVError = Line_IsWithDVError(ALineIndex);
    ALineAuxInfo.bWithReturn = Line_IsWithReturn(ALineIndex);
    ALineAuxInfo.bWithIndent = Line_IsWithIndent(ALineIndex, Indent);
    ALineAuxInfo.bNoBarline = Line_IsNotEndsWithBarline(ALineIndex);
    ALineAuxInfo.bWithAWLockedSymbol = Line_IsWithLockedSymbol(ALineIndex);
    ALineAuxInfo.bAllSymbolsAWLocked = Line_IsAllSymbolsLocked(ALineIndex);
    ALineAuxInfo.bIsMultiParts = System_IsMultiParts_FromLineIndex(ALineIndex);
    ALineAuxInfo.bJustify = Line_IsJustify(ALineIndex, ALineAuxInfo.bLastBarlineNoJustify);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Conversions

int32_t TVek4SimpleBuffer::GetLineIndexFromBasicIndex(int32_t AIndex) const {
    if (!Basic_CheckIndex(AIndex)) return -1;
    // The line that holds the symbol; a symbol in no line belongs to the last line starting before it.
    const auto RangeOf = [](const TrecVek4LineInfoItem &L) -> const TKtRange & { return L.BasicIndexRange; };
    const int32_t Holding = RangeArray_FirstHolding(LineInfoArray, AIndex, RangeOf);
    // The quick find is taken only if the next line starts after the symbol; then no later line
    // can claim it and the scan below would give the same answer.
    if (Holding >= 0 && (Holding + 1 >= Line_GetCount() ||
                         LineInfoArray[size_t(Holding) + 1].BasicIndexRange.StartIndex > AIndex))
        return Holding;
    int32_t Result = -1;
    for (int32_t l = 0; l < Line_GetCount(); ++l) {
        const TKtRange &R = LineInfoArray[size_t(l)].BasicIndexRange;
        if (R.StartIndex >= 0 && R.StartIndex <= AIndex) Result = l;
    }
    return Result;
}

int32_t TVek4SimpleBuffer::GetLineIndexFromAttachIndex(int32_t AIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    // An attachment has no place of its own in the lines, so it takes the line of the basic symbol
    // it hangs on.
    return S ? GetLineIndexFromBasicIndex(S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex) : -1;
}

int32_t TVek4SimpleBuffer::GetLineIndexFromMeasureIndex(int32_t AMeasureIndex) const {
    // Unlike the lookup by basic index there is no fallback here: a measure held by no line gives
    // -1.
    if (!Measure_CheckIndex(AMeasureIndex)) return -1;
    return RangeArray_FirstHolding(
        LineInfoArray, AMeasureIndex,
        [](const TrecVek4LineInfoItem &L) -> const TKtRange & { return L.MeasureIndexRange; });
}

TKtRange TVek4SimpleBuffer::GetLineRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return TKtRange::Invalid();
    const int32_t l1 = GetLineIndexFromBasicIndex(ABasicIndexRange.StartIndex);
    const int32_t l2 = GetLineIndexFromBasicIndex(ABasicIndexRange.GetEndIndex());
    // An end that lies in no line counts with the line before it; if there is none, the whole
    // result is Invalid rather than cut short.
    return l1 >= 0 && l2 >= 0 ? TKtRange::Create2(l1, l2) : TKtRange::Invalid();
}

TKtRange TVek4SimpleBuffer::GetLineRangeFromMeasureIndexRange(const TKtRange &AMeasureIndexRange) const {
    return MeasureRange_GetLineRange(AMeasureIndexRange);
}

bool TVek4SimpleBuffer::Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(
    int32_t ALineIndex, TrecVek5MeterAndKeyAndTempo &Value) const {
    // Reset first, so that on false the caller finds an invalid value and not one left from an
    // earlier call.
    Value.SetToInvalid();
    if (!Line_CheckIndex(ALineIndex)) return false;
    // If several blocks name the same line, the first one in the array wins.
    for (const TrecVek5PageTitleBlockInfoItem_WithAttachPos &P : PageTitleBlockInfoArray_WithAttachPos)
        if (P.AttachPos_LineIndex == ALineIndex) {
            Value = P.MeterAndKeyAndTempo;
            return true;
        }
    return false;
}

TKtRange TVek4SimpleBuffer::GetLineRangeFromSelection() const {
    // A selection range that fails Basic_CheckIndex comes out as Invalid, so callers need to test
    // the result.
    return GetLineRangeFromBasicIndexRange(Selection_GetBasicRange());
}
