// Tie chains within a line and ties across a line break, on the ties_lines fixture (see its header):
// the chain 1-2-3, the tie 7-8 that goes on across the break as 10-11, and arc halves on notes of
// different pitches that make no tie.

#include "EngineQueryTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TiesTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = Build("ties_lines.vekabc");
        ASSERT_EQ(M().Basic_GetCount(), 21);
        ASSERT_GE(M().Line_GetCount(), 3);
        ASSERT_EQ(M().Line_GetBasicIndexRange(0), TKtRange::Create2(0, 9));
        ASSERT_EQ(M().Line_GetBasicIndexRange(1), TKtRange::Create2(10, 17));
        ASSERT_EQ(M().Line_GetBasicIndexRange(2), TKtRange::Create2(18, 20));
    }
    TVek4SimpleBuffer &M() { return *s->Model; }

    std::unique_ptr<TBuiltScore> s;
};

} // namespace

TEST_F(EngineQueryTest, ArcsAtANoteAreListedShortestFirst) {
    // basic 0 1 2 3: arcs 1-2 and 0-2 end at note 2; 0-1 and 0-2 start at note 0 ("((1 2) 3)" form).
    auto a = BuildText(QStringLiteral("((1 2) 3) (1 (2 3))"));
    const TVek4SimpleBuffer &M = *a->Model;
    auto Ranges = [&M](const std::vector<int32_t> &AArcs) {
        std::vector<TKtRange> r;
        for (int32_t i : AArcs)
            r.push_back(M.ArcInfoArray[size_t(i)].BasicIndexRange);
        return r;
    };
    EXPECT_EQ(Ranges(M.ArcInfoArray_GetArcArray_StartsFrom(0)),
              (std::vector<TKtRange>{TKtRange::Create2(0, 1), TKtRange::Create2(0, 2)}));
    EXPECT_EQ(Ranges(M.ArcInfoArray_GetArcArray_EndsFrom(5)),
              (std::vector<TKtRange>{TKtRange::Create2(3, 5), TKtRange::Create2(4, 5)}));
    EXPECT_TRUE(M.ArcInfoArray_GetArcArray_StartsFrom(1).empty());
    EXPECT_TRUE(M.ArcInfoArray_GetArcArray_EndsFrom(-1).empty());
}

TEST_F(TiesTest, TieChainsFollowTiesUpToTheLimit) {
    struct Row {
        int32_t From, Limit;
        bool bFound;
        int32_t Reached;
    };
    const Row Forward[] = {
        {1, 20, true, 3}, {1, 2, true, 2},   {1, 1, false, 1},   {4, 20, false, 4},
        {7, 20, true, 8}, {3, 20, false, 3}, {5, 20, false, -1}, {-1, 20, false, -1},
    };
    for (const Row &r : Forward) {
        int32_t End = 99;
        EXPECT_EQ(M().FindTieArc_StandardArcOnly_Forward(r.From, r.Limit, End), r.bFound)
            << r.From << "/" << r.Limit;
        EXPECT_EQ(End, r.Reached) << r.From << "/" << r.Limit;
    }
    const Row Backward[] = {
        {3, 0, true, 1}, {3, 2, true, 2},    {1, 0, false, 1},
        {8, 0, true, 7}, {10, 0, false, 10}, {9, 0, false, -1},
    };
    for (const Row &r : Backward) {
        int32_t Start = 99;
        EXPECT_EQ(M().FindTieArc_StandardArcOnly_Backward(r.From, r.Limit, Start), r.bFound)
            << r.From << "/" << r.Limit;
        EXPECT_EQ(Start, r.Reached) << r.From << "/" << r.Limit;
    }
}

