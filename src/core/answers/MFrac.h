#pragma once

#include <cstdint>
#include <optional>

// Exact fractions of two signed 64-bit integers for the mathematics checker. Every
// operation tests each product, sum and negation; an overflow, or a result equal to the
// lowest 64-bit value (whose negation would overflow), gives none instead of trapping.
namespace qb {

struct MFrac {
    int64_t n = 0;
    int64_t d = 1;

    bool operator==(const MFrac&) const = default;
};

// n = out² · rad with rad free of square factors.
struct MSqrtParts {
    int64_t out = 1;
    int64_t rad = 0;

    bool operator==(const MSqrtParts&) const = default;
};

// Greatest common divisor of |a| and |b|, at least 1.
int64_t mGcd(int64_t a, int64_t b);

std::optional<MFrac> mAddF(MFrac x, MFrac y);
std::optional<MFrac> mMulF(MFrac x, MFrac y);
std::optional<MFrac> mDivF(MFrac x, MFrac y);
// n / d with a positive denominator and no common factor; none for d = 0 or an overflow.
std::optional<MFrac> mReduce(int64_t n, int64_t d);

// None for n below 0 or above 1,000,000.
std::optional<MSqrtParts> mSqrtReduce(int64_t n);

// Checked 64-bit steps: none on overflow and on the lowest 64-bit value.
std::optional<int64_t> mCheckedAdd(int64_t a, int64_t b);
std::optional<int64_t> mCheckedMul(int64_t a, int64_t b);
std::optional<int64_t> mCheckedNeg(int64_t a);

} // namespace qb
