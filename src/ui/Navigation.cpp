#include "ui/Navigation.h"

namespace qb::ui {

Node TabView(Binding<std::string> selection, std::vector<Tab> tabs) {
    auto data = makeFrameShared<TabViewData>();
    data->selection = std::move(selection);
    std::vector<Node> contents;
    for (auto& tab : tabs) {
        data->tabs.push_back({tab.value, tab.title, tab.icon});
        contents.push_back(std::move(tab.content));
    }
    return Node(NodeKind::tabView, {}, std::move(contents), std::move(data));
}

Node PagedView(Binding<int> selection, std::vector<Node> pages) {
    return Node(NodeKind::pager, {}, std::move(pages),
                makeFrameShared<const PagerData>(std::move(selection)));
}

Node ScrollViewReader(std::function<Node(ScrollProxy)> build) {
    return Node(NodeKind::scrollReader, {}, {},
                makeFrameShared<const ScrollReaderData>(std::move(build)));
}

} // namespace qb::ui
