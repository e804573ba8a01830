/*
 * Checks which font display text ends up with: its family, size, text style and weight, the slant,
 * and the digits. Most tests build their own DisplayFonts over a stub finder, so the bundled face
 * and the system serif fallback can both be forced. The last test goes through the shared fonts
 * instead and so depends on the real font files being found.
 */
#include "theme/kit/DisplayText.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// The stub finder either fails for each name or hands the name straight back as the path, so no
// lookup on disk is involved. The flag is captured by value because the finder is used after this
// function has returned.
DisplayFonts withFiles(bool present) {
    return DisplayFonts(
        [present](std::string_view name, std::string_view) -> std::optional<std::string> {
            if (!present) {
                return std::nullopt;
            }
            return std::string(name);
        });
}

TEST(DisplayText, BundledFaceWithLiningFiguresScaledLikeItsStyle) {
    DisplayFonts fonts = withFiles(true);
    ui::Font upright = displayFont(fonts, 22, ui::TextStyle::title2, false);
    EXPECT_EQ(upright.family(), "Playfair Display");
    EXPECT_DOUBLE_EQ(upright.size(), 22);
    EXPECT_EQ(upright.style(), ui::TextStyle::title2);
    EXPECT_EQ(upright.resolvedWeight(), ui::FontWeight::bold);
    EXPECT_FALSE(upright.isItalic());
    EXPECT_TRUE(upright.hasLiningFigures());
    // Weight follows the slant, not the size: upright text is bold and italic text is black. The
    // fallback test below expects the same pair, both at 22 points.
    ui::Font italic = displayFont(fonts, 76, ui::TextStyle::largeTitle, true);
    EXPECT_EQ(italic.family(), "Playfair Display");
    EXPECT_EQ(italic.resolvedWeight(), ui::FontWeight::black);
    EXPECT_TRUE(italic.isItalic());
    EXPECT_NE(upright.css().find("\"Playfair Display\""), std::string::npos);
    EXPECT_NE(upright.css().find("lining-nums"), std::string::npos);
    auto titles = navigationTitleFonts(fonts);
    // Asserted rather than expected, since the lines below dereference the pair.
    ASSERT_TRUE(titles);
    EXPECT_DOUBLE_EQ(titles->first.size(), 32);
    EXPECT_EQ(titles->first.style(), ui::TextStyle::largeTitle);
    EXPECT_DOUBLE_EQ(titles->second.size(), 18);
    EXPECT_EQ(titles->second.style(), ui::TextStyle::headline);
}

TEST(DisplayText, SystemSerifInTheSameWeightsWithoutTheFiles) {
    DisplayFonts fonts = withFiles(false);
    ui::Font upright = displayFont(fonts, 22, ui::TextStyle::title2, false);
    // An empty family with the serif design is how the fallback is recognised; weight, slant and
    // style stay as they were with the files.
    EXPECT_TRUE(upright.family().empty());
    EXPECT_EQ(upright.fontDesign(), ui::FontDesign::serif);
    EXPECT_EQ(upright.resolvedWeight(), ui::FontWeight::bold);
    EXPECT_EQ(upright.style(), ui::TextStyle::title2);
    ui::Font italic = displayFont(fonts, 22, ui::TextStyle::title2, true);
    EXPECT_EQ(italic.resolvedWeight(), ui::FontWeight::black);
    EXPECT_TRUE(italic.isItalic());
    EXPECT_EQ(upright.css().find("Playfair"), std::string::npos);
    EXPECT_FALSE(navigationTitleFonts(fonts));
}

TEST(DisplayText, TheSharedFaceComesFromTheFontPackage) {
    // The tests run with the resources of the source tree and the npm packages beside them.
    auto registered = sharedDisplayFonts().files();
    // The size is asserted first because both entries are indexed next. Their order matters too:
    // upright bold, then black italic.
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_TRUE(registered[0].path.ends_with("700Bold/PlayfairDisplay_700Bold.ttf"));
    EXPECT_TRUE(
        registered[1].path.ends_with("900Black_Italic/PlayfairDisplay_900Black_Italic.ttf"));
    EXPECT_EQ(display(ui::Text("x"), 22, ui::TextStyle::title2)
                  .find<ui::modifier::FontSet>()
                  ->font.family(),
              "Playfair Display");
}

} // namespace
} // namespace qb
