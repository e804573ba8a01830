/*
 * Renders the theme's surfaces, section titles, step rows, progress bars and appearing views, and
 * compares the nodes with the palette of the mode the host was given. Views are found by their
 * text, by a background shape or by node kind, because modifiers end up on the node of the view
 * they wrap. The progress bar takes its width from a geometry node, so its tests give that node a
 * size before they read the shapes. Animations are checked with reduce motion off and on.
 */
#include "KitHost.h"
#include "theme/kit/Badge.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/SectionTitle.h"
#include "theme/kit/SoftAppear.h"
#include "theme/kit/StepRow.h"
#include "theme/kit/Surface.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;
using ui::byText;

// The first geometry node in tree order, or a default node when the view has none. The progress
// bar tests go through it to stand in for layout, which would otherwise supply the size.
ui::TestNode geometry(ui::TestHost& host) {
    auto found = findWhere(
        host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::geometry; });
    return found.empty() ? ui::TestNode{} : found.front();
}

TEST(Surface, CardSurfaceAndPaperInBothModes) {
    for (ColorMode mode : bothModes) {
        SCOPED_TRACE(modeName(mode));
        Palette p = themePalette(mode);
        ui::TestHost host;
        setMode(host, mode);
        // Both helpers put their background and frame on the node of the text they wrap, so
        // finding the text is enough to read them. One host can therefore hold the card and the
        // page together.
        host.show([] {
            return ui::VStack({}, softSurface(ui::Text("card"), 20), Paper{ui::Text("page")});
        });
        auto card = host.find(byText("card"));
        EXPECT_EQ(card.backgroundColor(), uiColor(p.surface));
        EXPECT_EQ(card.backgroundShape(), ui::RoundedRectangle(20));
        EXPECT_EQ(card.border(), std::make_pair(uiColor(p.line), 1.0));
        // The page fills the window with the paper colour behind it.
        auto page = host.find(byText("page"));
        EXPECT_EQ(page.backgroundColor(), uiColor(p.paper));
        ASSERT_TRUE(page.frame());
        EXPECT_EQ(page.frame()->maxWidth, ui::infinity);
        EXPECT_EQ(page.frame()->maxHeight, ui::infinity);
    }
}

TEST(SectionTitle, DisplayHeadingInInk) {
    for (ColorMode mode : bothModes) {
        SCOPED_TRACE(modeName(mode));
        ui::TestHost host;
        setMode(host, mode);
        host.show([] { return SectionTitle{"Lekce"}; });
        auto title = host.find(byText("Lekce"));
        EXPECT_TRUE(title.isHeader());
        EXPECT_EQ(title.foregroundColor(), uiColor(themePalette(mode).ink));
        // The heading could keep matching this helper if the helper itself changed, so size, style
        // and weight are pinned on their own below.
        EXPECT_EQ(title.font(),
                  displayFont(sharedDisplayFonts(), 22, ui::TextStyle::title2, false));
        EXPECT_DOUBLE_EQ(title.font().size(), 22);
        EXPECT_EQ(title.font().style(), ui::TextStyle::title2);
        EXPECT_EQ(title.font().resolvedWeight(), ui::FontWeight::bold);
    }
}

