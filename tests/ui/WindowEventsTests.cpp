#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/PageEvent.h"
#include "ui/Text.h"
#include "ui/render/Frame.h"
#include "ui/render/Identity.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qb::ui;

namespace {

// The page's report that the learner dragged the topmost sheet to another detent.
bool sendDetent(TestHost& host, int index) {
    PageEvent e;
    e.type = PageEvent::Type::detent;
    e.index = index;
    e.target = targetId(host.frame().presentations.back().identity);
    host.stamp(e);
    bool const handled = host.window().dispatch(e);
    host.update();
    return handled;
}

} // namespace

TEST(WindowEvents, ASheetMovesBetweenItsTwoDetentsAndOneWithASingleDetentStays) {
    struct Case {
        const char* name;
        std::vector<SheetDetent> detents;
        int index;
        SheetDetent expected;
    };
    std::vector<Case> const cases{
        {"medium to large", {SheetDetent::medium, SheetDetent::large}, 1, SheetDetent::large},
        {"large to medium", {SheetDetent::large, SheetDetent::medium}, 0, SheetDetent::medium},
        {"only medium", {SheetDetent::medium}, 1, SheetDetent::medium},
        {"only large", {SheetDetent::large}, 0, SheetDetent::large},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host;
        bool open = true;
        host.show([&] {
            return Text("Below").sheet(
                Binding<bool>([&] { return open; }, [&](bool v) { open = v; }),
                [] { return Text("In the sheet"); }, SheetOptions{c.detents, true});
        });
        ASSERT_EQ(host.presentationCount(), 1u);
        EXPECT_TRUE(sendDetent(host, c.index));
        ASSERT_EQ(host.presentationCount(), 1u);
        EXPECT_EQ(host.frame().presentations.back().detent, c.expected);
        EXPECT_TRUE(open);
    }
}

// Measurements and scroll reports describe the page as it is, so they reach views that are
// disabled or covered by a sheet; a tap on such a view does not.
TEST(WindowEvents, PageReportsReachDisabledAndCoveredViewsWhileTapsDoNot) {
    TestHost host;
    bool open = true;
    double offset = 0;
    int taps = 0;
    host.show([&] {
        return VStack({}, GeometryReader([](Size size) {
                              return Text("width " + std::to_string(static_cast<int>(size.width)));
                          }).id("reader"),
                      Text("Rows").onScroll([&](double at, double) { offset = at; }).id("rows"),
                      Button("Tap", [&] { ++taps; }))
            .disabled(true)
            .sheet(Binding<bool>([&] { return open; }, [&](bool v) { open = v; }),
                   [] { return Text("Over"); });
    });
    ASSERT_EQ(host.presentationCount(), 1u);
    EXPECT_TRUE(host.find(byId("reader")).resize({320, 200}));
    EXPECT_TRUE(host.contains(byText("width 320")));
    EXPECT_TRUE(host.find(byId("rows")).scroll(40, 300));
    EXPECT_DOUBLE_EQ(offset, 40);
    EXPECT_FALSE(host.find(byText("Tap")).tap());
    EXPECT_EQ(taps, 0);
}
