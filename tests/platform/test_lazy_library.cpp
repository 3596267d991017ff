/*
 * Checks function tables filled from shared libraries at run time, with the C math library as one
 * that loads and an invented name as one that does not. Each VEK_LAZY_LIBRARY use gives a table
 * type and a function that answers the table, or null when no name loads.
 */
#include "Vek4.Platform.LazyLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

#define LIBM_FUNCTIONS(X) X(cos) X(hypot)
// The first name cannot load, so getting a table proves that the next name was tried.
VEK_LAZY_LIBRARY(TMathApi, MathApiOrNull, LIBM_FUNCTIONS, "libvekarn-no-such-library.so", "libm.so.6")

#define ABSENT_FUNCTIONS(X) X(cos)
VEK_LAZY_LIBRARY(TAbsentApi, AbsentApiOrNull, ABSENT_FUNCTIONS, "libvekarn-no-such-library.so")

} // namespace

TEST(LazyLibrary, OpensTheFirstNameThatLoadsAndReachesItsFunctions) {
    const TMathApi *Api = MathApiOrNull();
    ASSERT_NE(Api, nullptr);
    EXPECT_DOUBLE_EQ(Api->cos(0.0), 1.0);
    EXPECT_DOUBLE_EQ(Api->hypot(3.0, 4.0), 5.0);
    // Opened once: later calls answer the same table.
    EXPECT_EQ(MathApiOrNull(), Api);
}

TEST(LazyLibrary, AnswersNullWhenNoNameLoadsOrAFunctionIsMissing) {
    EXPECT_EQ(AbsentApiOrNull(), nullptr);
    void *Handle = LazyLibrary_Open({"libm.so.6"});
    ASSERT_NE(Handle, nullptr);
    double (*Missing)(double) = nullptr;
    EXPECT_FALSE(LazyLibrary_Resolve(Handle, "vekarn_no_such_function", Missing));
    EXPECT_EQ(Missing, nullptr);
}
