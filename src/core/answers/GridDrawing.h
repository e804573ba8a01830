#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Answers drawn by placing points on the 11 × 9 point grid. The expected text is a drawing
// spec: "mid:A;B" (the midpoint), "para:A;B;C" (the fourth vertex of a parallelogram),
// "right:A;B" (a right angle at the placed point), "square:A;B" (the two other corners of a
// square) or "points:" with "fix:x,y" points shown and plain "x,y" points to place.
namespace qb {

struct GridPoint {
    int64_t x = 0;
    int64_t y = 0;

    bool operator==(const GridPoint&) const = default;
};

// Whether an answer is one of the drawing specs above, placed on the grid rather than typed.
bool isDrawingAnswer(std::string_view answer);

// How many points the learner must place.
int mathDrawNeed(std::optional<std::string_view> spec);

// A point written "x,y" with whole numbers; none for anything else.
std::optional<GridPoint> mParseXY(std::string_view item);

// The fixed points drawn for the learner.
std::vector<GridPoint> mathDrawGiven(std::optional<std::string_view> spec);

// Whether the placed points, in the order placed, answer the drawing.
bool mathDrawOk(std::optional<std::string_view> spec, std::span<const GridPoint> placed);

} // namespace qb
