#pragma once
// The measure or line that holds a basic symbol, for passes that ask it of symbols in order: the answer
// given last and its neighbours are tried before the search over all measures or lines. Measures and
// lines hold ascending, disjoint ranges, so the one found holding a symbol is the answer the search gives.

#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>

class TVek4NearIndexFinder {
public:
    // ALineHint, AMeasureHint: where the first answers are likely to be.
    explicit TVek4NearIndexFinder(const TVek4SimpleBuffer &AModel, int32_t ALineHint = 0,
                                  int32_t AMeasureHint = 0)
        : M(AModel), FLineHint(std::max(ALineHint, 0)), FMeasureHint(std::max(AMeasureHint, 0)) {}

    // As TVek4SimpleBuffer::GetMeasureIndexFromBasicIndex.
    int32_t MeasureOf(int32_t ABasicIndex) {
        if (M.Basic_CheckIndex(ABasicIndex) && !M.Basic_IsReturn(ABasicIndex))
            for (const int32_t m : {FMeasureHint, FMeasureHint + 1, FMeasureHint - 1})
                if (M.Measure_CheckIndex(m) && M.MeasureInfoArray[size_t(m)].BasicIndexRange.Include(ABasicIndex))
                    return FMeasureHint = m;
        const int32_t m = M.GetMeasureIndexFromBasicIndex(ABasicIndex);
        if (m >= 0) FMeasureHint = m;
        return m;
    }

    // As TVek4SimpleBuffer::GetLineIndexFromBasicIndex.
    int32_t LineOf(int32_t ABasicIndex) {
        if (M.Basic_CheckIndex(ABasicIndex))
            for (const int32_t l : {FLineHint, FLineHint + 1, FLineHint - 1})
                if (M.Line_CheckIndex(l) && M.LineInfoArray[size_t(l)].BasicIndexRange.Include(ABasicIndex) &&
                    (l + 1 >= M.Line_GetCount() ||
                     M.LineInfoArray[size_t(l) + 1].BasicIndexRange.StartIndex > ABasicIndex))
                    return FLineHint = l;
        const int32_t l = M.GetLineIndexFromBasicIndex(ABasicIndex);
        if (l >= 0) FLineHint = l;
        return l;
    }

private:
    const TVek4SimpleBuffer &M;
    int32_t FLineHint;
    int32_t FMeasureHint;
};
