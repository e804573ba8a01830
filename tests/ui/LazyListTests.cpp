#include "ui/Controls.h"
#include "ui/LazyList.h"
#include "ui/LazyRows.h"
#include "ui/Text.h"
#include "ui/testing/TestHost.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace qb::ui;

TEST(LazyRowRange, CoversTwoScreensAroundTheVisibleRowsInWholeBlocks) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::size_t count;
        double rowHeight, offset, viewport;
        RowRange expected;
    };
    // Rows of 50 in a view of 500: a screen is 10 rows, so 20 rows either side, and blocks of
    // 16 rows round the range outwards.
    const std::vector<Case> cases{
        {"no rows", 0, 50, 0, 500, {0, 0}},
        {"the top", 3000, 50, 0, 500, {0, 32}},
        {"four rows down reaches the next block", 3000, 50, 200, 500, {0, 48}},
        {"far down", 3000, 50, 50'000, 500, {976, 1040}},
        {"the end", 3000, 50, 149'500, 500, {2960, 3000}},
        {"an offset past the end is the end", 3000, 50, 1e7, 500, {2960, 3000}},
        {"a negative offset is the top", 3000, 50, -400, 500, {0, 32}},
        {"fewer rows than a screen", 5, 50, 0, 500, {0, 5}},
        {"a short list scrolled as a long one was", 40, 50, 90'000, 500, {0, 40}},
        {"before the page reports its height", 3000, 50, 0, 0, {0, 64}},
        {"a broken report", 3000, 50, nan, nan, {0, 64}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lazyRowRange(c.count, c.rowHeight, c.offset, c.viewport), c.expected) << c.name;
    }
}

TEST(LazyRowRange, EveryRowIsReachableAndTheVisibleRowsAreAlwaysBuilt) {
    const std::size_t count = 2700;
    const double row = 62;
    const double viewport = 700;
    for (double offset = 0; offset <= count * row; offset += 137) {
        const RowRange range = lazyRowRange(count, row, offset, viewport);
        const double top = std::min(offset, count * row - viewport);
        EXPECT_LE(static_cast<double>(range.first) * row, top) << offset;
        EXPECT_GE(static_cast<double>(range.last) * row, std::min(top + viewport, count * row))
            << offset;
        EXPECT_LE(range.last - range.first, 120u) << "about five screens of rows at " << offset;
    }
}

namespace {

struct Probe {
    std::vector<std::size_t> built;
    std::vector<std::size_t> tapped;
};

Node numberedList(Probe& probe, std::size_t count) {
    return LazyList({.estimatedRowHeight = 50}, count, [&probe](std::size_t i) {
        probe.built.push_back(i);
        return Button("Row " + std::to_string(i), [&probe, i] { probe.tapped.push_back(i); });
    });
}

} // namespace

TEST(LazyList, BuildsOnlyTheRowsNearTheScrollPositionAndKeepsTheRestReachable) {
    Probe probe;
    TestHost host;
    host.show([&] { return numberedList(probe, 3000); });
    EXPECT_TRUE(host.contains(byText("Row 0")));
    EXPECT_FALSE(host.contains(byText("Row 500")));
    ASSERT_FALSE(probe.built.empty());
    EXPECT_LT(*std::max_element(probe.built.begin(), probe.built.end()), 100u);

    auto list = host.find(Query{}.withRole(Role::list));
    ASSERT_TRUE(list.exists());
    ASSERT_TRUE(list.scroll(500 * 50, 600));
    EXPECT_TRUE(host.contains(byText("Row 500")));
    EXPECT_FALSE(host.contains(byText("Row 0")));
    ASSERT_TRUE(host.find(byText("Row 512")).tap());
    EXPECT_EQ(probe.tapped, std::vector<std::size_t>{512});

    // A scroll of a few rows stays within the built block: nothing is built again.
    probe.built.clear();
    ASSERT_TRUE(host.find(Query{}.withRole(Role::list)).scroll(500 * 50 + 100, 600));
    EXPECT_TRUE(probe.built.empty());

    // The end of the list, and the space of the rows above it kept.
    ASSERT_TRUE(host.find(Query{}.withRole(Role::list)).scroll(3000 * 50, 600));
    EXPECT_TRUE(host.contains(byText("Row 2999")));
    EXPECT_TRUE(host.contains(Query{.id = "lazy-above"}));
    EXPECT_FALSE(host.contains(Query{.id = "lazy-below"}));
}

TEST(LazyList, APageReportsTheListsScrollPositionThroughItsMarkup) {
    Probe probe;
    TestHost host;
    host.show([&] { return numberedList(probe, 200); });
    const std::string html = host.html();
    EXPECT_NE(html.find("data-scroll=\""), std::string::npos);
    EXPECT_NE(html.find(">Row 0<"), std::string::npos);
    EXPECT_EQ(html.find(">Row 199<"), std::string::npos);
}
