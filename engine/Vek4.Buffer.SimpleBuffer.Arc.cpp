// The arc index of the voice: arc starts and ends paired into ranges, their nesting depths, the tuplet
// and placement options written at their starts, ties, and the pass flags of every basic symbol; its
// queries; and the arc symbols the layout makes from it. The rules live in Vek4.Symbol.ArcIndex, which
// temporary voices share.

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Buffer.SimpleBuffer.NearIndex.h"

#include "Vek4.Symbol.ArcIndex.h"

#include <algorithm>

void TVek4SimpleBuffer::GetArcInfoArray() {
    GetArcRangeArrayFromNoteABCAttachmentsInfo();
    ArcInfoArray_GetBasicIndexRange();
    ArcInfoArray_GetArcDepth();
    ArcInfoArray_GetTupletNumberAndVertOffsetCoef();
    ArcInfoArray_GetbTie();
    // The depth passes sort the array: its order is final only now.
    FArcStartOrder = ArcInfoArray_StartOrder(ArcInfoArray);
}

void TVek4SimpleBuffer::GetArcRangeArrayFromNoteABCAttachmentsInfo() {
    ArcRangeArray = ArcRangeArray_Pair(BasicBuffer);
}

void TVek4SimpleBuffer::ArcInfoArray_GetBasicIndexRange() {
    ArcInfoArray = ArcInfoArray_FromRanges(ArcRangeArray);
}

void TVek4SimpleBuffer::ArcInfoArray_GetArcDepth() {
    // The end order last: it is the building order.
    ArcInfoArray_GetArcDepth_Start(ArcInfoArray);
    ArcInfoArray_GetArcDepth_End(ArcInfoArray);
}

void TVek4SimpleBuffer::ArcInfoArray_GetTupletNumberAndVertOffsetCoef() {
    ArcInfoArray_GetABCInfo(ArcInfoArray, BasicBuffer);
}

void TVek4SimpleBuffer::ArcInfoArray_GetbTie() {
    for (TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        const int32_t First = Arc.BasicIndexRange.StartIndex;
        const int32_t Last = Arc.BasicIndexRange.GetEndIndex();
        // Counting stops at a third note: a long slur costs no more than a short one.
        int32_t Notes = 0;
        for (int32_t i = First; i <= Last && Notes <= 2; ++i)
            if (Basic_IsNote(i)) ++Notes;
        Arc.bTie =
            Notes <= 2 && (PitchesIsEqual(First, Last) || PitchesIsSame_AccidentalWithinMeasure(First, Last));
    }
}

void TVek4SimpleBuffer::GetCalcInfo_Arc() {
    ArcInfoArray_SetPassTypes(ArcInfoArray, BasicBuffer);
}

// ---------------------------------------------------------------------------------------------------
// Queries

int32_t TVek4SimpleBuffer::ArcInfoArray_BasicIndexOf(int32_t BasicIndex1, int32_t BasicIndex2) const {
    return ::ArcInfoArray_BasicIndexOf(ArcInfoArray, BasicIndex1, BasicIndex2);
}

int32_t TVek4SimpleBuffer::ArcInfoArray_BasicIndexOf(const TKtRange &ABasicIndexRange) const {
    return ::ArcInfoArray_BasicIndexOf(ArcInfoArray, ABasicIndexRange.StartIndex,
                                       ABasicIndexRange.GetEndIndex());
}

bool TVek4SimpleBuffer::ArcInfoArray_CanAddArc(int32_t BasicIndex1, int32_t BasicIndex2) const {
    return ::ArcInfoArray_CanAddArc(ArcInfoArray, BasicIndex1, BasicIndex2);
}

std::vector<int32_t> TVek4SimpleBuffer::ArcInfoArray_GetArcsPassBy(int32_t ABasicIndexOfPassby) const {
    if (!Basic_CheckIndex(ABasicIndexOfPassby)) return {};
    return ::ArcInfoArray_GetArcsPassBy(ArcInfoArray, ABasicIndexOfPassby);
}

std::vector<int32_t>
TVek4SimpleBuffer::ArcInfoArray_GetArcsWithinBasicIndexRange(const TKtRange &ABasicIndexRange,
                                                             bool bIncludeWrappedArc) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return {};
    return ::ArcInfoArray_GetArcsWithinBasicIndexRange(ArcInfoArray, ABasicIndexRange, bIncludeWrappedArc);
}

