#include "ui/Modifiers.h"
#include "ui/ShapeView.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"
#include "ui/render/Ignoring.h"
#include "ui/render/Overloaded.h"

#include <cmath>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

HtmlRenderer::Greedy HtmlRenderer::renderFresh(const Node& node, const Context& context,
                                               std::vector<ElementRef>& out) {
    std::uint64_t const identity = node.identity();
    auto const& mods = node.modifiers();

    std::vector<Layer> layers(1);
    Greedy g = renderCore(node, context, layers[0]);
    bool const greedy = isGreedyNode(node);
    auto stamp = [&g](Layer& l) {
        if (g.h)
            l.addClass(CssClass::fillsWidth);
        if (g.v)
            l.addClass(CssClass::fillsHeight);
        if (g.v && g.scrolls)
            l.addClass(CssClass::shrinksToScroll);
    };
    auto wrap = [&]() -> Layer& {
        stamp(layers.back());
        layers.emplace_back();
        // A wrapper passes the size it is given on to a view that fills (as a frame does), so
        // a padded bar stretched along its row is as tall as the row.
        if (g.h || g.v)
            layers.back().addClass(CssClass::frame);
        return layers.back();
    };
    // Inputs hold no children or pseudo-elements: their box modifiers go on a wrapper.
    if (node.kind() == NodeKind::textField || node.kind() == NodeKind::slider) {
        Layer& field = wrap();
        field.classes.clear();
        field.addClass(CssClass::fieldBox);
    }

    for (size_t k = 0; k < mods.size(); ++k) {
        Layer* L = &layers.back();
        std::visit(
            Overloaded{
                [&](const Padding& m) {
                    if (!L->acceptsPadding() || L->masked)
                        L = &wrap();
                    L->padding = L->padding + m.insets;
                    L->hasPadding = true;
                },
                [&](const modifier::Frame& m) {
                    bool const onCore =
                        greedy && layers.size() == 1 && !L->hasPadding && L->acceptsPadding();
                    if (!onCore) {
                        L = &wrap();
                        if (L->classes.empty())
                            L->addClass(CssClass::frame);
                        if (m.alignment.horizontal != HorizontalAlignment::center)
                            L->addStyle(std::string("justify-content:") +
                                        justify(m.alignment.horizontal) + ";");
                        if (m.alignment.vertical != VerticalAlignment::center)
                            L->addStyle(std::string("align-items:") + alignV(m.alignment.vertical) +
                                        ";");
                    }
                    L->frame = true;
                    if (m.width)
                        g.h = false;
                    if (m.height)
                        g.v = false;
                    if (m.maxWidth && std::isinf(*m.maxWidth))
                        g.h = true;
                    if (m.maxHeight && std::isinf(*m.maxHeight))
                        g.v = true;
                    if (m.width) {
                        // Its width is its own, whatever narrows inside it.
                        g.gives = false;
                        L->addStyle("width:" + px(*m.width) + ";");
                        L->addClass(CssClass::fixedWidth);
                    }
                    if (m.height) {
                        L->addStyle("height:" + px(*m.height) + ";");
                        L->addClass(CssClass::fixedHeight);
                    }
                    if (m.minWidth)
                        L->addStyle("min-width:" + px(*m.minWidth) + ";");
                    if (m.minHeight)
                        L->addStyle("min-height:" + px(*m.minHeight) + ";");
                    if (m.maxWidth) {
                        if (std::isinf(*m.maxWidth))
                            L->addClass(CssClass::fillsWidth);
                        else
                            L->addStyle("max-width:" + px(*m.maxWidth) + ";");
                    }
                    if (m.maxHeight) {
                        if (std::isinf(*m.maxHeight)) {
                            L->addClass(CssClass::fillsHeight);
                        } else {
                            L->addStyle("max-height:" + px(*m.maxHeight) + ";");
                            // It fills the height it is given up to its limit, and the views
                            // around it take no more height from it than that: they are
                            // not made to fill (a slider in a row, a transcript whole
                            // while it fits and scrolling beyond).
                            if (g.v)
                                L->addClass(CssClass::fillsHeight);
                            g.v = false;
                        }
                    }
                },
                [&](const FixedSize& m) {
                    // Only the fixed axis keeps its ideal size: the style sheet stops the shrinking
                    // where that axis is the parent's, so a view fixed in height still narrows
                    // and wraps in a row.
                    if (m.horizontal) {
                        g.h = false;
                        L->addClass(CssClass::idealWidth);
                        // On one line with its spaces kept, as a code line's indent.
                        L->addStyle("white-space:pre;");
                    }
                    if (m.vertical) {
                        g.v = false;
                        L->addClass(CssClass::idealHeight);
                    }
                },
                [&](const LayoutPriority& m) {
                    if (m.value > 0)
                        L->addStyle("flex-shrink:0;");
                },
                [&](const Offset& m) {
                    L->effect = true;
                    L->transform = "translate(" + px(m.x) + "," + px(m.y) + ")" + L->transform;
                },
                [&](const Background& m) {
                    Node const& view = *m.view;
                    bool const plainFill =
                        view.kind() == NodeKind::shape && view.modifiers().empty() &&
                        view.dataAs<ShapeData>().fill && !view.dataAs<ShapeData>().stroke;
                    if (plainFill) {
                        auto const& shape = view.dataAs<ShapeData>();
                        std::string const radius = shape.shape.cssRadius();
                        if (!L->acceptsBox() || L->background ||
                            (!L->radius.empty() && L->radius != radius))
                            L = &wrap();
                        L->background = true;
                        L->addStyle("background:" + cssPaint(*shape.fill) + ";");
                        if (radius != "0")
                            L->radius = radius;
                        return;
                    }
                    if (!L->acceptsBox())
                        L = &wrap();
                    Layer holder;
                    holder.addClass(CssClass::backgroundView);
                    holder.keepPhrasing(context.phrasing);
                    if (m.alignment != Alignment::center)
                        holder.addStyle(std::string("justify-content:") +
                                        justify(m.alignment.horizontal) +
                                        ";align-items:" + alignV(m.alignment.vertical) + ";");
                    holder.attrs = " aria-hidden=\"true\"";
                    renderNode(view, context, holder.children);
                    L->before.push_back(
                        holder.finish(mixIdentity(identity, identityStep::layer + 500 + k)));
                    L->views = true;
                    L->positioned();
                },
                [&](const Overlay& m) {
                    Node const& view = *m.view;
                    if (view.kind() == NodeKind::shape && view.modifiers().empty()) {
                        auto const& shape = view.dataAs<ShapeData>();
                        if (shape.stroke && !shape.fill && shape.strokeInside &&
                            shape.strokeStyle.dash.empty() &&
                            std::holds_alternative<Color>(*shape.stroke)) {
                            if (!L->acceptsBox() || L->border)
                                L = &wrap();
                            L->border = true;
                            L->addClass(CssClass::innerBorder);
                            L->addStyle("--bw:" + px(shape.strokeStyle.width) +
                                        ";--bc:" + std::get<Color>(*shape.stroke).css() +
                                        ";--br:" + shape.shape.cssRadius() + ";");
                            L->positioned();
                            return;
                        }
                    }
                    if (!L->acceptsBox())
                        L = &wrap();
                    Layer holder;
                    holder.addClass(CssClass::overlayView);
                    if (view.kind() == NodeKind::shape)
                        holder.addClass(CssClass::passesTaps);
                    holder.keepPhrasing(context.phrasing);
                    if (m.alignment != Alignment::center)
                        holder.addStyle(std::string("justify-content:") +
                                        justify(m.alignment.horizontal) +
                                        ";align-items:" + alignV(m.alignment.vertical) + ";");
                    renderNode(view, context, holder.children);
                    L->after.push_back(
                        holder.finish(mixIdentity(identity, identityStep::layer + 600 + k)));
                    L->views = true;
                    L->positioned();
                },
                [&](const Foreground& m) {
                    if (!L->color) {
                        if (auto const* c = std::get_if<Color>(&m.style)) {
                            L->color = "color:" + c->css() + ";";
                        } else {
                            // A gradient fills the glyphs through a clipped background.
                            L->color = "background:" + cssPaint(m.style) +
                                       ";-webkit-background-clip:text;background-clip:text;color:"
                                       "transparent;";
                        }
                    }
                },
                [&](const Tint& m) {
                    if (!L->tint)
                        L->tint =
                            "--tint:" + m.color.css() + ";accent-color:" + m.color.css() + ";";
                },
                [&](const Opacity& m) {
                    L->effect = true;
                    L->opacity *= m.value;
                },
                [&](const Scale& m) {
                    L->effect = true;
                    std::string const ax = num(m.anchor.x * 100) + "%";
                    std::string const ay = num(m.anchor.y * 100) + "%";
                    L->transform = "translate(" + ax + "," + ay + ") scale(" + num(m.x) + "," +
                                   num(m.y) + ") translate(-" + ax + ",-" + ay + ")" + L->transform;
                },
                [&](const Rotation& m) {
                    L->effect = true;
                    std::string const ax = num(m.anchor.x * 100) + "%";
                    std::string const ay = num(m.anchor.y * 100) + "%";
                    L->transform = "translate(" + ax + "," + ay + ") rotate(" + num(m.degrees) +
                                   "deg) translate(-" + ax + ",-" + ay + ")" + L->transform;
                },
                [&](const Shadow& m) {
                    L->effect = true;
                    L->filter += (L->filter.empty() ? "" : " ") + std::string("drop-shadow(") +
                                 px(m.x) + " " + px(m.y) + " " + px(m.radius) + " " +
                                 m.color.css() + ")";
                },
                [&](const Clip& m) {
                    std::string const radius = m.shape.cssRadius();
                    if (L->clip || L->effect || (!L->radius.empty() && L->radius != radius))
                        L = &wrap();
                    L->clip = true;
                    if (radius != "0")
                        L->radius = radius;
                },
                [&](const Hidden&) { L->addStyle("visibility:hidden;"); },
                [&](const ZIndex& m) {
                    L->addStyle("position:relative;z-index:" + num(std::round(m.value)) + ";");
                },
                [&](const FontSet& m) {
                    if (!L->font)
                        L->font = m.font.css();
                },
                [&](const FontWeightSet& m) {
                    if (!L->weight)
                        L->weight = "font-weight:" + std::to_string(cssWeight(m.weight)) + ";";
                },
                [&](const ItalicSet&) {
                    if (!L->italic)
                        L->italic = "font-style:italic;";
                },
                [&](const MonospacedDigitSet&) {
                    if (!L->digits)
                        L->digits = "font-variant-numeric:tabular-nums;";
                },
                // The page rolls the changed digits while the change animates (--qb-tr set).
                [&](const ContentTransitionNumeric&) { L->addClass(CssClass::rollingNumber); },
                [&](const Tracking& m) {
                    if (!L->tracking)
                        L->tracking = "letter-spacing:" + px(m.value) + ";";
                },
                [&](const TextCaseSet& m) {
                    if (!L->textCase)
                        L->textCase = m.value == TextCase::uppercase   ? "text-transform:uppercase;"
                                      : m.value == TextCase::lowercase ? "text-transform:lowercase;"
                                                                       : "text-transform:none;";
                },
                [&](const MultilineTextAlignment& m) {
                    if (!L->textAlign)
                        L->textAlign = std::string("text-align:") + textAlign(m.value) + ";";
                },
                [&](const PreferredColorScheme& m) {
                    if (!L->scheme)
                        L->scheme = m.scheme == ColorScheme::dark ? "color-scheme:dark;"
                                                                  : "color-scheme:light;";
                },
                [&](const OnTap& m) {
                    if (L->handler)
                        L = &wrap();
                    L->handler = true;
                    if (context.enabled) {
                        L->attrs += " data-t=\"" + targetAttr(targetId(identity, k)) + "\"";
                        // Only a view that reads the tap's place has its box measured.
                        if (m.wantsLocation)
                            L->attrs += " data-at";
                    }
                },
                [&](const OnDrag& m) {
                    if (context.enabled)
                        L->attrs += " data-drag=\"" + targetAttr(targetId(identity, k)) +
                                    "\" data-dmin=\"" + num(m.minimumDistance) + "\"";
                },
                // Reported even while disabled: it describes the page, like a measurement.
                [&](const OnScroll&) {
                    L->attrs += " data-scroll=\"" + targetAttr(targetId(identity, k)) + "\"";
                },
                [&](const PressEffect& m) {
                    if (!context.enabled)
                        return;
                    L->attrs += " data-press";
                    L->addStyle("--po:" + num(m.opacity) + ";--ps:" + num(m.scale) + ";");
                    if (m.animation)
                        L->addStyle("--pt:" + m.animation->cssTiming() + ";");
                },
                [&](const AnimationSet&) {
                    auto it =
                        m_frame.animations.find(mixIdentity(identity, identityStep::watch + k));
                    if (it != m_frame.animations.end() && !L->animation)
                        L->animation = "--qb-tr:" + it->second + ";";
                },
                [&](const SafeAreaBar& m) {
                    L = &wrap();
                    g = {true, true, true};
                    L->classes.clear();
                    L->addClass(CssClass::safeAreaBar);
                    if (m.edge == Edges::top)
                        L->addClass(CssClass::topEdge);
                    Layer bar;
                    bar.addClass(CssClass::safeAreaBarContent);
                    bar.keepPhrasing(context.phrasing);
                    if (m.spacing > 0)
                        bar.addStyle((m.edge == Edges::top ? "padding-bottom:" : "padding-top:") +
                                     px(m.spacing) + ";");
                    renderNode(*m.content, context, bar.children);
                    ElementRef barElement =
                        bar.finish(mixIdentity(identity, identityStep::layer + 700 + k));
                    if (m.edge == Edges::top)
                        L->before.push_back(std::move(barElement));
                    else
                        L->after.push_back(std::move(barElement));
                },
                // Rendered elsewhere: settings the views inside inherit (renderNode), the
                // accessibility of the core element (below), what a control reads of its own
                // (HtmlRendererControls, HtmlRendererNavigation); handlers, lifecycle, chrome
                // and presentations the frame build takes; and what the page never shows.
                Ignoring<LineLimit, MinimumScaleFactor, Disabled, ListRowBackground,
                         ListRowSeparator, AccessibilityLabel, AccessibilityTraits,
                         AccessibilityHidden, AccessibilityIdentifier, AccessibilityHeading,
                         AccessibilityAdjustable, KeyboardShortcut, Help, KeyboardTypeSet, Focused,
                         TabBottomAccessory, OnKeyPress, OnSubmit, OnAppear, OnDisappear, OnChange,
                         OnTimer, TransitionSet, EnvironmentValue, NavigationTitle,
                         NavigationSubtitle, NavigationTitleInline, ToolbarItem, TabBarHidden,
                         BackButtonHidden, Sheet, Alert, LineSpacing, HitTesting, Identifier,
                         ContentShape>{},
            },
            mods[k]);
    }

    // Accessibility goes on the core element, which carries the role.
    Layer& core = layers.front();
    bool identified = false; // the innermost identifier names the element
    bool named = false;
    AccessibilityTrait traits{};
    for (auto const& m : mods) {
        if (auto const* label = std::get_if<AccessibilityLabel>(&m)) {
            attr(core.attrs, "aria-label", label->text);
            named = true;
        } else if (auto const* t = std::get_if<AccessibilityTraits>(&m)) {
            traits = static_cast<AccessibilityTrait>(
                (static_cast<std::uint8_t>(traits) | static_cast<std::uint8_t>(t->add)) &
                ~static_cast<std::uint8_t>(t->remove));
        } else if (auto const* shortcut = std::get_if<KeyboardShortcut>(&m)) {
            attr(core.attrs, "aria-keyshortcuts", shortcut->key);
        } else if (auto const* help = std::get_if<Help>(&m)) {
            attr(core.attrs, "title", help->text);
        } else if (auto const* identifier = std::get_if<AccessibilityIdentifier>(&m);
                   identifier && !identified) {
            attr(core.attrs, "data-testid", identifier->id);
            identified = true;
        }
    }
    core.attrs += accessibilityAttributes(node, traits, context);
    // A bare box is no control: named, it reads as a group of what it holds.
    if (named && core.tag == "div" && core.attrs.find(" role=") == std::string::npos)
        core.attrs += " role=\"group\"";
    for (Layer& layer : layers)
        layer.keepPhrasing(context.phrasing);
    Layer& outermost = layers.back();
    if (auto const* hiddenA11y = node.findLast<AccessibilityHidden>();
        hiddenA11y && hiddenA11y->value)
        outermost.attrs += " aria-hidden=\"true\"";
    if (auto it = m_frame.entrances.find(identity); it != m_frame.entrances.end()) {
        auto const& t = it->second.transition;
        outermost.attrs += " data-enter";
        outermost.addStyle("--qb-in:" + it->second.timing + ";--qb-io:" + num(t.opacity) +
                           ";--qb-is:" + num(t.scale) + ";--qb-ix:" + num(t.offsetX * 100) +
                           "%;--qb-iy:" + num(t.offsetY * 100) + "%;--qb-ia:" +
                           num(t.anchor.x * 100) + "% " + num(t.anchor.y * 100) + "%;");
    }

    stamp(outermost);
    if (g.words && !g.gives)
        outermost.addClass(CssClass::keepsWords);

    // Nest the layers: each wraps the one before it; the outermost carries the node's identity.
    ElementRef inner = layers[0].finish(
        layers.size() == 1 ? identity : mixIdentity(identity, identityStep::layer));
    for (size_t i = 1; i < layers.size(); ++i) {
        layers[i].children.insert(layers[i].children.begin(), std::move(inner));
        inner = layers[i].finish(
            i + 1 == layers.size() ? identity : mixIdentity(identity, identityStep::layer + i));
    }
    out.push_back(std::move(inner));
    return g;
}

} // namespace qb::ui
