#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qb {

// Bytes as lower-case hexadecimal, two digits each: how the program writes its tokens, keys,
// digests and colours.
std::string toHex(std::span<const std::uint8_t> bytes);

} // namespace qb
