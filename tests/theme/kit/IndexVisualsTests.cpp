/*
 * Checks the visuals of index screens: badges, cards, the grid, subject covers, spectrum bars and
 * subject icons. Each test builds one of them from a small set of inputs, usually in both colour
 * modes, and reads the colours, shapes and texts back from the node tree. Many measures are
 * fractions of a size passed in, so the expectations repeat those fractions instead of fixed
 * numbers. Text in the display face is compared with a font built from the same shared fonts the
 * views use. Bar widths can be read only after the geometry node has been resized.
 */
#include "KitHost.h"
#include "theme/CoverMark.h"
#include "theme/kit/Badge.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/IndexVisuals.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;
using ui::byText;

// Callers index the result directly to resize the first geometry node, so the view under test has
// to contain one.
std::vector<ui::TestNode> geometries(ui::TestHost& host) {
    return findWhere(host.root(),
                     [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::geometry; });
}

// A symbol takes precedence over text: with both given, the icon is drawn and "12" is not. With
// neither, the square remains as an empty coloured tile. The filled flag alone decides between the
// solid and the soft colour pair.
TEST(Badge, ContentAndFillFollowTheInputs) {
    for (ColorMode mode : bothModes) {
        const Accent a = themePalette(mode).accent;
        struct Case {
            const char* name;
            const char* text; // none when null
            std::optional<PhIcon> symbol;
            double size;
            bool filled;
            const char* asset; // the icon shown, none when null
            bool textShown;
            Rgb content, fill;
        } cases[] = {
            {"icon wins", "12", PhIcon::check, 34, true, "ph-check", false, a.onSolid, a.solid},
            {"text", "12", std::nullopt, 44, false, nullptr, true, a.text, a.soft},
            {"empty", nullptr, std::nullopt, 30, true, nullptr, false, a.onSolid, a.solid},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << modeName(mode) << " " << c.name);
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] {
                // A null in the table becomes no text, which differs from an empty string.
                std::optional<std::string> text;
                if (c.text) {
                    text = c.text;
                }
                return Badge{text, c.symbol, c.size, c.filled};
            });
            auto square = findWhere(host.root(), [&](const ui::TestNode& n) {
                // The corner radius is 0.3 of the size, so a 34-point badge has a radius of 10.2.
                // This doubles as the way to find the square.
                return n.backgroundShape() == ui::RoundedRectangle(c.size * 0.3);
            });
            ASSERT_EQ(square.size(), 1u);
            EXPECT_EQ(square[0].backgroundColor(), uiColor(c.fill));
            EXPECT_EQ(square[0].foregroundColor(), uiColor(c.content));
            // The square may carry several frames; the last one holds the badge's outer size.
            auto const* frame = square[0].modifiersOf<ui::modifier::Frame>().back();
            EXPECT_EQ(frame->width, c.size);
            EXPECT_EQ(frame->height, c.size);
            auto found = icons(host.root());
            EXPECT_EQ(found.size(), c.asset ? 1u : 0u);
            if (c.asset) {
                EXPECT_EQ(assetOf(found[0]), c.asset);
                // The glyph takes 0.48 of the badge: 34 points give 16.32.
                EXPECT_EQ(iconSize(found[0]), c.size * 0.48);
            }
            EXPECT_EQ(host.contains(byText("12")), c.textShown);
            if (c.textShown) {
                auto text = host.find(byText("12"));
                // The text is set at half the badge size, so the 44-point badge uses 22. It stays
                // on one line and may shrink to 0.6 of that, which keeps longer labels inside the
                // square.
                EXPECT_EQ(text.font(), displayFont(sharedDisplayFonts(), c.size * 0.5,
                                                   ui::TextStyle::title3, false));
                EXPECT_EQ(text.lineLimit(), std::optional<std::optional<int>>(1));
                EXPECT_EQ(text.modifier<ui::modifier::MinimumScaleFactor>()->factor, 0.6);
            }
        }
    }
}

