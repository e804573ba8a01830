/*
 * Turns a frame's node tree into a tree of shared, hashed elements, reusing what the cache holds
 * from earlier rendering. Control goes from render through renderNode to renderPlaced, which
 * settles the inherited settings and then takes an element from the cache, rebuilds around a
 * changed child, or renders anew. Markup is gathered in a Layer and becomes an Element only in
 * finish, which consumes the layer. Alongside the elements, Greedy flags travel upward and tell a
 * parent how its children take space. The cache and the current recording are the state shared
 * between calls; without a cache everything is rendered anew.
 */
#include "ui/render/HtmlRenderer.h"

#include "ui/FrameMemory.h"
#include "ui/Modifiers.h"
#include "ui/PageLanguage.h"
#include "ui/render/ContentHash.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"
#include "ui/render/Overloaded.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

// Moves the inner text and all three child lists out of the layer, so it may be called once per
// layer, and plainKey has to be read before it.
ElementRef HtmlRenderer::Layer::finish(std::uint64_t id) {
    auto shared = makeFrameShared<Element>();
    Element& e = *shared;
    e.id = id;
    // The style first, so the start tag is reserved once at its full length.
    std::string s;
    s.reserve(96 + style.size());
    // CSS reads four values as top, right, bottom, left. Top 8, trailing 16, bottom 4 and leading
    // 12 give "padding:8px 16px 4px 12px;".
    if (hasPadding) {
        s += "padding:";
        appendNumber(s, padding.top);
        s += "px ";
        appendNumber(s, padding.trailing);
        s += "px ";
        appendNumber(s, padding.bottom);
        s += "px ";
        appendNumber(s, padding.leading);
        s += "px;";
    }
    if (!radius.empty()) {
        s += "border-radius:";
        s += radius;
        s += ';';
    }
    if (clip)
        s += "overflow:hidden;";
    if (opacity != 1) {
        s += "opacity:";
        s += num(opacity);
        s += ';';
    }
    // With the origin at the top left corner, offsets and scales in the transform count from there
    // and not from the CSS default, the centre.
    if (!transform.empty()) {
        s += "transform:";
        s += transform;
        s += ";transform-origin:0 0;";
    }
    if (!filter.empty()) {
        s += "filter:";
        s += filter;
        s += ';';
    }
    for (auto const* part : {&font, &weight, &italic, &digits, &color, &tint, &tracking, &textCase,
                             &textAlign, &scheme, &animation}) {
        if (*part)
            s += **part;
    }
    // The free-form style goes last because in CSS the later of two declarations of one property
    // wins, so it overrides the parts above.
    s += style;
    std::string& o = e.open;
    o.reserve(80 + s.size() + s.size() / 8 + attrs.size());
    o += '<';
    o += tag;
    o += " id=\"";
    appendElementId(o, id);
    o += '"';
    if (!classes.empty()) {
        // Class names need no escaping.
        o += " class=\"";
        classes.appendNames(o);
        o += '"';
    }
    if (!s.empty())
        attr(o, "style", s);
    // Copied as it stands: the attributes must already be escaped and begin with a space, as "
    // inert" does.
    o += attrs;
    o += '>';
    e.inner = std::move(inner);
    // Element keeps only a pointer to the end tag, so it must be a literal that outlives the
    // element. A tag outside this list is closed as a div, so a new non-void tag needs an entry
    // here. A void element keeps the empty default.
    if (!isVoid) {
        e.close = tag == "div"        ? "</div>"
                  : tag == "span"     ? "</span>"
                  : tag == "button"   ? "</button>"
                  : tag == "svg"      ? "</svg>"
                  : tag == "a"        ? "</a>"
                  : tag == "nav"      ? "</nav>"
                  : tag == "main"     ? "</main>"
                  : tag == "textarea" ? "</textarea>"
                  : tag == "audio"    ? "</audio>"
                                      : "</div>";
    }
    // The order here is the order on the page: before, then the children proper, then after.
    e.children.reserve(before.size() + children.size() + after.size());
    for (auto& c : before)
        e.children.push_back(std::move(c));
    for (auto& c : children)
        e.children.push_back(std::move(c));
    for (auto& c : after)
        e.children.push_back(std::move(c));
    // The hashes cover the start tag, the inner text, the end tag and the children, so nothing of
    // these may change after this call.
    e.seal();
    return shared;
}

