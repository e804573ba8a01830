#include "ui/BlockPool.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace qb::ui {

// The start of every chunk; chunks are aligned to their size, so a block finds its header by
// masking its address.
struct BlockPool::ChunkHeader {
    BlockPool* owner;
    std::size_t sizeClass;
};

namespace {

// Blocks start one cache line into the chunk, past the header.
constexpr std::size_t firstBlockOffset = 64;
static_assert(sizeof(void*) * 2 <= firstBlockOffset);

thread_local BlockPool* t_pool = nullptr;
thread_local bool t_threadEnding = false;

// Pools whose threads ended with blocks still out. Reachable, so leak checkers stay quiet; never
// freed, as a block may come back at any time.
std::mutex& keptPoolsMutex() {
    static auto* const mutex = new std::mutex;
    return *mutex;
}
std::vector<BlockPool*>& keptPools() {
    static auto* const pools = new std::vector<BlockPool*>;
    return *pools;
}

void keepForever(BlockPool* pool) {
    std::lock_guard lock(keptPoolsMutex());
    keptPools().push_back(pool);
}

} // namespace

// Ends the thread's pool with the thread.
struct ThreadPoolOwner {
    ~ThreadPoolOwner() {
        BlockPool* const pool = t_pool;
        t_pool = nullptr;
        t_threadEnding = true;
        if (!pool)
            return;
        pool->takeReturned();
        // With nothing out, no other thread can hold a block of this pool: none can come back.
        if (pool->blocksOut() == 0)
            delete pool;
        else
            keepForever(pool);
    }
};

std::size_t BlockPool::poolsKeptAfterThreadEnd() {
    std::lock_guard lock(keptPoolsMutex());
    return keptPools().size();
}

BlockPool::~BlockPool() {
    for (void* chunk : m_chunks)
        std::free(chunk);
}

BlockPool& BlockPool::local() {
    if (t_pool)
        return *t_pool;
    t_pool = new BlockPool;
    if (t_threadEnding) {
        // Allocated while the thread's other destructors run: nothing is left to end this pool.
        keepForever(t_pool);
    } else {
        static thread_local ThreadPoolOwner owner;
        (void)owner;
    }
    return *t_pool;
}

void* BlockPool::allocate(std::size_t bytes) {
    std::size_t const sizeClass = classOf(bytes == 0 ? 1 : bytes);
    void* block;
    if (FreeBlock* head = m_free[sizeClass]) {
        m_free[sizeClass] = head->next;
        block = head;
    } else {
        block = refill(sizeClass);
    }
    ++m_blocksOut;
    return block;
}

void BlockPool::deallocate(void* block) {
    if (!block)
        return;
    ChunkHeader& chunk = chunkOf(block);
    if (chunk.owner == t_pool) {
        chunk.owner->push(chunk.sizeClass, block);
        --chunk.owner->m_blocksOut;
    } else {
        chunk.owner->returnFromOtherThread(block);
    }
}

BlockPool::ChunkHeader& BlockPool::chunkOf(void* block) {
    auto const address = reinterpret_cast<std::uintptr_t>(block);
    return *reinterpret_cast<ChunkHeader*>(address & ~(std::uintptr_t{chunkBytes} - 1));
}

void BlockPool::push(std::size_t sizeClass, void* block) {
    auto* const freed = static_cast<FreeBlock*>(block);
    freed->next = m_free[sizeClass];
    m_free[sizeClass] = freed;
}

void* BlockPool::refill(std::size_t sizeClass) {
    if (m_returned.load(std::memory_order_relaxed)) {
        takeReturned();
        if (FreeBlock* head = m_free[sizeClass]) {
            m_free[sizeClass] = head->next;
            return head;
        }
    }
    std::size_t const blockBytes = (sizeClass + 1) * granule;
    if (m_freshEnd[sizeClass] - m_fresh[sizeClass] < static_cast<std::ptrdiff_t>(blockBytes)) {
        void* const memory = std::aligned_alloc(chunkBytes, chunkBytes);
        if (!memory)
            throw std::bad_alloc();
        m_chunks.push_back(memory);
        auto* const header = static_cast<ChunkHeader*>(memory);
        header->owner = this;
        header->sizeClass = sizeClass;
        m_fresh[sizeClass] = static_cast<char*>(memory) + firstBlockOffset;
        m_freshEnd[sizeClass] = static_cast<char*>(memory) + chunkBytes;
    }
    void* const block = m_fresh[sizeClass];
    m_fresh[sizeClass] += blockBytes;
    return block;
}

void BlockPool::returnFromOtherThread(void* block) {
    auto* const freed = static_cast<FreeBlock*>(block);
    freed->next = m_returned.load(std::memory_order_relaxed);
    while (!m_returned.compare_exchange_weak(freed->next, freed, std::memory_order_release,
                                             std::memory_order_relaxed)) {
    }
}

void BlockPool::takeReturned() {
    FreeBlock* block = m_returned.exchange(nullptr, std::memory_order_acquire);
    while (block) {
        FreeBlock* const next = block->next;
        push(chunkOf(block).sizeClass, block);
        --m_blocksOut;
        block = next;
    }
}

} // namespace qb::ui
