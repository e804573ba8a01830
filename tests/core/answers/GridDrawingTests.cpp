#include "core/answers/GridDrawing.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace qb {
namespace {

using Points = std::vector<GridPoint>;

struct DrawCase {
    std::string spec;
    Points placed;
    bool ok;
};

void expectAll(const std::vector<DrawCase>& cases) {
    for (const DrawCase& c : cases) {
        std::string placed;
        for (const GridPoint& p : c.placed) {
            placed += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        }
        EXPECT_EQ(mathDrawOk(c.spec, c.placed), c.ok) << c.spec << " " << placed;
    }
}

TEST(MParseXY, ReadsSignedWholeNumberPairs) {
    const std::vector<std::pair<std::string, std::optional<GridPoint>>> cases{
        {"3, 4", GridPoint{3, 4}},
        {"+3,-2", GridPoint{3, -2}},
        {" \t3 ,4 ", GridPoint{3, 4}},
        {",3,,4,", GridPoint{3, 4}},
        {"-9223372036854775808,9223372036854775807", GridPoint{INT64_MIN, INT64_MAX}},
        {"3;4", std::nullopt},
        {"3,4,5", std::nullopt},
        {"3.5,4", std::nullopt},
        {"3, ,4", std::nullopt},
        {"3", std::nullopt},
        {"", std::nullopt},
        {"+,4", std::nullopt},
        {"--3,4", std::nullopt},
        {"\u0663,4", std::nullopt},
        {"9223372036854775808,0", std::nullopt},
        {"x,y", std::nullopt},
    };
    for (const auto& [item, point] : cases) {
        EXPECT_EQ(mParseXY(item), point) << item;
    }
}

TEST(IsDrawingAnswer, KnowsTheFiveGridSpecsAtTheStartOnly) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"square:2,2;4,2", true},
        {"mid:1,1;5,3", true},
        {"right:0,0;4,0", true},
        {"para:0,0;4,0;1,2", true},
        {"points:1,2;fix:0,0", true},
        {"points:", true},
        {"num:4", false},
        {"draw:line", false},
        {"Mid:1,1;5,3", false},
        {" mid:1,1;5,3", false},
        {"mid", false},
        {"the mid:1,1", false},
        {"", false},
    };
    for (const auto& [answer, drawn] : cases) {
        EXPECT_EQ(isDrawingAnswer(answer), drawn) << answer;
    }
}

TEST(MathDrawNeedAndGiven, FollowThePrefix) {
    EXPECT_EQ(mathDrawNeed("mid:1,1;5,3"), 1);
    EXPECT_EQ(mathDrawNeed("para:0,0;4,0;1,2"), 1);
    EXPECT_EQ(mathDrawNeed("right:0,0;4,0"), 1);
    EXPECT_EQ(mathDrawNeed("square:2,2;4,2"), 2);
    EXPECT_EQ(mathDrawNeed("points:fix:0,0;3,4;5,1"), 2);
    EXPECT_EQ(mathDrawNeed("points:fix:0,0; fix:1,1;;bad"), 2);
    EXPECT_EQ(mathDrawNeed("Mid:1,1;5,3"), 0);
    EXPECT_EQ(mathDrawNeed(" mid:1,1;5,3"), 0);
    EXPECT_EQ(mathDrawNeed("circle:1,1"), 0);
    EXPECT_EQ(mathDrawNeed(std::nullopt), 0);

    EXPECT_EQ(mathDrawGiven("mid:1,1;5,3"), (Points{{1, 1}, {5, 3}}));
    EXPECT_EQ(mathDrawGiven("para:0,0;4,0;1,2;9,9"), (Points{{0, 0}, {4, 0}, {1, 2}}));
    EXPECT_EQ(mathDrawGiven("square:2,2;x;4,2"), (Points{{2, 2}}));
    EXPECT_EQ(mathDrawGiven("points:fix:0,0;3,4;fix:5, 1; fix:6,6"), (Points{{0, 0}, {5, 1}}));
    EXPECT_EQ(mathDrawGiven("circle:1,1"), Points{});
    EXPECT_EQ(mathDrawGiven(std::nullopt), Points{});
}

TEST(MathDrawOk, Midpoint) {
    expectAll({
        {"mid:1,1;5,3", {{3, 2}}, true},
        {"mid:1,1;5,3", {{3, 3}}, false},
        {"mid:1,1;5,3", {}, false},
        {"mid:1,1;5,3", {{3, 2}, {4, 4}}, false},
        {"mid:1,1;4,3", {{2, 2}}, false},
        {"mid:1,1;4,3", {{3, 2}}, false},
        {"mid:1,1", {{1, 1}}, false},
    });
}