// Locked outranks the other states: "done locked" shows the lock on a soft badge with ink3 text,
// though it is also done and current. Done comes next and replaces both the number and the row's
// own symbol with a check. The title's weight depends on current alone, so it stays semibold even
// when locked. "empty current" has nothing to put in its badge, yet the badge is still there and
// filled.
TEST(StepRow, BadgeAndTitleFollowTheRowState) {
    for (ColorMode mode : bothModes) {
        SCOPED_TRACE(modeName(mode));
        Palette p = themePalette(mode);
        struct Case {
            const char* title;
            StepRow row;
            std::optional<std::string> asset; // the badge icon
            std::optional<std::string> number;
            bool filled;
            ui::FontWeight weight;
            Rgb ink;
        } cases[] = {
            {"locked",
             {3, "locked", false, false, true, PhIcon::play},
             "ph-lock",
             std::nullopt,
             false,
             ui::FontWeight::regular,
             p.ink3},
            {"done locked",
             {3, "done locked", true, true, true, std::nullopt},
             "ph-lock",
             std::nullopt,
             false,
             ui::FontWeight::semibold,
             p.ink3},
            {"done",
             {4, "done", true, false, false, PhIcon::play},
             "ph-check",
             std::nullopt,
             true,
             ui::FontWeight::regular,
             p.ink},
            {"current",
             {5, "current", false, true, false, std::nullopt},
             std::nullopt,
             "5",
             true,
             ui::FontWeight::semibold,
             p.ink},
            {"open",
             {6, "open", false, false, false, std::nullopt},
             std::nullopt,
             "6",
             false,
             ui::FontWeight::regular,
             p.ink},
            {"symbol",
             {std::nullopt, "symbol", false, false, false, PhIcon::play},
             "ph-play",
             std::nullopt,
             false,
             ui::FontWeight::regular,
             p.ink},
            {"empty current",
             {std::nullopt, "empty current", false, true, false, std::nullopt},
             std::nullopt,
             std::nullopt,
             true,
             ui::FontWeight::semibold,
             p.ink},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] { return c.row; });
            auto title = host.find(byText(c.title));
            EXPECT_EQ(title.font().resolvedWeight(), c.weight);
            EXPECT_EQ(title.font().style(), ui::TextStyle::body);
            EXPECT_EQ(title.foregroundColor(), uiColor(c.ink));
            auto found = icons(host.root());
            if (c.asset) {
                ASSERT_EQ(found.size(), 1u);
                EXPECT_EQ(assetOf(found[0]), *c.asset);
            } else {
                EXPECT_TRUE(found.empty());
            }
            // Counting the text nodes shows that no unwanted number is drawn. The "locked" row is
            // given the number 3 but must have one text, its title; "current" must have two, the
            // title and "5".
            auto texts = findWhere(
                host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::text; });
            EXPECT_EQ(texts.size(), c.number ? 2u : 1u);
            if (c.number) {
                EXPECT_TRUE(host.contains(byText(*c.number)));
            }
            // The badge is known by its corner radius, 0.3 of its 34 side, which is 10.2.
            auto badge = findWhere(host.root(), [](const ui::TestNode& n) {
                return n.backgroundShape() == ui::RoundedRectangle(34 * 0.3);
            });
            ASSERT_EQ(badge.size(), 1u);
            EXPECT_EQ(badge[0].backgroundColor(),
                      uiColor(c.filled ? p.accent.solid : p.accent.soft));
            // A node can carry several frames, and the badge's width is on the last one in the
            // list.
            EXPECT_EQ(badge[0].modifiersOf<ui::modifier::Frame>().back()->width, 34);
        }
    }
}

TEST(StepRows, RowsOnTheSurfaceWithLineSeparators) {
    Palette p = themePalette(ColorMode::dark);
    ui::TestHost host;
    setMode(host, ColorMode::dark);
    host.show([] { return stepRows(ui::Section(ui::Empty(), ui::Text("row"))); });
    // Background and separator are set on the section as a whole, so exactly one node may carry
    // them; a second match would mean they were also set on the row inside.
    auto section = findWhere(host.root(), [](const ui::TestNode& n) {
        return n.modifier<ui::modifier::ListRowBackground>() != nullptr;
    });
    ASSERT_EQ(section.size(), 1u);
    EXPECT_EQ(section[0].modifier<ui::modifier::ListRowBackground>()->color, uiColor(p.surface));
    EXPECT_EQ(section[0].modifier<ui::modifier::ListRowSeparator>()->tint, uiColor(p.line));
}

