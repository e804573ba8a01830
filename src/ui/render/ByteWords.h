#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Eight bytes of text at a time: most text and markup has long runs that need no escaping, and
// a word of them is passed over with a few operations instead of a lookup per byte.
namespace qb::ui::words {

constexpr std::uint64_t ones = 0x0101010101010101ull;
constexpr std::uint64_t highBits = 0x8080808080808080ull;
constexpr std::uint64_t lowBits = 0x7F7F7F7F7F7F7F7Full;

inline std::uint64_t at(const char* bytes) {
    std::uint64_t v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

inline void store(char* to, std::uint64_t v) {
    std::memcpy(to, &v, sizeof v);
}

// Non-zero when a byte of `v` is zero. Exact as a truth value only: a borrow may mark bytes
// after the first zero byte too.
constexpr std::uint64_t zeroByte(std::uint64_t v) {
    return (v - ones) & ~v & highBits;
}

constexpr std::uint64_t byteEquals(std::uint64_t v, unsigned char c) {
    return zeroByte(v ^ (ones * c));
}

// The high bit of each byte of `v` that equals `c` (a byte below 0x80) in its low seven bits,
// and of no other byte: adding 0x7F to seven bits carries into the eighth unless they are all
// zero, and never into the next byte.
constexpr std::uint64_t lowSevenEqual(std::uint64_t low, unsigned char c) {
    return ~((low ^ (ones * c)) + lowBits) & highBits;
}

// The offset of the first byte whose high bit is set in `mask` (not zero), in the order of the
// bytes in memory.
inline std::size_t firstMarked(std::uint64_t mask) {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(mask)) / 8;
}

} // namespace qb::ui::words
