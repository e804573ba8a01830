/*
 * Renders the parts of an exercise page in a test host and inspects the resulting node tree: the
 * feedback banner, the meaning and hint lines, the progress line, the page frame and the bottom
 * action. Expected colours come from the palette of the mode under test, so a palette change does
 * not break these tests, while sizes, spacing and animations are written out as numbers. Nodes are
 * mostly located by their text, their kind or a distinguishing modifier, and the tests often
 * assert that exactly one matches before reading it. Bars drawn inside a geometry node have to be
 * given a size before their widths can be checked.
 */
#include "KitHost.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;
using ui::byText;

// The kind is a plain string matched exactly. "ok" and "warn" have their own look, and the other
// values tried, including the empty string and the upper-case "OK", fall back to the error look. A
// new kind therefore shows as an error until it is given a case.
TEST(FeedbackLine, KindsPickIconAndColoursInBothModes) {
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        struct Case {
            const char* kind;
            const char* asset;
            Rgb fg, fill;
        } cases[] = {
            {"ok", "ph-check-circle", p.success, p.successSoft},
            {"warn", "ph-warning", p.warning, p.warningSoft},
            {"err", "ph-x-circle", p.error, p.errorSoft},
            {"bad", "ph-x-circle", p.error, p.errorSoft},
            {"", "ph-x-circle", p.error, p.errorSoft},
            {"OK", "ph-x-circle", p.error, p.errorSoft},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << modeName(mode) << " '" << c.kind << "'");
            ui::TestHost host;
            host.show([&] { return FeedbackLine{"Správně", c.kind, p}; });
            auto text = host.find(byText("Správně"));
            ASSERT_TRUE(text);
            EXPECT_EQ(text.foregroundColor(), uiColor(c.fg));
            EXPECT_EQ(text.font().style(), ui::TextStyle::subheadline);
            EXPECT_EQ(text.font().resolvedWeight(), ui::FontWeight::semibold);
            // A single icon is expected, in the same colour as the text. The assert keeps the
            // indexing below valid.
            auto found = icons(host.root());
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(assetOf(found[0]), c.asset);
            EXPECT_EQ(found[0].foregroundColor(), uiColor(c.fg));
            EXPECT_EQ(iconSize(found[0]), 16);
            // The banner is recognised as the one node with a background shape, so giving another
            // part of the line a shaped background would make this count fail.
            auto banner = findWhere(
                host.root(), [](const ui::TestNode& n) { return n.backgroundShape().has_value(); });
            ASSERT_EQ(banner.size(), 1u);
            EXPECT_EQ(banner[0].backgroundShape(), ui::RoundedRectangle(12));
            EXPECT_EQ(banner[0].backgroundColor(), uiColor(c.fill));
            // Insets run top, leading, bottom, trailing: 10 points above and below, 14 at the
            // sides.
            EXPECT_EQ(banner[0].padding(), (ui::EdgeInsets{10, 14, 10, 14}));
            EXPECT_EQ(banner[0].frame()->maxWidth, ui::infinity);
            auto const* transition = banner[0].modifier<ui::modifier::TransitionSet>();
            ASSERT_TRUE(transition);
            // The banner grows from 96 percent of its size, anchored at its leading edge, while
            // fading.
            EXPECT_EQ(transition->transition,
                      ui::Transition::scaledAndFaded(0.96, ui::UnitPoint::leading));
        }
    }
}

// With no text the kind is irrelevant: neither the icon nor any text markup may be left behind, so
// an unanswered exercise shows no empty banner.
TEST(FeedbackLine, EmptyTextTakesNoSpace) {
    for (const char* kind : {"ok", "warn", "err"}) {
        ui::TestHost host;
        host.show([&] { return FeedbackLine{"", kind, themePalette(ColorMode::light)}; });
        EXPECT_TRUE(icons(host.root()).empty());
        // Searching the rendered markup also catches an empty text element, which the icon check
        // above would miss.
        EXPECT_TRUE(host.html().find("<span") == std::string::npos) << kind;
    }
}

