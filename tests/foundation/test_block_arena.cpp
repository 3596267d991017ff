// Records carved from the arena's blocks keep their contents apart, and every block goes back once its last
// record is freed and its thread has moved on, whichever thread frees the records. A program whose start-up
// tuned the heap (as the test programs' does) keeps a freed block of tens of megabytes on its heap.
#include "MyUtils.BlockArena.h"
#include "MyUtils.BlockArena.Kept.h"

// The arena takes records from the plain heap under the address sanitizer (gcc names it by a macro, clang
// by a feature), as its own unit finds out.
#if defined(__SANITIZE_ADDRESS__)
#define ARENA_ON_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_ON_PLAIN_HEAP 1
#endif
#endif

#include <QFile>
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

struct TRecord {
    void *Ptr;
    size_t Size;
    unsigned char Fill;
};

// Records of the given sizes made on a thread of their own, each filled with its own byte; the thread has
// ended (and retired its block) when this returns.
std::vector<TRecord> MakeOnOwnThread(const std::vector<size_t> &ASizes) {
    std::vector<TRecord> Result;
    std::thread([&] {
        for (size_t k = 0; k < ASizes.size(); ++k) {
            const auto Fill = static_cast<unsigned char>(k * 37 + 1);
            void *p = KtBlockArena::Allocate(ASizes[k]);
            std::memset(p, Fill, ASizes[k]);
            Result.push_back({p, ASizes[k], Fill});
        }
    }).join();
    return Result;
}

bool Intact(const TRecord &R) {
    const auto *p = static_cast<const unsigned char *>(R.Ptr);
    return std::all_of(p, p + R.Size, [&R](unsigned char c) { return c == R.Fill; });
}

TEST(BlockArena, RecordsStayApartAndEveryBlockGoesBackWhateverTheOrderOfFreeing) {
    const size_t Before = KtBlockArena::BlocksInUse();
    // Sizes as a page model's symbols have them, over several blocks, with a record larger than a block.
    std::vector<size_t> Sizes;
    for (size_t k = 0; k < 15000; ++k)
        Sizes.push_back(k % 3 == 0 ? 912 : k % 3 == 1 ? 832 : 440);
    Sizes.push_back(size_t(3) << 20);
    Sizes.push_back(1);
    std::vector<TRecord> Records = MakeOnOwnThread(Sizes);
#ifndef ARENA_ON_PLAIN_HEAP // where every record comes from the global heap instead
    EXPECT_GT(KtBlockArena::BlocksInUse(), Before);
    for (const TRecord &R : Records)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(R.Ptr) % 64, 0u);
#endif
    for (const TRecord &R : Records)
        ASSERT_TRUE(Intact(R)) << R.Size;
    std::shuffle(Records.begin(), Records.end(), std::mt19937(7));
    // Half freed here, the rest on another thread, checking that nothing freed so far touched them.
    const size_t Half = Records.size() / 2;
    for (size_t k = 0; k < Half; ++k)
        KtBlockArena::Free(Records[k].Ptr);
    std::thread([&] {
        for (size_t k = Half; k < Records.size(); ++k) {
            EXPECT_TRUE(Intact(Records[k]));
            KtBlockArena::Free(Records[k].Ptr);
        }
    }).join();
    EXPECT_EQ(KtBlockArena::BlocksInUse(), Before);
}

TEST(BlockArena, TheCarvingThreadsBlockStaysUntilItMovesOn) {
    // Records freed while their thread still carves its block: the block is not handed out again under the
    // thread's next records.
    const size_t Before = KtBlockArena::BlocksInUse();
    std::thread([] {
        void *a = KtBlockArena::Allocate(100);
        std::memset(a, 1, 100);
        KtBlockArena::Free(a);
        auto *b = static_cast<unsigned char *>(KtBlockArena::Allocate(100));
        std::memset(b, 2, 100);
        EXPECT_NE(static_cast<void *>(b), a);
        void *c = KtBlockArena::Allocate(100);
        std::memset(c, 3, 100);
        EXPECT_EQ(b[99], 2);
        KtBlockArena::Free(b);
        KtBlockArena::Free(c);
    }).join();
    EXPECT_EQ(KtBlockArena::BlocksInUse(), Before);
}

