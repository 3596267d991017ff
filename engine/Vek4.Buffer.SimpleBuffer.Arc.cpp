// The arc index of the voice: arc starts and ends paired into ranges, their nesting depths, the tuplet
// and placement options written at their starts, ties, and the pass flags of every basic symbol.

#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>
#include <map>

void TVek4SimpleBuffer::GetArcInfoArray() {
    GetArcRangeArrayFromNoteABCAttachmentsInfo();
    ArcInfoArray_GetBasicIndexRange();
    ArcInfoArray_GetArcDepth();
    ArcInfoArray_GetTupletNumberAndVertOffsetCoef();
    ArcInfoArray_GetbTie();
}

void TVek4SimpleBuffer::GetArcRangeArrayFromNoteABCAttachmentsInfo() {
    ArcRangeArray.clear();
    // Each ")" closes the nearest "(" still open before it; a symbol's own starts open only after its
    // ends are closed. One pass with a stack of open starts gives the pairs in the order of their ends,
    // and for equal ends the shorter arc first.
    std::vector<int32_t> Open;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        const TrecVek4ABCArcsInfo &A = Basic_GetSymbol(i)->ABCAttachmentsInfo.ArcInfo;
        for (int32_t e = 0; e < A.ArcEndings && !Open.empty(); ++e) {
            ArcRangeArray.push_back(TKtRange::Create2(Open.back(), i));
            Open.pop_back();
        }
        for (size_t k = 0; k < A.ArcStartings.size(); ++k)
            Open.push_back(i);
    }
}

void TVek4SimpleBuffer::ArcInfoArray_GetBasicIndexRange() {
    ArcInfoArray.assign(ArcRangeArray.size(), TrecVek4ArcInfoItem());
    for (size_t i = 0; i < ArcRangeArray.size(); ++i) {
        ArcInfoArray[i].SetToDefault();
        ArcInfoArray[i].BasicIndexRange = ArcRangeArray[i];
    }
}

void TVek4SimpleBuffer::ArcInfoArray_GetArcDepth() {
    // Among the arcs sharing a start the shortest is 0, among those sharing an end likewise.
    std::map<int32_t, std::vector<size_t>> ByStart, ByEnd;
    for (size_t i = 0; i < ArcInfoArray.size(); ++i) {
        ByStart[ArcInfoArray[i].BasicIndexRange.StartIndex].push_back(i);
        ByEnd[ArcInfoArray[i].BasicIndexRange.GetEndIndex()].push_back(i);
    }
    auto EndOf = [&](size_t i) { return ArcInfoArray[i].BasicIndexRange.GetEndIndex(); };
    auto StartOf = [&](size_t i) { return ArcInfoArray[i].BasicIndexRange.StartIndex; };
    for (auto &[Start, Group] : ByStart) {
        std::stable_sort(Group.begin(), Group.end(), [&](size_t a, size_t b) { return EndOf(a) < EndOf(b); });
        for (size_t k = 0; k < Group.size(); ++k)
            ArcInfoArray[Group[k]].Depth_Start = int32_t(k);
    }
    for (auto &[End, Group] : ByEnd) {
        std::stable_sort(Group.begin(), Group.end(),
                         [&](size_t a, size_t b) { return StartOf(a) > StartOf(b); });
        for (size_t k = 0; k < Group.size(); ++k)
            ArcInfoArray[Group[k]].Depth_End = int32_t(k);
    }
}

void TVek4SimpleBuffer::ArcInfoArray_GetTupletNumberAndVertOffsetCoef() {
    for (TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        const TVek4Symbol *First = Basic_GetSymbol(Arc.BasicIndexRange.StartIndex);
        TrecVek4ArcABCInfo Info;
        if (First) First->ABCAttachmentsInfo.ArcInfo.GetArcABCInfoFromDepth(Arc.Depth_Start, Info);
        Arc.ABCInfo = Info;
    }
}

void TVek4SimpleBuffer::ArcInfoArray_GetbTie() {
    for (TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        const int32_t First = Arc.BasicIndexRange.StartIndex;
        const int32_t Last = Arc.BasicIndexRange.GetEndIndex();
        int32_t Notes = 0;
        for (int32_t i = First; i <= Last; ++i)
            if (Basic_IsNote(i)) ++Notes;
        Arc.bTie =
            Notes <= 2 && (PitchesIsEqual(First, Last) || PitchesIsSame_AccidentalWithinMeasure(First, Last));
    }
}

void TVek4SimpleBuffer::GetCalcInfo_Arc() {
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        Basic_GetSymbol(i)->CalcInfo.Arc.SetToDefault();
    for (const TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        const TKtRange &R = Arc.BasicIndexRange;
        for (int32_t i = std::max(R.StartIndex, 0); i <= R.GetEndIndex() && i < Basic_GetCount(); ++i) {
            TrecVek4CalcInfo_Arc &Flags = Basic_GetSymbol(i)->CalcInfo.Arc;
            if (i == R.StartIndex)
                Flags.Include(aptStart);
            else if (i == R.GetEndIndex())
                Flags.Include(aptEnd);
            else
                Flags.Include(aptPass);
        }
    }
}
