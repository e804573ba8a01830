#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qb::ui {

// Fixed-size blocks for the many small, short-lived allocations of a frame (modifier arrays,
// node payloads, shared nodes). Every thread that allocates has its own pool: blocks come from
// 64 KiB chunks carved into one size class each, and a freed block goes on its class's free
// list, so the next frame reuses the last one's memory without malloc or free.
//
// A block may be freed on any thread. A block freed by a thread other than its owner is pushed
// on the owner's lock-free return stack; the owner takes the stack back when a free list runs
// dry. A pool whose thread ends while blocks are still out is kept (never freed) so those blocks
// can still be returned; a pool with nothing out is freed with its thread.
class BlockPool {
public:
    // Blocks are multiples of 16 bytes and aligned to 16; larger requests are not pooled.
    static constexpr std::size_t granule = 16;
    static constexpr std::size_t largestBlock = 1024;
    static constexpr std::size_t chunkBytes = 64 * 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    // The calling thread's pool, created on first use.
    static BlockPool& local();

    // `bytes` must be at most largestBlock. Never returns null (throws std::bad_alloc).
    void* allocate(std::size_t bytes);
    // Frees a block from any pool, on any thread.
    static void deallocate(void* block);

    // Blocks handed out and not yet back in this pool (blocks waiting on the return stack
    // count as out until the owner takes them back).
    std::size_t blocksOut() const { return m_blocksOut; }
    // Memory reserved from the system, in chunks.
    std::size_t chunks() const { return m_chunks.size(); }
    // Pools kept because their thread ended with blocks out, over the whole process.
    static std::size_t poolsKeptAfterThreadEnd();

private:
    static constexpr std::size_t classCount = largestBlock / granule;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct ChunkHeader;

    static ChunkHeader& chunkOf(void* block);
    static std::size_t classOf(std::size_t bytes) { return (bytes + granule - 1) / granule - 1; }
    void push(std::size_t sizeClass, void* block);
    void* refill(std::size_t sizeClass);
    void takeReturned();
    void returnFromOtherThread(void* block);

    FreeBlock* m_free[classCount] = {};
    // Where the current chunk of each class still has blocks never handed out.
    char* m_fresh[classCount] = {};
    char* m_freshEnd[classCount] = {};
    std::atomic<FreeBlock*> m_returned{nullptr};
    std::vector<void*> m_chunks;
    std::size_t m_blocksOut = 0;

    friend struct ThreadPoolOwner;
};

} // namespace qb::ui