#ifndef ARENA_ON_PLAIN_HEAP // where the heap is left as the system set it
TEST(BlockArena, AfterStartUpTheHeapKeepsWhatARebuildFrees) {
    // Far above the library's own thresholds (128 KiB), below the tuned ones: a block on the heap, not a
    // mapping of its own, and once freed the top of the heap, not given back to the system.
    constexpr size_t Size = size_t(24) << 20;
    const size_t MappingsBefore = mallinfo2().hblks;
    void *p = std::malloc(Size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(mallinfo2().hblks, MappingsBefore);
    std::free(p);
    EXPECT_GE(mallinfo2().keepcost, Size);
    // Asked again, the heap says it is tuned.
    EXPECT_TRUE(KtBlockArena::TuneHeap());
}

// The bytes of the heap and of the unnamed mappings (the arena's blocks among them) that carry AFlag in
// /proc/self/smaps: "hg" where huge pages were asked for, "nh" where small pages were.
size_t AnonymousBytesFlagged(const QByteArray &AFlag = "hg") {
    QFile Maps(QStringLiteral("/proc/self/smaps"));
    if (!Maps.open(QIODevice::ReadOnly)) return 0;
    size_t Bytes = 0, Size = 0;
    bool bHeap = false;
    for (const QByteArray &Line : Maps.readAll().split('\n')) {
        const QList<QByteArray> F = Line.simplified().split(' ');
        if (!F.isEmpty() && F[0].contains('-') && !F[0].endsWith(':')) {
            const QList<QByteArray> Range = F[0].split('-');
            Size =
                Range.size() == 2 ? Range[1].toULongLong(nullptr, 16) - Range[0].toULongLong(nullptr, 16) : 0;
            // The heap, and a piece of it split off by the advice (a mapping without a name).
            bHeap = F.size() == 5 || Line.endsWith("[heap]");
        } else if (bHeap && F.value(0) == "VmFlags:" && F.contains(AFlag)) {
            Bytes += Size;
        }
    }
    return Bytes;
}

TEST(BlockArena, TheHeapGrownAtStartUpIsBackedByHugePages) {
    QFile Mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!Mode.open(QIODevice::ReadOnly) || Mode.readAll().contains("[never]"))
        GTEST_SKIP() << "the system gives no huge pages";
    const size_t Before = AnonymousBytesFlagged();
    ASSERT_TRUE(KtBlockArena::GrowHeapInHugePages(size_t(12) << 20));
    EXPECT_GE(AnonymousBytesFlagged(), Before + (size_t(8) << 20));
    // Still the heap's: what is allocated now comes from it and can be written whole.
    void *p = std::malloc(size_t(6) << 20);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0x5a, size_t(6) << 20);
    std::free(p);
    // Sizes the heap could not give as one block, or too small for a whole huge page, change nothing.
    EXPECT_FALSE(KtBlockArena::GrowHeapInHugePages(size_t(32) << 20));
    EXPECT_FALSE(KtBlockArena::GrowHeapInHugePages(size_t(1) << 20));
    // Once start-up is over, that part asks for small pages again.
    const size_t NoHugeBefore = AnonymousBytesFlagged("nh");
    KtBlockArena::EndHeapHugePages();
    EXPECT_GE(AnonymousBytesFlagged("nh"), NoHugeBefore + (size_t(8) << 20));
    EXPECT_LE(AnonymousBytesFlagged(), Before + (size_t(4) << 20));
}

TEST(BlockArena, GivingBackKeptMemoryLeavesLiveRecordsAndTheArenaWorking) {
    // Freed records leave their blocks in the stock; a live record keeps its block in use.
    for (const TRecord &R : MakeOnOwnThread({1 << 20, 1 << 20, 1 << 20}))
        KtBlockArena::Free(R.Ptr);
    const std::vector<TRecord> Live = MakeOnOwnThread({4096});
    std::memset(Live[0].Ptr, 0x5a, Live[0].Size);
    void *Big = std::malloc(size_t(24) << 20);
    std::free(Big);
    const size_t InUse = KtBlockArena::BlocksInUse();

    EXPECT_GE(KtBlockArena::GiveBackKept(), 2u);
    EXPECT_LT(mallinfo2().keepcost, size_t(24) << 20); // the heap's free top went back as well
    EXPECT_EQ(KtBlockArena::BlocksInUse(), InUse);
    EXPECT_EQ(KtBlockArena::GiveBackKept(), 0u);
    EXPECT_EQ(static_cast<unsigned char *>(Live[0].Ptr)[4095], 0x5a);
    KtBlockArena::Free(Live[0].Ptr);
    // Blocks are mapped anew.
    for (const TRecord &R : MakeOnOwnThread({1 << 20, 1 << 20}))
        KtBlockArena::Free(R.Ptr);
}

TEST(BlockArena, RecordsThatOutliveTheirBuildKeepNoBlockOfItsModel) {
    // Builds one after another on one thread, each making a model and a few records that stay (the parse
    // records of an edited line); the models are freed. Made long-lived, the staying records share blocks
    // of their own, and every block of the freed models goes back.
    std::vector<void *> Staying;
    size_t InUseAfterFirst = 0;
    std::thread([&] {
        for (int Build = 0; Build < 8; ++Build) {
            std::vector<void *> Model;
            for (int k = 0; k < 3000; ++k)
                Model.push_back(KtBlockArena::Allocate(1000)); // about 1.5 blocks
            {
                const KtBlockArena::TLongLivedScope LongLived;
                for (int k = 0; k < 10; ++k)
                    Staying.push_back(KtBlockArena::Allocate(200));
            }
            Model.push_back(KtBlockArena::Allocate(1000));
            for (void *p : Model)
                KtBlockArena::Free(p);
            if (Build == 0) InUseAfterFirst = KtBlockArena::BlocksInUse();
        }
        // Still carving: the block in hand and the long-lived one.
        EXPECT_LE(KtBlockArena::BlocksInUse(), InUseAfterFirst);
    }).join();
    for (void *p : Staying)
        KtBlockArena::Free(p);
}

TEST(BlockArena, AModelLargerThanTheLeastStockIsKeptWholeForTheNextBuild) {
    // 24 blocks' worth of records alive at once (a long song's model and parse records), then freed: every
    // block goes to the stock, none back to the system, so the next build of the same size faults nothing in.
    KtBlockArena::GiveBackKept();
    const std::vector<TRecord> Model = MakeOnOwnThread(std::vector<size_t>(48, size_t(900) << 10));
    for (const TRecord &R : Model)
        KtBlockArena::Free(R.Ptr);
    EXPECT_GE(KtBlockArena::GiveBackKept(), 24u);
}
#endif

} // namespace