// Progress of 0 of 0 counts as no progress, and an empty subtitle as no subtitle, so the second
// and third cases must look alike.
TEST(IndexCard, TitleSubtitleProgressAndCaret) {
    struct Case {
        std::optional<std::string> subtitle;
        std::optional<IndexProgress> progress;
        bool subtitleShown;
        bool progressShown;
    } cases[] = {
        {"Sítě a protokoly", IndexProgress{3, 10}, true, true},
        {"", IndexProgress{0, 0}, false, false},
        {std::nullopt, std::nullopt, false, false},
    };
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << modeName(mode) << " " << c.subtitle.value_or("-"));
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] {
                return IndexCard{"Lekce 1", c.subtitle, "1", std::nullopt, c.progress};
            });
            auto title = host.find(byText("Lekce 1"));
            EXPECT_EQ(title.foregroundColor(), uiColor(p.ink));
            EXPECT_EQ(title.font(),
                      displayFont(sharedDisplayFonts(), 19, ui::TextStyle::title3, false));
            EXPECT_EQ(title.lineLimit(), std::optional<std::optional<int>>(2));
            EXPECT_EQ(host.contains(byText("Sítě a protokoly")), c.subtitleShown);
            if (c.subtitleShown) {
                auto subtitle = host.find(byText("Sítě a protokoly"));
                EXPECT_EQ(subtitle.foregroundColor(), uiColor(p.ink2));
                EXPECT_EQ(subtitle.lineLimit(), std::optional<std::optional<int>>(3));
            }
            EXPECT_EQ(host.contains(byText("3 / 10")), c.progressShown);
            // The column is identified by its spacing of 10. Progress is its second child, so the
            // count of children shows whether an empty slot was left behind.
            auto column = findWhere(host.root(), [](const ui::TestNode& n) {
                return n.kind() == ui::NodeKind::vstack && n.data<ui::StackData>().spacing == 10;
            });
            ASSERT_EQ(column.size(), 1u);
            EXPECT_EQ(column[0].children().size(), c.progressShown ? 2u : 1u);
            // The filled badge with the card's text.
            auto badge = host.find(byText("1"));
            // The card asks for the solid badge at 44 points. The label has no icon competing with
            // it here, so "1" can be found as text.
            EXPECT_EQ(badge.backgroundColor(), uiColor(p.accent.solid));
            EXPECT_EQ(badge.modifiersOf<ui::modifier::Frame>().back()->width, 44);
            auto found = icons(host.root());
            // The caret is the only icon because the card was given no symbol; passing one would
            // add a second icon and break this count.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(assetOf(found[0]), "ph-caret-right");
            EXPECT_EQ(found[0].foregroundColor(), uiColor(p.ink3));
            // The 14 points are on the top edge only, which lowers the caret within the row.
            EXPECT_EQ(found[0].padding(), (ui::EdgeInsets{14, 0, 0, 0}));
            auto card = findWhere(host.root(), [](const ui::TestNode& n) {
                return n.backgroundShape() == ui::RoundedRectangle(20);
            });
            ASSERT_EQ(card.size(), 1u);
            EXPECT_EQ(card[0].backgroundColor(), uiColor(p.surface));
            EXPECT_EQ(card[0].border(), std::make_pair(uiColor(p.line), 1.0));
            EXPECT_EQ(card[0].padding(), ui::EdgeInsets::all(16));
            // The hit area follows the same rounded shape as the background, so the two radii have
            // to change together.
            EXPECT_EQ(card[0].modifier<ui::modifier::ContentShape>()->shape,
                      ui::RoundedRectangle(20));
        }
    }
}

// Cells are built by index from 0 up to the count. A count of zero still gives the scroll view,
// its padding and its animation, just with no children.
TEST(IndexGrid, CellsInIndexOrderThatFadeIn) {
    for (long long count : {0LL, 3LL}) {
        ui::TestHost host;
        std::vector<long long> built;
        host.show([&] {
            return IndexGrid{count, "Rejstřík", "", [&](long long i) {
                                 built.push_back(i);
                                 return ui::Text("cell " + std::to_string(i));
                             }};
        });
        auto scroll = findWhere(
            host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::scroll; });
        ASSERT_EQ(scroll.size(), 1u);
        EXPECT_EQ(animationOf(scroll[0]), ui::Animation::easeOut(0.28)); // soft appearance
        auto stack = scroll[0].children()[0];
        EXPECT_EQ(stack.data<ui::StackData>().spacing, 12);
        EXPECT_EQ(stack.padding(), ui::EdgeInsets::all(16));
        auto cells = stack.children();
        // Asserted before the loop, which indexes the cells by the same count.
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i) {
            EXPECT_EQ(cells[i].text(), "cell " + std::to_string(i));
            // The explicit id is the index as text, so a cell's identity follows its position and
            // not its content.
            EXPECT_EQ(cells[i].explicitId(), std::to_string(i));
        }
        // The title is handed to the grid but must not appear as text within it.
        EXPECT_FALSE(host.contains(byText("Rejstřík")));
    }
}

