#pragma once
// What every note of a song rendering asks of the whole document, answered by binary search over an index
// that the rendering builds once, instead of by a scan per note: whether a slur carries the note into the
// next one, which change event stands at it and which tempo is in force there.

#include "Vek4.Buffer.SimpleBuffer.Records.h"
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

// A song's meter, key and tempo change events by position.
class TVek4SongEventLookup {
public:
    explicit TVek4SongEventLookup(std::span<const TrecMeterAndKeyAndTempoChangeEventItem> AEvents);
    // The first event (in the array's order) exactly at the basic index; -1.
    int32_t IndexAt(int32_t APos_BasicIndex) const;
    // The tempo of the last event (in the array's order, which in a multi-part song need not be the order of
    // the positions) at or before the basic index; 120 without one.
    int32_t TempoAt(int32_t APos_BasicIndex) const;

private:
    std::vector<int32_t> FPos;   // the events' positions, ascending
    std::vector<int32_t> FIndex; // each one's index in the array, ascending among equal positions
    std::vector<int32_t> FTempo; // the tempo of the latest event (by array order) up to the same place
};

// The lookups of one song's rendering.
struct TVek4RenderLookups {
    TVek4RenderLookups(const TVek4SimpleBuffer &AModel, int32_t ASongIndex);
    const TVek4SimpleBuffer *Model;
    int32_t SongIndex;
    TVek4SlurReach Slurs;
    TVek4SongEventLookup Events;
};

// The lookups of the song rendering under way on the model; nullptr when none is.
const TVek4RenderLookups *Melody_LookupsOfRendering(const TVek4SimpleBuffer &AModel);
