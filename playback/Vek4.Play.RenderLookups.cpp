/*
 * Answers repeated questions about slurs, events and tempo while a song is rendered. The
 * constructors sort the data once into parallel arrays, and the queries then use binary searches
 * instead of scanning everything for each note. The arrays are filled only at construction, so
 * later changes to the model need new lookups.
 */
#include "Vek4.Play.RenderLookups.h"

#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>
#include <utility>

namespace {
// Ties and tuplet brackets are arcs too, but only a slur joins a note to the next.
bool IsSlur(const TrecVek4ArcInfoItem &A) {
    return !A.bTie && !A.WithTuplet();
}

std::span<const TrecMeterAndKeyAndTempoChangeEventItem> SongEvents(const TVek4SimpleBuffer &M,
                                                                   int32_t ASong) {
    // A song index without events gives an empty span, for which the lookup answers -1 and tempo
    // 120.
    if (ASong < 0 || ASong >= int32_t(M.EventArray_MeterAndKeyAndTempoChange.size())) return {};
    return M.EventArray_MeterAndKeyAndTempoChange[size_t(ASong)];
}
} // namespace

TVek4SlurReach::TVek4SlurReach(std::span<const TrecVek4ArcInfoItem> AArcs) {
    std::vector<std::pair<int32_t, int32_t>> Slurs;
    for (const TrecVek4ArcInfoItem &A : AArcs)
        if (IsSlur(A)) Slurs.emplace_back(A.BasicIndexRange.StartIndex, A.BasicIndexRange.GetEndIndex());
    std::sort(Slurs.begin(), Slurs.end());
    FStarts.reserve(Slurs.size());
    FReach.reserve(Slurs.size());
    for (const auto &[Start, End] : Slurs) {
        FStarts.push_back(Start);
        // Each entry holds the furthest end of all slurs up to it. Slurs 2-5, 3-9 and 7-8 give 5,
        // 9, 9, so notes 7 and 9 count as covered, through the second slur.
        FReach.push_back(FReach.empty() ? End : std::max(FReach.back(), End));
    }
}

bool TVek4SlurReach::Covers(int32_t ANote, int32_t ANext) const {
    const auto StartsAfter = std::upper_bound(FStarts.begin(), FStarts.end(), ANote);
    if (StartsAfter == FStarts.begin()) return false;
    return FReach[size_t(StartsAfter - FStarts.begin() - 1)] >= ANext;
}

bool TVek4SlurReach::Covers(std::span<const TrecVek4ArcInfoItem> AArcs, int32_t ANote, int32_t ANext) {
    // The same answer straight from the arcs, without building the arrays.
    return std::any_of(AArcs.begin(), AArcs.end(), [&](const TrecVek4ArcInfoItem &A) {
        return IsSlur(A) && A.BasicIndexRange.StartIndex <= ANote && A.BasicIndexRange.GetEndIndex() >= ANext;
    });
}

TVek4SongEventLookup::TVek4SongEventLookup(std::span<const TrecMeterAndKeyAndTempoChangeEventItem> AEvents) {
    std::vector<std::pair<int32_t, int32_t>> Events; // (position, array index)
    for (size_t i = 0; i < AEvents.size(); ++i)
        Events.emplace_back(AEvents[i].Pos, int32_t(i));
    std::sort(Events.begin(), Events.end());
    int32_t Latest = -1;
    for (const auto &[Pos, Index] : Events) {
        // The event latest in the array wins, not the one latest in position. If item 0 is at 10
        // and item 1 at 5, the tempo at 10 is still that of item 1.
        Latest = std::max(Latest, Index);
        FPos.push_back(Pos);
        FIndex.push_back(Index);
        FTempo.push_back(AEvents[size_t(Latest)].Value.Tempo);
    }
}

int32_t TVek4SongEventLookup::IndexAt(int32_t APos_BasicIndex) const {
    const auto At = std::lower_bound(FPos.begin(), FPos.end(), APos_BasicIndex);
    // Of several events at one position, this gives the lowest array index.
    return At != FPos.end() && *At == APos_BasicIndex ? FIndex[size_t(At - FPos.begin())] : -1;
}

int32_t TVek4SongEventLookup::TempoAt(int32_t APos_BasicIndex) const {
    const auto After = std::upper_bound(FPos.begin(), FPos.end(), APos_BasicIndex);
    return After == FPos.begin() ? 120 : FTempo[size_t(After - FPos.begin() - 1)];
}

// The model is kept by pointer and must outlive this object.
TVek4RenderLookups::TVek4RenderLookups(const TVek4SimpleBuffer &AModel, int32_t ASongIndex)
    : Model(&AModel), SongIndex(ASongIndex), Slurs(AModel.ArcInfoArray),
      Events(SongEvents(AModel, ASongIndex)) {}
