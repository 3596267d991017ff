// The entry of every test program: the C library's heap tuned as every program of ours tunes it at
// start-up, so that the tests run on the heap the program runs on, then GoogleTest.
#include "MyUtils.BlockArena.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    KtBlockArena::TuneHeap();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
