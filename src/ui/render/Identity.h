#pragma once

#include <cstdint>
#include <string_view>

namespace qb::ui {

// Identities are 64-bit hashes of the path from the root: each step mixes in a position or an
// explicit id. Collisions are as likely as between random 64-bit numbers.
constexpr std::uint64_t mixIdentity(std::uint64_t parent, std::uint64_t step) {
    std::uint64_t z = parent * 0x9E3779B97F4A7C15ull + step + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t hashText(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

inline constexpr std::uint64_t rootIdentity = 1;

// Steps that name a node's parts and handlers, kept apart from child positions.
namespace identityStep {
inline constexpr std::uint64_t explicitId = 0x1000000000000000ull;
inline constexpr std::uint64_t modifierView = 0x2000000000000000ull; // + modifier index
inline constexpr std::uint64_t target =
    0x3000000000000000ull; // + modifier index, or 0xFFFF for the node's own
inline constexpr std::uint64_t slot = 0x4000000000000000ull;
inline constexpr std::uint64_t presentation = 0x5000000000000000ull;
inline constexpr std::uint64_t layer = 0x6000000000000000ull; // element layers of one node
inline constexpr std::uint64_t page = 0x7000000000000000ull;
inline constexpr std::uint64_t watch = 0x8000000000000000ull;
inline constexpr std::uint64_t geometry = 0x9000000000000000ull;
inline constexpr std::uint64_t localQueue = 0xA000000000000000ull; // a view's own work
} // namespace identityStep

inline constexpr std::uint64_t ownTarget = 0xFFFF;

// The event target of a node's own control (button, field...) or of its modifier at `index`.
constexpr std::uint64_t targetId(std::uint64_t identity, std::uint64_t index = ownTarget) {
    return mixIdentity(identity, identityStep::target + index);
}

} // namespace qb::ui
