// Note lengths: the value table, the score-text suffixes, the editing steps and the duration arrays.
#include "Vek4.Basic.Common.h"

#include <gtest/gtest.h>

// Values count in quarters. Each underline halves the quarter, each dot adds half of the part
// added before it, and each dash adds a whole quarter: sd8thDotDot is 0.5 + 0.25 + 0.125 = 0.875,
// and sd2thDot is 1 + 2 dashes = 3. sdNone reads as a plain quarter, 1.0 with no marks.
TEST(Duration, TableOfValuesSuffixesAndParts) {
    struct Case {
        TVek4Duration d;
        float dv;
        const char *suffix;
        int underlines, dots, dashes;
    };
    const Case cases[] = {
        {sdNone, 1.0f, "", 0, 0, 0},
        {sd64th, 0.0625f, "____", 4, 0, 0},
        {sd32th, 0.125f, "___", 3, 0, 0},
        {sd32thDot, 0.1875f, "___.", 3, 1, 0},
        {sd16th, 0.25f, "__", 2, 0, 0},
        {sd16thDot, 0.375f, "__.", 2, 1, 0},
        {sd16thDotDot, 0.4375f, "__..", 2, 2, 0},
        {sd8th, 0.5f, "_", 1, 0, 0},
        {sd8thDot, 0.75f, "_.", 1, 1, 0},
        {sd8thDotDot, 0.875f, "_..", 1, 2, 0},
        {sd8thDotDotDot, 0.9375f, "_...", 1, 3, 0},
        {sd4th, 1.0f, "", 0, 0, 0},
        {sd4thDot, 1.5f, ".", 0, 1, 0},
        {sd4thDotDot, 1.75f, "..", 0, 2, 0},
        {sd4thDotDotDot, 1.875f, "...", 0, 3, 0},
        {sd2th, 2.0f, "-", 0, 0, 1},
        {sd2thDot, 3.0f, "--", 0, 0, 2},
        {sd1th, 4.0f, "---", 0, 0, 3},
        {sd1thPlus1, 5.0f, "----", 0, 0, 4},
        {sd1thPlus2, 6.0f, "-----", 0, 0, 5},
        {sd1thPlus3, 7.0f, "------", 0, 0, 6},
        {sd1thPlus4, 8.0f, "-------", 0, 0, 7},
    };
    for (const Case &c : cases) {
        // Adds the number of the value to a failure message, since the loop alone would not show
        // which row failed.
        SCOPED_TRACE(int(c.d));
        // Exact comparison is sound here: the expected values are sums of powers of two, which a
        // float holds without rounding.
        EXPECT_EQ(Duration_ToDV(c.d), c.dv);
        EXPECT_EQ(Duration_ToABCText(c.d).toStdString(), c.suffix);
        // No row expects -1, so an output that Duration_GetParts left unwritten would show up.
        int32_t U = -1, D = -1, R = -1;
        Duration_GetParts(c.d, U, D, R);
        EXPECT_EQ(U, c.underlines);
        EXPECT_EQ(D, c.dots);
        EXPECT_EQ(R, c.dashes);
        // The single getters must agree with Duration_GetParts, so both are held against the same
        // row.
        EXPECT_EQ(Duration_GetUnderlineCount(c.d), c.underlines);
        EXPECT_EQ(Duration_GetDotCount(c.d), c.dots);
        EXPECT_EQ(Duration_GetRightLineCount(c.d), c.dashes);
    }
}

