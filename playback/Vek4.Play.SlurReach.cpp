/*
 * Decides whether one slur spans two notes. The constructor turns the slurs into sorted starts
 * with a running maximum of ends, so a song's many queries each cost a binary search, while the
 * static form scans the arcs.
 */
#include "Vek4.Play.SlurReach.h"

#include <algorithm>
#include <utility>

namespace {
// Ties and tuplet brackets are arcs too, but only a slur joins a note to the next.
bool IsSlur(const TrecVek4ArcInfoItem &A) {
    return !A.bTie && !A.WithTuplet();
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
        // The maximum belongs to one slur starting at or before this place, so reaching ANext
        // proves a single slur covers both notes. Slurs 0-4 and 2-3 give reaches 4, 4.
        FReach.push_back(FReach.empty() ? End : std::max(FReach.back(), End));
    }
}

bool TVek4SlurReach::Covers(int32_t ANote, int32_t ANext) const {
    const auto StartsAfter = std::upper_bound(FStarts.begin(), FStarts.end(), ANote);
    if (StartsAfter == FStarts.begin()) return false;
    return FReach[size_t(StartsAfter - FStarts.begin() - 1)] >= ANext;
}

bool TVek4SlurReach::Covers(std::span<const TrecVek4ArcInfoItem> AArcs, int32_t ANote, int32_t ANext) {
    return std::any_of(AArcs.begin(), AArcs.end(), [&](const TrecVek4ArcInfoItem &A) {
        return IsSlur(A) && A.BasicIndexRange.StartIndex <= ANote && A.BasicIndexRange.GetEndIndex() >= ANext;
    });
}
