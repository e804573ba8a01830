#include "core/answers/MLex.h"
#include "core/answers/MParse.h"
#include "core/answers/MathPrep.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace qb {
namespace {

using K = MTok::Kind;

MTerm value(MFrac a, MFrac b = {0, 1}, int64_t rad = 0, MFrac p = {0, 1}) {
    return MTerm{true, a, b, rad, p};
}

TEST(MStripUnits, RemovesTrailingUnitsSignsAndWhitespace) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"12,5 cm", "12,5"},
        {"50 %", "50"},
        {"90°", "90"},
        {"3 m.", "3"},
        {"5KM", "5"},
        {"cm", "cm"},
        {"m", "m"},
        {"km", "km"},
        {"2 procenta", "2"},
        {"7 procent", "7"},
        {"5 cm²", "5 cm²"},
        {"5 cm\u00A0", "5"},
        {"10 mm.", "10"},
        {"4 dm %", "4"},
        {"12 cm cm", "12"},
        {"xcm", "xcm"},
        {"5cm", "5"},
        {"  8\t", "8"},
        {"1 000 m\n", "1 000"},
        {"", ""},
        {"3 Cm", "3"},
        {"6 ms", "6 ms"},
        {"2 m\u0301", "2 m\u0301"},
    };
    for (const auto& [text, stripped] : cases) {
        EXPECT_EQ(mStripUnits(text), stripped) << text;
    }
}

TEST(MPrep, RemovesEnclosingBracketsThenUnits) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"((3/4))", "3/4"},
        {"{7}", "7"},
        {"(5 cm)", "5"},
        {"{(2)}", "2"},
        {"[ ( 2 ) ]", "2"},
        {"()", ""},
        {"(", "("},
        // Brackets that open and close different groups stay.
        {"(1+2)-(3+4)", "(1+2)-(3+4)"},
        {"((1+2)-(3+4))", "(1+2)-(3+4)"},
        {"(1]", "(1]"},
        {"(1+2))", "(1+2))"},
        {"  (5) cm ", "(5)"},
    };
    for (const auto& [text, prepared] : cases) {
        EXPECT_EQ(mPrep(text), prepared) << text;
    }
}

