#include "ui/render/HtmlRenderer.h"

#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/ShapeView.h"
#include "ui/Text.h"
#include "ui/render/ContentHash.h"
#include "ui/render/Identity.h"
#include "ui/render/Overloaded.h"

#include <cmath>
#include <cstdio>

namespace qb::ui {

using namespace modifier;

namespace {

std::string num(double v) {
    return numberText(v);
}

std::string px(double v) {
    std::string out;
    appendNumber(out, v);
    out += "px";
    return out;
}

const char* justify(HorizontalAlignment a) {
    switch (a) {
    case HorizontalAlignment::leading:
        return "flex-start";
    case HorizontalAlignment::trailing:
        return "flex-end";
    case HorizontalAlignment::center:
        break;
    }
    return "center";
}

const char* alignV(VerticalAlignment a) {
    switch (a) {
    case VerticalAlignment::top:
        return "flex-start";
    case VerticalAlignment::bottom:
        return "flex-end";
    case VerticalAlignment::firstTextBaseline:
        return "baseline";
    case VerticalAlignment::lastTextBaseline:
        return "last baseline";
    case VerticalAlignment::center:
        break;
    }
    return "center";
}

const char* textAlign(HorizontalAlignment a) {
    switch (a) {
    case HorizontalAlignment::center:
        return "center";
    case HorizontalAlignment::trailing:
        return "right";
    case HorizontalAlignment::leading:
        break;
    }
    return "left";
}

void attr(std::string& out, const char* name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendEscapedHtml(out, value);
    out += '"';
}

std::string targetAttr(std::uint64_t id) {
    return elementId(id);
}

bool isGreedy(NodeKind kind) {
    return kind == NodeKind::shape || kind == NodeKind::image || kind == NodeKind::canvas ||
           kind == NodeKind::geometry;
}

bool hasContent(const Node& node) {
    return node.kind() != NodeKind::empty;
}

std::string iconUrl(const std::string& asset) {
    if (!isValidAssetName(asset))
        return {};
    return "url(/assets/" + asset + ".svg)";
}

} // namespace

// An element being assembled from a node's core and the modifiers that fit on it. When a
// modifier cannot go on the current element without changing what it means (padding outside a
// background, a second frame), the current element is wrapped in a new one.
struct HtmlRenderer::Layer {
    std::string tag = "div";
    bool isVoid = false;
    std::string classes;
    std::string style;
    std::string attrs;
    std::string inner;
    std::vector<ElementRef> children;
    std::vector<ElementRef> before;
    std::vector<ElementRef> after;

    EdgeInsets padding;
    bool hasPadding = false;
    bool frame = false;
    bool background = false;
    bool border = false;
    bool outline = false;
    bool clip = false;
    bool effect = false;
    bool handler = false;
    bool views = false;
    std::string radius;
    double opacity = 1;
    std::string transform;
    std::string filter;
    // Inherited text properties: the first (innermost) setting on this element wins.
    std::optional<std::string> font, weight, italic, digits, color, tint, tracking, textCase,
        textAlign, scheme, animation;

    void addClass(std::string_view c) {
        if (!classes.empty())
            classes += ' ';
        classes += c;
    }
    void addStyle(std::string_view s) { style += s; }
    bool acceptsPadding() const {
        return !frame && !background && !border && !outline && !clip && !effect && !views;
    }
    bool acceptsBox() const { return !clip && !effect; }
    void positioned() {
        if (classes.find("rel") == std::string::npos)
            addClass("rel");
    }