// The fill is the value times the width, never narrower than the bar is high and never wider than
// the bar. On 300 by 8, 0.01 gives 3 and is raised to 8, 0.5 gives 150, and 1.7 is held at 300.
// Zero and negative values draw no fill, not one of the minimum width.
TEST(ProgressBar, FillWidthAndColours) {
    struct Case {
        double value;
        std::optional<double> fill; // width on a 300-point bar 8 high
    } cases[] = {{0, std::nullopt}, {-1, std::nullopt}, {0.01, 8.0}, {0.5, 150.0}, {1.7, 300.0}};
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << modeName(mode) << " " << c.value);
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] { return ProgressBar{c.value, 8, std::nullopt, std::nullopt}; });
            // The fill's width is worked out from this size, so the resize must come before the
            // shapes are collected.
            geometry(host).resize({300, 8});
            auto capsules = shapes(host.root());
            ASSERT_EQ(capsules.size(), c.fill ? 2u : 1u);
            // The track is first in tree order and the fill second, so the fill is drawn on top.
            auto const& track = capsules[0].data<ui::ShapeData>();
            EXPECT_EQ(track.shape, ui::Capsule());
            EXPECT_EQ(track.fill, ui::ShapeStyle(uiColor(p.sunken)));
            if (c.fill) {
                EXPECT_EQ(capsules[1].data<ui::ShapeData>().fill,
                          ui::ShapeStyle(uiColor(p.accent.solid)));
                EXPECT_EQ(capsules[1].frame()->width, *c.fill);
                EXPECT_EQ(capsules[1].frame()->height, 8);
            }
        }
    }
}

TEST(ProgressBar, OwnColoursAndTheSettleAnimation) {
    for (bool reduce : {false, true}) {
        ui::TestHost host;
        host.setReduceMotion(reduce);
        // The third value colours the fill and the fourth the track; the shapes below come in the
        // opposite order, track first.
        host.show([] {
            return ProgressBar{0.5, 6, ui::Color::rgb(0x123456), ui::Color::rgb(0x654321)};
        });
        auto bar = geometry(host);
        bar.resize({100, 6});
        auto capsules = shapes(host.root());
        ASSERT_EQ(capsules.size(), 2u);
        EXPECT_EQ(capsules[0].data<ui::ShapeData>().fill, ui::ShapeStyle(ui::Color::rgb(0x654321)));
        EXPECT_EQ(capsules[1].data<ui::ShapeData>().fill, ui::ShapeStyle(ui::Color::rgb(0x123456)));
        // Fetched again after the resize, so that frame and animation are read from the tree as it
        // is now.
        bar = geometry(host);
        EXPECT_EQ(bar.frame()->height, 6);
        EXPECT_EQ(animationOf(bar),
                  reduce ? std::nullopt : std::optional(ui::Animation::easeOut(0.28)));
    }
}

// By the time show returns the view has appeared, so the tests see the end of the fade and not its
// start. Both hosts end at full opacity with no offset; what reduce motion changes is that no
// animation leads there.
TEST(SoftAppear, FadesInRisingUnlessReduceMotion) {
    ui::TestHost host;
    host.show([] { return softAppear(ui::Text("hello")); });
    auto text = host.find(byText("hello"));
    // Appeared: settled with the settle animation.
    EXPECT_DOUBLE_EQ(text.opacity(), 1);
    EXPECT_EQ(text.modifier<ui::modifier::Offset>()->y, 0);
    EXPECT_EQ(animationOf(text), ui::Animation::easeOut(0.28));

    ui::TestHost reduced;
    reduced.setReduceMotion(true);
    reduced.show([] { return softAppear(ui::Text("hello")); });
    text = reduced.find(byText("hello"));
    EXPECT_DOUBLE_EQ(text.opacity(), 1);
    EXPECT_EQ(text.modifier<ui::modifier::Offset>()->y, 0);
    EXPECT_FALSE(animationOf(text));
}

} // namespace
} // namespace qb
