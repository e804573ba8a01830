#include "ui/Animation.h"
#include "ui/Shape.h"
#include "ui/render/Html.h"

#include <charconv>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace qb::ui {
namespace {

// Corner radii and animation times reach the page with four and three significant digits, in
// the shortest form that keeps them: whole numbers without a point, no trailing zeros.
TEST(CssNumbers, RadiiAndTimesKeepTheirSignificantDigitsInTheShortestForm) {
    struct Radius {
        double value;
        std::string css;
    };
    const std::vector<Radius> radii = {
        {14, "14px"},     {0.5, "0.5px"},          {12.3456, "12.35px"}, {0, "0px"},
        {9999, "9999px"}, {123456, "1.235e+05px"}, {0.0001, "0.0001px"}, {1.0 / 3, "0.3333px"},
    };
    for (const auto& r : radii)
        EXPECT_EQ(RoundedRectangle(r.value).cssRadius(), r.css) << r.value;

    struct Time {
        Animation animation;
        std::string starts;
    };
    const std::vector<Time> times = {
        {Animation::easeOut(0.16), "0.16s "}, {Animation::easeOut(0.35), "0.35s "},
        {Animation::easeOut(1), "1s "},       {Animation::easeOut(0.1234), "0.123s "},
        {Animation::easeOut(12.5), "12.5s "}, {Animation::easeOut(0.2).delay(0.05), "0.2s "},
    };
    for (const auto& t : times)
        EXPECT_EQ(t.animation.cssTiming().substr(0, t.starts.size()), t.starts) << t.starts;
    std::string const delayed = Animation::easeOut(0.2).delay(0.05).cssTiming();
    EXPECT_EQ(delayed.substr(delayed.size() - 6), " 0.05s") << delayed;
}

// What the general format writes with four significant digits: every number reaches the page
// as it would written that way, however it is written out.
std::string generalFourDigits(double v) {
    char buffer[32];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 4);
    return std::string(buffer, r.ptr);
}

// Ties of the exact binary value round to the even digit; numbers that round up to the next
// power of ten, lie outside the everyday range or have more digits than four keep the general
// form.
TEST(CssNumbers, FractionsAreWrittenAsTheGeneralFormatWritesThem) {
    const std::vector<double> edges = {
        1.0625,
        1.0635,
        -1.0625,
        0.125,
        0.5,
        0.45,
        0.1,
        0.09999,
        0.099996,
        0.99995,
        0.99996,
        9.9995,
        9.99951,
        99.995,
        99.9951,
        1234.5,
        1235.5,
        9999.5,
        9999.4,
        10000.5,
        -12.345,
        12.3456,
        0.30000000000000004,
        1.0 / 3,
        2.0 / 3,
        1.0001,
        2.00049,
        2.0005,
        2.00051,
        -0.45,
        123.25,
        123.35,
        0.12345,
        0.00012,
        1e15 + 0.5,
        3.5e-7,
        -9999.49,
        0.10005,
    };
    for (double const v : edges)
        EXPECT_EQ(numberText(v), generalFourDigits(v)) << v;

    // A sweep over the range views use, and of fractions on a grid of halves and quarters of
    // the last digit (where ties lie).
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> span(-20000, 20000);
    std::uniform_real_distribution<double> small(0, 2);
    for (int i = 0; i < 20000; ++i) {
        double const wide = span(random);
        double const narrow = small(random);
        double const grid = static_cast<double>(i) / 8000 + 0.1;
        for (double const v : {wide, narrow, grid})
            ASSERT_EQ(numberText(v), generalFourDigits(v)) << v;
    }
}

} // namespace
} // namespace qb::ui
