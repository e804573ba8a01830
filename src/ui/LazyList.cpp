#include "ui/LazyList.h"

#include "ui/LazyRows.h"
#include "ui/View.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qb::ui {

namespace {

struct ScrollPlace {
    double offset = 0;
    double viewport = 0;
    bool operator==(const ScrollPlace&) const = default;
};

// Keeps the space of rows not built; hidden from assistive technology and undecorated.
Node keptSpace(double height, const char* id) {
    return Spacer(0)
        .frame(FrameSpec{.height = height})
        .accessibilityHidden()
        .listRowBackground(Color::clear)
        .listRowSeparatorHidden()
        .id(id);
}

struct LazyListView {
    LazyListOptions options;
    std::size_t count = 0;
    std::shared_ptr<const std::function<Node(std::size_t)>> row;

    Node body(ViewContext& context) const {
        State<ScrollPlace> place = context.state<ScrollPlace>({});
        const double height = options.estimatedRowHeight;
        const RowRange range = lazyRowRange(count, height, place->offset, place->viewport);
        std::vector<Node> rows;
        rows.reserve(range.last - range.first + 2);
        if (range.first > 0)
            rows.push_back(keptSpace(static_cast<double>(range.first) * height, "lazy-above"));
        for (std::size_t i = range.first; i < range.last; ++i) {
            Node built = (*row)(i);
            if (!built.find<modifier::Identifier>())
                built = std::move(built).id(std::to_string(i));
            rows.push_back(std::move(built));
        }
        if (range.last < count)
            rows.push_back(
                keptSpace(static_cast<double>(count - range.last) * height, "lazy-below"));
        const std::size_t total = count;
        return List(options.style, std::move(rows))
            .onScroll([place, total, height, range](double offset, double viewport) {
                // Only a new range of rows is worth a new frame.
                if (lazyRowRange(total, height, offset, viewport) != range)
                    place.set({offset, viewport});
            });
    }
};

} // namespace

Node LazyList(LazyListOptions options, std::size_t count, std::function<Node(std::size_t)> row) {
    return Node(LazyListView{
        options, count, makeFrameShared<const std::function<Node(std::size_t)>>(std::move(row))});
}

} // namespace qb::ui
