#include "core/answers/MTerm.h"

namespace qb {

namespace {

constexpr MFrac kZero{0, 1};

void fail(MTerm& t) {
    t = MTerm::failed();
}

} // namespace

void mNorm(MTerm& t) {
    if (!t.ok) {
        return;
    }
    if (t.rad < 0) {
        // No operation makes a negative radicand; such a value is outside the model.
        fail(t);
        return;
    }
    if (t.rad >= 2) {
        auto parts = mSqrtReduce(t.rad);
        if (!parts) {
            if (t.b.n == 0) {
                t.rad = 0;
            }
            return;
        }
        auto bn = mCheckedMul(t.b.n, parts->out);
        auto b = bn ? mReduce(*bn, t.b.d) : std::nullopt;
        if (!b) {
            fail(t);
            return;
        }
        t.b = *b;
        t.rad = parts->rad;
        if (t.rad >= 2) {
            if (t.b.n == 0) {
                t.rad = 0;
            }
            return;
        }
    }
    if (t.rad == 1) {
        auto a = mAddF(t.a, t.b);
        if (!a) {
            fail(t);
            return;
        }
        t.a = *a;
    }
    t.b = kZero;
    t.rad = 0;
}

MTerm mAdd(const MTerm& x, const MTerm& y) {
    if (!x.ok || !y.ok) {
        return MTerm::failed();
    }
    auto a = mAddF(x.a, y.a);
    auto p = mAddF(x.p, y.p);
    if (!a || !p) {
        return MTerm::failed();
    }
    MTerm r{true, *a, kZero, 0, *p};
    if (!x.hasRoot()) {
        r.b = y.hasRoot() ? y.b : kZero;
        r.rad = y.rad;
    } else if (y.hasRoot() && y.rad != x.rad) {
        return MTerm::failed();
    } else {
        auto b = mAddF(x.b, y.b);
        if (!b) {
            return MTerm::failed();
        }
        r.b = *b;
        r.rad = x.rad;
    }
    mNorm(r);
    return r;
}

MTerm mScale(const MTerm& x, MFrac f) {
    if (!x.ok) {
        return MTerm::failed();
    }
    auto a = mMulF(x.a, f);
    auto b = mMulF(x.b, f);
    auto p = mMulF(x.p, f);
    if (!a || !b || !p) {
        return MTerm::failed();
    }
    MTerm r{true, *a, *b, x.rad, *p};
    mNorm(r);
    return r;
}

MTerm mMulT(const MTerm& x, const MTerm& y) {
    if (!x.ok || !y.ok) {
        return MTerm::failed();
    }
    if ((x.hasPi() && y.hasPi()) || (x.hasPi() && y.hasRoot()) || (y.hasPi() && x.hasRoot()) ||
        (x.hasRoot() && y.hasRoot() && x.rad != y.rad)) {
        return MTerm::failed();
    }
    auto a = mMulF(x.a, y.a);
    if (!a) {
        return MTerm::failed();
    }
    MTerm r{true, *a, kZero, 0, kZero};

    if (x.hasRoot() && y.hasRoot()) {
        auto left = mMulF(x.a, y.b);
        auto right = mMulF(x.b, y.a);
        auto b = (left && right) ? mAddF(*left, *right) : std::nullopt;
        auto bb = mMulF(x.b, y.b);
        auto rational = bb ? mMulF(*bb, MFrac{x.rad, 1}) : std::nullopt;
        auto sum = rational ? mAddF(r.a, *rational) : std::nullopt;
        if (!b || !sum) {
            return MTerm::failed();
        }
        r.a = *sum;
        r.b = *b;
        r.rad = x.rad;
    } else if (y.hasRoot()) {
        auto b = mMulF(x.a, y.b);
        if (!b) {
            return MTerm::failed();
        }
        r.b = *b;
        r.rad = y.rad;
    } else if (x.hasRoot()) {
        auto b = mMulF(y.a, x.b);
        if (!b) {
            return MTerm::failed();
        }
        r.b = *b;
        r.rad = x.rad;
    }

    if (x.hasPi() || y.hasPi()) {
        auto p = x.hasPi() ? mMulF(x.p, y.a) : mMulF(y.p, x.a);
        if (!p) {
            return MTerm::failed();
        }
        r.p = *p;
    }
    mNorm(r);
    return r;
}

MTerm mDivT(const MTerm& x, const MTerm& y) {
    if (!x.ok || !y.ok || y.hasPi()) {
        return MTerm::failed();
    }
    if (!y.hasRoot()) {
        if (y.a.n == 0) {
            return MTerm::failed();
        }
        auto reciprocal = mReduce(y.a.d, y.a.n);
        if (!reciprocal) {
            return MTerm::failed();
        }
        return mScale(x, *reciprocal);
    }
    if (x.hasPi()) {
        return MTerm::failed();
    }
    // (c + d√r)(c − d√r) = c² − d²·r, a rational divisor.
    auto cc = mMulF(y.a, y.a);
    auto dd = mMulF(y.b, y.b);
    auto ddr = dd ? mMulF(*dd, MFrac{y.rad, 1}) : std::nullopt;
    auto minusDdr = ddr ? mMulF(*ddr, MFrac{-1, 1}) : std::nullopt;
    auto denominator = (cc && minusDdr) ? mAddF(*cc, *minusDdr) : std::nullopt;
    if (!denominator || denominator->n == 0) {
        return MTerm::failed();
    }
    auto minusD = mMulF(y.b, MFrac{-1, 1});
    auto inverse = mReduce(denominator->d, denominator->n);
    if (!minusD || !inverse) {
        return MTerm::failed();
    }
    MTerm conjugate = mScale(MTerm{.a = y.a, .b = *minusD, .rad = y.rad, .p = kZero}, *inverse);
    return mMulT(x, conjugate);
}

std::optional<MTerm> mSqrtTerm(const MTerm& x) {
    if (!x.ok || x.hasPi() || x.hasRoot() || x.b.n != 0 || x.a.n < 0 || x.a.d != 1) {
        return std::nullopt;
    }
    auto parts = mSqrtReduce(x.a.n);
    if (!parts) {
        return std::nullopt;
    }
    MTerm r{true, kZero, MFrac{parts->out, 1}, parts->rad, kZero};
    mNorm(r);
    if (!r.ok) {
        return std::nullopt;
    }
    return r;
}

} // namespace qb
