// The voice's volta brackets: the index the layout builds once the basic symbols stand on one row and
// the arcs exist (measures, wrapped pieces, how high the arcs under each piece reach, which ends share a
// barline with a neighbour), the bracket symbols made from it, the rules the volta planners follow, and
// the stretching of attached arcs and brackets that continue over a line end.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.FangZi.h"

#include <algorithm>
#include <functional>

namespace {

// The volta text written at a barline; empty without one.
bool BarlineFangZiText(const TVek4Symbol *S, QString &AText) {
    // AText is written only on success, so a caller has to go by the return value and not by the
    // text left in its variable. The flag alone decides: a barline that carries it counts as an
    // opening even when its text is empty.
    if (!S || !S->IsBarline() || !S->ABCAttachmentsInfo().FangZiInfo.bWithFangZi) return false;
    AText = S->ABCAttachmentsInfo().FangZiInfo.FangeZiText;
    return true;
}

bool CanCloseFangZi(const TVek4Symbol *S) {
    // The barline test has to come before the cast, since CanEndWithFangZi is read through the
    // barline type. Null and any other symbol give false, which lets callers pass whatever symbol
    // happens to end a measure.
    return S && S->IsBarline() && static_cast<const TVek4SymbolBarline *>(S)->CanEndWithFangZi();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The index

void TVek4SimpleBuffer::GetFangZiInfoArray() {
    // Works in three steps that build on each other: measure ranges from the text, then symbol
    // ranges from the lines, then arc heights and shared ends per line. The arcs must already
    // exist, because the last step asks Basic_GetArcsTop for them. The attach indexes are filled
    // in later by CreateFangZis.
    FangZiInfoArray.clear();
    // 1. Brackets from the text: a later opening barline drops a bracket still open.
    TrecVek4FangZiInfoItem Pending;
    bool bPending = false;
    // Starts at measure 1 because an opening may stand at the end of the measure before;
    // FangZi_CanAdd_FromMeasureRange refuses a range starting at measure 0 as well.
    for (int32_t m = 1; m < Measure_GetCount(); ++m) {
        int32_t Opening = Measure_GetFirstBasicIndex(m);
        // A measure may begin with a barline of its own; otherwise the barline that opens it is
        // the last symbol of the measure before.
        if (!Basic_IsBarline(Opening)) Opening = Measure_GetLastBasicIndex(m - 1);
        QString Text;
        if (BarlineFangZiText(Basic_GetSymbol(Opening), Text)) {
            // Only one bracket is pending at a time, so the finished ones never overlap in
            // measures and stand in rising order. Step 3 relies on that order for its early break
            // and its moving start.
            Pending.SetToDefault();
            Pending.MeasureIndexRange = TKtRange::Create(m, 1);
            Pending.Text_ABC = Text;
            bPending = true;
        }
        // Tested in the same pass as the opening, so a bracket can open and close in one measure.
        // An opening found for measure 5 gives 5..5 if measure 5 ends with a closing barline, and
        // 5..6 if only measure 6 does. A bracket still open after the last measure is never
        // stored.
        if (bPending && CanCloseFangZi(Basic_GetSymbol(Measure_GetLastBasicIndex(m)))) {
            Pending.MeasureIndexRange.SetEndIndex(m);
            FangZiInfoArray.push_back(Pending);
            bPending = false;
        }
    }
    // 2. Lines, ranges and the pieces of wrapped brackets. The line of every measure is looked up once.
    std::vector<int32_t> LineOf(size_t(Measure_GetCount()), -1);
    // Measures that no line claims keep -1, which the tests on FirstLine and LastLine below allow
    // for.
    for (int32_t l = 0; l < Line_GetCount(); ++l) {
        const TKtRange Measures = Line_GetMeasureRange(l);
        for (int32_t m = Measures.StartIndex; Measures.IsNonEmpty() && m <= Measures.GetEndIndex(); ++m)
            if (Measure_CheckIndex(m)) LineOf[size_t(m)] = l;
    }
    for (TrecVek4FangZiInfoItem &F : FangZiInfoArray) {
        const int32_t First = F.MeasureIndexRange.StartIndex;
        const int32_t Last = F.MeasureIndexRange.GetEndIndex();
        const int32_t FirstLine = LineOf[size_t(First)], LastLine = LineOf[size_t(Last)];
        F.bWrap = FirstLine != LastLine;
        F.bFangZiStartIsAtLineStart = FirstLine >= 0 && Line_GetMeasureRange(FirstLine).StartIndex == First;
        F.bFangZiEndIsAtLineEnd = LastLine >= 0 && Line_GetMeasureRange(LastLine).GetEndIndex() == Last;
        // At a line start the bracket begins with the measure's own first symbol; elsewhere it
        // begins with the last symbol of the measure before, normally the opening barline. That
        // symbol is also the last one of a bracket ending there, so two adjoining brackets overlap
        // in exactly one index. First is at least 1 here, so First - 1 is a valid measure.
        const int32_t Start = F.bFangZiStartIsAtLineStart ? Measure_GetFirstBasicIndex(First)
                                                          : Measure_GetLastBasicIndex(First - 1);
        const int32_t End = Measure_GetLastBasicIndex(Last);
        F.BasicIndexRange_Full = TKtRange::Create2(Start, End);
        if (!F.bWrap) continue;
        const TrecVek4FangZiTextInfo Info = TrecVek4SymbolFangZi::GetInfoFromABCText(F.Text_ABC);
        // Only wrapped brackets get a left and a right range. Each continue type from the text
        // says how far its piece reaches on its own line.
        const int32_t LeftEnd = _LeftFangZi_GetEndPos(First, Info.ContinueType_Left);
        const int32_t RightStart = _RightFangZi_GetStartPos(Last, Info.ContinueType_Right);
        // A failed lookup returns -1, which lies below Start and so gives an invalid range. The
        // right side needs its own test for -1, because -1 would pass the comparison with End.
        F.BasicIndexRange_Left = LeftEnd >= Start ? TKtRange::Create2(Start, LeftEnd) : TKtRange::Invalid();
        F.BasicIndexRange_Right =
            RightStart >= 0 && RightStart <= End ? TKtRange::Create2(RightStart, End) : TKtRange::Invalid();
    }
    // 3. Per line: how high the arcs under the brackets reach, and which ends meet a neighbour's. The
    // brackets follow each other through the score, so each line starts its search where the last ended.
    const bool bWithAttachFangZi =
        std::find(FAttachTypes.begin(), FAttachTypes.end(), sbstAttachFangZi) != FAttachTypes.end();
    // The pointers refer to elements of FangZiInfoArray, so nothing may be added to or removed
    // from that array during this step.
    struct TOnLine {
        TrecVek4FangZiInfoItem *F;
        TKtRange R; // the bracket's symbols on the line
    };
    std::vector<TOnLine> OnLine;
    size_t FirstBracket = 0;
    for (int32_t l = 0; l < Line_GetCount(); ++l) {
        // The Return ends the line, not the bracket: it stands under no piece.
        const TKtRange LineRange = Line_GetBasicIndexRange_NoReturn(l);
        if (LineRange.IsInvalidOrEmpty()) continue;
        while (FirstBracket < FangZiInfoArray.size() &&
               FangZiInfoArray[FirstBracket].BasicIndexRange_Full.GetEndIndex() < LineRange.StartIndex)
            ++FirstBracket;
        OnLine.clear();
        // Heights grow downwards, so the smallest value is the highest arc, and 0 stands when no
        // arc rises above it. All brackets on the line are gathered before any is given its
        // height: with tops of -12 and -20, both take -20 and so start from the same arc height.
        float A = 0;
        for (size_t k = FirstBracket; k < FangZiInfoArray.size(); ++k) {
            TrecVek4FangZiInfoItem &F = FangZiInfoArray[k];
            if (F.BasicIndexRange_Full.StartIndex > LineRange.GetEndIndex()) break;
            const TKtRange R = TKtRange::Intersect(F.BasicIndexRange_Full, LineRange);
            if (R.IsInvalidOrEmpty()) continue;
            OnLine.push_back({&F, R});
            A = std::min(A, Basic_GetArcsTop(R));
        }
        for (size_t j = 0; j < OnLine.size(); ++j) {
            TrecVek4FangZiInfoItem &F = *OnLine[j].F;
            const TKtRange &R = OnLine[j].R;
            const bool bWholeOnLine = !F.bWrap;
            // A wrapped bracket comes by once for each line it touches, and only the line holding
            // its very first symbol is its first piece. On a middle line it takes the last branch
            // below; the final line is visited later and overwrites those values.
            const bool bFirstPiece = F.bWrap && R.StartIndex == F.BasicIndexRange_Full.StartIndex;
            const bool bStartMatters = bWholeOnLine || bFirstPiece;
            const bool bEndMatters = bWholeOnLine || !bFirstPiece;
            // Adjoining brackets share one symbol: with ranges 10..18 and 18..25 the first gets
            // its end flag and the second its start flag, both through index 18.
            bool bStartShared = j > 0 && OnLine[j - 1].R.GetEndIndex() == R.StartIndex;
            bool bEndShared = j + 1 < OnLine.size() && OnLine[j + 1].R.StartIndex == R.GetEndIndex();
            // An attached volta ending where this one starts (starting where it ends) shares the barline.
            if (bWithAttachFangZi && bStartMatters && !bStartShared)
                bStartShared = !GetAttachFangZiArray_EndsWith(R.StartIndex).empty();
            if (bWithAttachFangZi && bEndMatters && !bEndShared)
                bEndShared = !GetAttachFangZiArray_StartsWith(R.GetEndIndex()).empty();
            if (bWholeOnLine)
                F.ArcsTopAtLine_Full = A;
            else if (bFirstPiece)
                F.ArcsTopAtLine_Left = A;
            else
                F.ArcsTopAtLine_Right = A;
            // Each flag is written only where that end really stands. Without the condition, a
            // later line of a wrapped bracket would overwrite the start flag found on its first
            // line.
            if (bStartMatters) F.bFangZiStartWithOtherFangZiEndAtThisLine = bStartShared;
            if (bEndMatters) F.bFangZiEndWithOtherFangZiStartAtThisLine = bEndShared;
        }
    }
}

int32_t TVek4SimpleBuffer::_LeftFangZi_GetEndPos(int32_t MeasureStart,
                                                 TVek4FangZiContinueType_Left AContinueType) const {
    // Gives the last symbol of the first-line piece, never going past the line. On a line with
    // measures 3..6, a bracket starting at 4 ends with measure 4 for one measure and with measure
    // 5 for two; one starting at 6 takes the line end in both cases. The line end leaves out the
    // Return. An empty line or another type gives -1.
    const int32_t l = GetLineIndexFromMeasureIndex(MeasureStart);
    const TKtRange LineRange = Line_GetBasicIndexRange_NoReturn(l);
    const TKtRange Measures = Line_GetMeasureRange(l);
    if (LineRange.IsInvalidOrEmpty() || Measures.IsInvalidOrEmpty()) return -1;
    int32_t m = -1;
    switch (AContinueType) {
    case fzctlLineEnd:
        return LineRange.GetEndIndex();
    case fzctlOneMeasure:
        m = MeasureStart;
        break;
    case fzctlTwoMeasure:
        m = MeasureStart + 1;
        break;
    default:
        return -1;
    }
    return m < Measures.GetEndIndex() ? Measure_GetLastBasicIndex(m) : LineRange.GetEndIndex();
}

int32_t TVek4SimpleBuffer::_RightFangZi_GetStartPos(int32_t MeasureEnd,
                                                    TVek4FangZiContinueType_Right AContinueType) const {
    // Mirror of _LeftFangZi_GetEndPos, counting back from the closing measure. On a line with
    // measures 7..10, a bracket ending at 10 with two measures starts at the first symbol of 9;
    // one ending at 8 reaches 7, the line's first measure, and so takes the line start.
    const int32_t l = GetLineIndexFromMeasureIndex(MeasureEnd);
    const TKtRange LineRange = Line_GetBasicIndexRange_NoReturn(l);
    const TKtRange Measures = Line_GetMeasureRange(l);
    if (LineRange.IsInvalidOrEmpty() || Measures.IsInvalidOrEmpty()) return -1;
    int32_t m = -1;
    switch (AContinueType) {
    case fzctrLineStart:
        return LineRange.StartIndex;
    case fzctrOneMeasure:
        m = MeasureEnd;
        break;
    case fzctrTwoMeasure:
        m = MeasureEnd - 1;
        break;
    default:
        return -1;
    }
    return m > Measures.StartIndex ? Measure_GetFirstBasicIndex(m) : LineRange.StartIndex;
}

// ---------------------------------------------------------------------------------------------------
// The bracket symbols

void TVek4SimpleBuffer::_CreateAttachItemFromFangZiInfoItem(
    int32_t FangZiInfoItemIndex, TrecVek4AttachBufferItem &AAttachBufferItem_Full,
    TrecVek4AttachBufferItem &AAttachBufferItem_Left,
    TrecVek4AttachBufferItem &AAttachBufferItem_Right) const {
    // All three items are cleared first, so that every early return leaves the caller with empty
    // items and none from a previous bracket.
    for (TrecVek4AttachBufferItem *Item :
         {&AAttachBufferItem_Full, &AAttachBufferItem_Left, &AAttachBufferItem_Right})
        *Item = TrecVek4AttachBufferItem();
    if (FangZiInfoItemIndex < 0 || size_t(FangZiInfoItemIndex) >= FangZiInfoArray.size()) return;
    const TrecVek4FangZiInfoItem &F = FangZiInfoArray[size_t(FangZiInfoItemIndex)];
    const int32_t s = F.BasicIndexRange_Full.StartIndex;
    const int32_t e = F.BasicIndexRange_Full.GetEndIndex();
    TVek4Symbol *S = Basic_GetSymbol(s);
    TVek4Symbol *E = Basic_GetSymbol(e);
    if (!S || !E || e < s) return;

    const TrecVek4DocOptions &Options = DocOptions();
    // These are positive heights and turn negative in OffsetY, where up is the negative direction.
    const float Tb = DigitCoefToHeight(Options.BarlineHeightCoef_Top);
    const float Gb = DigitCoefToHeight(Options.FangZiGapCoefY_Barline);
    const float Ga = DigitCoefToHeight(Options.FangZiGapCoefY_Arc);
    const float Hf = TVek4SymbolFangZi::GetFangZiHeight();
    const TrecVek4FangZiTextInfo Info = TrecVek4SymbolFangZi::GetInfoFromABCText(F.Text_ABC);
    // Above the barline top by the gap and the hooks, or higher where the arcs of the line reach higher.
    const auto OffsetY = [&](float ArcsTop) {
        // The smaller value is the higher one. With Tb 10, Gb 2 and Hf 5 the barline asks for -17;
        // an arc top of -12 with Ga 3 gives -15, so -17 stays, while an arc top of -20 gives -23
        // and wins. The extra offset from the text is added after the choice, so it applies
        // whichever height won.
        return std::min(-Tb - Gb - Hf, ArcsTop - Ga) + DigitCoefToHeight(Info.ExtraYOffset);
    };
    const auto *SB = S->IsBarline() ? static_cast<const TVek4SymbolBarline *>(S) : nullptr;
    const auto *EB = E->IsBarline() ? static_cast<const TVek4SymbolBarline *>(E) : nullptr;
    // StartX is relative to the start symbol's own position. On a shared barline the starting
    // bracket uses X2 and the ending one X1, while a bracket alone at its barline uses X0 at
    // either end. Without a barline, as may happen at a line start, the bracket runs from the
    // symbol's edge.
    const float StartX =
        SB ? DigitCoefToWidth(F.bFangZiStartWithOtherFangZiEndAtThisLine ? SB->FangZiOffsetCoefX2()
                                                                         : SB->FangZiOffsetCoefX0())
           : float(S->Bounds().left());
    const float EndX =
        EB ? DigitCoefToWidth(F.bFangZiEndWithOtherFangZiStartAtThisLine ? EB->FangZiOffsetCoefX1()
                                                                         : EB->FangZiOffsetCoefX0())
           : float(E->Bounds().right());
    // StartX and EndX are measured from two different symbols, so each length has to add the
    // distance between those symbols. With StartX 1, EndX 2, xS 50 and xE 130, the bracket runs
    // from 51 to 132, and its length is 2 - 1 + 80 = 81.
    const float xS = float(S->GetPos().x());
    const float xE = float(E->GetPos().x());
    // Takes over the new symbol, gives it its default style, updates it and passes ownership on to
    // the attach item.
    const auto Built = [](std::unique_ptr<TVek4SymbolFangZi> AFangZi) -> std::unique_ptr<TVek4Symbol> {
        AFangZi->UpdateColorAndStyleToDefault();
        AFangZi->Update(false);
        return AFangZi;
    };

    if (!F.bWrap) {
        AAttachBufferItem_Full.Initialize2_Full(s, e);
        AAttachBufferItem_Full.AttachOffset = TGPPointF(StartX, OffsetY(F.ArcsTopAtLine_Full));
        AAttachBufferItem_Full.Symbol =
            Built(TVek4SymbolFangZi::Create_Full(EndX - StartX + (xE - xS), F.Text_ABC, 0));
        return;
    }
    if (TVek4Symbol *L = F.BasicIndexRange_Left.IsNonEmpty()
                             ? Basic_GetSymbol(F.BasicIndexRange_Left.GetEndIndex())
                             : nullptr) {
        // The piece hangs on the start symbol like a whole bracket, but its length ends at the
        // right edge of the last symbol in the left range.
        AAttachBufferItem_Left.Initialize2_Left(s, e);
        AAttachBufferItem_Left.AttachOffset = TGPPointF(StartX, OffsetY(F.ArcsTopAtLine_Left));
        const float Length = float(L->Bounds().right()) - StartX + (float(L->GetPos().x()) - xS);
        AAttachBufferItem_Left.Symbol = Built(TVek4SymbolFangZi::Create_Left(Length, F.Text_ABC, 0));
    }
    AAttachBufferItem_Right.Initialize2_Right(s, e);
    TVek4Symbol *R =
        F.BasicIndexRange_Right.IsNonEmpty() ? Basic_GetSymbol(F.BasicIndexRange_Right.StartIndex) : nullptr;
    // Without a last-line piece the item keeps no symbol, so it is not added.
    if (!R) return;
    // This piece hangs on the closing symbol, so its offset is that of its right end and the
    // length is measured backwards from there. With EndX 2, xE 90 and a first symbol at 20 whose
    // left bound is -3, it spans 17 to 92, a length of 75.
    AAttachBufferItem_Right.AttachOffset = TGPPointF(EndX, OffsetY(F.ArcsTopAtLine_Right));
    const float Length = EndX - float(R->Bounds().left()) + (xE - float(R->GetPos().x()));
    AAttachBufferItem_Right.Symbol = Built(TVek4SymbolFangZi::Create_Right(Length, 0));
}

void TVek4SimpleBuffer::CreateFangZis() {
    // The arc step has dropped what an earlier layout of this model attached, voltas included.
    for (size_t k = 0; k < FangZiInfoArray.size(); ++k) {
        // Needs the ranges, arc heights and end flags of GetFangZiInfoArray, so it must run after
        // it. The indexes are reset first, so that a bracket keeps -1 for the forms it does not
        // use: a wrapped one has no full index, a whole one no left or right index.
        TrecVek4FangZiInfoItem &F = FangZiInfoArray[k];
        F.AttachIndex_Full = F.AttachIndex_Left = F.AttachIndex_Right = -1;
        TrecVek4AttachBufferItem Full, Left, Right;
        _CreateAttachItemFromFangZiInfoItem(int32_t(k), Full, Left, Right);
        if (F.bWrap) {
            F.AttachIndex_Left = Attach_AddItem(Left);
            F.AttachIndex_Right = Attach_AddItem(Right);
        } else {
            F.AttachIndex_Full = Attach_AddItem(Full);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Queries and the rules of the volta planners

QString TVek4SimpleBuffer::GetFangZiText(int32_t AFangZi) const {
    // Create_Right is given no text, so the text of a wrapped bracket is read from its left piece,
    // whichever piece is asked about.
    const int32_t Header = GetAttachIndexOfFangZiLeftHeader(AFangZi);
    return Header >= 0 ? static_cast<const TVek4SymbolFangZi *>(Attach_GetSymbol(Header))->Text() : QString();
}

bool TVek4SimpleBuffer::FangZi_CanBeEndMeasure(int32_t AMeasure) const {
    return Measure_CheckIndex(AMeasure) &&
           CanCloseFangZi(Basic_GetSymbol(Measure_GetLastBasicIndex(AMeasure)));
}

bool TVek4SimpleBuffer::FangZi_CanAdd_FromMeasureRange(const TKtRange &AMeasureRange) const {
    // A bracket is written at the barline before its first measure, and measure 0 has no measure
    // before it.
    if (!Measure_CheckIndex(AMeasureRange) || AMeasureRange.StartIndex == 0) return false;
    if (!FangZi_CanBeEndMeasure(AMeasureRange.GetEndIndex())) return false;
    // GetFangZiInfoArray closes a bracket at the first barline that can close one. If measure 5
    // could close it, a bracket meant for 4..6 would come back as 4..5, so such a range is
    // refused.
    for (int32_t m = AMeasureRange.StartIndex; m < AMeasureRange.GetEndIndex(); ++m)
        if (FangZi_CanBeEndMeasure(m)) return false;
    if (FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(AMeasureRange) >= 0) return false;
    const TKtRange Lines = GetLineRangeFromMeasureIndexRange(AMeasureRange);
    if (!Line_CheckIndex(Lines)) return false;
    // A bracket over several lines is refused as soon as one of those lines belongs to a system
    // with several parts.
    if (Lines.Length > 1)
        for (int32_t l : GetNonEmptyLineArrayFromLineIndexRange(Lines))
            if (System_IsMultiParts_FromLineIndex(l)) return false;
    return true;
}

bool TVek4SimpleBuffer::FangZi_CanAdd_FromStartMeasure(int32_t AStartMeasure, int32_t &AEndMeasure) const {
    AEndMeasure = -1;
    if (!Measure_CheckIndex(AStartMeasure)) return false;
    // Tries ever longer ranges and takes the first that fits. From measure 4, with the first
    // closing barline at the end of 6, the ranges 4..4 and 4..5 are refused and 4..6 gives
    // AEndMeasure 6. On failure AEndMeasure stays -1.
    for (int32_t e = AStartMeasure; e < Measure_GetCount(); ++e) {
        if (FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(AStartMeasure, e))) {
            AEndMeasure = e;
            return true;
        }
        // A measure that can close a bracket stands inside every longer range, which is refused then.
        if (FangZi_CanBeEndMeasure(e)) return false;
    }
    return false;
}

int32_t TVek4SimpleBuffer::FangZi_GetBarlineOfAttachTo(int32_t AStartMeasure) const {
    if (!Measure_CheckIndex(AStartMeasure)) return -1;
    const int32_t Left = Measure_GetLeftBarline(AStartMeasure);
    // Same preference as in GetFangZiInfoArray: the measure's own left barline first, then the one
    // closing the measure before.
    return Left >= 0 ? Left : Measure_GetRightBarline(AStartMeasure - 1);
}

int32_t TVek4SimpleBuffer::FangZi_GetStartMeasureFromBasicIndex(int32_t ABasicIndex) const {
    int32_t m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (m < 0) return -1;
    // A right barline belongs to the measure it closes, but a bracket written there opens the next
    // one: the barline closing measure 3 gives 4. After the last measure there is no next one, and
    // the result is -1.
    if (Measure_GetRightBarline(m) == ABasicIndex) ++m;
    return Measure_CheckIndex(m) ? m : -1;
}

int32_t
TVek4SimpleBuffer::FangZi_GetNewVerseNumber_FromStartMeasure(int32_t AStartMeasure_ForNewFangZi) const {
    for (const TrecVek4FangZiInfoItem &F : FangZiInfoArray) {
        // Only a bracket ending directly before the new one continues the count: after a bracket
        // on 4..5 with verses 1 and 2, a new one at 6 gets 3. A start of -1, passed on when no
        // start measure was found, matches no bracket and gives 1.
        if (F.MeasureIndexRange.GetEndIndex() != AStartMeasure_ForNewFangZi - 1) continue;
        // The verses are read from the bracket symbol, so the attach indexes set by CreateFangZis
        // must be current.
        const TVek4Symbol *S = Attach_GetSymbol(F.GetAttachIndex());
        if (!S || !S->IsFangZi()) return 1;
        const std::vector<int32_t> Verses = static_cast<const TVek4SymbolFangZi *>(S)->GetVerseArray();
        return Verses.empty() ? 1 : 1 + *std::max_element(Verses.begin(), Verses.end());
    }
    return 1;
}

int32_t TVek4SimpleBuffer::FangZi_GetNewVerseNumber_FromBasicIndex(int32_t ABasicIndex) const {
    return FangZi_GetNewVerseNumber_FromStartMeasure(FangZi_GetStartMeasureFromBasicIndex(ABasicIndex));
}

int32_t TVek4SimpleBuffer::FangZi_GetNewVerseNumber_FromCaret() const {
    return FangZi_GetNewVerseNumber_FromBasicIndex(GetBasicIndexOfCaret());
}

int32_t TVek4SimpleBuffer::FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(
    const TKtRange &AMeasureRange) const {
    // Brackets stand in rising measure order, so where several meet the range, the earliest is
    // returned.
    for (size_t k = 0; k < FangZiInfoArray.size(); ++k)
        if (FangZiInfoArray[k].MeasureIndexRange.IntersectsWith(AMeasureRange)) return int32_t(k);
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// Attached arcs and brackets continued over a line end reach the line's edge

namespace {

// A piece of an attached arc or volta cut at a line end, as the stretching sees it.
struct TWrappedPiece {
    bool bLeft = false;  // continued on the next line: it reaches the line's right edge
    bool bRight = false; // continued from the line before: it reaches back to the line's left edge
    bool bAutoAlign = false;
    // Holds a pointer to the symbol it was made for, so it may be called only while that symbol
    // exists; AlignWrappedPieces uses it within the same pass of its loop.
    std::function<void(float)> SetLength;
};

void AlignWrappedPieces(TVek4SimpleBuffer &M, TVek4SymbolType AType,
                        const std::function<TWrappedPiece(TVek4Symbol *)> &APiece) {
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        // APiece casts the symbol without a check of its own, so this type test is what makes the
        // cast valid.
        if (M.Attach_GetSymbolType(a) != AType) continue;
        TVek4Symbol *S = M.Attach_GetSymbol(a);
        const int32_t l = M.GetLineIndexFromAttachIndex(a);
        if (!M.Line_CheckIndex(l)) continue;
        const TWrappedPiece P = APiece(S);
        if (!P.bAutoAlign || !(P.bLeft || P.bRight)) continue;
        const float x = float(S->GetPos().x());
        // A left piece is placed by its start and a right piece by its end, so each length runs
        // from x to the opposite edge. On a line from 10 to 200, a left piece at 150 gets 50 and a
        // right piece at 40 gets 30. The symbols must therefore have their final positions before
        // this runs.
        P.SetLength(P.bLeft ? M.Layout_GetLineRight(l) - x : x - M.Layout_GetLineLeft(l));
        S->Update(true);
    }
}

} // namespace

void TVek4SimpleBuffer::ProcessAutoAlign_WrappedAttachArcs() {
    // The values are given by position, so their order must follow the fields of TWrappedPiece;
    // swapping the first two would stretch pieces towards the wrong edge.
    AlignWrappedPieces(*this, sbstAttachArc, [](TVek4Symbol *S) {
        auto *A = static_cast<TVek4SymbolAttachArc *>(S);
        return TWrappedPiece{A->IsLeft(), A->IsRight(), A->AutoAlign(), [A](float L) { A->SetLength(L); }};
    });
}

void TVek4SimpleBuffer::ProcessAutoAlign_WrappedAttachFangZis() {
    // Handles the attached voltas only; the brackets made by CreateFangZis get their lengths when
    // they are built.
    AlignWrappedPieces(*this, sbstAttachFangZi, [](TVek4Symbol *S) {
        auto *F = static_cast<TVek4SymbolAttachFangZi *>(S);
        return TWrappedPiece{F->IsLeft(), F->IsRight(), F->AutoAlign(), [F](float L) { F->SetLength(L); }};
    });
}
