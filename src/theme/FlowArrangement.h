#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace qb {

struct FlowSize {
    double width = 0;
    double height = 0;

    friend bool operator==(const FlowSize&, const FlowSize&) = default;
};

// A child's place relative to the layout's top-leading corner.
struct FlowFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const FlowFrame&, const FlowFrame&) = default;
};

struct FlowArrangement {
    FlowSize size;
    std::vector<FlowFrame> frames; // one per child, in child order
};

// A child's preferred size for a proposed width (nothing: unconstrained).
using FlowMeasure = std::function<FlowSize(std::size_t child, std::optional<double> width)>;

// Places `count` children left to right in rows like words in a paragraph: a child that
// is not first in its row and would end past `width` starts the next row; each child is
// centred vertically in its row; `spacing` separates neighbours and rows. An infinite
// width keeps every child in one row.
FlowArrangement arrange(double width, double spacing, std::size_t count,
                        const FlowMeasure& measure);

} // namespace qb