TEST_F(TiesTest, ArcHalvesOfEqualNotesAtALineBreakMakeOneTie) {
    int32_t Note = 99;
    EXPECT_TRUE(M().HasLeftSemiSideArc_AtLineLastNote(0, Note));
    EXPECT_EQ(Note, 8);
    EXPECT_TRUE(M().HasRightSemiSideArc_AtLineFirstNote(1, Note));
    EXPECT_EQ(Note, 10);
    EXPECT_FALSE(M().HasRightSemiSideArc_AtLineFirstNote(0, Note));
    EXPECT_EQ(Note, 0);
    EXPECT_FALSE(M().HasLeftSemiSideArc_AtLineLastNote(9, Note));
    EXPECT_EQ(Note, -1);

    struct Row {
        int32_t Line1, Line2;
        bool bTie;
    };
    // Lines 1 and 2 have both halves, on the pitches 1 and 2.
    for (const Row r :
         {Row{0, 1, true}, Row{1, 2, false}, Row{0, 2, false}, Row{1, 0, false}, Row{-1, 1, false}}) {
        int32_t Last = 99, First = 99;
        EXPECT_EQ(M().HasCrossLineTieSemiSideArc(r.Line1, r.Line2, Last, First), r.bTie)
            << r.Line1 << "-" << r.Line2;
        TrecVek5TieArcInfoForMultiParts T{TKtRange::Create(0, 1), TKtRange::Create(1, 1)};
        EXPECT_EQ(M().HasCrossLineTieArc_FromLineIndex1AndLineIndex2(r.Line1, r.Line2, T), r.bTie);
        EXPECT_EQ(T.IsInvalid(), !r.bTie) << r.Line1 << "-" << r.Line2;
    }

    // The whole tie: the tie ending at line 0's last note and the one starting at line 1's first.
    TrecVek5TieArcInfoForMultiParts T;
    ASSERT_TRUE(M().HasCrossLineTieArc_FromLineIndex1AndLineIndex2(0, 1, T));
    EXPECT_EQ(T.BasicIndexRange1, TKtRange::Create2(7, 8));
    EXPECT_EQ(T.BasicIndexRange2, TKtRange::Create2(10, 11));
    EXPECT_FLOAT_EQ(M().TieArcInfoForMultiParts_GetDuration1(T), 2);
    EXPECT_FLOAT_EQ(M().TieArcInfoForMultiParts_GetTotalDuration(T), 4);
}

TEST_F(TiesTest, ATieFromANoteGoesOnInTheNextSystemOnlyWhenItCrossesFromThatNote) {
    // Without braces every line is a system of one part.
    ASSERT_EQ(M().GetSystemLineCount(), 3);
    for (int32_t l = 0; l < 3; ++l)
        ASSERT_EQ(M().System_GetLineIndexRange(l), TKtRange::Create(l, 1));
    TrecVek5TieArcInfoForMultiParts T;
    const TKtRange None;
    struct Row {
        int32_t From, Max;
        bool bFound;
        TKtRange R1, R2;
    };
    const Row Rows[] = {
        {7, 100, true, TKtRange::Create2(7, 8), TKtRange::Create2(10, 11)},
        {7, 10, true, TKtRange::Create2(7, 8), TKtRange::Create2(10, 10)},
        {7, 9, true, TKtRange::Create2(7, 8), None},   // the limit falls on the Return between the lines
        {7, 8, true, TKtRange::Create2(7, 8), None},   // the line reaches the limit: no crossing
        {1, 100, true, TKtRange::Create2(1, 3), None}, // the crossing tie is not this note's
        {1, 2, true, TKtRange::Create2(1, 2), None},
        {8, 100, false, None, None},
        {4, 100, false, None, None},
        {5, 100, false, None, None},
    };
    for (const Row &r : Rows) {
        EXPECT_EQ(M().FindTieArc_WithAttachArc_Forward(r.From, r.Max, T), r.bFound) << r.From << "/" << r.Max;
        EXPECT_EQ(T.BasicIndexRange1, r.R1) << r.From << "/" << r.Max;
        EXPECT_EQ(T.BasicIndexRange2, r.R2) << r.From << "/" << r.Max;
    }
    // A note on a line in no system has no part to go on in.
    M().SystemLineInfoArray.clear();
    EXPECT_FALSE(M().FindTieArc_WithAttachArc_Forward(7, 100, T));
    EXPECT_TRUE(T.IsInvalid());
}