// The tile is rendered with marks of different lengths because the mark's size and lift depend on
// its text. A total of zero hides the count, and a finished subject, 1 of 1, still shows it.
TEST(SubjectCover, TileWatermarkAndProgress) {
    for (ColorMode mode : bothModes) {
        Accent a = makeAccent(Rgb{0x2E74DE}, toneFor(mode));
        struct Case {
            std::string mark;
            long long done, total;
        } cases[] = {{"PS", 2, 8}, {"MAT", 0, 0}, {"ČJ", 1, 1}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << modeName(mode) << " " << c.mark);
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] {
                return SubjectCover{
                    "Počítačové sítě", PhIcon::wifiHigh, c.mark, a, c.done, c.total};
            });
            // The tile is found by its clip shape. Clipping matters here because the large mark is
            // shifted from its place and could otherwise spill over the rounded edge.
            auto stack = findWhere(host.root(), [](const ui::TestNode& n) {
                return n.clipShape() == ui::RoundedRectangle(24);
            });
            ASSERT_EQ(stack.size(), 1u);
            auto tile = stack[0];
            EXPECT_EQ(tile.foregroundColor(), uiColor(a.onSolid));
            EXPECT_EQ(tile.padding(), ui::EdgeInsets::all(16));
            EXPECT_EQ(tile.frame()->height, 168);
            EXPECT_EQ(tile.frame()->maxWidth, ui::infinity);
            EXPECT_EQ(tile.frame()->alignment, ui::Alignment::topLeading);
            auto title = host.find(byText("Počítačové sítě"));
            EXPECT_EQ(title.font(),
                      displayFont(sharedDisplayFonts(), 17, ui::TextStyle::headline, false));
            EXPECT_EQ(title.lineLimit(), std::optional<std::optional<int>>(2));
            EXPECT_EQ(title.modifier<ui::modifier::MinimumScaleFactor>()->factor, 0.8);
            auto icon = icons(host.root());
            ASSERT_EQ(icon.size(), 1u);
            EXPECT_EQ(assetOf(icon[0]), "ph-wifi-high");
            // The disc behind the icon and the mark below share one colour, the tile's content
            // colour at 0.16 opacity, so both work on any accent.
            EXPECT_EQ(icon[0].backgroundColor(), uiColor(a.onSolid, 0.16));
            EXPECT_EQ(icon[0].backgroundShape(), ui::Circle());
            std::string count = std::to_string(c.done) + " / " + std::to_string(c.total);
            EXPECT_EQ(host.contains(byText(count)), c.total >= 1);
            if (c.total >= 1) {
                auto text = host.find(byText(count));
                EXPECT_TRUE(text.font().hasMonospacedDigits());
                EXPECT_DOUBLE_EQ(text.opacity(), 0.85);
            }
            auto mark = host.find(byText(c.mark));
            // The expected size and lift are taken from the same style function for this mark, so
            // the test checks that the cover applies them and not what they are.
            CoverMarkStyle style = coverMarkStyle(c.mark);
            EXPECT_EQ(mark.font(), displayFont(sharedDisplayFonts(), style.size,
                                               ui::TextStyle::largeTitle, true));
            EXPECT_EQ(mark.foregroundColor(), uiColor(a.onSolid, 0.16));
            // The lift is a positive amount, while a negative vertical offset moves upwards, hence
            // the sign.
            EXPECT_EQ(mark.modifier<ui::modifier::Offset>()->y, -style.raise);
            EXPECT_EQ(mark.modifier<ui::modifier::Offset>()->x, 4);
            // The mark is decoration, so it is kept from assistive technology; the title carries
            // the meaning.
            EXPECT_TRUE(mark.modifier<ui::modifier::AccessibilityHidden>()->value);
        }
    }
}

