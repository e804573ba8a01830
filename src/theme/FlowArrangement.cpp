/*
 * Breaks children into rows in one pass and reports their frames and the total size. Each child is
 * first placed at its row's top edge, and centreRow shifts the row's children down once its height
 * is known. Children are measured in order, a second time only when wider than the available
 * width.
 */
#include "theme/FlowArrangement.h"

#include <algorithm>

namespace qb {

namespace {

void centreRow(std::vector<FlowFrame>& frames, std::size_t rowStart, double rowHeight) {
    for (std::size_t i = rowStart; i < frames.size(); ++i) {
        frames[i].y += (rowHeight - frames[i].height) / 2;
    }
}

} // namespace

FlowArrangement arrange(double width, double spacing, std::size_t count,
                        const FlowMeasure& measure) {
    FlowArrangement result;
    result.frames.reserve(count);
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    double maxRowWidth = 0;
    std::size_t rowStart = 0;
    for (std::size_t i = 0; i < count; ++i) {
        FlowSize size = measure(i, std::nullopt);
        if (size.width > width) {
            // Measured again at the available width, so a long text wraps and grows taller.
            size = measure(i, width);
        }
        // With width 100, spacing 8 and child widths 40, 40 and 30, the third child would span 96
        // to 126 and wraps.
        if (x > 0 && x + size.width > width) {
            // Must run before the new child is added, because centreRow covers the frames from
            // rowStart to the end of the list.
            centreRow(result.frames, rowStart, rowHeight);
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
            rowStart = result.frames.size();
        }
        result.frames.push_back(FlowFrame{x, y, size.width, size.height});
        x += size.width + spacing;
        rowHeight = std::max(rowHeight, size.height);
        // x already includes a trailing gap, which is not part of the row's width.
        maxRowWidth = std::max(maxRowWidth, x - spacing);
    }
    centreRow(result.frames, rowStart, rowHeight);
    result.size = FlowSize{std::max(maxRowWidth, 0.0), y + rowHeight};
    return result;
}

} // namespace qb
