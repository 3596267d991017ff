/*
 * Maps between a preset index and the beam group sizes it stands for, in both directions. Indexes
 * 0 to 4 are uniform and computed, while 5 to 14 are looked up in MixedPresets, so the captions,
 * the table and UniformPresetCount must stay in step.
 */
#include "Vek4.FormInfo.NoteOperations.h"

#include <algorithm>

namespace {

// The presets after the five uniform ones (index 5 on): the groups of 5/8 and 7/8.
const std::vector<std::vector<int32_t>> &MixedPresets() {
    // Position i here is preset 5 + i, so a new entry needs its caption at the same place.
    static const std::vector<std::vector<int32_t>> Presets = {
        {3, 2}, {2, 3}, {1, 4}, {4, 1}, {1, 2, 2}, {2, 2, 1}, {3, 4}, {4, 3}, {3, 2, 2}, {2, 2, 3},
    };
    return Presets;
}

constexpr int32_t UniformPresetCount = 5;

} // namespace

const QStringList &UnderlineGroupInfo_PresetCaptions() {
    static const QStringList Captions = {
        QStringLiteral("全1 (8th)"),   QStringLiteral("全2 (4th)"),   QStringLiteral("全3 (4thDot)"),
        QStringLiteral("全4 (2th)"),   QStringLiteral("全5 "),        QStringLiteral("5/8 (3+2)"),
        QStringLiteral("5/8 (2+3)"),   QStringLiteral("5/8 (1+4)"),   QStringLiteral("5/8 (4+1)"),
        QStringLiteral("5/8 (1+2+2)"), QStringLiteral("5/8 (2+2+1)"), QStringLiteral("7/8 (3+4)"),
        QStringLiteral("7/8 (4+3) "),  QStringLiteral("7/8 (3+2+2)"), QStringLiteral("7/8 (2+2+3) "),
    };
    return Captions;
}

void UnderlineGroupInfo_SetPreset(TrecVek4FormInfo_SetUnderlineGroup &AInfo, int32_t AIndex) {
    // Cleared first, so an index outside both ranges leaves no groups. Index 1 gives eight groups
    // of 2; index 8 gives entry 3 of the table, {4, 1}.
    AInfo.AUnderlineGroup.clear();
    if (AIndex >= 0 && AIndex < UniformPresetCount)
        AInfo.AUnderlineGroup.assign(8, AIndex + 1);
    else if (AIndex >= UniformPresetCount && AIndex < UniformPresetCount + int32_t(MixedPresets().size()))
        AInfo.AUnderlineGroup = MixedPresets()[size_t(AIndex - UniformPresetCount)];
}

int32_t UnderlineGroupInfo_PresetIndexOf(const std::vector<int32_t> &AUnderlineGroup) {
    const size_t Count = AUnderlineGroup.size();
    // The mixed presets have two or three groups, so a longer list can only be uniform: {2, 2, 2,
    // 2, 2} gives 1. A shorter uniform list such as {3, 3} goes to the table and gives -1.
    if (Count >= 4) {
        const int32_t V = AUnderlineGroup.front();
        const bool bUniform = std::all_of(AUnderlineGroup.begin(), AUnderlineGroup.end(),
                                          [V](int32_t AItem) { return AItem == V; });
        return bUniform && V >= 1 && V <= UniformPresetCount ? V - 1 : -1;
    }
    const auto &Presets = MixedPresets();
    const auto Found = std::find(Presets.begin(), Presets.end(), AUnderlineGroup);
    return Found == Presets.end() ? -1 : UniformPresetCount + int32_t(Found - Presets.begin());
}
