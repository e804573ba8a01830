#include "ui/Color.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qb::ui {
namespace {

TEST(ColorCss, OpaqueColoursAreSixLowerCaseDigitsAndOthersRgba) {
    struct Case {
        Color color;
        std::string css;
    };
    const std::vector<Case> cases = {
        {Color::rgb(0x000000), "#000000"},
        {Color::rgb(0x0a80ff), "#0a80ff"},
        {Color::rgb(0xf00f09), "#f00f09"},
        {Color::rgba(255, 255, 255), "#ffffff"},
        {Color::rgb(0x0a80ff, 0.5), "rgba(10,128,255,0.5)"},
        // Alpha with at most three significant digits, as "%.3g" prints it.
        {Color::rgba(0, 7, 200, 1.0 / 3), "rgba(0,7,200,0.333)"},
        {Color::rgba(1, 2, 3, 0.1234), "rgba(1,2,3,0.123)"},
        {Color::rgba(1, 2, 3, 0.0625), "rgba(1,2,3,0.0625)"},
        {Color::rgba(1, 2, 3, 0.9996), "rgba(1,2,3,1)"},
        {Color::rgba(1, 2, 3, 0.0001), "rgba(1,2,3,0.0001)"},
        {Color::rgba(1, 2, 3, 0.00001), "rgba(1,2,3,1e-05)"},
        {Color::rgba(1, 2, 3, 0), "rgba(1,2,3,0)"},
        {Color::rgba(1, 2, 3, -0.5), "rgba(1,2,3,0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.color.css(), c.css) << c.css;
}

} // namespace
} // namespace qb::ui
