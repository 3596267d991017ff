#pragma once
// What the block arena and the C library's heap keep for the next build, given back on demand (defined
// with the arena, in MyUtils.BlockArena.cpp).

#include <cstddef>

namespace KtBlockArena {

// Gives the system back what is kept for the next build: the arena's stock of blocks and the C library's
// free heap. Worth it once edits have paused (the next build faults its memory in anew); returns the
// blocks given back.
size_t GiveBackKept();

} // namespace KtBlockArena
