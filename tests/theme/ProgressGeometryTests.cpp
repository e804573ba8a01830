#include "theme/ProgressGeometry.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(ProgressGeometry, FillWidth) {
    struct Case {
        double value, width, height;
        std::optional<double> fill;
    } cases[] = {
        {0, 300, 8, std::nullopt},
        {-0.5, 300, 8, std::nullopt},
        {0.01, 300, 8, 8.0}, // never narrower than the bar is high
        {0.5, 300, 8, 150.0},
        {1, 300, 8, 300.0},
        {1.7, 300, 8, 300.0},
        {0.01, 4, 8, 4.0}, // a bar squeezed narrower than high keeps its fill inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progressFillWidth(c.value, c.width, c.height), c.fill) << c.value;
    }
}

TEST(ProgressGeometry, FractionAndCount) {
    EXPECT_DOUBLE_EQ(progressFraction(3, 10), 0.3);
    EXPECT_DOUBLE_EQ(progressFraction(5, 0), 0.0);
    EXPECT_DOUBLE_EQ(progressFraction(12, 10), 1.2);
    EXPECT_EQ(progressCountText(3, 10), "3 / 10");
    EXPECT_EQ(progressCountText(0, 0), "0 / 0");
    EXPECT_EQ(progressCountText(12, 10), "12 / 10");
}

TEST(ProgressGeometry, SpectrumSharesTheWidthByTotals) {
    // 3 parts on 306 points: 300 shared after two 3-point gaps.
    auto segments = spectrumSegments({{1, 10}, {0, 20}, {30, 30}}, 306, 6);
    EXPECT_EQ(segments, (std::vector<SpectrumSegment>{
                            {0, 50, 6.0}, // 5 points of fill widened to the bar height
                            {53, 100, std::nullopt},
                            {156, 150, 150.0},
                        }));
}

TEST(ProgressGeometry, SpectrumEdges) {
    EXPECT_TRUE(spectrumSegments({}, 300, 6).empty());
    // Totals all 0: zero-width segments, nothing filled.
    auto empty = spectrumSegments({{0, 0}, {0, 0}}, 300, 6);
    EXPECT_EQ(empty, (std::vector<SpectrumSegment>{{0, 0, std::nullopt}, {3, 0, std::nullopt}}));
    // A single finished part fills the bar.
    EXPECT_EQ(spectrumSegments({{4, 4}}, 200, 6), (std::vector<SpectrumSegment>{{0, 200, 200.0}}));
    // A started part without total still shows a dot, unclipped by its zero-width segment.
    EXPECT_EQ(spectrumSegments({{2, 0}, {0, 5}}, 103, 6),
              (std::vector<SpectrumSegment>{{0, 0, 6.0}, {3, 100, std::nullopt}}));
    // No room left after the gaps.
    EXPECT_EQ(spectrumSegments({{1, 1}, {1, 1}}, 2, 4),
              (std::vector<SpectrumSegment>{{0, 0, 4.0}, {3, 0, 4.0}}));
}

} // namespace
} // namespace qb
