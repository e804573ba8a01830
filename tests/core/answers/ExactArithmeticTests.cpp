#include "core/answers/MFrac.h"
#include "core/answers/MTerm.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace qb {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

MTerm num(int64_t n, int64_t d = 1) {
    return MTerm::number(*mReduce(n, d));
}
MTerm root(int64_t n) {
    return *mSqrtTerm(num(n));
}
MTerm term(MFrac a, MFrac b, int64_t rad, MFrac p) {
    return MTerm{true, a, b, rad, p};
}

TEST(MGcd, WorksOnMagnitudesAndIsAtLeastOne) {
    EXPECT_EQ(mGcd(0, 0), 1);
    EXPECT_EQ(mGcd(0, 1), 1);
    EXPECT_EQ(mGcd(-12, 0), 12);
    EXPECT_EQ(mGcd(-1, 0), 1);
    EXPECT_EQ(mGcd(12, -18), 6);
    EXPECT_EQ(mGcd(kMax, kMax), kMax);
    // Never given the lowest value, but it must not trap when it is.
    EXPECT_GE(mGcd(kMin, 0), 1);
    EXPECT_EQ(mGcd(kMin, 6), 2);
}

TEST(MFrac, ResultsAreReducedWithPositiveDenominators) {
    EXPECT_EQ(mReduce(4, 6), (MFrac{2, 3}));
    EXPECT_EQ(mReduce(-2, 4), (MFrac{-1, 2}));
    EXPECT_EQ(mReduce(2, -4), (MFrac{-1, 2}));
    EXPECT_EQ(mReduce(0, -7), (MFrac{0, 1}));
    EXPECT_EQ(mReduce(1, 0), std::nullopt);
    EXPECT_EQ(mAddF({1, 2}, {1, 3}), (MFrac{5, 6}));
    EXPECT_EQ(mAddF({1, 2}, {-1, 2}), (MFrac{0, 1}));
    EXPECT_EQ(mMulF({2, 3}, {-3, 4}), (MFrac{-1, 2}));
    EXPECT_EQ(mDivF({1, 2}, {-1, 4}), (MFrac{-2, 1}));
    EXPECT_EQ(mDivF({1, 2}, {0, 1}), std::nullopt);
    EXPECT_EQ(mAddF({1, 0}, {1, 2}), std::nullopt);
    EXPECT_EQ(mMulF({1, 2}, {1, 0}), std::nullopt);
}

TEST(MFrac, OverflowAndTheLowestValueFail) {
    const int64_t twoTo62 = int64_t{1} << 62;
    EXPECT_EQ(mMulF({twoTo62, 1}, {4, 1}), std::nullopt);
    EXPECT_EQ(mMulF({twoTo62, 1}, {-2, 1}), std::nullopt); // exactly −2^63
    EXPECT_EQ(mAddF({-twoTo62, 1}, {-twoTo62, 1}), std::nullopt);
    EXPECT_EQ(mAddF({kMax, 1}, {1, 1}), std::nullopt);
    EXPECT_EQ(mAddF({1, kMax}, {1, 2}), std::nullopt);
    EXPECT_EQ(mDivF({1, 1}, {kMin, 1}), std::nullopt);
    EXPECT_EQ(mReduce(kMin, 1), std::nullopt);
    EXPECT_EQ(mReduce(1, kMin), std::nullopt);
    EXPECT_EQ(mCheckedNeg(kMin), std::nullopt);
    EXPECT_EQ(mCheckedAdd(kMin + 1, -1), std::nullopt);
    EXPECT_EQ(mCheckedMul(kMin + 1, 1), kMin + 1);
    EXPECT_EQ(mMulF({kMax, 1}, {1, 1}), (MFrac{kMax, 1}));
}

TEST(MSqrtReduce, SplitsOffTheLargestSquare) {
    const std::vector<std::pair<int64_t, std::optional<MSqrtParts>>> cases{
        {0, MSqrtParts{1, 0}},
        {1, MSqrtParts{1, 1}},
        {3, MSqrtParts{1, 3}},
        {4, MSqrtParts{2, 1}},
        {12, MSqrtParts{2, 3}},
        {18, MSqrtParts{3, 2}},
        {16, MSqrtParts{4, 1}},
        {98, MSqrtParts{7, 2}},
        {1'000'000, MSqrtParts{1000, 1}},
        {999'983, MSqrtParts{1, 999'983}},
        {997'002, MSqrtParts{3, 110'778}},
        {1'000'001, std::nullopt},
        {-4, std::nullopt},
        {kMin, std::nullopt},
    };
    for (const auto& [n, parts] : cases) {
        EXPECT_EQ(mSqrtReduce(n), parts) << n;
    }
}

TEST(MSqrtReduce, LeavesNoSquareFactorUpToTheLimit) {
    for (int64_t n = 0; n <= 1'000'000; n += 997) {
        auto parts = mSqrtReduce(n);
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->out * parts->out * parts->rad, n);
        for (int64_t f = 2; f * f <= parts->rad; ++f) {
            ASSERT_NE(parts->rad % (f * f), 0) << n;
        }
    }
}

struct TermCase {
    const char* what;
    MTerm got;
    MTerm want;
};

