#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qb {

// Bytes from the operating system's cryptographically secure source, or nothing when it
// cannot give them. There is no weaker fallback.
std::optional<std::vector<uint8_t>> secureRandomBytes(size_t count);

} // namespace qb
