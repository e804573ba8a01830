#pragma once

#include "platform/UniText.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Tokens of a typed mathematics answer.
namespace qb {

struct MTok {
    enum class Kind { num, sqrt, pi, add, sub, mul, div, lp, rp };

    Kind kind = Kind::num;
    // For `num` the value n/d: d is 1 for a whole number and 10^k for k decimal places.
    int64_t n = 0;
    int64_t d = 1;

    static MTok number(int64_t n, int64_t d) { return MTok{Kind::num, n, d}; }
    static MTok of(Kind kind) { return MTok{kind, 0, 1}; }

    bool operator==(const MTok&) const = default;
};

// None for a character or word outside the notation, and for a number that does not fit in
// 64 bits. Only decimal digits make numbers: "5²", "½" and "Ⅻ" are not read.
std::optional<std::vector<MTok>> mLex(std::string_view text);
std::optional<std::vector<MTok>> mLex(const UniText& text);

} // namespace qb