TEST(Duration, KindsOfLength) {
    EXPECT_TRUE(Duration_WithUnderline(sd16thDot));
    EXPECT_FALSE(Duration_WithUnderline(sd4thDot));
    EXPECT_TRUE(Duration_WithRightDot(sd8thDotDot));
    EXPECT_FALSE(Duration_WithRightDot(sd2thDot)); // a dotted half is written with dashes
    EXPECT_TRUE(Duration_IsHalfOrLonger(sd2th));
    EXPECT_TRUE(Duration_IsHalfOrLonger(sd1thPlus4));
    // The closest miss: 1.875 quarters lie just under the half's 2.0.
    EXPECT_FALSE(Duration_IsHalfOrLonger(sd4thDotDotDot));
    EXPECT_FALSE(Duration_IsHalfOrLonger(sdNone));
    // True for a mark to the right of the note, be it a dot (sd32thDot) or dashes (sd1th). An
    // underlined sd8th has neither.
    EXPECT_TRUE(Duration_WithRightDuration(sd32thDot));
    EXPECT_TRUE(Duration_WithRightDuration(sd1th));
    EXPECT_FALSE(Duration_WithRightDuration(sd8th));
    TVek4Duration D = sd2th;
    Duration_Clear(D);
    EXPECT_EQ(D, sdNone);
}