TEST(MPrep, DeepBracketsStayLinear) {
    std::string text(200'000, '(');
    text += "7";
    text += std::string(200'000, ')');
    EXPECT_EQ(mPrep(text), "7");
}

struct LexCase {
    std::string text;
    std::optional<std::vector<MTok>> toks;
};

TEST(MLex, ReadsNumbersOperatorsAndWords) {
    const auto n = [](int64_t v, int64_t d = 1) { return MTok::number(v, d); };
    const auto t = [](K kind) { return MTok::of(kind); };
    const std::vector<LexCase> cases{
        {"", std::vector<MTok>{}},
        {"0,5", std::vector{n(5, 10)}},
        {".5", std::vector{n(5, 10)}},
        {"0.5", std::vector{n(5, 10)}},
        {"2.50", std::vector{n(250, 100)}},
        {"1 000", std::vector{n(1), n(0)}},
        {"PI", std::vector{t(K::pi)}},
        {"Sqrt", std::vector{t(K::sqrt)}},
        {"π", std::vector{t(K::pi)}},
        {"√", std::vector{t(K::sqrt)}},
        {"1+2-3−4–5",
         std::vector{n(1), t(K::add), n(2), t(K::sub), n(3), t(K::sub), n(4), t(K::sub), n(5)}},
        {"2*3×4·5/6:7", std::vector{n(2), t(K::mul), n(3), t(K::mul), n(4), t(K::mul), n(5),
                                    t(K::div), n(6), t(K::div), n(7)}},
        {"(\u00A02\n)", std::vector{t(K::lp), n(2), t(K::rp)}},
        {"9223372036854775807", std::vector{n(9223372036854775807)}},
        {"0.000000000000000001", std::vector{n(1, 1'000'000'000'000'000'000)}},
        // Decimal digits of other scripts are digits.
        {"\u0663\u0664", std::vector{n(34)}},
        {"x", std::nullopt},
        {"2x", std::nullopt},
        {"sin", std::nullopt},
        {"cm", std::nullopt},
        {"5.", std::nullopt},
        {"5,x", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"0.0000000000000000001", std::nullopt},
        {"1=2", std::nullopt},
        {"pix", std::nullopt},
    };
    for (const LexCase& c : cases) {
        EXPECT_EQ(mLex(c.text), c.toks) << c.text;
    }
}

TEST(MLex, NumericCharactersThatAreNotDecimalDigitsFail) {
    // Superscripts, vulgar fractions, Roman numerals and digits carrying a mark have
    // numeric values, but reading them as digits would turn "5²" into 52.
    for (const std::string text : {"5²", "²", "½", "1½", "Ⅻ", "3\u2153", "5\u0301", "0.5²"}) {
        EXPECT_EQ(mLex(text), std::nullopt) << text;
    }
}

struct ParseCase {
    std::string text;
    std::optional<MTerm> term;
};

TEST(MParseTerm, ReadsTheNotation) {
    const MTerm root3 = value({0, 1}, {1, 1}, 3);
    const std::vector<ParseCase> cases{
        {"2 1/2", value({5, 2})},
        {"−2 1/2", value({-5, 2})},
        {"1/2 + 1/3", value({5, 6})},
        {"2√3", value({0, 1}, {2, 1}, 3)},
        {"√12", value({0, 1}, {2, 1}, 3)},
        {"√(2+2)", value({2, 1})},
        {"(1+√2)(1−√2)", value({-1, 1})},
        {"√2·√2", value({2, 1})},
        {"√2√2", value({2, 1})},
        {"(5 cm)", value({5, 1})},
        {"5cm", value({5, 1})},
        {"2 procenta", value({2, 1})},
        {"{(2)}", value({2, 1})},
        {"0,5", value({1, 2})},
        {"2.50", value({5, 2})},
        {"--3", value({3, 1})},
        {"+-+3", value({-3, 1})},
        {"2·-3", value({-6, 1})},
        {"3π", value({0, 1}, {0, 1}, 0, {3, 1})},
        {"2pi", value({0, 1}, {0, 1}, 0, {2, 1})},
        {"2(1+4)", value({10, 1})},
        {"2 0/3", value({2, 1})},
        {"2 5/2", value({9, 2})},
        {"1/2π", value({0, 1}, {0, 1}, 0, {1, 2})},
        {"−1/2", value({-1, 2})},
        {"2/3√3", value({0, 1}, {2, 3}, 3)},
        {"6/2/3", value({1, 1})},
        {"1 - 2 - 3", value({-4, 1})},
        {"2 + 3 · 4", value({14, 1})},
        {"8 : 4", value({2, 1})},
        {"√2/2", value({0, 1}, {1, 2}, 2)},
        {"(1+2)-(3+4)", value({-4, 1})},
        {"√(8)", value({0, 1}, {2, 1}, 2)},
        {"√0", value({0, 1})},
        {"1,5 + 0,25", value({7, 4})},
        {"50 %", value({50, 1})},
        {"\u0663/\u0664", value({3, 4})},
        {"√3", root3},
        {"√2,5", std::nullopt},
        {"(1+2", std::nullopt},
        {"1+2)", std::nullopt},
        {"2 3", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"π2", std::nullopt},
        {"(2)3", std::nullopt},
        {"1/(2π)", std::nullopt},
        {"1,5/3", std::nullopt},
        {"3/1,5", std::nullopt},
        {"3/0", std::nullopt},
        {"5 cm²", std::nullopt},
        {"5²", std::nullopt},
        {"½", std::nullopt},
        {"1 000", std::nullopt},
        {"√-4", std::nullopt},
        {"√(1/4)", std::nullopt},
        {"√1000001", std::nullopt},
        {"√√16", std::nullopt},
        {"2+", std::nullopt},
        {"*2", std::nullopt},
        {"()", std::nullopt},
        {"x", std::nullopt},
        {"π·π", std::nullopt},
        {"√2+√3", std::nullopt},
        {"4611686018427387904·2", std::nullopt},
        {"-4611686018427387904-4611686018427387904", std::nullopt},
        {"Num:5", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(mParseTerm(c.text), c.term) << c.text;
    }
}

TEST(MParseTerm, DeepNestingFailsInsteadOfExhaustingTheStack) {
    const auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text = "1+";
        for (int i = 0; i < depth; ++i) {
            text += open;
        }
        text += "1";
        for (int i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    EXPECT_EQ(mParseTerm(nested(50, "(", ")")), value({2, 1}));
    EXPECT_EQ(mParseTerm(nested(50, "-", "")), value({2, 1}));
    EXPECT_EQ(mParseTerm(nested(100'000, "(", ")")), std::nullopt);
    EXPECT_EQ(mParseTerm(nested(100'000, "-", "")), std::nullopt);
    EXPECT_EQ(mParseTerm(nested(100'000, "√(", ")")), std::nullopt);
}

} // namespace
} // namespace qb