TEST(FeedbackLine, ChangesAnimateWithTheFeedbackSpringUnlessReduceMotion) {
    for (bool reduce : {false, true}) {
        ui::TestHost host;
        host.setReduceMotion(reduce);
        std::string kind = "err";
        host.show([&] {
            return FeedbackLine{"Zkus to znovu", kind, themePalette(ColorMode::light)};
        });
        // The builder captures the kind by reference, so changing the variable is not enough: the
        // window has to be marked as needing an update and then updated before the new colour can
        // be read.
        kind = "ok";
        host.window().setNeedsUpdate();
        host.update();
        auto text = host.find(byText("Zkus to znovu"));
        EXPECT_EQ(text.foregroundColor(), uiColor(themePalette(ColorMode::light).success));
        // The animated node is found by having an animation entry at all. Under reduce motion that
        // entry is still present but holds no animation, which is why one group is expected in
        // both passes.
        auto groups =
            findWhere(host.root(), [](const ui::TestNode& n) { return animationCount(n) > 0; });
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(animationOf(groups[0]),
                  reduce ? std::nullopt : std::optional(ui::Animation::spring(0.32, 0.82)));
    }
}

// Two conditions must hold together, visibility and non-empty text. Either one failing removes the
// capsule along with the text.
TEST(Meaning, DrawnOnlyWhenVisibleWithText) {
    Palette p = themePalette(ColorMode::dark);
    struct Case {
        const char* text;
        bool visible;
        bool drawn;
    } cases[] = {{"pes = dog", true, true}, {"", true, false}, {"pes = dog", false, false}};
    for (const Case& c : cases) {
        ui::TestHost host;
        host.show([&] { return Meaning{c.text, p, c.visible}; });
        auto text = host.find(byText(c.text));
        // The lookup for the empty case searches for an empty string, which might match some node,
        // so the extra character test makes that case count as not drawn whatever the lookup
        // returns.
        EXPECT_EQ(text.exists() && c.text[0] != 0, c.drawn) << c.text << c.visible;
        if (!c.drawn) {
            // The capsule must vanish too, otherwise a stray line would remain beside nothing.
            EXPECT_TRUE(shapes(host.root()).empty());
            continue;
        }
        EXPECT_EQ(text.font().style(), ui::TextStyle::footnote);
        EXPECT_EQ(text.foregroundColor(), uiColor(p.ink2));
        // A 3-point capsule in the 12-point margin, then 6 points below the line.
        auto rows = findWhere(
            host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::hstack; });
        ASSERT_EQ(rows.size(), 1u);
        // The spacing completes the margin: 3 points of capsule plus 9 of spacing give 12.
        EXPECT_EQ(rows[0].data<ui::StackData>().spacing, 9);
        EXPECT_EQ(rows[0].padding(), (ui::EdgeInsets{0, 0, 6, 0}));
        auto capsule = shapes(host.root());
        ASSERT_EQ(capsule.size(), 1u);
        EXPECT_EQ(capsule[0].data<ui::ShapeData>().shape, ui::Capsule());
        EXPECT_EQ(capsule[0].data<ui::ShapeData>().fill, ui::ShapeStyle(uiColor(p.line)));
        EXPECT_EQ(capsule[0].frame()->width, 3);
        EXPECT_FALSE(capsule[0].frame()->height); // as tall as the text
    }
}

// The animation is attached even though the line is visible from the first build. As with the
// feedback line, reduce motion leaves the entry in place with no animation in it.
TEST(Meaning, RevealAnimatesWithSettleUnlessReduceMotion) {
    for (bool reduce : {false, true}) {
        ui::TestHost host;
        host.setReduceMotion(reduce);
        host.show([&] { return Meaning{"x", themePalette(ColorMode::light), true}; });
        auto groups =
            findWhere(host.root(), [](const ui::TestNode& n) { return animationCount(n) > 0; });
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(animationOf(groups[0]),
                  reduce ? std::nullopt : std::optional(ui::Animation::easeOut(0.28)));
    }
}