TEST(MathDrawOk, Parallelogram) {
    expectAll({
        {"para:0,0;4,0;1,2", {{5, 2}}, true},
        {"para:0,0;4,0;1,2", {{3, -2}}, false},
        {"para:0,0;4,0;1,2", {{-3, 2}}, false},
        {"para:0,0;4,0", {{4, 0}}, false},
    });
}

TEST(MathDrawOk, RightAngle) {
    expectAll({
        {"right:0,0;4,0", {{2, 2}}, true},
        {"right:0,0;4,0", {{0, 0}}, false},
        {"right:0,0;4,0", {{4, 0}}, false},
        {"right:0,0;4,0", {{0, 3}}, false},
        {"right:0,0;4,0", {{1, 1}}, false},
        {"right:0,0;4,2", {{3, 3}}, true},
        {"right:0,0;4,2", {{1, 3}}, true},
        {"right:0,0;4,2", {{4, 0}}, true},
        {"right:0,0;4,2", {{0, 2}}, true},
        {"right:0,0;4,2", {{2, 2}}, false},
        {"right:2,2;2,2", {{2, 2}}, false},
    });
}

TEST(MathDrawOk, Square) {
    expectAll({
        {"square:2,2;4,2", {{4, 4}, {2, 4}}, true},
        {"square:2,2;4,2", {{2, 4}, {4, 4}}, true},
        {"square:2,2;4,2", {{4, 0}, {2, 0}}, true},
        {"square:2,2;4,2", {{2, 0}, {4, 0}}, true},
        {"square:2,2;4,2", {{4, 4}, {2, 0}}, false},
        {"square:2,2;4,2", {{4, 4}}, false},
        {"square:2,2;2,2", {{2, 2}, {2, 3}}, false},
        // On the bottom edge only the square above the side can be placed.
        {"square:0,0;3,0", {{3, 3}, {0, 3}}, true},
        {"square:0,0;3,0", {{3, -3}, {0, -3}}, false},
        // A tilted square.
        {"square:1,1;3,2", {{2, 4}, {0, 3}}, true},
        {"square:1,1;3,2", {{4, 0}, {2, -1}}, false},
        // Both candidate squares leave the grid.
        {"square:0,0;10,0", {{10, 8}, {0, 8}}, false},
    });
}

TEST(MathDrawOk, NamedPoints) {
    expectAll({
        {"points:fix:0,0;3,4;5,1", {{5, 1}, {3, 4}}, true},
        {"points:fix:0,0;3,4;5,1", {{3, 4}, {5, 1}}, true},
        {"points:fix:0,0;3,4;5,1", {{3, 4}, {3, 4}}, false},
        {"points:fix:0,0;3,4;5,1", {{3, 4}}, false},
        {"points:fix:0,0;3,4;5,1", {{3, 4}, {5, 1}, {0, 0}}, false},
        {"points:fix:0,0;3,4;5,1", {{3, 4}, {0, 0}}, false},
        // An unreadable plain item still has to be placed, so nothing is ever right.
        {"points:3,4;oops", {{3, 4}, {1, 1}}, false},
        {"points:3,4; fix:1,1", {{3, 4}, {1, 1}}, false},
        {"points:1,1;1,1", {{1, 1}, {2, 2}}, false},
    });
}

TEST(MathDrawOk, PlacedPointsMustLieOnTheGrid) {
    expectAll({
        {"points:10,8", {{10, 8}}, true},
        {"points:11,8", {{11, 8}}, false},
        {"points:10,9", {{10, 9}}, false},
        {"points:-1,0", {{-1, 0}}, false},
        {"points:0,-1", {{0, -1}}, false},
        {"mid:1,1;5,3", {{INT64_MAX, 2}}, false},
    });
}

TEST(MathDrawOk, OtherSpecsAreNeverRight) {
    expectAll({
        {"circle:1,1", {}, false},
        {"", {}, false},
        {"MID:1,1;5,3", {{3, 2}}, false},
    });
    EXPECT_FALSE(mathDrawOk(std::nullopt, Points{}));
}

TEST(MathDrawOk, AbsurdCoordinatesFailWithoutOverflow) {
    expectAll({
        {"mid:9223372036854775807,0;9223372036854775807,0", {{0, 0}}, false},
        {"mid:-9223372036854775808,0;9223372036854775807,0", {{0, 0}}, false},
        {"para:-9223372036854775808,0;9223372036854775807,0;9223372036854775807,0",
         {{0, 0}},
         false},
        {"right:-9223372036854775808,0;9223372036854775807,0", {{1, 1}}, false},
        {"right:9223372036854775807,9223372036854775807;0,0", {{1, 1}}, false},
        {"square:-9223372036854775808,0;9223372036854775807,0", {{0, 0}, {1, 1}}, false},
        {"square:0,-9223372036854775808;0,9223372036854775807", {{0, 0}, {1, 1}}, false},
    });
}

} // namespace
} // namespace qb
