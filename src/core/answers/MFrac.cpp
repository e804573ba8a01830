#include "core/answers/MFrac.h"

#include <limits>

namespace qb {

namespace {

constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
constexpr int64_t kSqrtLimit = 1'000'000;

uint64_t magnitude(int64_t v) {
    return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

std::optional<int64_t> accepted(bool overflow, int64_t result) {
    if (overflow || result == kLowest) {
        return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<int64_t> mCheckedAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    bool overflow = __builtin_add_overflow(a, b, &r);
    return accepted(overflow, r);
}

std::optional<int64_t> mCheckedMul(int64_t a, int64_t b) {
    int64_t r = 0;
    bool overflow = __builtin_mul_overflow(a, b, &r);
    return accepted(overflow, r);
}

std::optional<int64_t> mCheckedNeg(int64_t a) {
    int64_t r = 0;
    bool overflow = __builtin_sub_overflow(int64_t{0}, a, &r);
    return accepted(overflow, r);
}

int64_t mGcd(int64_t a, int64_t b) {
    // Unsigned magnitudes, so even the lowest value cannot trap here.
    uint64_t x = magnitude(a);
    uint64_t y = magnitude(b);
    while (y != 0) {
        uint64_t t = x % y;
        x = y;
        y = t;
    }
    if (x < 1 || x > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return 1;
    }
    return static_cast<int64_t>(x);
}

std::optional<MFrac> mReduce(int64_t n, int64_t d) {
    if (d == 0 || n == kLowest || d == kLowest) {
        return std::nullopt;
    }
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const int64_t g = mGcd(n, d);
    return MFrac{n / g, d / g};
}

std::optional<MFrac> mAddF(MFrac x, MFrac y) {
    auto left = mCheckedMul(x.n, y.d);
    auto right = mCheckedMul(y.n, x.d);
    auto d = mCheckedMul(x.d, y.d);
    if (!left || !right || !d) {
        return std::nullopt;
    }
    auto n = mCheckedAdd(*left, *right);
    if (!n || *d == 0) {
        return std::nullopt;
    }
    return mReduce(*n, *d);
}

std::optional<MFrac> mMulF(MFrac x, MFrac y) {
    auto n = mCheckedMul(x.n, y.n);
    auto d = mCheckedMul(x.d, y.d);
    if (!n || !d || *d == 0) {
        return std::nullopt;
    }
    return mReduce(*n, *d);
}

std::optional<MFrac> mDivF(MFrac x, MFrac y) {
    if (y.n == 0) {
        return std::nullopt;
    }
    auto n = mCheckedMul(x.n, y.d);
    auto d = mCheckedMul(x.d, y.n);
    if (!n || !d || *d == 0) {
        return std::nullopt;
    }
    return mReduce(*n, *d);
}

std::optional<MSqrtParts> mSqrtReduce(int64_t n) {
    if (n < 0 || n > kSqrtLimit) {
        return std::nullopt;
    }
    if (n < 4) {
        return MSqrtParts{1, n};
    }
    // n is at most a million, so nothing below can overflow.
    int64_t out = 1;
    int64_t rest = n;
    int64_t i = 2;
    while (true) {
        int k = 0;
        while (rest % i == 0) {
            rest /= i;
            ++k;
        }
        for (int j = 0; j < k / 2; ++j) {
            out *= i;
        }
        if (k % 2 == 1) {
            rest *= i;
        }
        i = (i == 2) ? 3 : i + 2;
        if (rest < i * i) {
            break;
        }
    }
    return MSqrtParts{out, rest};
}

} // namespace qb
