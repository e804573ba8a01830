/*
 * Folds what a node shows by itself into a running hash, so that nodes whose hashed values match
 * give the same result. Each overload of add breaks a value into simpler parts until they reach
 * the hasher's basic forms, and all of them feed one hash state. addOwnContent drives the work for
 * a node: kind and text first, then the data of that kind through addData, then the modifiers in
 * their order. The order of the calls is part of the result, so moving one changes the hash of
 * unchanged content. The node's child list is not read here.
 */
#include "ui/render/ContentHash.h"

#include "ui/Audio.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/PageLanguage.h"
#include "ui/ShapeView.h"
#include "ui/Text.h"
#include "ui/render/Html.h"
#include "ui/render/Identity.h"
#include "ui/render/Overloaded.h"
#include "ui/render/modifiers/ModifierVisits.h"

namespace qb::ui {

// The hash so far seeds the next one, which chains every piece of text to all that was added
// before it.
void ContentHasher::add(std::string_view text) {
    m_hash = hashBytes(text, m_hash);
}

// Kind and hex share one word, the kind above bit 32: kind 1 with hex 0x00FF00 gives 0x10000FF00.
// Two kinds with equal hex digits therefore add different words. Alpha follows by itself.
void ContentHasher::add(const Color& c) {
    add((static_cast<std::uint64_t>(c.kind()) << 32) | c.hex());
    add(c.alpha());
}

void ContentHasher::add(const Font& f) {
    // 99 marks a font with no named style, and works as a marker only while no style has that
    // value.
    add(f.style().has_value() ? static_cast<std::uint64_t>(*f.style()) : 99);
    add(f.size());
    add(static_cast<std::uint64_t>(f.resolvedWeight()));
    add(static_cast<std::uint64_t>(f.fontDesign()));
    add(std::string_view(f.family()));
    // Each flag has a bit of its own, so each combination gives a different number: italic with
    // lining figures is 1 + 4 = 5.
    add(static_cast<std::uint64_t>((f.isItalic() ? 1u : 0u) | (f.hasMonospacedDigits() ? 2u : 0u) |
                                   (f.hasLiningFigures() ? 4u : 0u)));
}

void ContentHasher::add(const Shape& s) {
    add(static_cast<std::uint64_t>(s.kind));
    add(s.cornerRadius);
}

void ContentHasher::add(UnitPoint p) {
    add(p.x);
    add(p.y);
}

void ContentHasher::add(const ShapeStyle& s) {
    // The index of the alternative goes first, to tell a plain colour from a gradient before their
    // parts are added.
    add(static_cast<std::uint64_t>(s.index()));
    std::visit(Overloaded{
                   [&](const Color& c) { add(c); },
                   [&](const LinearGradient& g) {
                       // Stops are added in list order, so the same stops in another order count
                       // as a different gradient.
                       for (auto const& stop : g.stops) {
                           add(stop.color);
                           add(stop.location);
                       }
                       add(g.start);
                       add(g.end);
                   },
                   [&](const RadialGradient& g) {
                       for (auto const& stop : g.stops) {
                           add(stop.color);
                           add(stop.location);
                       }
                       add(g.center);
                       add(g.startRadius);
                       add(g.endRadius);
                   },
               },
               s);
}

void ContentHasher::add(const StrokeStyle& s) {
    add(s.width);
    // Cap and join packed in one number: cap 1 with join 2 gives 10. Pairs stay distinct while
    // join values are below 8.
    add(static_cast<std::uint64_t>(s.cap) * 8 + static_cast<std::uint64_t>(s.join));
    add(s.miterLimit);
    for (double d : s.dash)
        add(d);
    add(s.dashPhase);
}

// The CSS timing text stands for the whole animation: two that produce the same text hash alike,
// however they were made.
void ContentHasher::add(const Animation& a) {
    add(std::string_view(a.cssTiming()));
}

void ContentHasher::add(const Transition& t) {
    add(t.opacity);
    add(t.scale);
    add(t.anchor);
    add(t.offsetX);
    add(t.offsetY);
}

void ContentHasher::add(const EdgeInsets& e) {
    add(e.top);
    add(e.leading);
    add(e.bottom);
    add(e.trailing);
}

void ContentHasher::add(const Alignment& a) {
    // Horizontal 2 with vertical 1 gives 33. Pairs stay distinct while vertical values are below
    // 16.
    add(static_cast<std::uint64_t>(a.horizontal) * 16 + static_cast<std::uint64_t>(a.vertical));
}

namespace {

// Adds the data particular to the node's kind. A new field that changes what a node shows has to
// be added to its case, or nodes that differ only in that field hash the same.
void addData(ContentHasher& h, const Node& node) {
    switch (node.kind()) {
    case NodeKind::vstack:
    case NodeKind::hstack:
    case NodeKind::zstack:
    case NodeKind::flow: {
        auto const& d = node.dataAs<StackData>();
        h.add(d.alignment);
        h.add(d.spacing);
        return;
    }
    case NodeKind::grid: {
        auto const& d = node.dataAs<GridData>();
        for (auto const& c : d.columns) {
            h.add(static_cast<std::uint64_t>(c.kind));
            h.add(c.minimum);
            h.add(c.maximum);
        }
        h.add(d.spacing);
        h.add(static_cast<std::uint64_t>(d.alignment));
        return;
    }
    case NodeKind::scroll: {
        auto const& d = node.dataAs<ScrollData>();
        h.add(static_cast<std::uint64_t>(d.axes));
        h.add(d.showsIndicators);
        return;
    }
    case NodeKind::list:
        h.add(static_cast<std::uint64_t>(node.dataAs<ListData>().style));
        return;
    case NodeKind::spacer:
        h.add(node.dataAs<SpacerData>().minLength);
        return;
    case NodeKind::text:
        // The cast yields null when the node carries no run data; nothing is added then, and the
        // node's plain text has already been hashed by addOwnContent.
        if (auto const* d = dynamic_cast<const TextData*>(node.data())) {
            for (auto const& run : d->runs) {
                h.add(std::string_view(run.text));
                h.add(run.color);
                if (run.weight)
                    h.add(static_cast<std::uint64_t>(*run.weight));
                h.add(run.font);
                h.add(run.italic);
                h.add(run.underline);
                h.add(run.background);
            }
        }
        return;
    case NodeKind::image: {
        auto const& d = node.dataAs<ImageData>();
        h.add(std::string_view(d.asset));
        h.add(d.isTemplate);
        return;
    }
    case NodeKind::shape: {
        auto const& d = node.dataAs<ShapeData>();
        h.add(d.shape);
        h.add(d.fill);
        h.add(d.stroke);
        h.add(d.strokeStyle);
        h.add(d.strokeInside);
        return;
    }
    case NodeKind::canvas: {
        auto const& d = node.dataAs<CanvasData>();
        h.add(d.size.width);
        h.add(d.size.height);
        h.add(std::string_view(d.markup));
        return;
    }
    case NodeKind::button:
        h.add(static_cast<std::uint64_t>(node.dataAs<ButtonData>().role));
        return;
    case NodeKind::textField: {
        auto const& d = node.dataAs<TextFieldData>();
        // The text is read at the moment of hashing, so typing changes the hash even when the rest
        // of the field stays as it was.
        h.add(std::string_view(d.text.get()));
        h.add(std::string_view(d.placeholder));
        h.add(d.secure);
        h.add(d.multiline);
        h.add(static_cast<std::uint64_t>(d.submitLabel));
        // Both limits in one number: 2 to 5 lines gives 2 * 1024 + 5 = 2053. Pairs stay distinct
        // while maxLines is below 1024.
        h.add(static_cast<std::uint64_t>(d.minLines) * 1024 +
              static_cast<std::uint64_t>(d.maxLines));
        return;
    }
    case NodeKind::toggle:
        h.add(node.dataAs<ToggleData>().isOn.get());
        return;
    case NodeKind::slider: {
        auto const& d = node.dataAs<SliderData>();
        h.add(d.value.get());
        h.add(d.minimum);
        h.add(d.maximum);
        h.add(d.step);
        return;
    }
    case NodeKind::picker: {
        auto const& d = node.dataAs<PickerData>();
        for (auto const& o : d.options)
            h.add(std::string_view(o));
        // Options and the current selection both count, so choosing another option changes the
        // hash though the list is the same.
        h.add(d.selection.get());
        return;
    }
    case NodeKind::progress:
        h.add(node.dataAs<ProgressData>().fraction);
        return;
    case NodeKind::link:
        h.add(std::string_view(node.dataAs<LinkData>().url));
        return;
    case NodeKind::tabView: {
        auto const& d = node.dataAs<TabViewData>();
        for (auto const& t : d.tabs) {
            h.add(std::string_view(t.value));
            h.add(std::string_view(t.title));
            h.add(std::string_view(t.icon));
        }
        h.add(static_cast<std::uint64_t>(d.selected));
        h.add(d.barHidden);
        return;
    }
    case NodeKind::navigationStack: {
        auto const& d = node.dataAs<NavigationStackData>();
        h.add(static_cast<std::uint64_t>(d.depth));
        h.add(std::string_view(d.title));
        h.add(std::string_view(d.subtitle));
        h.add(d.inlineTitle);
        h.add(d.backHidden);
        // The back button's name: the page below's title, else the word the root set.
        if (d.depth > 0)
            h.add(std::string_view(d.backTitle.empty() ? backButtonName() : d.backTitle));
        h.add(d.background);
        // Toolbar items live in the stack's data, so they are taken in here, each as its placement
        // followed by the item's own content hash. A change that alters an item's hash thus
        // reaches the stack's.
        for (auto const& [placement, item] : d.toolbar) {
            h.add(static_cast<std::uint64_t>(placement));
            h.add(item->contentHash());
        }
        return;
    }
    case NodeKind::pager:
        h.add(node.dataAs<PagerData>().selection.get());
        return;
    case NodeKind::audio: {
        auto const& s = node.dataAs<AudioData>().state;
        h.add(std::string_view(s.source));
        h.add(s.playing);
        h.add(s.rate);
        h.add(s.volume);
        h.add(s.seek);
        h.add(s.seekCommand);
        h.add(s.command);
        return;
    }
    // Kinds without a case add no data of their own; their kind, text and modifiers still count.
    default:
        return;
    }
}

} // namespace

void addOwnContent(ContentHasher& h, const Node& node) {
    // The offset sets kinds apart from the modifier indices below, which start at 0x200: kind 3
    // adds 0x103, modifier index 3 adds 0x203. The ranges stay separate while kinds are below
    // 0x100.
    h.add(static_cast<std::uint64_t>(node.kind()) + 0x100);
    h.add(std::string_view(node.text()));
    addData(h, node);
    ModifierHash visit(h);
    // Modifiers go in the order they are held, so the same two applied the other way round are
    // different content.
    for (auto const& modifier : node.modifiers()) {
        // The index is added before the modifier's values, so that equal values in two types of
        // modifier are told apart.
        h.add(static_cast<std::uint64_t>(modifier.index()) + 0x200);
        // Each modifier's hash is beside its rendering and its scan, in modifiers/.
        std::visit(visit, modifier);
    }
}

} // namespace qb::ui