TEST(MTerm, OperationsGiveNormalisedExactValues) {
    const MTerm pi = MTerm::pi();
    const MTerm twoRoot3 = term({0, 1}, {2, 1}, 3, {0, 1});
    const std::vector<TermCase> cases{
        {"sqrt 12", root(12), twoRoot3},
        {"sqrt 18", root(18), term({0, 1}, {3, 1}, 2, {0, 1})},
        {"sqrt 16", root(16), num(4)},
        {"sqrt 1", root(1), num(1)},
        {"sqrt 0", root(0), num(0)},
        {"sqrt 1000000", root(1'000'000), num(1000)},
        {"√2 + 2√2", mAdd(root(2), mScale(root(2), {2, 1})), term({0, 1}, {3, 1}, 2, {0, 1})},
        {"√2 − √2", mAdd(root(2), mScale(root(2), {-1, 1})), num(0)},
        {"√2·√2", mMulT(root(2), root(2)), num(2)},
        {"2·√3", mMulT(num(2), root(3)), twoRoot3},
        {"2·π", mMulT(num(2), pi), term({0, 1}, {0, 1}, 0, {2, 1})},
        {"1/√2", mDivT(num(1), root(2)), term({0, 1}, {1, 2}, 2, {0, 1})},
        {"1/(1 + √2)", mDivT(num(1), mAdd(num(1), root(2))), term({-1, 1}, {1, 1}, 2, {0, 1})},
        {"π/2", mDivT(pi, num(2)), term({0, 1}, {0, 1}, 0, {1, 2})},
        {"4/6", num(4, 6), num(2, 3)},
        {"−2/4", num(-2, 4), term({-1, 2}, {0, 1}, 0, {0, 1})},
        {"(1+√2)(1−√2)", mMulT(mAdd(num(1), root(2)), mAdd(num(1), mScale(root(2), {-1, 1}))),
         num(-1)},
        {"(2+√3)/(2−√3)", mDivT(mAdd(num(2), root(3)), mAdd(num(2), mScale(root(3), {-1, 1}))),
         term({7, 1}, {4, 1}, 3, {0, 1})},
        {"√8 held unreduced",
         [] {
             MTerm t = term({1, 1}, {1, 2}, 8, {0, 1});
             mNorm(t);
             return t;
         }(),
         term({1, 1}, {1, 1}, 2, {0, 1})},
        {"0·√5", mScale(root(5), {0, 1}), num(0)},
        {"π + 1 − π", mAdd(mAdd(pi, num(1)), mScale(pi, {-1, 1})), num(1)},
    };
    for (const TermCase& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
}

TEST(MTerm, ValuesOutsideTheModelFail) {
    const MTerm pi = MTerm::pi();
    const int64_t twoTo62 = int64_t{1} << 62;
    const std::vector<TermCase> cases{
        {"√2 + √3", mAdd(root(2), root(3)), MTerm::failed()},
        {"√2·√3", mMulT(root(2), root(3)), MTerm::failed()},
        {"π·π", mMulT(pi, pi), MTerm::failed()},
        {"π·√2", mMulT(pi, root(2)), MTerm::failed()},
        {"√2·π", mMulT(root(2), pi), MTerm::failed()},
        {"2/π", mDivT(num(2), pi), MTerm::failed()},
        {"π/(1+√2)", mDivT(pi, mAdd(num(1), root(2))), MTerm::failed()},
        {"1/0", mDivT(num(1), num(0)), MTerm::failed()},
        {"√2/0", mDivT(root(2), num(0)), MTerm::failed()},
        {"2^62·4", mMulT(num(twoTo62), num(4)), MTerm::failed()},
        {"−2^62 − 2^62", mAdd(num(-twoTo62), num(-twoTo62)), MTerm::failed()},
        {"2^62·√2·√2", mMulT(term({0, 1}, {twoTo62, 1}, 2, {0, 1}), root(2)), MTerm::failed()},
        {"failed + 1", mAdd(MTerm::failed(), num(1)), MTerm::failed()},
        {"1 · failed", mMulT(num(1), MTerm::failed()), MTerm::failed()},
        {"failed / 1", mDivT(MTerm::failed(), num(1)), MTerm::failed()},
        {"scale failed", mScale(MTerm::failed(), {1, 1}), MTerm::failed()},
        {"negative radicand",
         [] {
             MTerm t = term({0, 1}, {1, 1}, -2, {0, 1});
             mNorm(t);
             return t;
         }(),
         MTerm::failed()},
    };
    for (const TermCase& c : cases) {
        EXPECT_FALSE(c.got.ok) << c.what;
    }
}

TEST(MSqrtTerm, OnlyTakesWholeNumbersUpToTheLimit) {
    EXPECT_EQ(mSqrtTerm(num(1'000'001)), std::nullopt);
    EXPECT_EQ(mSqrtTerm(num(-4)), std::nullopt);
    EXPECT_EQ(mSqrtTerm(num(1, 4)), std::nullopt);
    EXPECT_EQ(mSqrtTerm(root(2)), std::nullopt);
    EXPECT_EQ(mSqrtTerm(MTerm::pi()), std::nullopt);
    EXPECT_EQ(mSqrtTerm(MTerm::failed()), std::nullopt);
    EXPECT_EQ(mSqrtTerm(num(50)), (term({0, 1}, {5, 1}, 2, {0, 1})));
}

} // namespace
} // namespace qb
