// The small vector answers as a std::vector does, whether its values are inside it or on the heap.
#include "MyUtils.SmallVector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TSmall = TKtSmallVector<int32_t, 3>;

// One step done the same way on both kinds of vector.
struct TStep {
    // Shown when a check fails, to tell which step made the two vectors differ.
    std::string Name;
    std::function<void(TSmall &)> OnSmall;
    std::function<void(std::vector<int32_t> &)> OnVector;
};

// CODE is pasted into two lambdas whose parameter is called v in both, so one text compiles
// against either type. Commas in CODE must stand inside parentheses, or the preprocessor would
// split the argument.
#define STEP(NAME, CODE)                                                                                      \
    TStep {                                                                                                   \
        NAME, [](TSmall &v) { CODE; }, [](std::vector<int32_t> &v) { CODE; }                                  \
    }

// Copying through the iterators checks begin and end as well, and gives gtest a std::vector on
// both sides.
std::vector<int32_t> Values(const TSmall &S) {
    return std::vector<int32_t>(S.begin(), S.end());
}

TEST(SmallVector, StepsAnswerAsStdVector) {
    // The steps cross the inline capacity of 3 both ways.
    const std::vector<TStep> steps = {
        STEP("push 1", v.push_back(1)),
        STEP("push 2", v.push_back(2)),
        STEP("assign 3 x 0", v.assign(3, 0)),
        STEP("push 4 (to the heap)", v.push_back(4)),
        STEP("push back its front", v.push_back(v.front())),
        STEP("insert 2 x 7 at 1", v.insert(v.begin() + 1, 2, 7)),
        STEP("insert a range at front", (v.insert(v.begin(), {3, 1, 4}))),
        STEP("erase 2..5", v.erase(v.begin() + 2, v.begin() + 5)),
        STEP("erase front", v.erase(v.begin())),
        STEP("set back", v.back() = 9),
        STEP("pop back", v.pop_back()),
        STEP("resize 2", v.resize(2)),
        STEP("resize 6 with 5", v.resize(6, 5)),
        STEP("insert a range at end", (v.insert(v.end(), {6, 6, 2}))),
        STEP("clear", v.clear()),
        STEP("insert 4 x 8 into empty", v.insert(v.begin(), 4, 8)),
        STEP("assign 1 x 6", v.assign(1, 6)),
    };
    // Both vectors live through all the steps, so each step starts from the result of the one
    // before and the order matters. For example, 0 0 0 4 becomes 0 0 0 4 0 when its front is
    // pushed back; that argument refers into the vector's own storage and must survive any growth.
    TSmall small;
    std::vector<int32_t> plain;
    for (const TStep &step : steps) {
        step.OnSmall(small);
        step.OnVector(plain);
        // Stops at the first difference, since every later step would start from unequal contents.
        ASSERT_EQ(Values(small), plain) << step.Name;
        ASSERT_EQ(small.size(), plain.size()) << step.Name;
        ASSERT_EQ(small.empty(), plain.empty()) << step.Name;
    }
}

TEST(SmallVector, CopiesAndMovesKeepValuesApart) {
    // The sizes 0, 2, 3 and 5 cover empty, partly filled, exactly full and on the heap. With three
    // values, pushing one more takes the copy past the inline capacity while the source stays
    // within it.
    for (const std::vector<int32_t> &values : {std::vector<int32_t>{}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4, 5}}) {
        const TSmall source = values;
        TSmall copy = source;
        EXPECT_EQ(copy, source);
        EXPECT_EQ(Values(copy), values);
        copy.push_back(0);
        EXPECT_EQ(Values(source), values) << "a copy has values of its own";
        EXPECT_FALSE(copy == source);

        TSmall moved = std::move(copy);
        // A vector that was moved from must be empty and still usable. If it shared storage with
        // the new owner, the 7 pushed next could turn up in the values checked through target.
        EXPECT_TRUE(copy.empty());
        copy.push_back(7);
        EXPECT_EQ(Values(copy), std::vector<int32_t>({7}));
        // Five values exceed the inline capacity, so the assignment has to replace contents on the
        // heap.
        TSmall target = {9, 9, 9, 9, 9};
        target = std::move(moved);
        std::vector<int32_t> expected = values;
        // The 0 was pushed onto the copy before it was moved, so it travels along.
        expected.push_back(0);
        EXPECT_EQ(Values(target), expected);
        target = source;
        EXPECT_EQ(target, source);
    }
}

} // namespace
