#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace qb::ui;

namespace {

struct InkKey {
    using Value = Color;
    static Color defaultValue() { return Color::rgb(0x17130F); }
};
struct KickerKey {
    using Value = std::optional<std::string>;
    static std::optional<std::string> defaultValue() { return std::nullopt; }
};

struct Label {
    std::string text;
    Node body(ViewContext& ctx) const {
        auto const& kicker = ctx.env<KickerKey>();
        return Text(kicker.value_or("-") + " " + text)
            .foregroundColor(ctx.env<InkKey>())
            .opacity(ctx.isEnabled() ? 1 : 0.45)
            .scaleEffect(ctx.reduceMotion() ? 1 : 0.98);
    }
};

} // namespace

TEST(Environment, DefaultsApplyWhereNothingSetAValue) {
    TestHost host;
    host.show([] { return Node(Label{"x"}); });
    auto text = host.find(byText("- x"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text.foregroundColor(), Color::rgb(0x17130F));
}

TEST(Environment, AValueSetOnAContainerReachesEveryViewInsideAndTheInnermostWins) {
    TestHost host;
    host.show([] {
        return VStack({}, Label{"outer"},
                      VStack({}, Label{"inner"}).environment<InkKey>(Color::rgb(0x00FF00)))
            .environment<InkKey>(Color::rgb(0xFF0000))
            .environment<KickerKey>(std::string("K"));
    });
    EXPECT_EQ(host.find(byText("K outer")).foregroundColor(), Color::rgb(0xFF0000));
    EXPECT_EQ(host.find(byText("K inner")).foregroundColor(), Color::rgb(0x00FF00));
}

TEST(Environment, DisabledSubtreesReadAsDisabledAndIgnoreTaps) {
    TestHost host;
    int taps = 0;
    host.show([&] { return VStack({}, Label{"a"}, Button("Go", [&] { ++taps; })).disabled(true); });
    auto label = host.find(byText("- a"));
    EXPECT_FALSE(label.isEnabled());
    EXPECT_DOUBLE_EQ(label.opacity(), 0.45);
    EXPECT_FALSE(host.find(byText("Go")).tap());
    EXPECT_EQ(taps, 0);
}

TEST(Environment, ReduceMotionComesFromTheAppFlagOrTheBrowser) {
    TestHost host;
    host.show([] { return Node(Label{"a"}); });
    EXPECT_DOUBLE_EQ(host.find(byText("- a")).scale(), 0.98);
    host.setReduceMotion(true);
    EXPECT_DOUBLE_EQ(host.find(byText("- a")).scale(), 1.0);
    host.setReduceMotion(false);
    PageEvent prefers;
    prefers.type = PageEvent::Type::preferences;
    prefers.flag = true;
    host.window().dispatch(prefers);
    host.update();
    EXPECT_DOUBLE_EQ(host.find(byText("- a")).scale(), 1.0);
}
