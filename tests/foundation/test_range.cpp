// Ranges and tolerant float helpers: the classification predicates, the two-range operations
// and the step helpers whose tolerance is measured in steps.
#include "MyUtils.Range.h"

#include <gtest/gtest.h>

namespace {
// Arguments are a start index and a length, so the last index is start + length - 1 and R(4, 0)
// ends at 3.
TKtRange R(int s, int l) { return TKtRange::Create(s, l); }
} // namespace

TEST(Range, PredicatesAreDistinct) {
    const TKtRange cleared;
    EXPECT_FALSE(cleared.IsEmpty());
    EXPECT_TRUE(cleared.IsInvalidOrEmpty());
    EXPECT_FALSE(cleared.IsValid());
    EXPECT_EQ(cleared.GetEndIndex(), -2);
    const TKtRange insertion = R(4, 0);
    EXPECT_TRUE(insertion.IsEmpty());
    EXPECT_TRUE(insertion.IsInvalidOrEmpty());
    EXPECT_TRUE(insertion.IsValid());
    EXPECT_FALSE(insertion.IsNonEmpty());
    EXPECT_EQ(insertion.GetEndIndex(), 3);
    // An empty range holds no index, not even its own start.
    EXPECT_FALSE(R(3, 0).Include(3));
}

TEST(Range, IntersectMergeExclude) {
    // Indexes 0..4 and 10..12 do not meet: the later start is 10, the earlier end is 4, and 4 - 10
    // + 1 gives the length -5. The negative length is kept here, while an empty operand, as in the
    // next check, gives the cleared range.
    EXPECT_EQ(TKtRange::Intersect(R(0, 5), R(10, 3)), R(10, -5));
    EXPECT_EQ(TKtRange::Intersect(R(0, 5), R(2, 0)), TKtRange());
    EXPECT_EQ(TKtRange::Intersect(R(0, 5), R(3, 5)), R(3, 2));
    EXPECT_EQ(TKtRange::Merge(TKtRange(), TKtRange::Create(-1, 0)), TKtRange::Create(-1, 0));
    // Merging spans the gap: 2..3 and 8..8 become 2..8, which is seven indexes.
    EXPECT_EQ(TKtRange::Merge(R(2, 2), R(8, 1)), R(2, 7));

    struct Case { TKtRange r1, r2, left, right; bool result; };
    // Taking 3..4 out of 0..9 leaves 0..2 and 5..9. A cut at the very start leaves an empty but
    // valid left part, R(0, 0), not a cleared one. With no overlap the result is false and r1
    // comes back whole on the left; with an empty r2 both parts are cleared.
    const Case cases[] = {
        {R(0, 10), R(3, 2), R(0, 3), R(5, 5), true},
        {R(0, 10), R(0, 4), R(0, 0), R(4, 6), true},
        {R(0, 10), R(20, 2), R(0, 10), TKtRange(), false},
        {R(0, 10), R(3, 0), TKtRange(), TKtRange(), false},
    };
    for (const Case &c : cases) {
        TKtRange l, r;
        EXPECT_EQ(TKtRange::Exclude(c.r1, c.r2, l, r), c.result);
        EXPECT_EQ(l, c.left);
        EXPECT_EQ(r, c.right);
    }
    // Sharing the single index 5 is not enough, while sharing 4 and 5 is. A range lying wholly
    // inside the other does not count either.
    EXPECT_FALSE(TKtRange::IsRealIntersect(R(5, 6), R(0, 6)));
    EXPECT_TRUE(TKtRange::IsRealIntersect(R(4, 7), R(0, 6)));
    EXPECT_FALSE(TKtRange::IsRealIntersect(R(0, 10), R(2, 3)));

    TKtRange m;
    // Merging an empty range into a cleared one leaves it cleared, so the start 1 is not picked up
    // here.
    m.MyMerge(R(1, 0));
    EXPECT_EQ(m, TKtRange());
    m.MyMerge(R(5, 2));
    m.MyMerge(R(1, 1));
    EXPECT_EQ(m, R(1, 6));
    EXPECT_EQ(DynArray_IndexOf({3, 5, 5}, 5), 1);
    EXPECT_EQ(DynArray_IndexOf({}, 5), -1);
}

TEST(FloatHelpers, ComparisonsAreStrict) {
    EXPECT_FALSE(Math_IsEqual(0.5f, 0.25f, 0.25f));
    EXPECT_FALSE(Math_IsGreater(0.5f, 0.25f, 0.25f));
    EXPECT_FALSE(Math_IsGreaterOrEqual(0.5f, 0.25f, 0.25f));
    EXPECT_TRUE(Math_IsLessOrEqual(1.0f, 1.005f, 0.01f));
    EXPECT_FALSE(Math_IsInteger(2.504f, 0.01f));
}

TEST(FloatHelpers, StepHelpers) {
    struct Case { float (*fn)(float, float, float); float value, step, expected; };
    // The tolerance of 0.01 steps is 3.6 for a step of 360. 357 is only 3 short of a full step and
    // becomes 0, while 355 is 5 short and stays as it is.
    const Case cases[] = {
        {Math_ModStep, 357, 360, 0},     {Math_ModStep, 355, 360, 355},  {Math_ModStep, -1.25f, 1, -0.25f},
        {Math_RoundToStep, 1.5f, 1, 1},  {Math_RoundToStep, 1.6f, 1, 2}, {Math_RoundToStep, -1.7f, 1, -1},
        {Math_NextStepPos, 0.95f, 1, 1.95f}, {Math_NextStepPos, 1.0f, 1, 2},
        {Math_PrevStepPos, 1.05f, 1, 0.05f}, {Math_PrevStepPos, 1.5f, 1, 1},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.fn(c.value, c.step, 0.01f), c.expected, 1e-4) << c.value << " step " << c.step;
}
