#pragma once

#include "core/answers/MFrac.h"

#include <cstdint>
#include <optional>

// Exact values a + b·√rad + p·π for the mathematics checker. A term holds at most one
// radicand and never π·π, π·√r or π in a divisor; an operation that would need more, an
// overflow or a division by zero gives a failed term (ok false). Every operation that
// succeeds returns a normalised term, so equal values have equal fields.
namespace qb {

struct MTerm {
    bool ok = true;
    MFrac a = {};
    MFrac b = {};
    // 0 when the term has no root part; otherwise at least 2 and free of square factors.
    int64_t rad = 0;
    MFrac p = {};

    static MTerm number(MFrac q);
    static MTerm pi();
    static MTerm failed();

    bool hasPi() const { return p.n != 0; }
    bool hasRoot() const { return rad != 0; }

    bool operator==(const MTerm&) const = default;
};

// Defined past the struct, where GCC sees the defaults of the members left out.
inline MTerm MTerm::number(MFrac q) {
    return MTerm{.a = q};
}
inline MTerm MTerm::pi() {
    return MTerm{.p = MFrac{1, 1}};
}
inline MTerm MTerm::failed() {
    return MTerm{.ok = false};
}

void mNorm(MTerm& t);
MTerm mAdd(const MTerm& x, const MTerm& y);
MTerm mScale(const MTerm& x, MFrac f);
MTerm mMulT(const MTerm& x, const MTerm& y);
MTerm mDivT(const MTerm& x, const MTerm& y);
// The root of a whole number from 0 to 1,000,000; none for anything else.
std::optional<MTerm> mSqrtTerm(const MTerm& x);

} // namespace qb