// A key over all of the layer's own markup except its children, which finishFrame compares
// separately. A layer that uses one of the optional parts gets no key, because the key does not
// cover them and two different layers could otherwise share one.
std::optional<std::uint64_t> HtmlRenderer::Layer::plainKey() const {
    if (hasPadding || !radius.empty() || clip || opacity != 1 || !transform.empty() ||
        !filter.empty() || !before.empty() || !after.empty())
        return std::nullopt;
    for (auto const* part : {&font, &weight, &italic, &digits, &color, &tint, &tracking, &textCase,
                             &textAlign, &scheme, &animation}) {
        if (*part)
            return std::nullopt;
    }
    ContentHasher h;
    h.add(hashBytes(tag));
    h.add(isVoid);
    classes.forEach([&h](CssClass c) { h.add(static_cast<std::uint64_t>(c) + 1); });
    // The different seeds make the same text hash differently as style, attributes or inner text.
    h.add(hashBytes(style, 1));
    h.add(hashBytes(attrs, 2));
    h.add(hashBytes(inner, 3));
    return h.value();
}

// Finishes a layer the renderer makes itself, with three outcomes: the last element when its
// markup and children are the same, a new one that copies the last markup when only the children
// differ, and a full finish otherwise. The id must not be shared with another layer, since the
// cache entry is found by it.
ElementRef HtmlRenderer::finishFrame(Layer& layer, std::uint64_t id) {
    auto const key = m_cache ? layer.plainKey() : std::nullopt;
    if (!key)
        return layer.finish(id);
    auto const* hit = m_cache->find(id);
    if (!hit || hit->key != *key || !hit->element || hit->shell) {
        ElementRef made = layer.finish(id);
        m_cache->put({id, *key, made});
        return made;
    }
    // A reference of its own keeps the element alive when put replaces the entry below.
    ElementRef const last = hit->element;
    // Compares pointers, not markup. That is enough because an unchanged child comes out of the
    // cache as the very same object; the four-iterator form also catches a differing number of
    // children.
    if (std::equal(last->children.begin(), last->children.end(), layer.children.begin(),
                   layer.children.end()))
        return last;
    auto made = makeFrameShared<Element>();
    made->id = id;
    made->open = last->open;
    made->inner = last->inner;
    made->close = last->close;
    made->tagHash = last->tagHash;
    made->children = std::move(layer.children);
    // Needs the copied tagHash, inner text and end tag as well as the new children, so it comes
    // after them all. The last element is shared and stays untouched, which lets the diff compare
    // the two.
    made->resealChildren();
    m_cache->put({id, *key, made});
    return made;
}

ElementRef HtmlRenderer::iconElement(std::uint64_t id, const std::string& asset) {
    Layer l;
    l.tag = "span";
    l.addClass(CssClass::image, CssClass::templateIcon);
    l.addStyle("--src:" + iconUrl(asset) + ";");
    l.attrs = " aria-hidden=\"true\"";
    return l.finish(id);
}

ElementRef HtmlRenderer::render() {
    Layer app;
    app.addClass(CssClass::app);
    if (m_frame.reduceMotion)
        app.attrs = " data-rm";
    if (!pageLanguage().empty())
        attr(app.attrs, "data-lang", pageLanguage());
    Layer main;
    main.tag = "main";
    main.addClass(CssClass::main);
    // Takes the content beneath out of focus and input while anything is presented. It changes the
    // key of main, so main is finished again, but around the same child elements.
    if (!m_frame.presentations.empty())
        main.attrs += " inert";
    renderNode(m_frame.root, Context{}, main.children);
    app.children.push_back(finishFrame(main, mainIdentity));
    // Sheets and alerts live in a container of their own, so opening or closing one changes
    // that container and the content's attributes, never the whole page.
    Layer layers;
    layers.addClass(CssClass::layers);
    // With a top modal layer of 2, presentations on layers 0 and 1 are passed true and one on
    // layer 2 false.
    int const top = m_frame.topModalLayer();
    for (auto const& p : m_frame.presentations)
        layers.children.push_back(renderPresentation(p, p.layer < top));
    // Added even when nothing is presented, so app has the same two children in every frame.
    app.children.push_back(finishFrame(layers, layersIdentity));
    return finishFrame(app, appIdentity);
}

