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
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.color.css(), c.css) << c.css;
}

} // namespace
} // namespace qb::ui
