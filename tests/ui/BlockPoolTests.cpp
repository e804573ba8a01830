#include "ui/BlockPool.h"
#include "ui/FrameMemory.h"
#include "ui/Node.h"
#include "ui/Text.h"

#include <cstdint>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>
#include <vector>

using namespace qb::ui;

namespace {

bool alignedTo16(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % 16 == 0;
}

// Counts its own constructions and destructions, to see a pooled shared object end.
struct Tracked {
    static inline int alive = 0;
    int value;
    explicit Tracked(int v) : value(v) { ++alive; }
    ~Tracked() { --alive; }
};

} // namespace

TEST(BlockPool, AFreedBlockIsHandedOutAgainForTheSameSizeClass) {
    auto& pool = BlockPool::local();
    std::size_t const outBefore = pool.blocksOut();
    void* const first = pool.allocate(40);
    EXPECT_EQ(pool.blocksOut(), outBefore + 1);
    BlockPool::deallocate(first);
    EXPECT_EQ(pool.blocksOut(), outBefore);
    // 33..48 bytes share a class: the freed block comes back, without new memory.
    std::size_t const chunks = pool.chunks();
    void* const second = pool.allocate(48);
    EXPECT_EQ(second, first);
    EXPECT_EQ(pool.chunks(), chunks);
    // Another class does not take it.
    void* const larger = pool.allocate(64);
    EXPECT_NE(larger, first);
    BlockPool::deallocate(larger);
    BlockPool::deallocate(second);
    EXPECT_EQ(pool.blocksOut(), outBefore);
}

TEST(BlockPool, BlocksOfEverySizeAreAlignedAndDoNotOverlap) {
    auto& pool = BlockPool::local();
    struct Held {
        unsigned char* block;
        std::size_t bytes;
    };
    std::vector<Held> held;
    for (std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{8}, std::size_t{15},
                              std::size_t{16}, std::size_t{17}, std::size_t{100}, std::size_t{255},
                              std::size_t{512}, std::size_t{1000}, BlockPool::largestBlock}) {
        for (int copy = 0; copy < 3; ++copy) {
            auto* block = static_cast<unsigned char*>(pool.allocate(bytes));
            ASSERT_TRUE(alignedTo16(block)) << bytes << " bytes";
            held.push_back({block, bytes});
        }
    }
    // Fill each block with its own byte; any overlap would overwrite a neighbour's.
    for (std::size_t i = 0; i < held.size(); ++i)
        std::memset(held[i].block, static_cast<int>(i + 1), held[i].bytes);
    for (std::size_t i = 0; i < held.size(); ++i) {
        for (std::size_t b = 0; b < held[i].bytes; ++b)
            ASSERT_EQ(held[i].block[b], static_cast<unsigned char>(i + 1)) << "block " << i;
    }
    for (auto const& h : held)
        BlockPool::deallocate(h.block);
}

TEST(BlockPool, ABlockClassThatOutgrowsItsChunkTakesAnotherAndKeepsBlocksDistinct) {
    auto& pool = BlockPool::local();
    std::size_t const chunksBefore = pool.chunks();
    std::size_t const perChunk = BlockPool::chunkBytes / BlockPool::largestBlock;
    std::set<void*> blocks;
    for (std::size_t i = 0; i < perChunk + 1; ++i)
        blocks.insert(pool.allocate(BlockPool::largestBlock));
    EXPECT_EQ(blocks.size(), perChunk + 1);
    EXPECT_GT(pool.chunks(), chunksBefore);
    for (void* block : blocks)
        BlockPool::deallocate(block);
}

