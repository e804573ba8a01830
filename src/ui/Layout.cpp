#include "ui/Layout.h"

namespace qb::ui {

Node VStack(VStackOptions options, std::vector<Node> children) {
    // Made once for the whole process, so not from the frame pool: it would pin a pool block and
    // keep the first building thread's pool alive after that thread ends.
    static auto const shared = std::make_shared<const StackData>(Alignment::center, defaultSpacing);
    std::shared_ptr<const NodeData> data = shared;
    if (options.alignment != HorizontalAlignment::center || options.spacing != defaultSpacing)
        data = makeFrameShared<const StackData>(
            Alignment{options.alignment, VerticalAlignment::center}, options.spacing);
    return Node(NodeKind::vstack, {}, std::move(children), std::move(data));
}

Node HStack(HStackOptions options, std::vector<Node> children) {
    static auto const shared = std::make_shared<const StackData>(Alignment::center, defaultSpacing);
    std::shared_ptr<const NodeData> data = shared;
    if (options.alignment != VerticalAlignment::center || options.spacing != defaultSpacing)
        data = makeFrameShared<const StackData>(
            Alignment{HorizontalAlignment::center, options.alignment}, options.spacing);
    return Node(NodeKind::hstack, {}, std::move(children), std::move(data));
}

Node ZStack(ZStackOptions options, std::vector<Node> children) {
    return Node(NodeKind::zstack, {}, std::move(children),
                makeFrameShared<const StackData>(options.alignment, 0));
}

Node Flow(double spacing, std::vector<Node> children) {
    return Node(NodeKind::flow, {}, std::move(children),
                makeFrameShared<const StackData>(Alignment::leading, spacing));
}

Node Group(std::vector<Node> children) {
    return Node(NodeKind::group, {}, std::move(children));
}

Node Spacer(std::optional<double> minLength) {
    return Node(NodeKind::spacer, {}, {}, makeFrameShared<const SpacerData>(minLength));
}

Node Divider() {
    return Node(NodeKind::divider);
}

Node Grid(std::vector<GridItem> columns, GridOptions options, std::vector<Node> children) {
    return Node(
        NodeKind::grid, {}, std::move(children),
        makeFrameShared<const GridData>(std::move(columns), options.spacing, options.alignment));
}

Node ScrollView(Node content, Axis axes, bool showsIndicators) {
    return Node(NodeKind::scroll, {}, nodes(std::move(content)),
                makeFrameShared<const ScrollData>(axes, showsIndicators));
}

Node List(ListStyle style, std::vector<Node> children) {
    return Node(NodeKind::list, {}, std::move(children), makeFrameShared<const ListData>(style));
}

Node Section(Node header, std::vector<Node> rows) {
    rows.insert(rows.begin(), std::move(header));
    return Node(NodeKind::listSection, {}, std::move(rows));
}

Node GeometryReader(std::function<Node(Size)> build) {
    return Node(NodeKind::geometry, {}, {}, makeFrameShared<const GeometryData>(std::move(build)));
}

} // namespace qb::ui
