#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// Bytes from the operating system's cryptographically secure source, or nothing when it
// cannot give them. There is no weaker fallback.
std::optional<std::vector<uint8_t>> secureRandomBytes(size_t count);

// `byteCount` bytes from the same source as lower-case hex (two digits a byte), for secrets and
// names no one can guess; nothing when the source fails. The bytes are wiped once written out.
std::optional<std::string> randomHexToken(size_t byteCount);

} // namespace qb
