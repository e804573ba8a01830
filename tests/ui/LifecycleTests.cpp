#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace qb::ui;
using namespace std::chrono_literals;

TEST(Lifecycle, AppearAndDisappearRunOncePerStayOnScreen) {
    TestHost host;
    std::vector<std::string> log;
    bool shown = true;
    int other = 0;
    host.show([&] {
        return VStack(
            {}, If(shown, Text("x").onAppear([&] { log.push_back("appear"); }).onDisappear([&] {
                log.push_back("disappear");
            })),
            Text(std::to_string(other)));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"appear"}));
    other = 1; // an unrelated change rebuilds without a new appearance
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_EQ(log.size(), 1u);
    shown = false;
    host.window().setNeedsUpdate();
    host.update();
    shown = true;
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_EQ(log, (std::vector<std::string>{"appear", "disappear", "appear"}));
}

TEST(Lifecycle, OnChangeSeesThePreviousAndTheNewValueOnlyWhenItChanges) {
    TestHost host;
    int value = 1;
    std::vector<std::pair<int, int>> changes;
    host.show([&] {
        return Text("v").onChange<int>(
            value, [&](const int& before, const int& now) { changes.emplace_back(before, now); });
    });
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_TRUE(changes.empty());
    value = 3;
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST(Lifecycle, ATimerTicksWhileItsViewIsShownAndStopsWhenItLeaves) {
    TestHost host;
    bool shown = true;
    int ticks = 0;
    host.show([&] {
        return VStack({}, If(shown, Text(std::to_string(ticks)).onTimer(0.04, [&] { ++ticks; })));
    });
    host.advance(1s);
    EXPECT_EQ(ticks, 25);
    EXPECT_TRUE(host.contains(byText("25"))); // each tick updated the window
    shown = false;
    host.window().setNeedsUpdate();
    host.update();
    host.advance(1s);
    EXPECT_EQ(ticks, 25);
}

TEST(Lifecycle, DelayedWorkOnTheWindowQueueUpdatesTheScreen) {
    TestHost host;
    std::string status = "waiting";
    host.show([&] { return Text(status); });
    host.queue().schedule(260ms, [&] { status = "popped"; });
    host.advance(250ms);
    EXPECT_TRUE(host.contains(byText("waiting")));
    host.advance(10ms);
    EXPECT_TRUE(host.contains(byText("popped")));
}

TEST(Lifecycle, StateSetAfterTheViewLeftChangesNothingAndDoesNotCrash) {
    struct Popper {
        Node body(ViewContext& ctx) const {
            auto popped = ctx.state<bool>(false);
            return Text(*popped ? "big" : "small").onAppear([popped, queue = &ctx.queue()] {
                queue->schedule(std::chrono::milliseconds(260), [popped] { popped.set(true); });
            });
        }
    };
    TestHost host;
    bool shown = true;
    host.show([&] { return VStack({}, If(shown, Node(Popper{}))); });
    shown = false;
    host.window().setNeedsUpdate();
    host.update();
    host.advance(300ms);
    EXPECT_FALSE(host.contains(byText("big")));
    shown = true;
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_TRUE(host.contains(byText("small")));
    host.advance(300ms);
    EXPECT_TRUE(host.contains(byText("big")));
}

TEST(Motion, AViewLeavesWithTheAnimationAroundItOnlyWhileThatAnimationRuns) {
    TestHost host;
    bool shown = false;
    int unrelated = 0;
    std::vector<std::size_t> exits;
    host.window().onUpdate([&](const WindowUpdate& u) { exits.push_back(u.exits.size()); });
    host.show([&] {
        return VStack({},
                      If(shown, Text("banner").transition(
                                    Transition::scaledAndFaded(0.96, UnitPoint::leading))),
                      Text(std::to_string(unrelated)))
            .animation(Animation::easeOut(0.28), shown);
    });
    shown = true;
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_NE(host.html().find("data-enter"), std::string::npos);
    host.advance(std::chrono::seconds(1)); // the entrance is over
    EXPECT_EQ(host.html().find("data-enter"), std::string::npos);
    shown = false;
    exits.clear();
    host.window().setNeedsUpdate();
    host.update();
    ASSERT_FALSE(exits.empty());
    EXPECT_EQ(exits.front(), 1u);

    host.setReduceMotion(true);
    shown = true;
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_EQ(host.html().find("data-enter"), std::string::npos);
}
