#include "ui/render/FrameDiff.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace qb::ui {

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// What an op costs in the message beyond its markup: brackets, kind and quoted ids.
constexpr std::size_t opOverhead = 32;

// The length of the element's markup, or something above `limit` once it is known to exceed it.
std::size_t htmlSize(const Element& e, std::size_t limit) {
    std::size_t size = e.open.size() + e.inner.size() + std::strlen(e.close);
    for (auto const& child : e.children) {
        if (size > limit)
            break;
        size += htmlSize(*child, limit - size);
    }
    return size;
}

// Marks the entries of `positions` (none for new children) that form a longest increasing run:
// the kept children that stay where they are while the others move around them.
std::vector<bool> stayingChildren(const std::vector<std::size_t>& positions) {
    std::vector<std::size_t> tails; // index into positions of the run's end, per length
    std::vector<std::size_t> previous(positions.size(), none);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] == none)
            continue;
        auto at = std::lower_bound(tails.begin(), tails.end(), positions[i],
                                   [&](std::size_t t, std::size_t p) { return positions[t] < p; });
        if (at != tails.begin())
            previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> stays(positions.size(), false);
    for (std::size_t i = tails.empty() ? none : tails.back(); i != none; i = previous[i])
        stays[i] = true;
    return stays;
}

void diff(const Element& before, const Element& after, std::vector<PatchOp>& ops);

// Child operations that turn the children of `before` into those of `after`, both matched by
// identity. False (and nothing added) when an identity repeats among the children or the
// operations would not be smaller than the element whole.
bool diffChildren(const Element& before, const Element& after, std::vector<PatchOp>& ops) {
    auto const& was = before.children;
    auto const& now = after.children;
    std::unordered_map<std::uint64_t, std::size_t> oldIndex;
    oldIndex.reserve(was.size());
    for (std::size_t i = 0; i < was.size(); ++i)
        if (!oldIndex.emplace(was[i]->id, i).second)
            return false;
    std::unordered_map<std::uint64_t, std::size_t> newIndex;
    newIndex.reserve(now.size());
    std::vector<std::size_t> positions(now.size(), none);
    for (std::size_t j = 0; j < now.size(); ++j) {
        if (!newIndex.emplace(now[j]->id, j).second)
            return false;
        if (auto it = oldIndex.find(now[j]->id); it != oldIndex.end())
            positions[j] = it->second;
    }

    std::size_t const mark = ops.size();
    if (before.tagHash != after.tagHash)
        ops.push_back({PatchOp::Kind::attributes, after.id, after.open, 0, std::nullopt});
    for (auto const& child : was)
        if (!newIndex.contains(child->id))
            ops.push_back({PatchOp::Kind::removeChild, after.id, {}, child->id, std::nullopt});
    // From the last child to the first, so that the sibling each one goes before is already
    // in its final place.
    std::vector<bool> const stays = stayingChildren(positions);
    for (std::size_t j = now.size(); j-- > 0;) {
        std::optional<std::uint64_t> next;
        if (j + 1 < now.size())
            next = now[j + 1]->id;
        if (positions[j] == none)
            ops.push_back({PatchOp::Kind::insertChild, after.id, now[j]->html(), 0, next});
        else if (!stays[j])
            ops.push_back({PatchOp::Kind::moveChild, after.id, {}, now[j]->id, next});
    }
    for (std::size_t j = 0; j < now.size(); ++j)
        if (positions[j] != none)
            diff(*was[positions[j]], *now[j], ops);

    std::size_t sent = 0;
    for (std::size_t i = mark; i < ops.size(); ++i)
        sent += ops[i].html.size() + opOverhead;
    if (sent < htmlSize(after, sent))
        return true;
    ops.resize(mark);
    return false;
}

void diff(const Element& before, const Element& after, std::vector<PatchOp>& ops) {
    if (&before == &after || (before.treeHash == after.treeHash && before.id == after.id))
        return;
    if (before.id != after.id) {
        ops.push_back({PatchOp::Kind::replace, before.id, after.html(), 0, std::nullopt});
        return;
    }
    if (before.bodyHash != after.bodyHash) {
        // A changed text (or drawing) of a leaf: its start tag is usually the larger part, and
        // it is sent only when it changed as well.
        bool const leafWithNewContent = after.children.empty() && before.children.empty() &&
                                        *after.close != '\0' &&
                                        std::string_view(before.close) == after.close;
        if (leafWithNewContent) {
            if (before.tagHash != after.tagHash)
                ops.push_back({PatchOp::Kind::attributes, after.id, after.open, 0, std::nullopt});
            ops.push_back({PatchOp::Kind::content, after.id, after.inner, 0, std::nullopt});
            return;
        }
        // The same text around other children: the children changed as a list.
        bool const childrenMoved = before.inner == after.inner &&
                                   std::string_view(before.close) == after.close &&
                                   diffChildren(before, after, ops);
        if (!childrenMoved)
            ops.push_back({PatchOp::Kind::replace, before.id, after.html(), 0, std::nullopt});
        return;
    }
    if (before.tagHash != after.tagHash)
        ops.push_back({PatchOp::Kind::attributes, after.id, after.open, 0, std::nullopt});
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