TEST(HintAndProgressLine, SecondaryTextAndCount) {
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        ui::TestHost host;
        setMode(host, mode);
        // The three progress lines cover a normal count, an empty total and a count above its
        // total. They are built in one stack so that their texts and bars can be told apart within
        // a single tree.
        host.show([] {
            return ui::VStack({}, Hint{"Tip"}, ProgressLine{3, 10}, ProgressLine{0, 0},
                              ProgressLine{12, 10});
        });
        auto hint = host.find(byText("Tip"));
        EXPECT_EQ(hint.font().style(), ui::TextStyle::footnote);
        EXPECT_EQ(hint.foregroundColor(), uiColor(p.ink2));
        EXPECT_EQ(hint.padding(), (ui::EdgeInsets{0, 0, 6, 0}));
        // The label prints both numbers as given. 12 of 10 stays "12 / 10" and is not cut to the
        // total; only the bar is limited.
        for (const char* count : {"3 / 10", "0 / 0", "12 / 10"}) {
            auto text = host.find(byText(count));
            ASSERT_TRUE(text) << count;
            EXPECT_EQ(text.font().style(), ui::TextStyle::caption);
            EXPECT_TRUE(text.font().hasMonospacedDigits());
            EXPECT_EQ(text.foregroundColor(), uiColor(p.ink2));
        }
        auto bars = findWhere(
            host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::geometry; });
        ASSERT_EQ(bars.size(), 3u);
        // The height is fixed by the frame, so it can be checked without giving the geometry a
        // size.
        for (auto& bar : bars) {
            EXPECT_EQ(bar.frame()->height, 6);
        }
    }
}

// The fill is the share of the width, capped at full. At 200 points, 1 of 4 gives 50, and 12 of 10
// would give 240 but stops at 200. A total of zero draws no fill at all, which also avoids a
// division by zero.
TEST(ProgressLine, EmptyAndOverfullBars) {
    struct Case {
        long long done, total;
        std::optional<double> fill;
    } cases[] = {{0, 0, std::nullopt}, {12, 10, 200.0}, {1, 4, 50.0}};
    for (const Case& c : cases) {
        ui::TestHost host;
        host.show([&] { return ProgressLine{c.done, c.total}; });
        // The capsules depend on the size handed to the geometry node, so the resize must come
        // before they are collected.
        findWhere(host.root(),
                  [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::geometry; })[0]
            .resize({200, 6});
        auto capsules = shapes(host.root());
        // The first capsule is the track, which is there in every case. The fill, when there is
        // one, comes second.
        ASSERT_EQ(capsules.size(), c.fill ? 2u : 1u);
        if (c.fill) {
            EXPECT_EQ(capsules[1].frame()->width, *c.fill);
        }
    }
}