// Appends the children's elements to out and folds their flags into one. Wishes for space add up:
// one greedy child makes the whole greedy. A size of its own needs every drawn child to have one:
// in an hstack, a fixed icon beside a drawn spacer gives h true and ownW false.
HtmlRenderer::Greedy HtmlRenderer::renderChildren(const Node& node, const Context& context,
                                                  std::vector<ElementRef>& out) {
    Greedy all;
    bool const vertical = node.kind() == NodeKind::vstack;
    bool const horizontal = node.kind() == NodeKind::hstack;
    // Views of fixed size alone have a size of their own; what draws nothing does not count.
    bool any = false;
    bool ownW = true;
    bool ownH = true;
    for (auto const& child : node.children()) {
        size_t const before = out.size();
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
        all.words = all.words || g.words;
        all.gives = all.gives || g.gives;
        all.yields = all.yields || g.yields;
        // A child may add no element or several, so the growth of out tells whether it drew
        // something.
        if (out.size() != before) {
            any = true;
            ownW = ownW && g.ownW && !g.h;
            ownH = ownH && g.ownH && !g.v;
        }
    }
    // The fold starts from true, so without this check a node that drew nothing would claim a size
    // of its own.
    all.ownW = any && ownW;
    all.ownH = any && ownH;
    // A stack that fills the height it is offered gives its views the room to share: the
    // views around it need not shrink.
    all.yields = all.yields && !all.v;
    return all;
}

// Renders the node and, when it is a direct child of the node being recorded, notes the call:
// which child, how many elements it added, the settings it was given and the flags it returned.
HtmlRenderer::Greedy HtmlRenderer::renderNode(const Node& node, const Context& outer,
                                              std::vector<ElementRef>& out) {
    Recording* const recording = m_recording;
    if (!recording || !recording->holds(node))
        return renderPlaced(node, outer, out);
    size_t const first = out.size();
    Greedy const g = renderPlaced(node, outer, out);
    // The pointer difference is the child's index; it is valid only because holds has confirmed
    // that the node belongs to this recording.
    auto const child = static_cast<std::uint32_t>(&node - recording->node->children().data());
    recording->calls.push_back({child, static_cast<std::uint32_t>(out.size() - first), outer, g});
    // These are bare pointers that own nothing; the elements live through the references in out
    // and wherever those are moved.
    for (size_t i = first; i < out.size(); ++i)
        recording->elements.push_back(out[i].get());
    return g;
}