int32_t TVek4SimpleBuffer::ArcInfoArray_GetAttachIndexFromItemIndex(int32_t AItemIndex) const {
    if (AItemIndex < 0 || size_t(AItemIndex) >= ArcInfoArray.size()) return -1;
    const TKtRange &Range = ArcInfoArray[size_t(AItemIndex)].BasicIndexRange;
    const TVek4Symbol *First = Basic_GetSymbol(Range.StartIndex);
    if (!First) return -1;
    // The whole arc or the left piece: the right piece hangs on the last note.
    for (int32_t a : First->CalcInfo.AttachmentsInfo().Arcs().AttachIndexArray) {
        const TVek4Symbol *A = Attach_GetSymbol(a);
        if (!A) return -1;
        if (A->CalcInfo.InfoWhenAsAttachSymbol.GetBasicIndexRange() == Range) return a;
    }
    return -1;
}

void TVek4SimpleBuffer::ArcInfoArray_Sort_AccordingStartIndex(
    std::vector<TrecVek4ArcInfoItem> &AArcInfoArray) {
    ::ArcInfoArray_Sort_AccordingStartIndex(AArcInfoArray);
}

void TVek4SimpleBuffer::ArcInfoArray_Sort_AccordingEndIndex(std::vector<TrecVek4ArcInfoItem> &AArcInfoArray) {
    ::ArcInfoArray_Sort_AccordingEndIndex(AArcInfoArray);
}

void TVek4SimpleBuffer::ArcInfoArray_GetArcDepth_Start(std::vector<TrecVek4ArcInfoItem> &AArcInfoArray) {
    ::ArcInfoArray_GetArcDepth_Start(AArcInfoArray);
}

void TVek4SimpleBuffer::ArcInfoArray_GetArcDepth_End(std::vector<TrecVek4ArcInfoItem> &AArcInfoArray) {
    ::ArcInfoArray_GetArcDepth_End(AArcInfoArray);
}

float TVek4SimpleBuffer::Basic_GetArcsTop(const TKtRange &ABasicIndexRange) const {
    float Top = 0;
    if (!Basic_CheckIndex(ABasicIndexRange)) return Top;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        Top = std::min(Top, Basic_GetSymbol(i)->CalcInfo.GetArcsTop());
    return Top;
}

// ---------------------------------------------------------------------------------------------------
// Arc symbols

namespace {

// The page model as the arc geometry reads it while its basic symbols stand on one row.
class TPageArcRow : public TVek4ArcLayoutRow {
public:
    // ALineHint: a line near the arc's ends, as the end line of the arc before it in the array.
    explicit TPageArcRow(const TVek4SimpleBuffer &AModel, int32_t ALineHint = 0)
        : M(AModel), FFind(AModel, ALineHint) {}
    const TVek4Symbol *Row_Basic(int32_t ABasicIndex) const override {
        return M.Basic_GetSymbol(ABasicIndex);
    }
    TVek4Symbol *Row_Attach(int32_t AAttachIndex) const override { return M.Attach_GetSymbol(AAttachIndex); }
    // An arc's ends mostly lie in the line and measure of the end asked before, or a neighbour.
    int32_t Row_LineOf(int32_t ABasicIndex) const override { return FFind.LineOf(ABasicIndex); }
    TKtRange Row_LineRange(int32_t ALineIndex) const override {
        return M.Line_GetBasicIndexRange_NoReturn(ALineIndex);
    }
    int32_t Row_MeasureOf(int32_t ABasicIndex) const override { return FFind.MeasureOf(ABasicIndex); }

private:
    const TVek4SimpleBuffer &M;
    mutable TVek4NearIndexFinder FFind;
};

} // namespace

void TVek4SimpleBuffer::_CalcArcBasicInfo(TrecVek4ArcInfoItem *APArcInfoItem, bool &bWrap,
                                          TVek4SymbolArcShape &ArcShape, TGPPointF &ArcOffset_Start,
                                          TGPPointF &ArcOffset_End, float &ArcLength_Full) const {
    const int32_t Index = APArcInfoItem ? int32_t(APArcInfoItem - ArcInfoArray.data()) : -1;
    const TrecVek4ArcBasicInfo Info = ArcGeometry_CalcBasicInfo(TPageArcRow(*this), ArcInfoArray, Index);
    if (APArcInfoItem && Index >= 0 && size_t(Index) < ArcInfoArray.size()) {
        APArcInfoItem->LineIndex_Start = Info.LineIndex_Start;
        APArcInfoItem->LineIndex_End = Info.LineIndex_End;
    }
    bWrap = Info.bWrap;
    ArcShape = Info.ArcShape;
    ArcOffset_Start = Info.ArcOffset_Start;
    ArcOffset_End = Info.ArcOffset_End;
    ArcLength_Full = Info.ArcLength_Full;
}