// Every editing step for every input; the steps are exhaustive tables.
TEST(Duration, EditingSteps) {
    // The first six results belong to the step functions of the same names. The last four come
    // from Duration_Change: prev and next walk a coarse ladder that runs from sd32th to sd1th and
    // knows no multiple dots, while the detail pair visits every length. From sd16thDot, next
    // gives sd8th but nextDetail gives sd16thDotDot.
    struct Case {
        TVek4Duration d;
        TVek4Duration addUnderline, cycleShorter, toggleDot, addRightLine, removeUnderlines, removeDots;
        TVek4Duration prev, next, prevDetail, nextDetail;
    };
    // Where a step has no exact counterpart the table fixes the substitute. sd8thDotDotDot made
    // shorter becomes sd16thDotDot, as a sixteenth has at most two dots. A right line added to an
    // underlined or dotted length gives a plain sd4th, and so does one more after sd1thPlus4. The
    // detail walk stops at its ends: sd64th and sd1thPlus4 stay as they are.
    const Case cases[] = {
        {sdNone, sd4th, sd8th, sd4thDot, sd2th, sdNone, sdNone, sd4th, sd4th, sd4th, sd4th},
        {sd64th, sd4th, sd4th, sd64th, sd4th, sd4th, sd64th, sd32th, sd32th, sd64th, sd32th},
        {sd32th, sd64th, sd4th, sd32thDot, sd4th, sd4th, sd32th, sd32th, sd16th, sd64th, sd32thDot},
        {sd32thDot, sd4th, sd4thDot, sd32th, sd4th, sd4thDot, sd32th, sd32th, sd16th, sd32th, sd16th},
        {sd16th, sd32th, sd32th, sd16thDot, sd4th, sd4th, sd16th, sd32th, sd16thDot, sd32thDot, sd16thDot},
        {sd16thDot, sd4th, sd32thDot, sd16th, sd4th, sd4thDot, sd16th, sd16th, sd8th, sd16th, sd16thDotDot},
        {sd16thDotDot, sd4th, sd32thDot, sd16th, sd4th, sd4thDotDot, sd16th, sd16thDot, sd8th, sd16thDot,
         sd8th},
        {sd8th, sd16th, sd16th, sd8thDot, sd4th, sd4th, sd8th, sd16thDot, sd8thDot, sd16thDotDot, sd8thDot},
        {sd8thDot, sd4th, sd16thDot, sd8thDotDot, sd4th, sd4thDot, sd8th, sd8th, sd4th, sd8th, sd8thDotDot},
        {sd8thDotDot, sd4th, sd16thDotDot, sd8th, sd4th, sd4thDotDot, sd8th, sd8thDot, sd4th, sd8thDot,
         sd8thDotDotDot},
        {sd8thDotDotDot, sd4th, sd16thDotDot, sd8th, sd4th, sd4thDotDotDot, sd8th, sd8thDot, sd4th,
         sd8thDotDot, sd4th},
        {sd4th, sd8th, sd8th, sd4thDot, sd2th, sd4th, sd4th, sd8thDot, sd4thDot, sd8thDotDotDot, sd4thDot},
        {sd4thDot, sd4th, sd8thDot, sd4thDotDot, sd4th, sd4thDot, sd4th, sd4th, sd2th, sd4th, sd4thDotDot},
        {sd4thDotDot, sd4th, sd8thDotDot, sd4th, sd4th, sd4thDotDot, sd4th, sd4thDot, sd2th, sd4thDot,
         sd4thDotDotDot},
        {sd4thDotDotDot, sd4th, sd8thDotDotDot, sd4th, sd4th, sd4thDotDotDot, sd4th, sd4thDot, sd2th,
         sd4thDotDot, sd2th},
        {sd2th, sd4th, sd8th, sd4thDot, sd2thDot, sd2th, sd2th, sd4thDot, sd2thDot, sd4thDotDotDot, sd2thDot},
        {sd2thDot, sd4th, sd8th, sd4thDot, sd1th, sd2thDot, sd2thDot, sd2th, sd1th, sd2th, sd1th},
        {sd1th, sd4th, sd8th, sd4thDot, sd1thPlus1, sd1th, sd1th, sd2thDot, sd1th, sd2thDot, sd1thPlus1},
        {sd1thPlus1, sd4th, sd8th, sd4thDot, sd1thPlus2, sd1thPlus1, sd1thPlus1, sd1th, sd1th, sd1th,
         sd1thPlus2},
        {sd1thPlus2, sd4th, sd8th, sd4thDot, sd1thPlus3, sd1thPlus2, sd1thPlus2, sd1th, sd1th, sd1thPlus1,
         sd1thPlus3},
        {sd1thPlus3, sd4th, sd8th, sd4thDot, sd1thPlus4, sd1thPlus3, sd1thPlus3, sd1th, sd1th, sd1thPlus2,
         sd1thPlus4},
        {sd1thPlus4, sd4th, sd8th, sd4thDot, sd4th, sd1thPlus4, sd1thPlus4, sd1th, sd1th, sd1thPlus3,
         sd1thPlus4},
    };
    // One row for each value from sdNone to sd1thPlus4, 22 in all. A value inserted between them
    // fails here until it gets a row.
    ASSERT_EQ(std::size(cases), size_t(sd1thPlus4) + 1);
    using TStep = void (*)(TVek4Duration &);
    // The steps change their argument in place. Taking D by value gives each check a fresh copy,
    // so one column's step cannot affect the next.
    const auto Apply = [](TStep Step, TVek4Duration D) {
        Step(D);
        return D;
    };
    const auto Change = [](TVek4Duration D, bool bPrev, bool bDetail) {
        Duration_Change(D, bPrev, bDetail);
        return D;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.d));
        EXPECT_EQ(Apply(Duration_AddUnderline, c.d), c.addUnderline);
        EXPECT_EQ(Apply(Duration_CycleShorter, c.d), c.cycleShorter);
        EXPECT_EQ(Apply(Duration_ToggleDot, c.d), c.toggleDot);
        EXPECT_EQ(Apply(Duration_AddRightLine, c.d), c.addRightLine);
        EXPECT_EQ(Apply(Duration_RemoveUnderlines, c.d), c.removeUnderlines);
        EXPECT_EQ(Apply(Duration_RemoveDots, c.d), c.removeDots);
        EXPECT_EQ(Change(c.d, true, false), c.prev);
        EXPECT_EQ(Change(c.d, false, false), c.next);
        EXPECT_EQ(Change(c.d, true, true), c.prevDetail);
        EXPECT_EQ(Change(c.d, false, true), c.nextDetail);
    }
}

TEST(Duration, CycleShorterNeverReachesA64thButAddUnderlineWrapsFromIt) {
    TVek4Duration D = sd4th;
    // The cycle sd4th, sd8th, sd16th, sd32th has four stations, so ten steps go round it twice and
    // on into a third round.
    for (int I = 0; I < 10; ++I) {
        Duration_CycleShorter(D);
        EXPECT_NE(D, sd64th);
    }
    D = sd4th;
    for (TVek4Duration Expected : {sd8th, sd16th, sd32th, sd64th, sd4th}) {
        Duration_AddUnderline(D);
        EXPECT_EQ(D, Expected);
    }
}