HtmlRenderer::Greedy HtmlRenderer::renderPlaced(const Node& node, const Context& outer,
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
    // Runs from the last modifier to the first, so the first one writes last and wins: line limits
    // 2 and then 5 in the list leave 2.
    for (size_t k = mods.size(); k-- > 0;) {
        std::visit(Overloaded{
                       [&](const Disabled& m) {
                           // Only ever switches off: a Disabled of false cannot enable a node
                           // inside a disabled parent.
                           if (m.value)
                               context.enabled = false;
                       },
                       [&](const LineLimit& m) { context.lineLimit = m.lines; },
                       [&](const MinimumScaleFactor& m) { context.minimumScale = m.factor; },
                       [&](const ListRowBackground& m) { context.rowBackground = m.color; },
                       [&](const ListRowSeparator& m) {
                           // Without a tint the inherited one stays, while hidden is overwritten
                           // either way.
                           if (m.tint)
                               context.separatorTint = m.tint;
                           context.separatorHidden = m.hidden;
                       },
                       [&](const AccessibilityTraits& m) {
                           if (has(m.add, AccessibilityTrait::radioGroup))
                               context.radioGroup = true;
                       },
                       [](const auto&) {},
                   },
                   mods[k]);
    }

    // Such a group makes no element, so its children go straight into the parent's list. It is not
    // cached as a whole, since an entry holds one element.
    if (node.kind() == NodeKind::group && mods.empty())
        return renderChildren(node, context, out);

    // An unchanged subtree under unchanged inherited settings renders as last time.
    if (!m_cache || identity == 0)
        return renderFresh(node, context, out);
    // A setting that affects rendering must be part of this hash, or a hit would return an element
    // made under its old value.
    ContentHasher inherited;
    inherited.add(context.enabled);
    inherited.add(context.lineLimit);
    inherited.add(context.minimumScale);
    inherited.add(context.rowBackground);
    inherited.add(context.separatorTint);
    inherited.add(context.separatorHidden);
    inherited.add(context.phrasing);
    inherited.add(context.radioGroup);
    ContentHasher h;
    h.add(node.contentHash());
    h.add(inherited.value());
    std::uint64_t const key = h.value();
    // The entry found may carry another key, so the key is compared here; a stale entry still
    // serves below.
    auto const* hit = m_cache->find(identity, key);
    if (hit && hit->key == key) {
        out.push_back(hit->element);
        // The flags are stored with the element because the parent needs them even when nothing is
        // rendered.
        return {hit->greedyH, hit->greedyV, hit->scrolls, hit->words,
                hit->gives,   hit->ownW,    hit->ownH,    hit->yields};
    }
    // Rendered before and changed: around a change below it, its own part is most likely the
    // same as last time.
    if (hit && node.ownHash() != 0) {
        // The shell's key tells whether the node's own part and inherited settings still match. A
        // node is rendered plainly at first, recorded at its first change, and from then on can be
        // rebuilt around changes in its children.
        std::uint64_t const around = shellKey(node, inherited.value());
        std::shared_ptr<const RenderShell> shell = hit->shell;
        if (shell && shell->key == around) {
            // The entry moves while the children are rendered.
            Greedy const g{hit->greedyH, hit->greedyV, hit->scrolls, hit->words,
                           hit->gives,   hit->ownW,    hit->ownH,    hit->yields};
            ElementRef const last = hit->element;
            // An empty result means the shell could not be used, and the node is then recorded
            // anew below.
            if (ElementRef element = renderAround(node, *shell, last)) {
                out.push_back(element);
                m_cache->put({identity, key, std::move(element), g.h, g.v, g.scrolls, g.words,
                              g.gives, g.ownW, g.ownH, g.yields, std::move(shell)});
                return g;
            }
        }
        Greedy const g = renderRecorded(node, context, around, out, shell);
        // Relies on the node having added its single element last, so that out.back() is its own.
        m_cache->put({identity, key, out.back(), g.h, g.v, g.scrolls, g.words, g.gives, g.ownW,
                      g.ownH, g.yields, std::move(shell)});
        return g;
    }
    Greedy const g = renderFresh(node, context, out);
    // Stored without a shell, so the next change of this node cannot take the shortcut through
    // renderAround.
    m_cache->put({identity, key, out.back(), g.h, g.v, g.scrolls, g.words, g.gives, g.ownW, g.ownH,
                  g.yields, nullptr});
    return g;
}

// Fills the core layer by kind of node and returns how the node takes space. A kind not listed
// only contributes its children.
HtmlRenderer::Greedy HtmlRenderer::renderCore(const Node& node, const Context& context,
                                              Layer& core) {
    switch (node.kind()) {
    case NodeKind::vstack:
    case NodeKind::hstack:
    case NodeKind::zstack:
    case NodeKind::flow:
    case NodeKind::grid:
    case NodeKind::scroll:
    case NodeKind::list:
    case NodeKind::listSection:
    case NodeKind::group:
    case NodeKind::spacer:
    case NodeKind::divider:
    case NodeKind::geometry:
    case NodeKind::pager:
        return renderLayout(node, context, core);
    case NodeKind::text:
    case NodeKind::image:
    case NodeKind::shape:
    case NodeKind::canvas:
        return renderContent(node, context, core);
    case NodeKind::button:
    case NodeKind::textField:
    case NodeKind::toggle:
    case NodeKind::slider:
    case NodeKind::picker:
    case NodeKind::progress:
    case NodeKind::link:
    case NodeKind::audio:
        return renderControl(node, context, core);
    case NodeKind::tabView:
        renderTabs(node, context, core);
        // In order h, v, scrolls, words and gives; the remaining flags keep their defaults.
        return {true, true, true, true, true};
    case NodeKind::navigationStack:
        renderNavigation(node, context, core);
        return {true, true, true, true, true};
    default:
        return renderChildren(node, context, core.children);
    }
}

} // namespace qb::ui