void TVek4SimpleBuffer::_CreateAttachItemFromArcInfoItem(TrecVek4ArcInfoItem *APArcInfoItem, bool &bWrap,
                                                         TrecVek4AttachBufferItem &AAttachItem_Full,
                                                         TrecVek4AttachBufferItem &AAttachItem_Left,
                                                         TrecVek4AttachBufferItem &AAttachItem_Right,
                                                         const TVek4ArcTops *ATops) const {
    const int32_t Index = int32_t(APArcInfoItem - ArcInfoArray.data());
    TrecVek4ArcBasicInfo Info;
    const int32_t LineHint = Index > 0 ? ArcInfoArray[size_t(Index) - 1].LineIndex_End : 0;
    ArcGeometry_CreateAttachItems(TPageArcRow(*this, LineHint), ArcInfoArray, Index, Info, AAttachItem_Full,
                                  AAttachItem_Left, AAttachItem_Right, ATops);
    APArcInfoItem->LineIndex_Start = Info.LineIndex_Start;
    APArcInfoItem->LineIndex_End = Info.LineIndex_End;
    bWrap = Info.bWrap;
}

void TVek4SimpleBuffer::_Arcs_DropSymbolsOfLastLayout() {
    if (FAttachCountBeforeArcs < 0) {
        FAttachCountBeforeArcs = Attach_GetCount();
        return;
    }
    // Only the layout attaches after this point (arcs, then volta brackets), so what lies beyond it
    // and the two host groups the layout fills are its own.
    Attach_Truncate(FAttachCountBeforeArcs);
    for (const std::unique_ptr<TVek4Symbol> &S : BasicBuffer)
        if (TrecVek4CalcInfo_AttachmentsInfo *Info = S->CalcInfo.AttachmentsInfo_IfAny();
            Info && Info->HasOthers()) {
            if (TrecVek4CalcInfo_AttachmentsInfoItem *Arcs = Info->Arcs_IfMade()) Arcs->SetToDefault();
            if (TrecVek4CalcInfo_AttachmentsInfoItem *FangZis = Info->FangZis_IfMade())
                FangZis->SetToDefault();
        }
    for (TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        Arc.bWrap = false;
        Arc.LineIndex_Start = Arc.LineIndex_End = -1;
        Arc.AttachIndex_Full = Arc.AttachIndex_Left = Arc.AttachIndex_Right = -1;
    }
}

void TVek4SimpleBuffer::CreateArcs() {
    // A layout run again on a built model (after a change of paper) makes the arcs anew.
    _Arcs_DropSymbolsOfLastLayout();
    // In array order: the arcs inside an arc have their symbols before it is placed over them, and each
    // arc reads the tops of those before it from the index rather than walking them.
    TVek4ArcTops Tops(ArcInfoArray);
    for (TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        bool bWrap = false;
        TrecVek4AttachBufferItem Full, Left, Right;
        _CreateAttachItemFromArcInfoItem(&Arc, bWrap, Full, Left, Right, &Tops);
        Arc.bWrap = bWrap;
        if (bWrap) {
            Arc.AttachIndex_Left = Attach_AddItem(Left);
            Arc.AttachIndex_Right = Attach_AddItem(Right);
        } else {
            Arc.AttachIndex_Full = Attach_AddItem(Full);
        }
        Tops.Add(TPageArcRow(*this, Arc.LineIndex_Start), int32_t(&Arc - ArcInfoArray.data()));
    }
}

// ---------------------------------------------------------------------------------------------------
// Arcs starting and ending at a note

int32_t TVek4SimpleBuffer::GetArcCountStartsFrom(int32_t from) const {
    return Basic_CheckIndex(from) ? int32_t(ArcInfoArray_GetArcArray_StartsFrom(from).size()) : 0;
}

int32_t TVek4SimpleBuffer::GetArcCountEndsFrom(int32_t from) const {
    return Basic_CheckIndex(from) ? int32_t(ArcInfoArray_GetArcArray_EndsFrom(from).size()) : 0;
}
