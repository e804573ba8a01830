#include "ui/Text.h"

namespace qb::ui {

Node Text(std::string text) {
    return Node(NodeKind::text, std::move(text));
}

Node StyledText(std::vector<TextRun> runs) {
    std::string joined;
    for (auto const& run : runs)
        joined += run.text;
    return Node(NodeKind::text, std::move(joined), {},
                makeFrameShared<const TextData>(std::move(runs)));
}

std::string plainText(const Node& node) {
    return node.text();
}

} // namespace qb::ui