    ElementRef finish(std::uint64_t id) {
        auto shared = std::make_shared<Element>();
        Element& e = *shared;
        e.id = id;
        std::string& o = e.open;
        o.reserve(64 + classes.size() + style.size() + attrs.size());
        o += '<';
        o += tag;
        o += " id=\"";
        appendElementId(o, id);
        o += '"';
        if (!classes.empty())
            attr(o, "class", classes);
        std::string s;
        if (hasPadding)
            s += "padding:" + px(padding.top) + " " + px(padding.trailing) + " " +
                 px(padding.bottom) + " " + px(padding.leading) + ";";
        if (!radius.empty())
            s += "border-radius:" + radius + ";";
        if (clip)
            s += "overflow:hidden;";
        if (opacity != 1)
            s += "opacity:" + num(opacity) + ";";
        if (!transform.empty())
            s += "transform:" + transform + ";transform-origin:0 0;";
        if (!filter.empty())
            s += "filter:" + filter + ";";
        if (font)
            s += *font;
        if (weight)
            s += *weight;
        if (italic)
            s += *italic;
        if (digits)
            s += *digits;
        if (color)
            s += *color;
        if (tint)
            s += *tint;
        if (tracking)
            s += *tracking;
        if (textCase)
            s += *textCase;
        if (textAlign)
            s += *textAlign;
        if (scheme)
            s += *scheme;
        if (animation)
            s += *animation;
        s += style;
        if (!s.empty())
            attr(o, "style", s);
        o += attrs;
        o += '>';
        e.inner = std::move(inner);
        if (!isVoid) {
            e.close = tag == "div"        ? "</div>"
                      : tag == "span"     ? "</span>"
                      : tag == "button"   ? "</button>"
                      : tag == "svg"      ? "</svg>"
                      : tag == "a"        ? "</a>"
                      : tag == "nav"      ? "</nav>"
                      : tag == "textarea" ? "</textarea>"
                                          : "</div>";
        }
        e.children.reserve(before.size() + children.size() + after.size());
        for (auto& c : before)
            e.children.push_back(std::move(c));
        for (auto& c : children)
            e.children.push_back(std::move(c));
        for (auto& c : after)
            e.children.push_back(std::move(c));
        e.seal();
        return shared;
    }
};

ElementRef HtmlRenderer::iconElement(std::uint64_t id, const std::string& asset, const char* cls) {
    Layer l;
    l.tag = "span";
    l.addClass(cls);
    l.addStyle("--src:" + iconUrl(asset) + ";");
    l.attrs = " aria-hidden=\"true\"";
    return l.finish(id);
}

ElementRef HtmlRenderer::render() {
    Layer app;
    app.addClass("app");
    if (m_frame.reduceMotion)
        app.attrs = " data-rm";
    Layer main;
    main.addClass("main");
    if (!m_frame.presentations.empty())
        main.attrs += " inert";
    renderNode(m_frame.root, Context{}, main.children);
    app.children.push_back(main.finish(mainIdentity));
    int const top = m_frame.topModalLayer();
    for (auto const& p : m_frame.presentations)
        app.children.push_back(renderPresentation(p, p.layer < top));
    return app.finish(appIdentity);
}

ElementRef HtmlRenderer::renderPresentation(const Presentation& p, bool covered) {
    Layer layer;
    std::string const dismiss = targetAttr(targetId(p.identity));
    // The layer lies outside the content, so it takes the colour scheme its content asks for.
    if (auto const* scheme = p.content.findLast<PreferredColorScheme>())
        layer.addStyle(scheme->scheme == ColorScheme::dark ? "color-scheme:dark;"
                                                           : "color-scheme:light;");
    if (p.kind == Presentation::Kind::sheet) {
        layer.addClass("layer shl");
        if (covered)
            layer.attrs += " inert";
        Layer scrim;
        scrim.addClass("scrim");
        scrim.attrs = " data-dismiss=\"" + dismiss + "\"";
        layer.children.push_back(scrim.finish(mixIdentity(p.identity, identityStep::layer + 1)));
        Layer sheet;
        sheet.addClass("sheet");
        sheet.attrs = " role=\"dialog\" aria-modal=\"true\" data-sheet=\"" + dismiss +
                      "\" data-detent=\"" + (p.detent == SheetDetent::medium ? "medium" : "large") +
                      "\"";
        bool const canResize = p.options.detents.size() > 1;
        if (canResize)
            sheet.attrs += " data-detents=\"both\"";
        if (p.options.dragIndicator) {
            Layer grabber;
            grabber.addClass("grab");
            grabber.attrs = " aria-hidden=\"true\"";
            sheet.children.push_back(
                grabber.finish(mixIdentity(p.identity, identityStep::layer + 2)));
        }
        Layer body;
        body.addClass("sbody");
        renderNode(p.content, Context{}, body.children);
        sheet.children.push_back(body.finish(mixIdentity(p.identity, identityStep::layer + 3)));
        layer.children.push_back(sheet.finish(mixIdentity(p.identity, identityStep::layer + 4)));
        return layer.finish(p.identity);
    }
    bool const dialog = p.kind == Presentation::Kind::confirmation;
    layer.addClass(dialog ? "layer cdl" : "layer all");
    if (covered)
        layer.attrs += " inert";
    Layer scrim;
    scrim.addClass("scrim");
    if (dialog)
        scrim.attrs = " data-dismiss=\"" + dismiss + "\"";
    layer.children.push_back(scrim.finish(mixIdentity(p.identity, identityStep::layer + 1)));
    Layer box;
    box.addClass(dialog ? "cd" : "alert");
    box.attrs =
        std::string(" role=\"alertdialog\" aria-modal=\"true\" data-sheet=\"") + dismiss + "\"";
    if (!p.title.empty()) {
        Layer title;
        title.tag = "span";
        title.addClass("al-t");
        appendEscapedHtml(title.inner, p.title);
        box.children.push_back(title.finish(mixIdentity(p.identity, identityStep::layer + 2)));
    }
    if (!p.message.empty()) {
        Layer message;
        message.tag = "span";
        message.addClass("al-m");
        appendEscapedHtml(message.inner, p.message);
        box.children.push_back(message.finish(mixIdentity(p.identity, identityStep::layer + 3)));
    }
    Layer buttons;
    buttons.addClass("al-b");
    for (size_t i = 0; i < p.buttons.size(); ++i) {
        auto const& b = p.buttons[i];
        Layer button;
        button.tag = "button";
        button.attrs = " type=\"button\" data-t=\"" + targetAttr(targetId(p.identity, i)) + "\"";
        button.addClass(b.role == ButtonRole::cancel        ? "ab cancel"
                        : b.role == ButtonRole::destructive ? "ab destr"
                                                            : "ab");
        appendEscapedHtml(button.inner, b.label);
        buttons.children.push_back(
            button.finish(mixIdentity(p.identity, identityStep::layer + 10 + i)));
    }
    box.children.push_back(buttons.finish(mixIdentity(p.identity, identityStep::layer + 4)));
    layer.children.push_back(box.finish(mixIdentity(p.identity, identityStep::layer + 5)));
    return layer.finish(p.identity);
}

HtmlRenderer::Greedy HtmlRenderer::renderChildren(const Node& node, const Context& context,
                                                  std::vector<ElementRef>& out) {
    Greedy all;
    bool const vertical = node.kind() == NodeKind::vstack;
    bool const horizontal = node.kind() == NodeKind::hstack;
    for (auto const& child : node.children()) {
        Greedy g = renderNode(child, context, out);
        // A spacer takes the free space along its stack, a divider spans across it.
        if (child.kind() == NodeKind::spacer) {
            g.v = g.v || vertical;
            g.h = g.h || horizontal;
        } else if (child.kind() == NodeKind::divider) {
            g.h = g.h || vertical;
            g.v = g.v || horizontal;
        }
        all.h = all.h || g.h;
        all.v = all.v || g.v;
        all.scrolls = all.scrolls || (g.v && g.scrolls);
    }
    return all;
}

HtmlRenderer::Greedy HtmlRenderer::renderNode(const Node& node, const Context& outer,
                                              std::vector<ElementRef>& out) {
    switch (node.kind()) {
    case NodeKind::empty:
    case NodeKind::component:
        return {};
    case NodeKind::scrollReader:
        return renderChildren(node, outer, out);
    default:
        break;
    }
    std::uint64_t const identity = node.identity();
    auto const& mods = node.modifiers();

    // What passes down to the children: settings closest to the node win.
    Context context = outer;
    for (size_t k = mods.size(); k-- > 0;) {
        std::visit(Overloaded{
                       [&](const Disabled& m) {
                           if (m.value)
                               context.enabled = false;
                       },
                       [&](const LineLimit& m) { context.lineLimit = m.lines; },
                       [&](const MinimumScaleFactor& m) { context.minimumScale = m.factor; },
                       [&](const ListRowBackground& m) { context.rowBackground = m.color; },
                       [&](const ListRowSeparator& m) {
                           if (m.tint)
                               context.separatorTint = m.tint;
                           context.separatorHidden = m.hidden;
                       },
                       [](const auto&) {},
                   },
                   mods[k]);
    }

    if (node.kind() == NodeKind::group && mods.empty())
        return renderChildren(node, context, out);

    // An unchanged subtree under unchanged inherited settings renders as last time.
    std::uint64_t key = 0;
    size_t const first = m_next ? m_next->position() : 0;
    if (m_next && identity != 0) {
        ContentHasher h;
        h.add(node.contentHash());
        h.add(context.enabled);
        h.add(context.lineLimit);
        h.add(context.minimumScale);
        h.add(context.rowBackground);
        h.add(context.separatorTint);
        h.add(context.separatorHidden);
        key = h.value();
        if (m_previous) {
            if (auto const* hit = m_previous->find(identity); hit && hit->key == key) {
                out.push_back(hit->element);
                m_next->carry(*m_previous, *hit);
                return {hit->greedyH, hit->greedyV, hit->scrolls};
            }
        }
    }
    Greedy const g = renderFresh(node, context, out);
    if (key)
        m_next->put({identity, key, out.back(), g.h, g.v, g.scrolls, first});
    return g;
}

HtmlRenderer::Greedy HtmlRenderer::renderFresh(const Node& node, const Context& context,
                                               std::vector<ElementRef>& out) {
    std::uint64_t const identity = node.identity();
    auto const& mods = node.modifiers();

    std::vector<Layer> layers(1);
    Greedy g = renderCore(node, context, layers[0]);
    bool const greedy = isGreedy(node.kind());
    auto stamp = [&g](Layer& l) {
        if (g.h && l.classes.find("fw") == std::string::npos)
            l.addClass("fw");
        if (g.v && l.classes.find("fh") == std::string::npos)
            l.addClass("fh");
        if (g.v && g.scrolls && l.classes.find("shr") == std::string::npos)
            l.addClass("shr");
    };
    auto wrap = [&]() -> Layer& {
        stamp(layers.back());
        layers.emplace_back();
        return layers.back();
    };
    // Inputs hold no children or pseudo-elements: their box modifiers go on a wrapper.
    if (node.kind() == NodeKind::textField || node.kind() == NodeKind::slider)
        wrap().addClass("fld");

    for (size_t k = 0; k < mods.size(); ++k) {
        Layer* L = &layers.back();
        std::visit(
            Overloaded{
                [&](const Padding& m) {
                    if (!L->acceptsPadding())
                        L = &wrap();
                    L->padding = L->padding + m.insets;
                    L->hasPadding = true;
                },
                [&](const modifier::Frame& m) {
                    bool const onCore =
                        greedy && layers.size() == 1 && !L->hasPadding && L->acceptsPadding();
                    if (!onCore) {
                        L = &wrap();
                        L->addClass("fr");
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
                        L->addStyle("width:" + px(*m.width) + ";");
                        L->addClass("fxw");
                    }
                    if (m.height) {
                        L->addStyle("height:" + px(*m.height) + ";");
                        L->addClass("fxh");
                    }
                    if (m.minWidth)
                        L->addStyle("min-width:" + px(*m.minWidth) + ";");
                    if (m.minHeight)
                        L->addStyle("min-height:" + px(*m.minHeight) + ";");
                    if (m.maxWidth) {
                        if (std::isinf(*m.maxWidth))
                            L->addClass("fw");
                        else
                            L->addStyle("max-width:" + px(*m.maxWidth) + ";");
                    }
                    if (m.maxHeight) {
                        if (std::isinf(*m.maxHeight))
                            L->addClass("fh");
                        else
                            L->addStyle("max-height:" + px(*m.maxHeight) + ";");
                    }
                },
                [&](const FixedSize& m) {
                    // Only the fixed axis keeps its ideal size: the style sheet stops the shrinking
                    // where that axis is the parent's, so a view fixed in height still narrows
                    // and wraps in a row.
                    if (m.horizontal) {
                        g.h = false;
                        L->addClass("idw");
                        L->addStyle("white-space:nowrap;");
                    }
                    if (m.vertical) {
                        g.v = false;
                        L->addClass("idh");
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
                    holder.addClass("bgv");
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
                            L->addClass("bd");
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
                    holder.addClass(view.kind() == NodeKind::shape ? "ovv pass" : "ovv");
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
                [&](const Tracking& m) {
                    if (!L->tracking)
                        L->tracking = "letter-spacing:" + px(m.value) + ";";
                },
                [&](const TextCaseSet& m) {
                    if (!L->textCase)
                        L->textCase = m.value == TextCase::uppercase ? "text-transform:uppercase;"
                                                                     : "text-transform:lowercase;";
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
                [&](const OnTap&) {
                    if (L->handler)
                        L = &wrap();
                    L->handler = true;
                    if (context.enabled)
                        L->attrs += " data-t=\"" + targetAttr(targetId(identity, k)) + "\"";
                },
                [&](const OnDrag& m) {
                    if (context.enabled)
                        L->attrs += " data-drag=\"" + targetAttr(targetId(identity, k)) +
                                    "\" data-dmin=\"" + num(m.minimumDistance) + "\"";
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
                    L->addClass(m.edge == Edges::top ? "sab top" : "sab");
                    Layer bar;
                    bar.addClass("sab-b");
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
                [](const auto&) {},
            },
            mods[k]);
    }

    // Accessibility goes on the core element, which carries the role.
    Layer& core = layers.front();
    for (auto const& m : mods) {
        if (auto const* label = std::get_if<AccessibilityLabel>(&m))
            attr(core.attrs, "aria-label", label->text);
        else if (auto const* traits = std::get_if<AccessibilityTraits>(&m)) {
            if (has(traits->add, AccessibilityTrait::header))
                core.attrs += " role=\"heading\" aria-level=\"2\"";
            if (has(traits->add, AccessibilityTrait::button) && node.kind() != NodeKind::button)
                core.attrs += " role=\"button\"";
            if (has(traits->add, AccessibilityTrait::selected))
                core.attrs += node.kind() == NodeKind::button ? " aria-pressed=\"true\""
                                                              : " aria-selected=\"true\"";
            if (has(traits->add, AccessibilityTrait::image))
                core.attrs += " role=\"img\"";
        } else if (auto const* shortcut = std::get_if<KeyboardShortcut>(&m)) {
            attr(core.attrs, "aria-keyshortcuts", shortcut->key);
        }
    }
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

void HtmlRenderer::renderListRows(const Node& node, size_t first, const Context& context,
                                  std::vector<ElementRef>& out) {
    auto const& children = node.children();
    bool firstRow = true;
    for (size_t i = first; i < children.size(); ++i) {
        auto const& row = children[i];
        if (!hasContent(row))
            continue;
        if (row.kind() == NodeKind::listSection) {
            renderNode(row, context, out);
            continue;
        }
        Context rowContext = context;
        for (auto it = row.modifiers().rbegin(); it != row.modifiers().rend(); ++it) {
            if (auto const* b = std::get_if<ListRowBackground>(&*it))
                rowContext.rowBackground = b->color;
            else if (auto const* s = std::get_if<ListRowSeparator>(&*it)) {
                if (s->tint)
                    rowContext.separatorTint = s->tint;
                rowContext.separatorHidden = s->hidden;
            } else if (auto const* d = std::get_if<Disabled>(&*it); d && d->value)
                rowContext.enabled = false;
        }
        Layer wrapper;
        wrapper.addClass(firstRow ? "lrow first" : "lrow");
        firstRow = false;
        wrapper.attrs = " role=\"listitem\"";
        if (!rowContext.enabled) {
            wrapper.addClass("dis");
            wrapper.attrs += " aria-disabled=\"true\"";
        }
        if (rowContext.rowBackground)
            wrapper.addStyle("--rb:" + rowContext.rowBackground->css() + ";");
        if (rowContext.separatorTint)
            wrapper.addStyle("--rs:" + rowContext.separatorTint->css() + ";");
        if (rowContext.separatorHidden)
            wrapper.addClass("nosep");
        renderNode(row, context, wrapper.children);
        out.push_back(wrapper.finish(mixIdentity(row.identity(), identityStep::layer + 1000)));
    }
}

void HtmlRenderer::renderNavigation(const Node& node, const Context& context, Layer& core) {
    auto const& data = node.dataAs<NavigationStackData>();
    std::uint64_t const identity = node.identity();
    core.addClass("nav");
    if (data.background)
        core.addStyle("background:" + data.background->css() + ";");
    bool const back = data.depth > 0 && !data.backHidden;
    if (back || !data.title.empty() || !data.toolbar.empty()) {
        Layer bar;
        bar.addClass(data.inlineTitle || data.title.empty() ? "navbar" : "navbar large");
        Layer leading;
        leading.addClass("nb-l");
        if (back) {
            Layer button;
            button.tag = "button";
            button.addClass("nb-back");
            button.attrs = " type=\"button\" aria-label=\"Back\" data-t=\"" +
                           targetAttr(targetId(identity)) + "\"";
            button.children.push_back(iconElement(mixIdentity(identity, identityStep::layer + 2010),
                                                  "ph-caret-left", "img tpl"));
            leading.children.push_back(
                button.finish(mixIdentity(identity, identityStep::layer + 2011)));
        }
        Layer trailing;
        trailing.addClass("nb-r");
        for (auto const& [placement, item] : data.toolbar) {
            bool const left = placement == ToolbarPlacement::cancellationAction ||
                              placement == ToolbarPlacement::topBarLeading;
            renderNode(*item, context, left ? leading.children : trailing.children);
        }
        Layer titles;
        titles.addClass("nb-t");
        if (!data.title.empty()) {
            Layer title;
            title.tag = "span";
            title.addClass("nb-title");
            title.attrs = " role=\"heading\" aria-level=\"1\"";
            appendEscapedHtml(title.inner, data.title);
            titles.children.push_back(
                title.finish(mixIdentity(identity, identityStep::layer + 2012)));
        }
        if (!data.subtitle.empty()) {
            Layer subtitle;
            subtitle.tag = "span";
            subtitle.addClass("nb-sub");
            appendEscapedHtml(subtitle.inner, data.subtitle);
            titles.children.push_back(
                subtitle.finish(mixIdentity(identity, identityStep::layer + 2013)));
        }
        bar.children.push_back(leading.finish(mixIdentity(identity, identityStep::layer + 2014)));
        bar.children.push_back(titles.finish(mixIdentity(identity, identityStep::layer + 2015)));
        bar.children.push_back(trailing.finish(mixIdentity(identity, identityStep::layer + 2016)));
        core.children.push_back(bar.finish(mixIdentity(identity, identityStep::layer + 2001)));
    }
    Layer page;
    page.addClass("page");
    renderChildren(node, context, page.children);
    core.children.push_back(page.finish(mixIdentity(identity, identityStep::layer + 2002)));
}

void HtmlRenderer::renderTabs(const Node& node, const Context& context, Layer& core) {
    auto const& data = node.dataAs<TabViewData>();
    std::uint64_t const identity = node.identity();
    core.addClass("tabs");
    Layer content;
    content.addClass("tabc");
    renderChildren(node, context, content.children);
    core.children.push_back(content.finish(mixIdentity(identity, identityStep::layer + 3001)));
    if (auto const* accessory = node.findLast<TabBottomAccessory>()) {
        Layer holder;
        holder.addClass("tabacc");
        renderNode(*accessory->content, context, holder.children);
        core.children.push_back(holder.finish(mixIdentity(identity, identityStep::layer + 3003)));
    }
    if (data.barHidden)
        return;
    Layer bar;
    bar.tag = "nav";
    bar.addClass("tabbar");
    bar.attrs = " role=\"tablist\"";
    for (size_t i = 0; i < data.tabs.size(); ++i) {
        auto const& tab = data.tabs[i];
        Layer button;
        button.tag = "button";
        button.addClass(i == data.selected ? "tab sel" : "tab");
        button.attrs = std::string(" type=\"button\" role=\"tab\" aria-selected=\"") +
                       (i == data.selected ? "true" : "false") + "\" data-t=\"" +
                       targetAttr(targetId(identity, i)) + "\"";
        button.children.push_back(iconElement(
            mixIdentity(identity, identityStep::layer + 3100 + 2 * i), tab.icon, "img tpl"));
        Layer title;
        title.tag = "span";
        title.addClass("tabt");
        appendEscapedHtml(title.inner, tab.title);
        button.children.push_back(
            title.finish(mixIdentity(identity, identityStep::layer + 3101 + 2 * i)));
        bar.children.push_back(
            button.finish(mixIdentity(identity, identityStep::layer + 3500 + i)));
    }
    core.children.push_back(bar.finish(mixIdentity(identity, identityStep::layer + 3002)));
}

HtmlRenderer::Greedy HtmlRenderer::renderCore(const Node& node, const Context& context,
                                              Layer& core) {
    std::uint64_t const identity = node.identity();
    std::string const target = targetAttr(targetId(identity));
    switch (node.kind()) {
    case NodeKind::vstack: {
        auto const& d = node.dataAs<StackData>();
        core.addClass("v");
        if (d.alignment.horizontal != HorizontalAlignment::center)
            core.addStyle(std::string("align-items:") + justify(d.alignment.horizontal) + ";");
        if (d.spacing != defaultSpacing)
            core.addStyle("gap:" + px(d.spacing) + ";");
        return renderChildren(node, context, core.children);
    }
    case NodeKind::hstack: {
        auto const& d = node.dataAs<StackData>();
        core.addClass("h");
        if (d.alignment.vertical != VerticalAlignment::center)
            core.addStyle(std::string("align-items:") + alignV(d.alignment.vertical) + ";");
        if (d.spacing != defaultSpacing)
            core.addStyle("gap:" + px(d.spacing) + ";");
        return renderChildren(node, context, core.children);
    }
    case NodeKind::zstack: {
        auto const& d = node.dataAs<StackData>();
        core.addClass("z");
        if (d.alignment != Alignment::center)
            core.addStyle(std::string("justify-items:") + justify(d.alignment.horizontal) +
                          ";align-items:" + alignV(d.alignment.vertical) + ";");
        return renderChildren(node, context, core.children);
    }
    case NodeKind::flow:
        core.addClass("flow");
        core.addStyle("gap:" + px(node.dataAs<StackData>().spacing) + ";");
        renderChildren(node, context, core.children);
        return {};
    case NodeKind::grid: {
        auto const& d = node.dataAs<GridData>();
        core.addClass("grid");
        std::string columns;
        for (auto const& c : d.columns) {
            std::string const max = std::isinf(c.maximum) ? "1fr" : px(c.maximum);
            switch (c.kind) {
            case GridItem::Kind::fixed:
                columns += px(c.minimum) + " ";
                break;
            case GridItem::Kind::flexible:
                columns += "minmax(" + px(c.minimum) + "," + max + ") ";
                break;
            case GridItem::Kind::adaptive:
                columns += "repeat(auto-fill,minmax(" + px(c.minimum) + "," + max + ")) ";
                break;
            }
        }
        if (columns.empty())
            columns = "1fr ";
        columns.pop_back();
        core.addStyle("grid-template-columns:" + columns + ";gap:" + px(d.spacing) +
                      ";justify-items:" +
                      (d.alignment == HorizontalAlignment::leading    ? "start"
                       : d.alignment == HorizontalAlignment::trailing ? "end"
                                                                      : "center") +
                      ";");
        renderChildren(node, context, core.children);
        return {true, false};
    }
    case NodeKind::scroll: {
        auto const& d = node.dataAs<ScrollData>();
        core.addClass(d.axes == Axis::horizontal ? "sh" : "sv");
        if (!d.showsIndicators)
            core.addClass("noind");
        renderChildren(node, context, core.children);
        return {true, d.axes != Axis::horizontal, d.axes != Axis::horizontal};
    }
    case NodeKind::list:
        core.addClass(node.dataAs<ListData>().style == ListStyle::plain ? "list plain"
                                                                        : "list inset");
        core.attrs = " role=\"list\"";
        renderListRows(node, 0, context, core.children);
        return {true, true, true};
    case NodeKind::listSection: {
        core.addClass("lsec");
        auto const& children = node.children();
        if (!children.empty() && hasContent(children[0])) {
            Layer header;
            header.addClass("lhdr");
            renderNode(children[0], context, header.children);
            core.children.push_back(
                header.finish(mixIdentity(identity, identityStep::layer + 1001)));
        }
        Layer rows;
        rows.addClass("lrows");
        renderListRows(node, 1, context, rows.children);
        core.children.push_back(rows.finish(mixIdentity(identity, identityStep::layer + 1002)));
        return {true, false};
    }
    case NodeKind::group:
        core.addClass("grp");
        return renderChildren(node, context, core.children);
    case NodeKind::spacer: {
        core.addClass("sp");
        if (auto const m = node.dataAs<SpacerData>().minLength)
            core.addStyle("--m:" + px(*m) + ";");
        return {};
    }
    case NodeKind::divider:
        core.addClass("dv");
        core.attrs = " role=\"separator\"";
        return {};
    case NodeKind::text: {
        core.tag = "span";
        core.addClass("t");
        if (context.lineLimit) {
            if (*context.lineLimit <= 1) {
                core.addClass("l1");
            } else {
                core.addClass("lc");
                core.addStyle("-webkit-line-clamp:" + std::to_string(*context.lineLimit) + ";");
            }
        }
        if (context.minimumScale < 1)
            core.attrs += " data-fit=\"" + num(context.minimumScale) + "\"";
        if (auto const* data = dynamic_cast<const TextData*>(node.data())) {
            for (auto const& run : data->runs) {
                std::string style;
                if (run.font)
                    style += run.font->css();
                if (run.weight)
                    style += "font-weight:" + std::to_string(cssWeight(*run.weight)) + ";";
                if (run.italic)
                    style += "font-style:italic;";
                if (run.underline)
                    style += "text-decoration:underline;";
                if (run.color)
                    style += "color:" + run.color->css() + ";";
                if (run.background)
                    style += "background:" + run.background->css() + ";";
                if (style.empty()) {
                    appendEscapedHtml(core.inner, run.text);
                } else {
                    core.inner += "<span style=\"";
                    appendEscapedHtml(core.inner, style);
                    core.inner += "\">";
                    appendEscapedHtml(core.inner, run.text);
                    core.inner += "</span>";
                }
            }
        } else {
            appendEscapedHtml(core.inner, node.text());
        }
        return {};
    }
    case NodeKind::image: {
        auto const& d = node.dataAs<ImageData>();
        core.tag = "span";
        core.addClass(d.isTemplate ? "img tpl" : "img pic");
        core.addStyle("--src:" + iconUrl(d.asset) + ";");
        if (!node.find<AccessibilityLabel>())
            core.attrs = " aria-hidden=\"true\"";
        else
            core.attrs = " role=\"img\"";
        return {true, true};
    }
    case NodeKind::shape: {
        auto const& d = node.dataAs<ShapeData>();
        core.addClass("shp");
        std::string const radius = d.shape.cssRadius();
        if (radius != "0")
            core.radius = radius;
        if (d.fill) {
            core.addStyle("background:" + cssPaint(*d.fill) + ";");
            core.background = true;
        }
        if (d.stroke) {
            auto const& s = d.strokeStyle;
            if (!s.dash.empty() || !std::holds_alternative<Color>(*d.stroke)) {
                // Dashes and gradient strokes need real vector strokes.
                double const inset = d.strokeInside ? s.width / 2 : 0;
                std::string svg =
                    "<svg class=\"dash\" aria-hidden=\"true\"><rect style=\"x:" + px(inset) +
                    ";y:" + px(inset) + ";width:calc(100% - " + px(2 * inset) +
                    ");height:calc(100% - " + px(2 * inset) + ");";
                if (d.shape.kind == Shape::Kind::roundedRectangle)
                    svg += "rx:" + px(std::max(0.0, d.shape.cornerRadius - inset)) + ";";
                else if (d.shape.kind != Shape::Kind::rectangle)
                    svg += "rx:50%;ry:50%;";
                std::string paint = std::holds_alternative<Color>(*d.stroke)
                                        ? std::get<Color>(*d.stroke).css()
                                        : std::string("currentColor");
                svg += "fill:none;stroke:" + paint + ";stroke-width:" + px(s.width) + ";";
                if (!s.dash.empty()) {
                    svg += "stroke-dasharray:";
                    for (size_t i = 0; i < s.dash.size(); ++i)
                        svg += (i ? "," : "") + num(s.dash[i]);
                    svg += ";stroke-dashoffset:" + num(s.dashPhase) + ";";
                }
                svg += "\"/></svg>";
                core.inner += svg;
                core.positioned();
            } else if (d.strokeInside) {
                core.addClass("bd");
                core.border = true;
                core.addStyle("--bw:" + px(s.width) + ";--bc:" + std::get<Color>(*d.stroke).css() +
                              ";--br:" + radius + ";");
                core.positioned();
            } else {
                core.outline = true;
                core.addStyle("outline:" + px(s.width) + " solid " +
                              std::get<Color>(*d.stroke).css() +
                              ";outline-offset:" + px(-s.width / 2) + ";");
            }
        }
        return {true, true};
    }
    case NodeKind::canvas: {
        auto const& d = node.dataAs<CanvasData>();
        core.tag = "svg";
        core.addClass("cv");
        core.attrs = " aria-hidden=\"true\" data-m=\"" + target + "\"";
        if (d.size.width > 0 && d.size.height > 0)
            core.attrs += " viewBox=\"0 0 " + num(d.size.width) + " " + num(d.size.height) + "\"";
        core.inner = d.markup;
        return {true, true};
    }
    case NodeKind::geometry:
        core.addClass("geo");
        core.attrs = " data-m=\"" + target + "\"";
        renderChildren(node, context, core.children);
        return {true, true};
    case NodeKind::button: {
        auto const& d = node.dataAs<ButtonData>();
        core.tag = "button";
        core.addClass(d.role == ButtonRole::destructive ? "btn destr" : "btn");
        core.attrs = " type=\"button\"";
        if (context.enabled)
            core.attrs += " data-t=\"" + target + "\"";
        else
            core.attrs += " disabled aria-disabled=\"true\"";
        return renderChildren(node, context, core.children);
    }
    case NodeKind::textField: {
        auto const& d = node.dataAs<TextFieldData>();
        std::string const value = d.text.get();
        std::string& a = core.attrs;
        if (d.multiline) {
            core.tag = "textarea";
            core.addClass("tf ml");
            appendEscapedHtml(core.inner, value);
        } else {
            core.tag = "input";
            core.isVoid = true;
            core.addClass("tf");
            a += d.secure ? " type=\"password\"" : " type=\"text\"";
            attr(a, "value", value);
        }
        if (!d.placeholder.empty())
            attr(a, "placeholder", d.placeholder);
        a +=
            " autocapitalize=\"off\" autocomplete=\"off\" autocorrect=\"off\" spellcheck=\"false\"";
        a += " data-in=\"" + target + "\"";
        if (auto const* f = node.find<Focused>(); f && f->isFocused.get())
            a += " data-focus";
        auto const it = m_frame.targets.find(targetId(identity));
        if (it != m_frame.targets.end() && it->second.submit)
            a += " data-submit";
        if (!context.enabled)
            a += " disabled";
        return {true, d.multiline};
    }
    case NodeKind::toggle: {
        auto const& d = node.dataAs<ToggleData>();
        bool const on = d.isOn.get();
        core.tag = "button";
        core.addClass(on ? "tog on" : "tog");
        core.attrs = std::string(" type=\"button\" role=\"switch\" aria-checked=\"") +
                     (on ? "true" : "false") + "\"";
        if (context.enabled)
            core.attrs += " data-t=\"" + target + "\"";
        else
            core.attrs += " disabled";
        Layer label;
        label.tag = "span";
        label.addClass("tog-l");
        renderChildren(node, context, label.children);
        core.children.push_back(label.finish(mixIdentity(identity, identityStep::layer + 4001)));
        Layer knob;
        knob.tag = "span";
        knob.addClass("tog-s");
        knob.attrs = " aria-hidden=\"true\"";
        core.children.push_back(knob.finish(mixIdentity(identity, identityStep::layer + 4002)));
        return {true, false};
    }
    case NodeKind::slider: {
        auto const& d = node.dataAs<SliderData>();
        core.tag = "input";
        core.isVoid = true;
        core.addClass("sl");
        core.attrs = " type=\"range\" min=\"" + num(d.minimum) + "\" max=\"" + num(d.maximum) +
                     "\" step=\"" + (d.step > 0 ? num(d.step) : std::string("any")) +
                     "\" value=\"" + num(d.value.get()) + "\" data-in=\"" + target + "\"";
        if (!context.enabled)
            core.attrs += " disabled";
        return {true, false};
    }
    case NodeKind::picker: {
        auto const& d = node.dataAs<PickerData>();
        int const selected = d.selection.get();
        core.addClass("seg");
        core.attrs = " role=\"radiogroup\"";
        for (size_t i = 0; i < d.options.size(); ++i) {
            Layer option;
            option.tag = "button";
            bool const on = static_cast<int>(i) == selected;
            option.addClass(on ? "segb sel" : "segb");
            option.attrs = std::string(" type=\"button\" role=\"radio\" aria-checked=\"") +
                           (on ? "true" : "false") + "\" data-i=\"" + std::to_string(i) + "\"";
            if (context.enabled)
                option.attrs += " data-t=\"" + target + "\"";
            else
                option.attrs += " disabled";
            appendEscapedHtml(option.inner, d.options[i]);
            core.children.push_back(
                option.finish(mixIdentity(identity, identityStep::layer + 4100 + i)));
        }
        return {true, false};
    }
    case NodeKind::progress: {
        auto const& d = node.dataAs<ProgressData>();
        if (!d.fraction) {
            core.tag = "span";
            core.addClass("spin");
            core.attrs = " role=\"progressbar\" aria-busy=\"true\"";
            return {d.fraction.has_value(), false};
        }
        core.addClass("pbar");
        int const percent = static_cast<int>(std::lround(*d.fraction * 100));
        core.attrs =
            " role=\"progressbar\" aria-valuemin=\"0\" aria-valuemax=\"100\" aria-valuenow=\"" +
            std::to_string(percent) + "\"";
        core.inner = "<span style=\"width:" + num(*d.fraction * 100) + "%\"></span>";
        return {d.fraction.has_value(), false};
    }
    case NodeKind::link: {
        auto const& d = node.dataAs<LinkData>();
        if (isSafeExternalUrl(d.url)) {
            core.tag = "a";
            core.addClass("lnk");
            attr(core.attrs, "href", d.url);
            core.attrs += " target=\"_blank\" rel=\"noopener noreferrer\"";
        } else {
            core.tag = "span";
            core.addClass("lnk");
        }
        return renderChildren(node, context, core.children);
    }
    case NodeKind::tabView:
        renderTabs(node, context, core);
        return {true, true, true};
    case NodeKind::navigationStack:
        renderNavigation(node, context, core);
        return {true, true, true};
    case NodeKind::pager: {
        auto const& d = node.dataAs<PagerData>();
        core.addClass("pager");
        core.attrs = " data-pager=\"" + target + "\" data-page=\"" +
                     std::to_string(d.selection.get()) + "\"";
        renderChildren(node, context, core.children);
        return {true, true, true};
    }
    default:
        return renderChildren(node, context, core.children);
    }
}

} // namespace qb::ui
