#include "core/content/PageAdvice.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace qb {

namespace {

// Populating holds the process's memory-map lock for reading; a thread that maps or unmaps
// memory meanwhile (a new thread's stack, a large allocation) waits until it is let go. Steps
// of this size keep that wait short while the content is read beside the rest of start-up.
constexpr std::uintptr_t kPopulateStep = std::uintptr_t{1} << 20;

void populate(void* data, std::size_t size, int advice) {
    if (size == 0)
        return;
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Populating a page changes none of its bytes, whoever else has memory on it.
    std::uintptr_t from = reinterpret_cast<std::uintptr_t>(data) & ~(pageSize - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(data) + size;
    while (from < end) {
        const std::uintptr_t to = std::min(end, from + kPopulateStep);
        if (::madvise(reinterpret_cast<void*>(from), to - from, advice) != 0)
            return; // not supported here: the pages fault in as they are used
        from = to;
    }
}

} // namespace

void adviseHugePages(void* data, std::size_t size) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end > first)
        (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void prefaultForWriting(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    populate(data, size, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

void prefaultForReading(const void* data, std::size_t size) {
#ifdef MADV_POPULATE_READ
    populate(const_cast<void*>(data), size, MADV_POPULATE_READ);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace qb