// The subtitle has one place at a time: a heading inside the page when the header is on, or the
// navigation subtitle when it is off. An absent or empty subtitle adds no heading, so the content
// is then the only child.
TEST(ExercisePage, HeaderOrNavigationSubtitle) {
    struct Case {
        bool header;
        std::optional<std::string> sub;
        bool heading;
        std::optional<std::string> navSubtitle;
    } cases[] = {
        {true, "Doplň slova", true, std::nullopt},
        {true, std::nullopt, false, std::nullopt},
        {true, "", false, std::nullopt},
        {false, "Doplň slova", false, "Doplň slova"},
        {false, std::nullopt, false, std::nullopt},
    };
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << modeName(mode) << " header=" << c.header
                                            << " sub=" << c.sub.value_or("-"));
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] {
                return ExercisePage{"Cvičení", c.sub, c.header, [] { return ui::Text("obsah"); }};
            });
            auto root = host.root();
            auto scrolls = findWhere(
                root, [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::scroll; });
            ASSERT_EQ(scrolls.size(), 1u);
            // The navigation settings sit on the scroll node itself, so they are read from its
            // modifiers and not from a navigation bar.
            auto const& node = scrolls[0].node();
            ASSERT_TRUE(node.find<ui::modifier::NavigationTitle>());
            EXPECT_EQ(node.find<ui::modifier::NavigationTitle>()->title, "Cvičení");
            EXPECT_TRUE(node.find<ui::modifier::NavigationTitleInline>());
            EXPECT_TRUE(node.find<ui::modifier::TabBarHidden>());
            auto const* sub = node.find<ui::modifier::NavigationSubtitle>();
            // A missing modifier is compared as no value. A modifier holding an empty string would
            // therefore fail here instead of passing as absent.
            EXPECT_EQ(sub ? std::optional(sub->subtitle) : std::nullopt, c.navSubtitle);

            auto stacks = findWhere(
                root, [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::vstack; });
            ASSERT_FALSE(stacks.empty());
            // The first vertical stack found is taken as the page column, so wrapping the page in
            // another stack would change what is being checked.
            auto const& stack = stacks[0];
            EXPECT_EQ(stack.padding(), ui::EdgeInsets::all(16));
            EXPECT_EQ(stack.frame()->maxWidth, ui::infinity);
            EXPECT_EQ(stack.frame()->alignment, ui::Alignment::leading);
            auto const& data = stack.data<ui::StackData>();
            EXPECT_EQ(data.spacing, 12);
            EXPECT_EQ(data.alignment.horizontal, ui::HorizontalAlignment::leading);
            auto children = stack.children();
            // The heading, when present, comes before the content. This count guards the indexing
            // below and proves that no empty heading is left in the column.
            ASSERT_EQ(children.size(), c.heading ? 2u : 1u);
            if (c.heading) {
                EXPECT_EQ(children[0].text(), *c.sub);
                EXPECT_EQ(children[0].font().style(), ui::TextStyle::subheadline);
                EXPECT_EQ(children[0].foregroundColor(), uiColor(p.ink2));
                EXPECT_EQ(children[0].padding(), (ui::EdgeInsets{0, 0, 2, 0}));
            }
            EXPECT_EQ(children.back().text(), "obsah");
        }
    }
}

// The extra is an optional builder: an empty function means there is nothing above the button. The
// second pass checks that the bar and button work without it.
TEST(BottomAction, ExtraAboveAFullWidthButtonThatReportsEachTap) {
    for (bool withExtra : {true, false}) {
        ui::TestHost host;
        int taps = 0;
        host.show([&] {
            return glassBottomBar(
                ui::ScrollView(ui::Text("page")),
                BottomAction{
                    "Zkontrolovat", [&] { ++taps; },
                    withExtra ? std::function<ui::Node()>([] {
                        return FeedbackLine{"Správně", "ok", themePalette(ColorMode::light)};
                    })
                              : std::function<ui::Node()>()});
        });
        auto scroll = findWhere(
            host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::scroll; });
        ASSERT_EQ(scroll.size(), 1u);
        // The bar hangs on the scroll view as a safe area modifier at the bottom edge, rather than
        // being a sibling stacked below the page.
        auto const* bar = scroll[0].modifier<ui::modifier::SafeAreaBar>();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->edge, ui::Edges::bottom);
        EXPECT_EQ(bar->spacing, 8);
        // The spacing of 10 is what singles out the action's stack, so changing that value means
        // changing this search too.
        auto stacks = findWhere(host.root(), [](const ui::TestNode& n) {
            return n.kind() == ui::NodeKind::vstack && n.data<ui::StackData>().spacing == 10;
        });
        ASSERT_EQ(stacks.size(), 1u);
        EXPECT_EQ(stacks[0].padding(), (ui::EdgeInsets{8, 16, 4, 16}));
        EXPECT_EQ(host.contains(byText("Správně")), withExtra);
        auto button = host.find(ui::byRole(ui::Role::button));
        button.tap();
        // The button is looked up again instead of reusing the earlier handle, so the second tap
        // goes to the tree as it stands after the first. Two taps must give two reports.
        host.find(ui::byRole(ui::Role::button)).tap();
        EXPECT_EQ(taps, 2);
    }
}

} // namespace
} // namespace qb
