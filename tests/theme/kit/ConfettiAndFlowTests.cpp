/*
 * Runs the confetti burst on the host's own clock and compares each drawn piece with the geometry
 * functions, then checks the flow layout's node. Time moves only when a test calls advance, so the
 * position at a given moment can be calculated exactly. The burst draws inside a geometry node,
 * which needs a size before pieces can be placed. Pending timers are counted to show that a
 * finished burst stops scheduling updates.
 */
#include "KitHost.h"
#include "theme/Confetti.h"
#include "theme/kit/ConfettiBurst.h"
#include "theme/kit/FlowLayout.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;
using namespace std::chrono_literals;

// Holds the host and the burst's start time together. The closure given to the host captures this,
// so a Burst must stay where it was built; a copy or a moved object would leave the closure
// pointing at the old one.
struct Burst {
    ui::TestHost host;
    std::chrono::steady_clock::time_point start;

    explicit Burst(std::chrono::steady_clock::duration delay, double duration = 2) {
        // The start is taken from the host's queue clock, not the system clock, so that advance
        // can reach it. A positive delay puts it in the future.
        start = host.mainQueue().now() + delay;
        host.show([this, duration] { return ConfettiBurst{start, duration}; });
        resize();
    }
    // Gives the geometry node a 400 by 800 canvas. It does nothing if there is no such node yet,
    // so a test with a delayed start calls it again once the burst has begun.
    void resize() {
        auto readers = findWhere(
            host.root(), [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::geometry; });
        if (!readers.empty()) {
            readers[0].resize({400, 800});
        }
    }
    std::vector<ui::TestNode> pieces() { return shapes(host.root()); }
};

TEST(ConfettiBurst, PiecesStandWhereTheClockSaysOneStepAhead) {
    Burst burst(0s);
    // One second into a two-second burst, drawn as it will be one step later (within the
    // clock's whole nanoseconds).
    burst.host.advance(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1 - ConfettiBurst::step)));
    auto pieces = burst.pieces();
    // Has to stop the test on a mismatch, since the loop below indexes up to piece 16.
    ASSERT_EQ(pieces.size(), confettiPieceCount);
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{16}}) {
        SCOPED_TRACE(i);
        const ConfettiPiece& piece = confettiPieces()[i];
        // The clock stands one step short of a second and drawing looks one step ahead, so
        // progress is 1 / 2 = 0.5.
        ConfettiSpot spot = confettiSpot(piece, 0.5, 400, 800);
        const ui::TestNode& node = pieces[i];
        EXPECT_DOUBLE_EQ(node.opacity(), 0.88);
        auto const* offset = node.modifier<ui::modifier::Offset>();
        ASSERT_TRUE(offset);
        auto const& shape = node.data<ui::ShapeData>();
        const Srgb& c = confettiColors()[piece.color];
        EXPECT_EQ(shape.fill, ui::ShapeStyle(ui::Color::srgb(c.red, c.green, c.blue)));
        if (piece.isCircle) {
            EXPECT_EQ(shape.shape, ui::Circle());
            EXPECT_EQ(node.frame()->width, piece.size);
            // The spot is the piece's centre, while the offset places its top left corner, so half
            // the size is taken off. For a rectangle of 1.4 by 0.64 times the size, the halves are
            // 0.7 and 0.32.
            EXPECT_NEAR(offset->x, spot.x - piece.size / 2, 1e-3);
            EXPECT_NEAR(offset->y, spot.y - piece.size / 2, 1e-3);
        } else {
            EXPECT_EQ(shape.shape, ui::RoundedRectangle(0.3 * piece.size));
            EXPECT_EQ(node.frame()->width, 1.4 * piece.size);
            EXPECT_EQ(node.frame()->height, 0.64 * piece.size);
            EXPECT_NEAR(offset->x, spot.x - 0.7 * piece.size, 1e-3);
            EXPECT_NEAR(offset->y, spot.y - 0.32 * piece.size, 1e-3);
            EXPECT_NEAR(node.modifier<ui::modifier::Rotation>()->degrees, 0.5 * piece.spin, 1e-3);
        }
    }
    // Piece 0 on a 400 by 800 canvas at half time.
    EXPECT_NEAR(pieces[0].modifier<ui::modifier::Offset>()->y + 2.5, 372, 1e-3);
}

TEST(ConfettiBurst, NothingBeforeTheStartOrAfterTheEnd) {
    Burst burst(1s);
    EXPECT_TRUE(burst.pieces().empty());
    burst.host.advance(1s);
    // Called again because the burst only starts now, after the resize in the constructor.
    burst.resize();
    EXPECT_EQ(burst.pieces().size(), confettiPieceCount);
    burst.host.advance(1s + 500ms);
    // 1.5 of 2 seconds is 0.75, and one step ahead adds step / 2 because progress is divided by
    // the duration. The tolerance allows for the last update having come slightly before the
    // current time.
    EXPECT_NEAR(burst.pieces()[0].opacity(), confettiOpacity(0.75 + ConfettiBurst::step / 2), 0.02);
    // The total is now 2.1 seconds after the start, just past the end.
    burst.host.advance(600ms);
    EXPECT_TRUE(burst.pieces().empty());
    // The burst stops asking for updates once it is over.
    EXPECT_EQ(burst.host.mainQueue().pendingTimers(), 0u);
}

TEST(ConfettiBurst, WithoutADurationNothingIsDrawn) {
    // A duration of zero must neither draw nor leave a timer running, even though the start has
    // already been reached.
    Burst burst(0s, 0);
    burst.host.advance(100ms);
    EXPECT_TRUE(burst.pieces().empty());
    EXPECT_EQ(burst.host.mainQueue().pendingTimers(), 0u);
}

TEST(FlowLayout, WrapsItsChildrenWithTheSpacing) {
    ui::TestHost host;
    host.show([] { return FlowLayout{6}({ui::Text("a"), ui::Text("b"), ui::Text("c")}); });
    auto flows = findWhere(host.root(),
                           [](const ui::TestNode& n) { return n.kind() == ui::NodeKind::flow; });
    ASSERT_EQ(flows.size(), 1u);
    // The number in the braces ends up as the spacing of a single flow node, with the three texts
    // as its direct children.
    EXPECT_EQ(flows[0].data<ui::StackData>().spacing, 6);
    EXPECT_EQ(flows[0].children().size(), 3u);
}

} // namespace
} // namespace qb
