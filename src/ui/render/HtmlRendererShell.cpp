#include "ui/FrameMemory.h"
#include "ui/render/ContentHash.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/HtmlRendererParts.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

// A node rendered again because something below it changed keeps what its own render made (its
// start tags, its wrappers, its bars) and takes its children's new elements into it: only the
// elements on the way from its outermost element to each child's are copied.

namespace qb::ui {

using namespace htmlparts;

namespace {

// Where each of `elements` lies below `root`, as RenderShell keeps it; false unless each lies
// there exactly once. The walk does not enter them. The paths are collected in one buffer, in
// the order they are found, and written out in the order of `elements`.
bool locate(const Element& root, const std::vector<const Element*>& elements, RenderShell& shell) {
    std::vector<std::pair<const Element*, std::uint32_t>> sorted;
    sorted.reserve(elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        sorted.emplace_back(elements[i], static_cast<std::uint32_t>(i));
    std::sort(sorted.begin(), sorted.end());
    constexpr std::uint32_t notFound = 0xFFFFFFFF;
    // Per element, where its path begins in `found` (its length follows the path).
    std::vector<std::uint32_t> at(elements.size(), notFound);
    std::vector<std::uint32_t> found;
    std::vector<std::uint32_t> path;
    bool once = true;
    auto const walk = [&](auto const& self, const Element& e) -> void {
        for (size_t k = 0; k < e.children.size() && once; ++k) {
            const Element* child = e.children[k].get();
            path.push_back(static_cast<std::uint32_t>(k));
            auto const hit =
                std::lower_bound(sorted.begin(), sorted.end(), child,
                                 [](const std::pair<const Element*, std::uint32_t>& entry,
                                    const Element* p) { return entry.first < p; });
            if (hit != sorted.end() && hit->first == child) {
                once = at[hit->second] == notFound;
                at[hit->second] = static_cast<std::uint32_t>(found.size());
                found.push_back(static_cast<std::uint32_t>(path.size()));
                found.insert(found.end(), path.begin(), path.end());
            } else {
                self(self, *child);
            }
            path.pop_back();
        }
    };
    walk(walk, root);
    if (!once || std::find(at.begin(), at.end(), notFound) != at.end())
        return false;
    for (auto const begin : at) {
        auto const length = static_cast<std::ptrdiff_t>(found[begin]);
        auto const first = found.begin() + static_cast<std::ptrdiff_t>(begin) + 1;
        shell.steps.insert(shell.steps.end(), first, first + length);
        shell.ends.push_back(static_cast<std::uint32_t>(shell.steps.size()));
    }
    return true;
}

} // namespace

std::uint64_t HtmlRenderer::shellKey(const Node& node, std::uint64_t inherited) {
    ContentHasher h;
    h.add(node.ownHash());
    h.add(inherited);
    // What a node's render reads of its children besides what their renders make: their kinds
    // (a spacer, a divider, a list's sections, an empty header) and a list row's own settings
    // (renderChildren, renderListRows). Anything else of a child reaches the page through the
    // child's own render, which is done again.
    for (auto const& child : node.children()) {
        h.add(child.identity());
        h.add(static_cast<std::uint64_t>(child.kind()));
        for (auto const& m : child.modifiers()) {
            if (auto const* background = std::get_if<modifier::ListRowBackground>(&m)) {
                h.add(std::uint64_t{1});
                h.add(background->color);
            } else if (auto const* separator = std::get_if<modifier::ListRowSeparator>(&m)) {
                h.add(std::uint64_t{2});
                h.add(separator->tint);
                h.add(separator->hidden);
            } else if (auto const* disabled = std::get_if<modifier::Disabled>(&m)) {
                h.add(std::uint64_t{3});
                h.add(disabled->value);
            }
        }
    }
    // The one thing a node's render reads from deeper inside it.
    if (node.kind() == NodeKind::scroll)
        h.add(holdsControl(node));
    return h.value();
}

HtmlRenderer::Greedy HtmlRenderer::renderRecorded(const Node& node, const Context& context,
                                                  std::uint64_t shellKey,
                                                  std::vector<ElementRef>& out,
                                                  std::shared_ptr<const RenderShell>& shell) {
    Recording recording;
    recording.node = &node;
    Recording* const outer = std::exchange(m_recording, &recording);
    Greedy g;
    try {
        g = renderFresh(node, context, out);
    } catch (...) {
        m_recording = outer;
        throw;
    }
    m_recording = outer;
    shell.reset();
    if (recording.calls.empty())
        return g;
    auto made = std::make_shared<RenderShell>();
    made->key = shellKey;
    if (!locate(*out.back(), recording.elements, *made))
        return g;
    made->calls = std::move(recording.calls);
    shell = std::move(made);
    return g;
}

ElementRef HtmlRenderer::renderAround(const Node& node, const RenderShell& shell,
                                      const ElementRef& last) {
    std::vector<ElementRef> fresh;
    fresh.reserve(shell.ends.size());
    auto const& children = node.children();
    for (auto const& call : shell.calls) {
        size_t const first = fresh.size();
        Greedy const g = renderNode(children[call.child], call.context, fresh);
        if (fresh.size() - first != call.count || !(g == call.greedy))
            return nullptr;
    }
    if (fresh.size() != shell.ends.size())
        return nullptr;
    auto const lastAt = [&](size_t i) {
        const Element* e = last.get();
        for (std::uint32_t k = i ? shell.ends[i - 1] : 0; k < shell.ends[i]; ++k)
            e = e->children[shell.steps[k]].get();
        return e;
    };
    bool same = true;
    for (size_t i = 0; i < fresh.size() && same; ++i)
        same = lastAt(i) == fresh[i].get();
    if (same)
        return last;

    // Copies of the elements on the way to the children, each once, deepest sealed first.
    struct Copy {
        std::shared_ptr<Element> element;
        size_t depth;
    };
    std::vector<Copy> copies;
    auto root = makeFrameShared<Element>(*last);
    copies.push_back({root, 0});
    for (size_t i = 0; i < fresh.size(); ++i) {
        Element* at = root.get();
        std::uint32_t const begin = i ? shell.ends[i - 1] : 0;
        std::uint32_t const end = shell.ends[i];
        for (std::uint32_t k = begin; k + 1 < end; ++k) {
            auto& slot = at->children[shell.steps[k]];
            auto const copied = std::find_if(copies.begin(), copies.end(), [&](const Copy& c) {
                return c.element.get() == slot.get();
            });
            if (copied != copies.end()) {
                at = copied->element.get();
                continue;
            }
            auto copy = makeFrameShared<Element>(*slot);
            copies.push_back({copy, k - begin + 1});
            at = copy.get();
            slot = std::move(copy);
        }
        at->children[shell.steps[end - 1]] = std::move(fresh[i]);
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Copy& a, const Copy& b) { return a.depth > b.depth; });
    for (auto& copy : copies)
        copy.element->resealChildren();
    return root;
}

} // namespace qb::ui
