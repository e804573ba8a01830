#pragma once

// What the page tells the program about the player's measured views on a 390-point phone: a
// canvas or geometry reader is drawn only for the size the page reports, so a benchmark
// without a page would send empty canvases.

#include "ui/Modifiers.h"
#include "ui/PageEvent.h"
#include "ui/Window.h"
#include "ui/render/Frame.h"
#include "ui/render/Identity.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <variant>
#include <vector>

namespace qb::bench {

class PhonePageSizes {
public:
    // Reports the size of every measured view that has not had one yet; true when it did.
    bool report(ui::Window& window) {
        std::vector<Measured> found;
        const ui::Frame& frame = window.frame();
        collect(frame.root, Box{}, found);
        for (const auto& presentation : frame.presentations)
            collect(presentation.content, Box{}, found);
        bool reported = false;
        for (const Measured& m : found) {
            if (!m_reported.insert(m.identity).second)
                continue;
            ui::PageEvent event;
            event.type = ui::PageEvent::Type::resize;
            event.target = ui::targetId(m.identity);
            event.location = {m.width, m.height};
            window.dispatch(event);
            reported = true;
        }
        return reported;
    }

private:
    // The stage's content and the controls' time bar are this wide on a 390-point phone (the
    // sheet's and the cards' paddings taken off), as the page measures them.
    static constexpr double stageWidth = 326;
    static constexpr double timeBarWidth = 330;
    static constexpr double anyHeight = 218;

    struct Box {
        std::optional<double> width;
        std::optional<double> maxWidth;
        std::optional<double> height;
        bool inTimeBar = false;
    };
    struct Measured {
        std::uint64_t identity;
        double width;
        double height;
    };

    // A frame nearer the view wins: modifiers apply inside first, so the first one met counts.
    static Box inside(const ui::Node& node, Box outer) {
        Box box;
        for (const auto& m : node.modifiers()) {
            if (const auto* f = std::get_if<ui::modifier::Frame>(&m)) {
                if (!box.width && f->width)
                    box.width = f->width;
                if (!box.maxWidth && f->maxWidth && *f->maxWidth < 1e6)
                    box.maxWidth = f->maxWidth;
                if (!box.height && (f->height || f->minHeight))
                    box.height = f->height ? f->height : f->minHeight;
            } else if (const auto* id = std::get_if<ui::modifier::AccessibilityIdentifier>(&m)) {
                box.inTimeBar = box.inTimeBar || id->id == "video-scrubber";
            }
        }
        if (!box.width)
            box.width = outer.width;
        if (!box.maxWidth)
            box.maxWidth = outer.maxWidth;
        if (!box.height)
            box.height = outer.height;
        box.inTimeBar = box.inTimeBar || outer.inTimeBar;
        return box;
    }

    static void collect(const ui::Node& node, Box outer, std::vector<Measured>& out) {
        const Box box = inside(node, outer);
        if (node.kind() == ui::NodeKind::canvas || node.kind() == ui::NodeKind::geometry) {
            double width = box.width.value_or(box.inTimeBar ? timeBarWidth : stageWidth);
            if (box.maxWidth)
                width = std::min(width, *box.maxWidth);
            out.push_back({node.identity(), width, box.height.value_or(anyHeight)});
        }
        for (const auto& child : node.children())
            collect(child, box, out);
        for (const auto& m : node.modifiers()) {
            if (const auto* b = std::get_if<ui::modifier::Background>(&m))
                collect(*b->view, box, out);
            else if (const auto* o = std::get_if<ui::modifier::Overlay>(&m))
                collect(*o->view, box, out);
        }
    }

    std::unordered_set<std::uint64_t> m_reported;
};

} // namespace qb::bench
