// Registry rows of the planners of syllables across a verse: joining syllables and verse entries, skip
// marks from a syllable on, the syllable to edit next (a direction by its ordinal: 1 left, 2 right, 3 up,
// 4 down, 9 line start, 10 line end, 11 document start, 12 document end) and the slurs fitted to the
// first verse.

#include "Vek4.Buffer.SimpleBuffer.LyricSyllables.h"
#include "Vek4.Edit.PlannerRegistry.Rows.h"

namespace {
using namespace PlannerRows;

// Ordinals from 0 to 255 are cast as they stand, so one the enumeration gives no name to still
// reaches the planner. The range test runs before the cast: -1 and 256 both become mdNone.
TVek4MoveDirection DirectionArg(int32_t A) {
    return A >= 0 && A <= 255 ? TVek4MoveDirection(A) : mdNone;
}

// A syllable chosen by a direction, as the highlight it would take.
TrecVek4PlanResult SelectResult(bool (*APlanner)(const TVek4SimpleBuffer &, int32_t, TVek4MoveDirection,
                                                 int32_t &),
                                TVek4SimpleBuffer &M, TArgs A) {
    TrecVek4PlanResult R;
    // Set before the planner runs and kept when it refuses, so a reader of the result has to look
    // at bResult before using NewHighlight.
    R.bWithHighlight = true;
    int32_t Pos = -1;
    R.bResult = APlanner(M, A[0], DirectionArg(A[1]), Pos);
    // Pos means something only after success. On refusal NewHighlight keeps its initial state and
    // is not attached to the -1 that Pos started from.
    if (R.bResult) R.NewHighlight.InitializeToAttach(Pos);
    return R;
}

// A row holds the planner's name, the names of its integers, their count and the call. The lambdas
// index A without testing its size, and std::span does not check either, so the count must cover
// the highest index a row reads.
const TrecVek4PlannerEntry Rows[] = {
    {"Lyrics_CanMergeLyric", "lyric", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return Lyrics_CanMergeLyric(M, A[0], I); });
     }},
    {"Lyrics_CanMergeLyric_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // Built by hand because the planner fills one item and a highlight together, a shape that
         // PlanItem and PlanList do not cover.
         TrecVek4PlanResult R;
         R.bWithHighlight = true;
         TrecVek4ABCTextReplaceItem Item;
         R.bResult = Lyrics_CanMergeLyric_Highlight(M, Item, R.NewHighlight);
         // Item is handed over whatever the planner answered; only bResult tells success from
         // refusal.
         ABC_TextReplaceItems_Add(R.TextReplaceItems, Item);
         return R;
     }},
    {"CanMergeAllVersesWithSameVerseNumber", "verse-number first last", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // RangeArg reads the first two integers it is given, so the verse number is cut off
             // first. For 2 10 20 the verse number is 2 and the range runs from 10 to 20.
             return CanMergeAllVersesWithSameVerseNumber(M, A[0], Items, RangeArg(A.subspan(1)));
         });
     }},
    {"CanMergeAllVerses", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanMergeAllVerses(M, Items, RangeArg(A)); });
     }},
    {"CanMergeAllVerses_Range", "first last", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanMergeAllVerses_Range(M, Items, RangeArg(A)); });
     }},
    {"CanReformatLyricsVerseFromPos", "lyric", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanReformatLyricsVerseFromPos(M, A[0], Items); });
     }},
    {"CanReformatLyricsVerseFromPos_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanReformatLyricsVerseFromPos_Highlight(M, Items);
         });
     }},
    {"_SelectLyricToEdit2", "lyric direction", 2,
     [](TVek4SimpleBuffer &M, TArgs A) { return SelectResult(_SelectLyricToEdit2, M, A); }},
    {"_SelectLyricToEdit", "lyric direction", 2,
     [](TVek4SimpleBuffer &M, TArgs A) { return SelectResult(_SelectLyricToEdit, M, A); }},
    {"CanSelectLyricToEdit_Highlight", "direction", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4PlanResult R;
         R.bWithHighlight = true;
         // Only the direction is an argument here. The syllable to start from has to come out of
         // M, unlike the two rows above, which take it as A[0].
         R.bResult = CanSelectLyricToEdit_Highlight(M, DirectionArg(A[0]), R.NewHighlight);
         return R;
     }},
    {"CanAddArcToFitLyric_AllVerseIncludeFirstVerse", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAddArcToFitLyric_AllVerseIncludeFirstVerse(M, Items);
         });
     }},
};
} // namespace

// The span points into the table, which has static storage, so it stays valid for the whole run
// and nobody has to free it.
std::span<const TrecVek4PlannerEntry> Edit_Planners_LyricSyllables() {
    return Rows;
}
