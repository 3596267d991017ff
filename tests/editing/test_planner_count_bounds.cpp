// A count a planner is given (notes to skip, beats of a meter, symbols inserted or deleted) is bounded by
// what the score has or can have: a larger one is refused, never written out or stepped through.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <climits>
#include <functional>

namespace {
// Basic symbols: notes 0-3, barline 4, notes 5-8, barline 9, notes 10-13, barline 14, notes 15-18,
// Return 19. The verse's first syllable sings note 0, with 15 notes after it; the text hangs on note 5.
const char *const BoundsScore =
    ".Voice\r1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 $\r.Words\rW1: la li lo\r"
    ".Attachments\rText@@5(0.00,-2.50) = Default, a, {}, [U], $FF0000FF, False, False\r";
} // namespace

class PlannerCountBoundsTest : public EditHarnessTest {
protected:
    int32_t FirstSyllable() { return Model().Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex; }
    bool Registry(const char *AName, std::vector<int32_t> AArgs) {
        return Plan(AName, std::move(AArgs)).Plan.bResult;
    }
};

TEST_F(PlannerCountBoundsTest, CountsBeyondWhatExistsAreRefused) {
    struct TCase {
        const char *Name;
        std::function<bool()> Run;
        bool bAccepted;
    } const Cases[] = {
        {"skip every note after the syllable",
         [this] {
             return Registry("Lyrics_CanChangeLyricRightLocation", {FirstSyllable(), 15});
         },
         true},
        {"skip one note more than there are",
         [this] {
             return Registry("Lyrics_CanChangeLyricRightLocation", {FirstSyllable(), 16});
         },
         false},
        {"skip the largest count",
         [this] {
             return Registry("Lyrics_CanChangeLyricRightLocation", {FirstSyllable(), INT_MAX});
         },
         false},
        {"rest measure of 99 beats",
         [this] {
             return Registry("CanInsertRestMeasures_FromBasicIndex", {5, 1, 0, 0, 99, 4});
         },
         true},
        {"rest measure of 100 beats",
         [this] {
             return Registry("CanInsertRestMeasures_FromBasicIndex", {5, 1, 0, 0, 100, 4});
         },
         false},
        {"rest measure of the largest count of beats",
         [this] {
             return Registry("CanInsertRestMeasures_FromBasicIndex", {5, 1, 0, 0, INT_MAX, 4});
         },
         false},
        // The anchor planners are parts of larger plans, so they are asked directly.
        {"anchors after one inserted symbol",
         [this] {
             TVek4ABCTextReplaceItems Items;
             return Attachments_CanInsertBasicSymbol(Model(), 0, 1, Items);
         },
         true},
        {"anchors after the largest count of inserted symbols",
         [this] {
             TVek4ABCTextReplaceItems Items;
             return Attachments_CanInsertBasicSymbol(Model(), 0, INT_MAX, Items);
         },
         false},
        {"anchors after every symbol deleted",
         [this] {
             TVek4ABCTextReplaceItems Items;
             return Attachments_CanDeleteBasicSymbol(Model(), 0, Model().Basic_GetCount(), Items);
         },
         true},
        {"anchors after one symbol more than there are deleted",
         [this] {
             TVek4ABCTextReplaceItems Items;
             return Attachments_CanDeleteBasicSymbol(Model(), 0, Model().Basic_GetCount() + 1, Items);
         },
         false},
        {"anchors after the largest count deleted from the last index",
         [this] {
             TVek4ABCTextReplaceItems Items;
             return Attachments_CanDeleteBasicSymbol(Model(), INT_MAX, INT_MAX, Items);
         },
         false},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        Load(QString::fromUtf8(BoundsScore));
        EXPECT_EQ(C.Run(), C.bAccepted);
    }
}
