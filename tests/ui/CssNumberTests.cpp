#include "ui/Animation.h"
#include "ui/Shape.h"

#include <gtest/gtest.h>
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

} // namespace
} // namespace qb::ui
