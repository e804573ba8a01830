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
#include "ui/render/Ignoring.h"
#include "ui/render/Overloaded.h"

namespace qb::ui {

using namespace modifier;

void ContentHasher::add(std::string_view text) {
    m_hash = hashBytes(text, m_hash);
}

void ContentHasher::add(const Color& c) {
    add((static_cast<std::uint64_t>(c.kind()) << 32) | c.hex());
    add(c.alpha());
}

void ContentHasher::add(const Font& f) {
    add(f.style().has_value() ? static_cast<std::uint64_t>(*f.style()) : 99);
    add(f.size());
    add(static_cast<std::uint64_t>(f.resolvedWeight()));
    add(static_cast<std::uint64_t>(f.fontDesign()));
    add(std::string_view(f.family()));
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
    add(static_cast<std::uint64_t>(s.index()));
    std::visit(Overloaded{
                   [&](const Color& c) { add(c); },
                   [&](const LinearGradient& g) {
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
    add(static_cast<std::uint64_t>(s.cap) * 8 + static_cast<std::uint64_t>(s.join));
    add(s.miterLimit);
    for (double d : s.dash)
        add(d);
    add(s.dashPhase);
}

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
    add(static_cast<std::uint64_t>(a.horizontal) * 16 + static_cast<std::uint64_t>(a.vertical));
}

namespace {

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
        h.add(std::string_view(d.text.get()));
        h.add(std::string_view(d.placeholder));
        h.add(d.secure);
        h.add(d.multiline);
        h.add(static_cast<std::uint64_t>(d.submitLabel));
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
    default:
        return;
    }
}

} // namespace

void addOwnContent(ContentHasher& h, const Node& node) {
    h.add(static_cast<std::uint64_t>(node.kind()) + 0x100);
    h.add(std::string_view(node.text()));
    addData(h, node);
    for (auto const& modifier : node.modifiers()) {
        h.add(static_cast<std::uint64_t>(modifier.index()) + 0x200);
        std::visit(
            Overloaded{
                [&](const Padding& m) { h.add(m.insets); },
                [&](const modifier::Frame& m) {
                    h.add(m.width);
                    h.add(m.height);
                    h.add(m.minWidth);
                    h.add(m.maxWidth);
                    h.add(m.minHeight);
                    h.add(m.maxHeight);
                    h.add(m.alignment);
                },
                [&](const FixedSize& m) {
                    h.add(static_cast<std::uint64_t>(m.horizontal * 2 + m.vertical));
                },
                [&](const LayoutPriority& m) { h.add(m.value); },
                [&](const Offset& m) {
                    h.add(m.x);
                    h.add(m.y);
                },
                [&](const Background& m) {
                    h.add(m.view->contentHash());
                    h.add(m.alignment);
                },
                [&](const Overlay& m) {
                    h.add(m.view->contentHash());
                    h.add(m.alignment);
                },
                [&](const Foreground& m) { h.add(m.style); },
                [&](const Tint& m) { h.add(m.color); },
                [&](const Opacity& m) { h.add(m.value); },
                [&](const Scale& m) {
                    h.add(m.x);
                    h.add(m.y);
                    h.add(m.anchor);
                },
                [&](const Rotation& m) {
                    h.add(m.degrees);
                    h.add(m.anchor);
                },
                [&](const Shadow& m) {
                    h.add(m.color);
                    h.add(m.radius);
                    h.add(m.x);
                    h.add(m.y);
                },
                [&](const Clip& m) { h.add(m.shape); },
                [&](const ZIndex& m) { h.add(m.value); },
                [&](const FontSet& m) { h.add(m.font); },
                [&](const FontWeightSet& m) { h.add(static_cast<std::uint64_t>(m.weight)); },
                [&](const LineLimit& m) { h.add(m.lines); },
                [&](const MinimumScaleFactor& m) { h.add(m.factor); },
                [&](const Tracking& m) { h.add(m.value); },
                [&](const TextCaseSet& m) { h.add(static_cast<std::uint64_t>(m.value)); },
                [&](const MultilineTextAlignment& m) {
                    h.add(static_cast<std::uint64_t>(m.value));
                },
                [&](const LineSpacing& m) { h.add(m.value); },
                [&](const OnDrag& m) { h.add(m.minimumDistance); },
                [&](const OnTap& m) { h.add(static_cast<std::uint64_t>(m.wantsLocation)); },
                [&](const KeyboardShortcut& m) {
                    h.add(std::string_view(m.key));
                    h.add(static_cast<std::uint64_t>(m.modifiers));
                },
                [&](const Disabled& m) { h.add(m.value); },
                [&](const HitTesting& m) { h.add(m.enabled); },
                [&](const AccessibilityLabel& m) { h.add(std::string_view(m.text)); },
                [&](const AccessibilityTraits& m) {
                    h.add(static_cast<std::uint64_t>(m.add) * 256 +
                          static_cast<std::uint64_t>(m.remove));
                },
                [&](const AccessibilityHidden& m) { h.add(m.value); },
                [&](const AccessibilityHeading& m) { h.add(static_cast<std::uint64_t>(m.level)); },
                [&](const AccessibilityAdjustable& m) {
                    h.add(m.value);
                    h.add(m.minimum);
                    h.add(m.maximum);
                    h.add(m.step);
                    h.add(std::string_view(m.valueText));
                },
                [&](const KeyboardTypeSet& m) { h.add(static_cast<std::uint64_t>(m.type)); },
                [&](const Help& m) { h.add(std::string_view(m.text)); },
                [&](const AccessibilityIdentifier& m) { h.add(std::string_view(m.id)); },
                [&](const Identifier& m) { h.add(std::string_view(m.id)); },
                [&](const TransitionSet& m) { h.add(m.transition); },
                [&](const ListRowBackground& m) { h.add(m.color); },
                [&](const ListRowSeparator& m) {
                    h.add(m.tint);
                    h.add(m.hidden);
                },
                [&](const PressEffect& m) {
                    h.add(m.opacity);
                    h.add(m.scale);
                    h.add(m.animation);
                },
                [&](const Focused& m) { h.add(m.isFocused.get()); },
                [&](const PreferredColorScheme& m) { h.add(static_cast<std::uint64_t>(m.scheme)); },
                [&](const SafeAreaBar& m) {
                    h.add(m.content->contentHash());
                    h.add(static_cast<std::uint64_t>(m.edge));
                    h.add(m.spacing);
                },
                [&](const TabBottomAccessory& m) { h.add(m.content->contentHash()); },
                [&](const ContentShape& m) { h.add(m.shape); },
                // Their presence (the index above) is all the page shows of them.
                Ignoring<ContentTransitionNumeric, Hidden, ItalicSet, MonospacedDigitSet,
                         OnScroll>{},
                // Handlers, lifecycle hooks, navigation chrome, presentations and
                // environment values show on the page only through other parts.
                Ignoring<OnKeyPress, OnSubmit, OnAppear, OnDisappear, OnChange, OnTimer,
                         AnimationSet, EnvironmentValue, NavigationTitle, NavigationSubtitle,
                         NavigationTitleInline, ToolbarItem, TabBarHidden, BackButtonHidden, Sheet,
                         Alert>{},
            },
            modifier);
    }
}

} // namespace qb::ui
