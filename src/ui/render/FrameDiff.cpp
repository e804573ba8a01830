#include "ui/render/FrameDiff.h"

namespace qb::ui {

namespace {

void diff(const Element& before, const Element& after, std::vector<PatchOp>& ops) {
    if (&before == &after || (before.treeHash == after.treeHash && before.id == after.id))
        return;
    if (before.id != after.id || before.bodyHash != after.bodyHash ||
        before.children.size() != after.children.size()) {
        ops.push_back({PatchOp::Kind::replace, before.id, after.html()});
        return;
    }
    if (before.tagHash != after.tagHash)
        ops.push_back({PatchOp::Kind::attributes, after.id, after.open});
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
