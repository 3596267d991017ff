#pragma once
// The records of the dialogs that act on the notes of the selection: how notes of special meters are beamed
// (the sizes of the beam groups in eighth notes, chosen from a table of presets). The enharmonic rewrite
// fills TrecVek4RewriteAccidentAttr and the halving or doubling of durations one Boolean (True halves).

#include <QStringList>

#include <cstdint>
#include <vector>

struct TrecVek4FormInfo_SetUnderlineGroup {
    // The sizes of the beam groups in eighth notes; preset 0 (eight groups of 1) by default.
    std::vector<int32_t> AUnderlineGroup = std::vector<int32_t>(8, 1);

    void SetToDefault() { *this = TrecVek4FormInfo_SetUnderlineGroup(); }
};

// The captions of the presets, in the order of their indexes.
const QStringList &UnderlineGroupInfo_PresetCaptions();
// The groups of preset AIndex; any other index empties them.
void UnderlineGroupInfo_SetPreset(TrecVek4FormInfo_SetUnderlineGroup &AInfo, int32_t AIndex);
// The preset whose groups these are, -1 for none. Four or more groups all of one size v (1 to 5) are
// preset v - 1, however many there are.
int32_t UnderlineGroupInfo_PresetIndexOf(const std::vector<int32_t> &AUnderlineGroup);
