/*
 * Rounds a memory region inward to 2 MB boundaries and advises the kernel on what remains.
 */
#include "core/content/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace qb {

void adviseHugePages(void* data, std::size_t size) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // A 6 MB region starting at 3 MB gives first = 4 MB and end = 8 MB.
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end > first)
        (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace qb
