#pragma once

#include <cstddef>

namespace qb {

// Hints about how fresh memory that a large document is about to be written into should be
// backed. Faulting such memory in 4 KB pages, one trap each, costs more than parsing into it;
// both calls are only hints, and nothing changes when the kernel does not follow them.

// Asks the kernel to back the whole 2 MB pages inside [data, data + size) with huge pages when
// they are first touched. A region too small to hold one huge page is left alone.
void adviseHugePages(void* data, std::size_t size);

// Maps every page of [data, data + size) in one call, as writing to each of them would, so
// that the writes which follow take no page faults. For memory that will be written whole.
void prefaultForWriting(void* data, std::size_t size);

// The same for memory that will be read whole, such as a mapped file.
void prefaultForReading(const void* data, std::size_t size);

} // namespace qb
