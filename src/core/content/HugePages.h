#pragma once

#include <cstddef>

namespace qb {

// Asks the kernel to back the whole 2 MB pages inside [data, data + size) with huge pages when
// they are first touched. A large document is written once into fresh memory, and faulting it
// in 4 KB pages costs more than parsing it; a region too small to hold one huge page is left
// alone. Only a hint: nothing changes when the kernel does not follow it.
void adviseHugePages(void* data, std::size_t size);

} // namespace qb
