#include "theme/FlowArrangement.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qb {
namespace {

// Children of fixed sizes; proposals are recorded per child.
struct Fixed {
    std::vector<FlowSize> sizes;
    std::vector<std::vector<std::optional<double>>> proposals =
        std::vector<std::vector<std::optional<double>>>(sizes.size());

    FlowMeasure measure() {
        return [this](std::size_t i, std::optional<double> width) {
            proposals[i].push_back(width);
            return sizes[i];
        };
    }
};

// A text-like child: `length` wide unconstrained; wrapped to a proposed width it grows
// taller line by line.
FlowMeasure textLike(double length, double lineHeight, double minWidth = 0) {
    return [=](std::size_t, std::optional<double> width) {
        if (!width || *width >= length) {
            return FlowSize{length, lineHeight};
        }
        double w = std::max(*width, minWidth);
        double lines = std::ceil(length / w);
        return FlowSize{w, lines * lineHeight};
    };
}

TEST(FlowArrangement, NoChildren) {
    auto result = arrange(300, 8, 0, [](std::size_t, std::optional<double>) { return FlowSize{}; });
    EXPECT_EQ(result.size, (FlowSize{0, 0}));
    EXPECT_TRUE(result.frames.empty());
}

TEST(FlowArrangement, OneNarrowChildIsTheWholeSize) {
    Fixed children{{{60, 24}}};
    auto result = arrange(300, 8, 1, children.measure());
    EXPECT_EQ(result.frames, (std::vector<FlowFrame>{{0, 0, 60, 24}}));
    EXPECT_EQ(result.size, (FlowSize{60, 24}));
    // Measured once, unconstrained.
    EXPECT_EQ(children.proposals[0], (std::vector<std::optional<double>>{std::nullopt}));
}

TEST(FlowArrangement, WrapsAChildThatWouldEndPastTheWidth) {
    Fixed children{{{100, 30}, {100, 30}, {100, 30}}};
    auto result = arrange(250, 8, 3, children.measure());
    EXPECT_EQ(result.frames,
              (std::vector<FlowFrame>{{0, 0, 100, 30}, {108, 0, 100, 30}, {0, 38, 100, 30}}));
    EXPECT_EQ(result.size, (FlowSize{208, 68}));
}

TEST(FlowArrangement, RightEdgeExactlyAtTheWidthStaysInTheRow) {
    Fixed children{{{100, 30}, {100, 30}}};
    auto result = arrange(208, 8, 2, children.measure());
    EXPECT_EQ(result.frames[1], (FlowFrame{108, 0, 100, 30}));
    EXPECT_EQ(result.size, (FlowSize{208, 30}));
}

TEST(FlowArrangement, CentresChildrenInTheirRow) {
    Fixed children{{{50, 20}, {50, 40}, {140, 10}, {30, 30}}};
    auto result = arrange(150, 10, 4, children.measure());
    EXPECT_EQ(result.frames, (std::vector<FlowFrame>{
                                 {0, 10, 50, 20}, // row 1 is 40 high
                                 {60, 0, 50, 40},
                                 {0, 50, 140, 10}, // row 2
                                 {0, 70, 30, 30},  // row 3
                             }));
    EXPECT_EQ(result.size, (FlowSize{140, 100}));
}

TEST(FlowArrangement, AWideChildIsMeasuredAgainAtTheWidth) {
    FlowMeasure measure = [](std::size_t i, std::optional<double> width) {
        return i == 0 ? FlowSize{40, 20} : textLike(300, 20)(i, width);
    };
    auto result = arrange(120, 8, 2, measure);
    // The text follows the first child on a row of its own, wrapped to 120 (three lines).
    EXPECT_EQ(result.frames, (std::vector<FlowFrame>{{0, 0, 40, 20}, {0, 28, 120, 60}}));
    EXPECT_EQ(result.size, (FlowSize{120, 88}));
}

TEST(FlowArrangement, AChildStillTooWideAfterRemeasuringOverflows) {
    Fixed children{{{400, 20}, {50, 20}}};
    auto result = arrange(100, 8, 2, children.measure());
    EXPECT_EQ(result.frames, (std::vector<FlowFrame>{{0, 0, 400, 20}, {0, 28, 50, 20}}));
    EXPECT_EQ(result.size, (FlowSize{400, 48}));
    EXPECT_EQ(children.proposals[0], (std::vector<std::optional<double>>{std::nullopt, 100.0}));
    EXPECT_EQ(children.proposals[1], (std::vector<std::optional<double>>{std::nullopt}));
}

TEST(FlowArrangement, AnUnlimitedWidthKeepsOneRow) {
    Fixed children{{{100, 30}, {250, 20}, {75, 30}}};
    auto result = arrange(std::numeric_limits<double>::infinity(), 6, 3, children.measure());
    EXPECT_EQ(result.frames,
              (std::vector<FlowFrame>{{0, 0, 100, 30}, {106, 5, 250, 20}, {362, 0, 75, 30}}));
    EXPECT_EQ(result.size, (FlowSize{437, 30}));
}

} // namespace
} // namespace qb