TEST(Duration, FromDV) {
    struct Case {
        float value;
        bool found;
        TVek4Duration d;
    };
    // The match has a small tolerance: 1.0005 is still a quarter, 1.002 is not. Zero, negative and
    // too large values are simply not found.
    const Case cases[] = {
        {1.0f, true, sd4th}, // sdNone shares the value but is never the answer
        {0.3f, false, sdNone},    {0.0625f, true, sd64th}, {0.1875f, true, sd32thDot}, {3.0f, true, sd2thDot},
        {8.0f, true, sd1thPlus4}, {1.0005f, true, sd4th},  {1.002f, false, sdNone},    {0.0f, false, sdNone},
        {9.0f, false, sdNone},    {-1.0f, false, sdNone},
    };
    for (const Case &c : cases) {
        // Starts from a length that no row expects, to show that a miss overwrites it with sdNone.
        TVek4Duration D = sd2th;
        EXPECT_EQ(Duration_FromDV(D, c.value), c.found) << c.value;
        EXPECT_EQ(D, c.d) << c.value;
    }
}

// Four underlines are the most a length can have. Counts outside 0 to 4 fall back to the quarter.
TEST(Duration, FromUnderlineCount) {
    const std::pair<int32_t, TVek4Duration> cases[] = {
        {-1, sd4th}, {0, sd4th}, {1, sd8th}, {2, sd16th}, {3, sd32th}, {4, sd64th}, {5, sd4th},
    };
    for (const auto &[N, D] : cases)
        EXPECT_EQ(Duration_FromUnderlineCount(N), D) << N;
}

TEST(Duration, Arrays) {
    // The array starts with one entry, so a size of 21 shows that filling replaces the content
    // instead of adding to it. sdNone is left out, which makes it one fewer than the 22 values.
    TVek4DurationArray All = {sd2th};
    DurationArray_FillAll(All);
    // Must stop the test on failure, because front() and back() are undefined on an empty array.
    ASSERT_EQ(All.size(), 21u);
    EXPECT_EQ(All.front(), sd64th);
    EXPECT_EQ(All.back(), sd1thPlus4);
    EXPECT_EQ(Duration_GetAllCount(), 21);

    TVek4DurationArray A;
    DurationArray_Add(A, sd8th);
    DurationArray_Add(A, sd16th);
    DurationArray_Add(A, sd4th);
    EXPECT_EQ(DurationArray_Reverse(A), (TVek4DurationArray{sd4th, sd16th, sd8th}));
    EXPECT_TRUE(DurationArray_Reverse({}).empty());

    TVek4Duration D = sd2th;
    EXPECT_FALSE(DurationArray_AllSame({}, D));
    EXPECT_EQ(D, sdNone);
    EXPECT_TRUE(DurationArray_AllSame({sd8th, sd8th}, D));
    EXPECT_EQ(D, sd8th);
    // On a mixed list D still receives a length, here sd16th, so the caller has to go by the
    // result and not by D. For the empty list above the result is false as well, but D is sdNone.
    EXPECT_FALSE(DurationArray_AllSame({sd16th, sd8th, sd16th}, D));
    EXPECT_EQ(D, sd16th);
}

TEST(Duration, Articulations) {
    TVek4Articulations A;
    EXPECT_EQ(Articulations_IndexOf(A, mfsaYanYin), -1);
    Articulations_Add(A, mfsaBoYin);
    Articulations_Add(A, mfsaYanYin);
    Articulations_Add(A, mfsaYanYin);
    // Positions count from zero in the order of adding: mfsaBoYin is at 0 and mfsaYanYin at 1.
    // Adding mfsaYanYin twice does not change the answer, and an absent one gives -1.
    EXPECT_EQ(Articulations_IndexOf(A, mfsaYanYin), 1);
    EXPECT_EQ(Articulations_IndexOf(A, mfsaChanYin), -1);
}
