#include "ui/Image.h"

namespace qb::ui {

Node Icon(std::string asset) {
    return Node(NodeKind::image, {}, {}, makeFrameShared<const ImageData>(std::move(asset), true));
}

Node Image(std::string asset) {
    return Node(NodeKind::image, {}, {}, makeFrameShared<const ImageData>(std::move(asset), false));
}

bool isValidAssetName(const std::string& name) {
    if (name.empty() || name.size() > 80)
        return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    return true;
}

} // namespace qb::ui
