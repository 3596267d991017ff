#pragma once
// The record of the part-extraction dialog: how many parts the score has, which one to keep and whether
// lines left empty go too.

#include <cstdint>
#include <vector>

struct TrecFormInfo_ExtractParts {
    int32_t PartsCount = 0;
    // 0-based; -1 when none is chosen.
    int32_t PartIndexToExtract = -1;
    bool bDeleteEmptyLine = false;

    void SetToDefault() { *this = TrecFormInfo_ExtractParts(); }
    // A score to extract from has 2 to 32 parts.
    bool CheckPartsCount() const { return PartsCount >= 2 && PartsCount <= 32; }
    // Every part index but the one to keep, ascending; empty when no valid part is chosen.
    std::vector<int32_t> GetPartsToDelete() const {
        std::vector<int32_t> Parts;
        if (PartIndexToExtract < 0 || PartIndexToExtract >= PartsCount) return Parts;
        for (int32_t i = 0; i < PartsCount; ++i)
            if (i != PartIndexToExtract) Parts.push_back(i);
        return Parts;
    }
};
