#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/render/Frame.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace qb::ui;

namespace {

struct Model {
    bool sheetOpen = false;
    std::optional<std::string> video;
    bool alertOpen = false;
    int dismissals = 0;
};

Node screen(Model& m) {
    return VStack({}, Button("Open", [&m] { m.sheetOpen = true; }),
                  Button("Alert", [&m] { m.alertOpen = true; }))
        .sheet(
            Binding<bool>([&m] { return m.sheetOpen; }, [&m](bool v) { m.sheetOpen = v; }),
            [&m] {
                return VStack({}, Text("In the sheet"),
                              Button("Close", [&m] { m.sheetOpen = false; }));
            },
            SheetOptions{{SheetDetent::medium, SheetDetent::large}, true}, [&m] { ++m.dismissals; })
        .alert("Really?",
               Binding<bool>([&m] { return m.alertOpen; }, [&m](bool v) { m.alertOpen = v; }),
               {AlertButton{"Keep", ButtonRole::cancel, {}},
                AlertButton{"Delete", ButtonRole::destructive, [&m] { m.dismissals += 100; }}});
}

} // namespace

TEST(Sheets, EveryWayOfDismissingClearsTheBinding) {
    struct Case {
        const char* how;
        std::function<void(TestHost&)> dismiss;
        int dismissCallbacks;
    };
    std::vector<Case> cases{
        {"close action inside", [](TestHost& h) { h.find(byText("Close")).tap(); }, 0},
        {"Escape", [](TestHost& h) { h.pressKey("Escape"); }, 1},
        {"the browser's Back", [](TestHost& h) { h.back(); }, 1},
        {"click outside or swipe down", [](TestHost& h) { h.dismissTopmost(); }, 1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.how);
        TestHost host;
        Model m;
        host.show([&] { return screen(m); });
        host.find(byText("Open")).tap();
        ASSERT_TRUE(m.sheetOpen);
        ASSERT_TRUE(host.sheet().find(byText("In the sheet")));
        c.dismiss(host);
        EXPECT_FALSE(m.sheetOpen);
        EXPECT_EQ(host.presentationCount(), 0u);
        EXPECT_EQ(m.dismissals, c.dismissCallbacks);
    }
}

TEST(Sheets, ContentBelowAnOpenSheetTakesNoTaps) {
    TestHost host;
    Model m;
    host.show([&] { return screen(m); });
    host.find(byText("Open")).tap();
    EXPECT_FALSE(host.find(byText("Alert")).tap());
    EXPECT_FALSE(m.alertOpen);
}

TEST(Sheets, AnItemSheetIsReplacedWhenTheItemChangesAndClearedOnDismiss) {
    struct Player {
        std::string video;
        Node body(ViewContext& ctx) const {
            auto seconds = ctx.state<int>(0);
            return VStack({}, Text(video + " at " + std::to_string(*seconds)),
                          Button("Tick", [seconds] { seconds.set(*seconds + 1); }));
        }
    };
    TestHost host;
    std::optional<std::string> video = "a";
    Binding<std::optional<std::string>> binding([&] { return video; },
                                                [&](std::optional<std::string> v) { video = v; });
    host.show([&] {
        return Text("root").sheet<std::string>(
            binding, [](const std::string& v) { return v; },
            [](const std::string& v) { return Node(Player{v}); });
    });
    host.find(byText("Tick")).tap();
    ASSERT_TRUE(host.contains(byText("a at 1")));
    video = "b";
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_TRUE(host.contains(byText("b at 0"))); // a new sheet with fresh state
    host.pressKey("Escape");
    EXPECT_FALSE(video.has_value());
}

TEST(Alerts, ButtonsRunTheirActionAndCloseTheAlertAndEscapeCancels) {
    TestHost host;
    Model m;
    host.show([&] { return screen(m); });
    host.find(byText("Alert")).tap();
    EXPECT_EQ(host.alertTexts(), (std::vector<std::string>{"Really?", "", "Keep", "Delete"}));
    EXPECT_TRUE(host.tapAlertButton("Delete"));
    EXPECT_FALSE(m.alertOpen);
    EXPECT_EQ(m.dismissals, 100);
    host.find(byText("Alert")).tap();
    host.pressKey("Escape");
    EXPECT_FALSE(m.alertOpen);
    EXPECT_EQ(m.dismissals, 100);
}
