#include "MyUtils.BlockArena.h"
#include "MyUtils.BlockArena.Kept.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KT_BLOCK_ARENA_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KT_BLOCK_ARENA_PLAIN_HEAP 1
#endif
#endif

namespace KtBlockArena {

#ifdef KT_BLOCK_ARENA_PLAIN_HEAP

void *Allocate(size_t ASize) {
    return ::operator new(ASize);
}
void Free(void *APtr) noexcept {
    ::operator delete(APtr);
}
size_t BlocksInUse() {
    return 0;
}
bool GrowHeapInHugePages(size_t) {
    return false;
}
void EndHeapHugePages() {}
bool TuneHeap() {
    return false;
}
size_t GiveBackKept() {
    return 0;
}
TLongLivedScope::TLongLivedScope() : FWasLongLived(false) {}
TLongLivedScope::~TLongLivedScope() = default;

#else

namespace {

// Blocks are aligned to their size, so a record finds its block's header by masking its own address. A block
// is the size of a huge page and asks the system for one: a long song's model then takes a dozen entries of
// the processor's address cache instead of thousands, and a pass over its symbols does not wait on the page
// tables at every symbol (under a hypervisor a miss there costs several memory reads).
constexpr size_t kBlockSize = size_t(2) * 1024 * 1024;
// The stock keeps at least this many blocks (a 40-page song's model and its parse records take a dozen), and
// up to as many as were ever in use at once: a rebuild makes the new model while the old one still lives, so
// the blocks the old one gives back are the ones the next rebuild carves. Blocks the system has to hand out
// anew are cleared page by page (a fault for every 4 KiB, or a 2 MiB clear for a huge page), which cost a
// long song's key a sixth of its time when the stock was too small to hold a whole model.
constexpr size_t kKeptBlocksMin = 16;
// While a thread carves a block, its count stands this high above the records freed from it, so that it
// cannot reach zero before the thread has added the number it carved.
constexpr int64_t kCarvingBias = int64_t(1) << 48;

struct alignas(RecordAlignment) TBlockHeader {
    std::atomic<int64_t> Live{0};
    size_t Size = 0; // the whole mapping: kBlockSize, or more for a record too large for a block
    bool bSmallPages = false; // made of small pages, resident only as far as it is carved; never kept
};
constexpr size_t kHeaderSize = sizeof(TBlockHeader);
constexpr size_t kLargest = kBlockSize - kHeaderSize;

struct TStock {
    std::mutex Lock;
    std::vector<TBlockHeader *> Kept; // room for Peak blocks: keeping one never allocates
    size_t InUse = 0;
    size_t Peak = kKeptBlocksMin; // the most blocks ever in use at once, at least kKeptBlocksMin
    TStock() { Kept.reserve(Peak); }
};

TStock &Stock() {
    // Never destroyed: records in static storage may be freed after every other static object.
    static TStock *S = new TStock;
    return *S;
}

void *MapAligned(size_t ASize, bool bHugePage) {
    // Map one alignment more than asked and give back what lies outside the aligned part.
    const size_t Span = ASize + kBlockSize;
    void *p = mmap(nullptr, Span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t Start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t Aligned = (Start + kBlockSize - 1) & ~uintptr_t(kBlockSize - 1);
    if (Aligned > Start) munmap(p, Aligned - Start);
    const uintptr_t End = Start + Span, AlignedEnd = Aligned + ASize;
    if (End > AlignedEnd) munmap(reinterpret_cast<void *>(AlignedEnd), End - AlignedEnd);
    // A wish, not a need: where the system has no huge pages to give, the block is made of small ones.
    if (ASize == kBlockSize && bHugePage) madvise(reinterpret_cast<void *>(Aligned), ASize, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(Aligned);
}

TBlockHeader *TakeBlock(size_t ASize, bool bSmallPages = false) {
    TStock &S = Stock();
    {
        std::lock_guard<std::mutex> g(S.Lock);
        if (++S.InUse > S.Peak) {
            S.Peak = S.InUse;
            S.Kept.reserve(S.Peak);
        }
        if (ASize == kBlockSize && !bSmallPages && !S.Kept.empty()) {
            TBlockHeader *B = S.Kept.back();
            S.Kept.pop_back();
            return B;
        }
    }
    TBlockHeader *B;
    try {
        B = new (MapAligned(ASize, !bSmallPages)) TBlockHeader;
    } catch (...) {
        std::lock_guard<std::mutex> g(S.Lock);
        --S.InUse;
        throw;
    }
    B->Size = ASize;
    B->bSmallPages = bSmallPages;
    return B;
}

void ReleaseBlock(TBlockHeader *ABlock) noexcept {
    TStock &S = Stock();
    {
        std::lock_guard<std::mutex> g(S.Lock);
        --S.InUse;
        if (ABlock->Size == kBlockSize && !ABlock->bSmallPages && S.Kept.size() < S.Peak) {
            S.Kept.push_back(ABlock);
            return;
        }
    }
    munmap(ABlock, ABlock->Size);
}

// The block a thread carves from.
struct TCarving {
    TBlockHeader *Block = nullptr;
    char *Next = nullptr;
    char *End = nullptr;
    int64_t Carved = 0;

    // The thread moves on: the block's count becomes the records still alive in it.
    void Retire() noexcept {
        if (!Block) return;
        if (Block->Live.fetch_add(Carved - kCarvingBias, std::memory_order_acq_rel) + Carved - kCarvingBias ==
            0)
            ReleaseBlock(Block);
        Block = nullptr;
        Next = End = nullptr;
        Carved = 0;
    }
    void Start(bool bSmallPages) {
        Block = TakeBlock(kBlockSize, bSmallPages);
        Block->Live.store(kCarvingBias, std::memory_order_relaxed);
        Next = reinterpret_cast<char *>(Block) + kHeaderSize;
        End = reinterpret_cast<char *>(Block) + kBlockSize;
    }
    ~TCarving() { Retire(); }
};

thread_local TCarving Carving;
// The block records that outlive their build are carved from, and whether the thread makes such records now.
// Few are made between two builds: their block is made of small pages, so that only what is carved of it
// stays resident.
thread_local TCarving LongLivedCarving;
thread_local bool bLongLived = false;

} // namespace

TLongLivedScope::TLongLivedScope() : FWasLongLived(bLongLived) {
    bLongLived = true;
}

TLongLivedScope::~TLongLivedScope() {
    bLongLived = FWasLongLived;
}

void *Allocate(size_t ASize) {
    ASize = (std::max<size_t>(ASize, 1) + RecordAlignment - 1) & ~(RecordAlignment - 1);
    if (ASize > kLargest) {
        // A record of its own: a mapping that starts with a header like a block's.
        const size_t Size = (kHeaderSize + ASize + 4095) & ~size_t(4095);
        TBlockHeader *B = TakeBlock(Size);
        B->Live.store(1, std::memory_order_relaxed);
        return reinterpret_cast<char *>(B) + kHeaderSize;
    }
    TCarving &C = bLongLived ? LongLivedCarving : Carving;
    if (size_t(C.End - C.Next) < ASize) {
        C.Retire();
        C.Start(bLongLived);
    }
    void *p = C.Next;
    C.Next += ASize;
    ++C.Carved;
    return p;
}

void Free(void *APtr) noexcept {
    if (!APtr) return;
    auto *B =
        reinterpret_cast<TBlockHeader *>(reinterpret_cast<uintptr_t>(APtr) & ~uintptr_t(kBlockSize - 1));
    if (B->Live.fetch_sub(1, std::memory_order_acq_rel) == 1) ReleaseBlock(B);
}

size_t BlocksInUse() {
    TStock &S = Stock();
    std::lock_guard<std::mutex> g(S.Lock);
    return S.InUse;
}

// The largest block the heap gives from itself once tuned (the most the library allows); larger ones are
// mappings of their own.
constexpr size_t kHeapBlockMax = size_t(32) * 1024 * 1024;

// The rest of a build (texts, vectors, token lists) comes from the C library's heap, which by default gives
// memory freed at its top back to the system and serves large vectors from mappings of their own. A rebuild
// frees the old model and makes a new one of the same size, so each rebuild of a long song would take the
// same megabytes from the system again, and touching them anew costs a page fault for every 4 KiB (several
// microseconds each under a hypervisor). The heap keeps them instead: up to 64 MB free at its top, and blocks
// up to kHeapBlockMax taken from the heap, where a freed one is reused.
bool TuneHeap() {
    const bool bMapping = mallopt(M_MMAP_THRESHOLD, int(kHeapBlockMax)) == 1;
    const bool bTrim = mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024) == 1;
    return bMapping && bTrim;
}

namespace {
// What GrowHeapInHugePages asked huge pages for; empty when it did not.
std::atomic<uintptr_t> GHugeHeapFirst{0}, GHugeHeapLast{0};
} // namespace

bool GrowHeapInHugePages(size_t ABytes) {
    if (ABytes < 2 * kBlockSize || ABytes >= kHeapBlockMax) return false;
    char *const Grown = static_cast<char *>(malloc(ABytes));
    if (!Grown) return false;
    // Only the whole huge pages inside the block: the rest of its first and last pages is the heap's.
    const uintptr_t First = (reinterpret_cast<uintptr_t>(Grown) + kBlockSize - 1) & ~(kBlockSize - 1);
    const uintptr_t Last = (reinterpret_cast<uintptr_t>(Grown) + ABytes) & ~(kBlockSize - 1);
    const bool bHuge =
        Last > First && madvise(reinterpret_cast<void *>(First), Last - First, MADV_HUGEPAGE) == 0;
    if (bHuge) {
        GHugeHeapFirst = First;
        GHugeHeapLast = Last;
    }
    // Back to the top of the heap, which keeps up to 64 MB: the pages stay mapped, untouched until used.
    free(Grown);
    return bHuge;
}

void EndHeapHugePages() {
    const uintptr_t First = GHugeHeapFirst.exchange(0), Last = GHugeHeapLast.exchange(0);
    // Fails harmlessly where the heap gave that part back to the system meanwhile.
    if (Last > First) madvise(reinterpret_cast<void *>(First), Last - First, MADV_NOHUGEPAGE);
}

size_t GiveBackKept() {
    std::vector<TBlockHeader *> Blocks;
    {
        TStock &S = Stock();
        std::lock_guard<std::mutex> g(S.Lock);
        Blocks.swap(S.Kept);
        S.Kept.reserve(S.Peak);
    }
    for (TBlockHeader *B : Blocks)
        munmap(B, B->Size);
    malloc_trim(0);
    return Blocks.size();
}

#endif

} // namespace KtBlockArena