TEST(BlockPool, ABlockFreedOnAnotherThreadGoesBackToItsOwner) {
    std::promise<void*> allocated;
    std::promise<void> freedElsewhere;
    std::promise<std::pair<void*, std::size_t>> reused;
    std::thread owner([&] {
        auto& pool = BlockPool::local();
        allocated.set_value(pool.allocate(80));
        freedElsewhere.get_future().wait();
        // Still out until the owner takes its returned blocks back, on its next miss.
        std::size_t const outWhileReturned = pool.blocksOut();
        void* const again = pool.allocate(80);
        BlockPool::deallocate(again);
        reused.set_value({again, outWhileReturned});
    });
    void* const block = allocated.get_future().get();
    BlockPool::deallocate(block); // on this thread, not the owner's
    freedElsewhere.set_value();
    auto const [again, outWhileReturned] = reused.get_future().get();
    owner.join();
    EXPECT_EQ(outWhileReturned, 1u);
    EXPECT_EQ(again, block);
}

TEST(BlockPool, APoolOutlivesItsThreadWhileBlocksAreOutAndEndsWithItOtherwise) {
    std::size_t const keptBefore = BlockPool::poolsKeptAfterThreadEnd();

    // A thread that frees what it took: its pool ends with it.
    std::thread([] {
        auto& pool = BlockPool::local();
        BlockPool::deallocate(pool.allocate(32));
    }).join();
    EXPECT_EQ(BlockPool::poolsKeptAfterThreadEnd(), keptBefore);

    // A thread that leaves a block with this one: the block stays usable and can be freed here.
    auto* const left =
        static_cast<char*>(std::async(std::launch::async, [] {
                               auto* block = static_cast<char*>(BlockPool::local().allocate(24));
                               std::strcpy(block, "left behind");
                               return block;
                           }).get());
    EXPECT_EQ(BlockPool::poolsKeptAfterThreadEnd(), keptBefore + 1);
    EXPECT_STREQ(left, "left behind");
    BlockPool::deallocate(left);
}

TEST(FrameAllocator, ContainersGrowPastTheLargestBlockAndKeepTheirContents) {
    std::vector<int, FrameAllocator<int>> values;
    for (int i = 0; i < 2000; ++i) // 8000 bytes at the end: beyond any pooled block
        values.push_back(i);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(values[static_cast<std::size_t>(i)], i);
    auto copy = values;
    values.clear();
    values.shrink_to_fit();
    EXPECT_EQ(copy.size(), 2000u);
    EXPECT_EQ(copy.back(), 1999);
}

TEST(FrameAllocator, SharedObjectsAreBuiltAndDestroyedOnceWhenTheLastOwnerGoes) {
    int const aliveBefore = Tracked::alive;
    std::shared_ptr<const Tracked> kept;
    {
        auto const made = makeFrameShared<const Tracked>(7);
        EXPECT_TRUE(alignedTo16(made.get()));
        kept = made;
        EXPECT_EQ(Tracked::alive, aliveBefore + 1);
    }
    EXPECT_EQ(kept->value, 7);
    kept.reset();
    EXPECT_EQ(Tracked::alive, aliveBefore);
}

TEST(FrameAllocator, AllocatorsCompareEqualAcrossTypesSoContainersSwapAndMoveFreely) {
    EXPECT_TRUE(FrameAllocator<int>{} == FrameAllocator<double>{});
    std::vector<std::string, FrameAllocator<std::string>> a{"one", "two"};
    std::vector<std::string, FrameAllocator<std::string>> b{"three"};
    a.swap(b);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.at(1), "two");
}

// The sanitized build hands node memory to the system allocator, so a use after free is
// reported there instead of reading a block the pool gave to the next node.
TEST(FrameAllocatorDeathTest, UnderAddressSanitizerAUseOfAFreedNodesModifiersIsReported) {
#ifdef QB_UI_ADDRESS_SANITIZER
    EXPECT_FALSE(framePoolEnabled());
    EXPECT_DEATH(
        {
            auto node = std::make_unique<Node>(Text("freed").padding(4));
            const Modifier* modifier = &node->modifiers().front();
            node.reset();
            volatile std::size_t kind = modifier->index();
            (void)kind;
        },
        "heap-use-after-free");
#else
    GTEST_SKIP() << "only the AddressSanitizer build can see a use after free";
#endif
}
