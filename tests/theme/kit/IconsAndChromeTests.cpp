/*
 * Checks the icon views and the navigation dressing of pages. Icons are rendered in a host and
 * read back by asset name, colour and size. The page helpers are first examined as bare nodes,
 * where their modifiers can be read directly, and then inside a real tab view with a navigation
 * stack, where those modifiers have to reach the surrounding containers and be undone when the
 * page is popped.
 */
#include "KitHost.h"
#include "theme/kit/PageChrome.h"
#include "theme/kit/PhIconView.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;

// The colour is set on the row and not on the icon, so the icon passes only if it takes on the
// foreground around it.
TEST(PhIconView, TemplateIconInTheSurroundingForegroundAtItsSize) {
    Accent accent = themePalette(ColorMode::dark).accent;
    ui::TestHost host;
    host.show([&] {
        return ui::HStack({}, PhIconView{PhIcon::arrowCounterClockwise, 20}, ui::Text("again"))
            .foregroundColor(uiColor(accent.text));
    });
    auto found = icons(host.root());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(assetOf(found[0]), "ph-arrow-counter-clockwise");
    EXPECT_EQ(found[0].foregroundColor(), uiColor(accent.text));
    // A 20-point square whatever the asset's own size.
    auto const& frame = glyphOf(found[0]).frame();
    // The frame is asserted before it is read because a node need not have one.
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 20);
    EXPECT_EQ(frame->height, 20);
}

TEST(PhLabel, IconBesideTheTitle) {
    ui::TestHost host;
    host.show([] { return PhLabel{"Nastavení", PhIcon::gearSix, 18}; });
    auto found = icons(host.root());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(assetOf(found[0]), "ph-gear-six");
    EXPECT_EQ(iconSize(found[0]), 18);
    EXPECT_TRUE(host.contains(ui::byText("Nastavení")));
}

// An absent and an empty subtitle give the same result, no modifier at all, both for the plain
// helper and through the detail page that takes the same argument.
TEST(PageChrome, SubtitleOnlyWhenNotEmpty) {
    struct Case {
        std::optional<std::string> subtitle;
        std::optional<std::string> shown;
    } cases[] = {{std::nullopt, std::nullopt}, {"", std::nullopt}, {"x", "x"}, {"Rok 2", "Rok 2"}};
    for (const Case& c : cases) {
        ui::Node plain = navSubtitle(ui::Text("page"), c.subtitle);
        auto const* sub = plain.find<ui::modifier::NavigationSubtitle>();
        EXPECT_EQ(sub ? std::optional(sub->subtitle) : std::nullopt, c.shown);

        ui::Node detail = detailScreen(ui::Text("page"), "Lekce", c.subtitle);
        // Title, inline title and hidden tab bar are set whether or not there is a subtitle.
        ASSERT_TRUE(detail.find<ui::modifier::NavigationTitle>());
        EXPECT_EQ(detail.find<ui::modifier::NavigationTitle>()->title, "Lekce");
        ASSERT_TRUE(detail.find<ui::modifier::NavigationTitleInline>());
        EXPECT_TRUE(detail.find<ui::modifier::NavigationTitleInline>()->value);
        ASSERT_TRUE(detail.find<ui::modifier::TabBarHidden>());
        EXPECT_TRUE(detail.find<ui::modifier::TabBarHidden>()->value);
        sub = detail.find<ui::modifier::NavigationSubtitle>();
        EXPECT_EQ(sub ? std::optional(sub->subtitle) : std::nullopt, c.shown);
    }
}

TEST(PageChrome, DetailPageHidesTheTabBarUntilPoppedAndStaysInline) {
    ui::TestHost host;
    // The path belongs to the test and starts with one entry, so the detail page is already open
    // at the first build. The binding reads it and writes it back, which lets the test see the
    // pop.
    std::vector<int> path{1};
    host.show([&] {
        return ui::TabView(
            ui::Binding<std::string>::constant("practice"),
            {ui::Tab{
                "practice", "Practice", "ph-squares-four",
                ui::NavigationStack<int>(
                    ui::Binding<std::vector<int>>([&] { return path; },
                                                  [&](std::vector<int> p) { path = p; }),
                    ui::Text("home").navigationTitle("Home"),
                    [](const int&) { return detailScreen(ui::Text("detail"), "Lekce", "Rok 1"); },
                    [](const int& i) { return std::to_string(i); })}});
    });
    auto stack = host.find(ui::byRole(ui::Role::navigationStack));
    ASSERT_TRUE(stack);
    // The title, subtitle and inline flag were set on the detail page, yet they are read here from
    // the stack, which takes them from the page on top.
    auto const& nav = stack.data<ui::NavigationStackData>();
    EXPECT_EQ(nav.title, "Lekce");
    EXPECT_EQ(nav.subtitle, "Rok 1");
    EXPECT_TRUE(nav.inlineTitle);
    EXPECT_TRUE(host.find(ui::byRole(ui::Role::tabView)).data<ui::TabViewData>().barHidden);
    // Going back must empty the path through the binding. The containers are then looked up anew,
    // since the bar state and title read before belong to the detail page.
    host.back();
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(host.find(ui::byRole(ui::Role::tabView)).data<ui::TabViewData>().barHidden);
    EXPECT_EQ(
        host.find(ui::byRole(ui::Role::navigationStack)).data<ui::NavigationStackData>().title,
        "Home");
}

} // namespace
} // namespace qb
