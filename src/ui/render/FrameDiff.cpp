#include "ui/render/FrameDiff.h"

#include <string_view>

namespace qb::ui {

namespace {

void diff(const Element& before, const Element& after, std::vector<PatchOp>& ops) {
    if (&before == &after || (before.treeHash == after.treeHash && before.id == after.id))
        return;
    if (before.id != after.id || before.children.size() != after.children.size()) {
        ops.push_back({PatchOp::Kind::replace, before.id, after.html()});
        return;
    }
    // A changed text (or drawing) of a leaf: its start tag is usually the larger part, and
    // it is sent only when it changed as well.
    const bool leafWithNewContent = before.bodyHash != after.bodyHash && after.children.empty() &&
                                    *after.close != '\0' &&
                                    std::string_view(before.close) == after.close;
    if (before.bodyHash != after.bodyHash && !leafWithNewContent) {
        ops.push_back({PatchOp::Kind::replace, before.id, after.html()});
        return;
    }
    if (before.tagHash != after.tagHash)
        ops.push_back({PatchOp::Kind::attributes, after.id, after.open});
    if (leafWithNewContent)
        ops.push_back({PatchOp::Kind::content, after.id, after.inner});
    for (size_t i = 0; i < after.children.size(); ++i)
        diff(*before.children[i], *after.children[i], ops);
}

} // namespace

std::vector<PatchOp> diffElements(const Element& before, const Element& after) {
    std::vector<PatchOp> ops;
    diff(before, after, ops);
    return ops;
}

} // namespace qb::ui
