#pragma once
// Which notes a slur carries into the next one. A song renders every note, and each asks whether some slur
// spans it and its successor; the reach answers that by binary search instead of a scan of every arc, and
// is built once for the whole rendering.

#include "Vek4.Symbol.EngineInfo.h"

#include <cstdint>
#include <span>
#include <vector>

class TVek4SimpleBuffer;

class TVek4SlurReach {
public:
    explicit TVek4SlurReach(std::span<const TrecVek4ArcInfoItem> AArcs);
    // Some slur (an arc that is neither a tie nor a tuplet's) starts at or before ANote and ends at or after
    // ANext, which lies after ANote.
    bool Covers(int32_t ANote, int32_t ANext) const;
    // The same question answered by a scan of the arcs, for a single note outside a song rendering.
    static bool Covers(std::span<const TrecVek4ArcInfoItem> AArcs, int32_t ANote, int32_t ANext);

private:
    std::vector<int32_t> FStarts; // the slurs' first symbols, ascending
    std::vector<int32_t> FReach;  // the furthest last symbol of the slurs up to the same place in FStarts
};

// The reach of the song rendering under way on the model; nullptr when none is.
const TVek4SlurReach *Melody_SlurReachOfRendering(const TVek4SimpleBuffer &AModel);