// Segments are sized by their totals. Two gaps of 3 leave 300 of the 306 points, and totals of 10,
// 20 and 30 split that into 50, 100 and 150. The starts follow as 0, 50 + 3 = 53, and 53 + 100 + 3
// = 156.
TEST(SpectrumBar, SegmentsShareTheWidth) {
    Accent red = makeAccent(Rgb{0xC4314B}, lightTone());
    Accent blue = makeAccent(Rgb{0x2E74DE}, lightTone());
    ui::TestHost host;
    host.show([&] {
        return SpectrumBar{
            {{red, 1, 10}, {blue, 0, 20}, {red, 30, 30}}, 6, ui::Color::rgb(0xEEEEEE)};
    });
    geometries(host)[0].resize({306, 6});
    auto capsules = shapes(host.root());
    // The order is track, then fill, per segment. Red at 1 of 10 would fill 5 of its 50 points but
    // is raised to 6, the bar's height. Blue has nothing done, so it has a track and no fill,
    // which makes five capsules for three segments. The last segment is complete and its fill
    // covers all 150.
    struct Expected {
        double x, width;
        ui::Color color;
    } expected[] = {
        {0, 50, ui::Color::rgb(0xEEEEEE)},   {0, 6, uiColor(red.solid)},
        {53, 100, ui::Color::rgb(0xEEEEEE)}, {156, 150, ui::Color::rgb(0xEEEEEE)},
        {156, 150, uiColor(red.solid)},
    };
    ASSERT_EQ(capsules.size(), std::size(expected));
    for (std::size_t i = 0; i < capsules.size(); ++i) {
        EXPECT_EQ(capsules[i].frame()->width, expected[i].width) << i;
        EXPECT_EQ(capsules[i].frame()->height, 6) << i;
        EXPECT_EQ(capsules[i].modifier<ui::modifier::Offset>()->x, expected[i].x) << i;
        EXPECT_EQ(capsules[i].data<ui::ShapeData>().fill, ui::ShapeStyle(expected[i].color)) << i;
    }
}

// Totals that add up to zero leave no share to compute, so any capsule that is drawn must have
// zero width rather than an invalid one. How many there are is left open.
TEST(SpectrumBar, NothingVisibleWithoutTotals) {
    ui::TestHost host;
    Accent a = makeAccent(Rgb{0x2E74DE}, lightTone());
    host.show([&] { return SpectrumBar{{{a, 0, 0}, {a, 0, 0}}, 6, ui::Color::rgb(0xEEEEEE)}; });
    geometries(host)[0].resize({300, 6});
    for (auto& capsule : shapes(host.root())) {
        EXPECT_EQ(capsule.frame()->width, 0);
    }
}

// Only a known key that is open gets its own icon and accent. A locked or unknown subject shows
// the lock on the sunken colour, and the two differ in the glyph: a locked one uses the fainter
// ink, while an unknown key marked open uses the normal ink.
TEST(SubjectIcon, OpenLockedAndUnknown) {
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        Accent wifi = makeAccent(Rgb{0x2E74DE}, toneFor(mode));
        struct Case {
            const char* key;
            bool open;
            const char* asset;
            Rgb glyph, fill;
        } cases[] = {
            {"wifi", true, "ph-wifi-high", wifi.onSolid, wifi.solid},
            {"wifi", false, "ph-lock", p.ink3, p.sunken},
            {"nope", true, "ph-lock", p.ink, p.sunken},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << modeName(mode) << " " << c.key << " " << c.open);
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] { return SubjectIcon{c.key, c.open, 40, mode}; });
            auto icon = icons(host.root());
            ASSERT_EQ(icon.size(), 1u);
            EXPECT_EQ(assetOf(icon[0]), c.asset);
            EXPECT_EQ(icon[0].foregroundColor(), uiColor(c.glyph));
            EXPECT_EQ(icon[0].backgroundColor(), uiColor(c.fill));
            // The measures match the badge's proportions for the corner, 0.3 of 40 being 12, but
            // the glyph here is half the size, 20 points.
            EXPECT_EQ(icon[0].backgroundShape(), ui::RoundedRectangle(12));
            EXPECT_EQ(iconSize(icon[0]), 20);
            EXPECT_EQ(icon[0].frame()->width, 40);
        }
    }
}

} // namespace
} // namespace qb
