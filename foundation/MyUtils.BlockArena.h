#pragma once
// Memory for records that are made by the thousand in one go and die together, as a page model's symbols
// do with every rebuild. They are carved one after the other from blocks of 2 MiB (a huge page each, where
// the system has them) instead of being taken one by one from the C library's free lists: making one is a
// bump of a pointer, a build's records lie in memory in the order the build made them, and nothing of a
// freed model is walked again to hand its memory out. A block counts the records still alive in it and goes
// back to a small stock of blocks (for the next build) or to the system once its last record is freed and
// the thread carving it has moved on; a record may be freed on any thread.
//
// A class takes part by declaring the arena's operators as its own (KT_BLOCK_ARENA_OPERATORS).
// Under the address sanitizer every record comes from the global heap instead, so that the sanitizer still
// sees each one's lifetime. Elsewhere, every program that builds page models calls TuneHeap as it starts, so
// that the C library's heap keeps what a rebuild frees and the rest of a build does not fault its pages in
// again with every rebuild.

#include "MyUtils.LookAhead.h"

#include <cstddef>

namespace KtBlockArena {

// Every record the arena carves starts a cache line, so a pass that reads the same fields of many records
// finds them at the same place in their lines.
inline constexpr size_t RecordAlignment = KtCacheLineSize;

void *Allocate(size_t ASize);
void Free(void *APtr) noexcept;

// The blocks that some thread carves or that still hold records (not those kept for reuse); 0 where
// records come from the global heap.
size_t BlocksInUse();

// While one lives on a thread, the records that thread makes are carved from blocks of their own. For
// records that outlive the build they are made in, such as the parse records of an edited line, which stay
// with the text while the models built from it come and go: carved among a model's records, each would keep
// a block of a freed model from going back, and every edit at another place would keep one more.
class TLongLivedScope {
public:
    TLongLivedScope();
    ~TLongLivedScope();
    TLongLivedScope(const TLongLivedScope &) = delete;
    TLongLivedScope &operator=(const TLongLivedScope &) = delete;

private:
    bool FWasLongLived;
};

// Has the C library's heap keep what a rebuild frees: up to 64 MB free at its top, and blocks up to 32 MB
// from the heap instead of mappings of their own. Called once at start-up, before any page model is built:
// by the program, the tools that read or draw scores, every test program and every benchmark. False, and
// nothing changed, where records come from the global heap.
bool TuneHeap();

// Grows the heap by about ABytes (below the 32 MB TuneHeap allows) at once and asks the system to back the
// grown part with huge pages, then frees it to the heap's top, where TuneHeap keeps it. Called by the
// program as it starts, after TuneHeap: what start-up allocates (windows, pictures, the first model, the
// score's back buffer) then takes a few 2 MiB faults instead of thousands of 4 KiB ones, each of which costs
// several microseconds under a hypervisor. False, and nothing changed, where records come from the global
// heap or the system gives no huge pages.
bool GrowHeapInHugePages(size_t ABytes);
// Asks for small pages again in what GrowHeapInHugePages grew, once start-up is over: huge pages already there
// stay, but none is made anew there, neither by a fault nor by the system gathering small pages later (which
// would hold whole 2 MiB for a few live records after the heap gave the rest back).
void EndHeapHugePages();

} // namespace KtBlockArena

// Class-level operators that route a class's (and its subclasses') new and delete to the arena.
#define KT_BLOCK_ARENA_OPERATORS                                                                            \
    static void *operator new(size_t ASize) { return KtBlockArena::Allocate(ASize); }                       \
    static void operator delete(void *APtr) noexcept { KtBlockArena::Free(APtr); }
