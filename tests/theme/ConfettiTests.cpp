#include "theme/Confetti.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qb {
namespace {

constexpr double pi = std::numbers::pi;

TEST(Confetti, PiecesAreFixedByTheirIndex) {
    struct Case {
        std::size_t index;
        double angle, speed, size, spin;
        std::size_t color;
        bool circle;
    } cases[] = {
        {0, -pi, 0.35, 5, -120, 0, true},
        {1, -pi + pi / 16, 37 / 145.0 + 0.35, 6, 143, 1, false},
        {2, -pi + pi / 8, 74 / 145.0 + 0.35, 7, -166, 2, false},
        {3, -pi + 3 * pi / 16, 11 / 145.0 + 0.35, 8, 189, 3, true},
        {16, 0, 92 / 145.0 + 0.35, 9, -(8 + 120), 4, false},
        {31, pi - pi / 16, 47 / 145.0 + 0.35, 6, (713 % 180) + 120, 1, false},
    };
    const auto& pieces = confettiPieces();
    for (const Case& c : cases) {
        const ConfettiPiece& p = pieces[c.index];
        EXPECT_NEAR(p.angle, c.angle, 1e-12) << c.index;
        EXPECT_NEAR(p.speed, c.speed, 1e-12) << c.index;
        EXPECT_EQ(p.size, c.size) << c.index;
        EXPECT_EQ(p.spin, c.spin) << c.index;
        EXPECT_EQ(p.color, c.color) << c.index;
        EXPECT_EQ(p.isCircle, c.circle) << c.index;
    }
    EXPECT_NEAR(pieces[1].speed, 0.605, 0.0002);
    for (const ConfettiPiece& p : pieces) {
        EXPECT_GE(p.size, 5);
        EXPECT_LE(p.size, 10);
    }
    // One shared list.
    EXPECT_EQ(&confettiPieces(), &pieces);
}

TEST(Confetti, Colours) {
    const auto& colors = confettiColors();
    EXPECT_DOUBLE_EQ(colors[0].red, 0.851);
    EXPECT_DOUBLE_EQ(colors[2].green, 0.541);
    EXPECT_DOUBLE_EQ(colors[5].blue, 0.784);
}

TEST(Confetti, ProgressOverTheDuration) {
    EXPECT_DOUBLE_EQ(confettiProgress(1, 2), 0.5);
    EXPECT_DOUBLE_EQ(confettiProgress(-1, 2), 0.0);
    EXPECT_DOUBLE_EQ(confettiProgress(3, 2), 1.0);
    // Without a positive duration the burst is over at once.
    EXPECT_DOUBLE_EQ(confettiProgress(1, 0), 1.0);
    EXPECT_DOUBLE_EQ(confettiProgress(1, -2), 1.0);
    EXPECT_DOUBLE_EQ(confettiProgress(std::nan(""), 2), 1.0);
}

TEST(Confetti, OpacityHoldsThenFades) {
    EXPECT_DOUBLE_EQ(confettiOpacity(0.1), 0.88);
    EXPECT_DOUBLE_EQ(confettiOpacity(0.5), 0.88);
    EXPECT_DOUBLE_EQ(confettiOpacity(0.62), 0.88);
    EXPECT_NEAR(confettiOpacity(0.81), 0.44, 1e-12);
    EXPECT_NEAR(confettiOpacity(0.99), 0.0232, 0.0001);
    EXPECT_DOUBLE_EQ(confettiOpacity(1), 0.0);
}

TEST(Confetti, NothingAtTheFirstFrameOrAfterTheEnd) {
    EXPECT_TRUE(confettiFrame(0, 400, 800).empty());
    EXPECT_TRUE(confettiFrame(1, 400, 800).empty());
    auto frame = confettiFrame(0.5, 400, 800);
    ASSERT_EQ(frame.size(), confettiPieceCount);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        EXPECT_EQ(frame[i].piece, &confettiPieces()[i]);
        EXPECT_DOUBLE_EQ(frame[i].opacity, 0.88);
    }
}

TEST(Confetti, PiecesFlyOutwardAndFall) {
    double e = 1 - std::pow(0.5, 2.2);
    EXPECT_DOUBLE_EQ(confettiEase(0.5), e);
    EXPECT_DOUBLE_EQ(confettiEase(0), 0);
    EXPECT_DOUBLE_EQ(confettiEase(1), 1);

    const auto& pieces = confettiPieces();
    ConfettiSpot first = confettiSpot(pieces[0], 0.5, 400, 800);
    EXPECT_NEAR(first.x, 200 - 0.35 * 0.88 * 400 * e, 1e-9);
    EXPECT_NEAR(first.y, 372, 1e-9);
    EXPECT_DOUBLE_EQ(first.rotation, -60);

    // Piece 24 (angle π/2) flies straight down the canvas: x stays centred.
    const ConfettiPiece& up = pieces[24];
    ConfettiSpot spot = confettiSpot(up, 0.25, 300, 600);
    double reach = confettiEase(0.25) * 300 * 0.88 * up.speed;
    EXPECT_NEAR(spot.x, 150, 1e-9);
    EXPECT_NEAR(spot.y, 0.36 * 600 + reach * 0.72 + 0.42 * 600 * 0.0625, 1e-9);
}

} // namespace
} // namespace qb
