#pragma once

#include "ui/FrameMemory.h"
#include "ui/Modifiers.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace qb::ui {

class ViewContext;
class Node;

// A view of our own: any value with `Node body(ViewContext&) const`. It becomes a node by
// conversion, and its body is built when the window reaches it, with its identity, environment
// and state slots.
template <typename V>
concept View = requires(const V& v, ViewContext& ctx) {
    { v.body(ctx) } -> std::convertible_to<Node>;
};

enum class NodeKind : std::uint8_t {
    empty,
    group,
    vstack,
    hstack,
    zstack,
    flow,
    grid,
    scroll,
    list,
    listSection,
    spacer,
    divider,
    text,
    image,
    shape,
    canvas,
    button,
    textField,
    toggle,
    slider,
    picker,
    progress,
    link,
    tabView,
    navigationStack,
    pager,
    component,
    geometry,
    scrollReader,
    audio,
};

// What a kind of node carries besides text, children and modifiers.
class NodeData {
public:
    virtual ~NodeData() = default;
};

// Declares a modifier for both lvalues and temporaries, so chains on temporaries move.
#define QB_UI_MODIFIER(name, params, args)                                                         \
    Node& name params&;                                                                            \
    Node&& name params&& {                                                                         \
        return std::move(static_cast<Node&>(*this).name args);                                     \
    }

// A node's modifiers, in the thread's frame pool: most nodes carry a few, built and freed with
// every frame.
using Modifiers = std::vector<Modifier, FrameAllocator<Modifier>>;

// One element of the view tree. Views build trees of nodes; modifiers are typed attributes
// applied in order, inside first.
class Node {
public:
    Node() = default;
    Node(const Node&) = default;
    Node(Node&&) noexcept = default;
    Node& operator=(const Node&) = default;
    // Safe on itself, so `node = std::move(node).padding(4)` keeps the node.
    Node& operator=(Node&& other) noexcept {
        if (this != &other) {
            m_kind = other.m_kind;
            m_identity = other.m_identity;
            m_contentHash = other.m_contentHash;
            m_ownHash = other.m_ownHash;
            m_text = std::move(other.m_text);
            m_children = std::move(other.m_children);
            m_modifiers = std::move(other.m_modifiers);
            m_data = std::move(other.m_data);
        }
        return *this;
    }
    ~Node() = default;
    Node(NodeKind kind, std::string text = {}, std::vector<Node> children = {},
         std::shared_ptr<const NodeData> data = {});

    template <View V>
    Node(V view); // NOLINT(google-explicit-constructor): views nest as nodes

    NodeKind kind() const { return m_kind; }
    const std::string& text() const { return m_text; }
    const std::vector<Node>& children() const { return m_children; }
    std::vector<Node>& children() { return m_children; }
    const Modifiers& modifiers() const { return m_modifiers; }
    Modifiers& modifiers() { return m_modifiers; }
    const NodeData* data() const { return m_data.get(); }
    // The payload of this node's kind; T must be the kind's data type.
    template <typename T>
    const T& dataAs() const {
        return static_cast<const T&>(*m_data);
    }
    void setData(std::shared_ptr<const NodeData> data) { m_data = std::move(data); }
    void setText(std::string text) { m_text = std::move(text); }

    // Set when the window builds a frame: position in the tree plus explicit ids.
    std::uint64_t identity() const { return m_identity; }
    void setIdentity(std::uint64_t identity) { m_identity = identity; }
    // Set when the window builds a frame: a hash of everything the page shows of this node and
    // its subtree, so an unchanged subtree is not rendered again.
    std::uint64_t contentHash() const { return m_contentHash; }
    void setContentHash(std::uint64_t hash) { m_contentHash = hash; }
    // Set with the content hash: the part of it that is the node's own (kind, text, payload,
    // modifiers, the views they hold), without its children, so the renderer can tell a node
    // whose children alone changed. 0 until the node is built.
    std::uint64_t ownHash() const { return m_ownHash; }
    void setOwnHash(std::uint64_t hash) { m_ownHash = hash; }
    // Set when the window builds a frame: the node this one is a child of (or whose modifier
    // holds it); null at the top of a tree. A copy or an assignment leaves it, since it tells
    // where a node lies, not what it is.
    Node* parent() const { return m_place.parent; }
    void setParent(Node* parent) { m_place.parent = parent; }

    // The first modifier of type M, or null.
    template <typename M>
    const M* find() const {
        for (auto const& m : m_modifiers) {
            if (auto const* hit = std::get_if<M>(&m))
                return hit;
        }
        return nullptr;
    }
    // The last modifier of type M (the outermost), or null.
    template <typename M>
    const M* findLast() const {
        for (auto it = m_modifiers.rbegin(); it != m_modifiers.rend(); ++it) {
            if (auto const* hit = std::get_if<M>(&*it))
                return hit;
        }
        return nullptr;
    }

    Node& add(Modifier modifier) & {
        if (m_modifiers.empty())
            m_modifiers.reserve(4);
        m_modifiers.push_back(std::move(modifier));
        return *this;
    }
    Node&& add(Modifier modifier) && { return std::move(add(std::move(modifier))); }

    // Layout.
    QB_UI_MODIFIER(padding, (double length = 16), (length))
    QB_UI_MODIFIER(padding, (Edges edges, double length = 16), (edges, length))
    QB_UI_MODIFIER(padding, (EdgeInsets insets), (insets))
    QB_UI_MODIFIER(frame, (FrameSpec spec), (spec))
    QB_UI_MODIFIER(frame, (double width, double height, Alignment alignment = Alignment::center),
                   (width, height, alignment))
    QB_UI_MODIFIER(fixedSize, (bool horizontal = true, bool vertical = true),
                   (horizontal, vertical))
    QB_UI_MODIFIER(layoutPriority, (double value), (value))
    // As tall as its content while its column has the room; where it has not, this view gives
    // way before the views beside it (a view that scrolls then scrolls), down to `minHeight`
    // or its content's height, whichever is less. The views holding it shrink with it.
    QB_UI_MODIFIER(shrinksFirst, (double minHeight), (minHeight))
    QB_UI_MODIFIER(offset, (double x, double y), (x, y))
    QB_UI_MODIFIER(zIndex, (double value), (value))
    // A bar pinned to the bottom (or top) safe-area edge; the content is inset by its height.
    QB_UI_MODIFIER(safeAreaBar, (Edges edge, Node content, double spacing = 0),
                   (edge, std::move(content), spacing))

    // Drawing.
    QB_UI_MODIFIER(background, (Node view, Alignment alignment = Alignment::center),
                   (std::move(view), alignment))
    QB_UI_MODIFIER(background, (Color color), (color))
    QB_UI_MODIFIER(overlay, (Node view, Alignment alignment = Alignment::center),
                   (std::move(view), alignment))
    QB_UI_MODIFIER(foregroundColor, (Color color), (color))
    QB_UI_MODIFIER(foregroundStyle, (ShapeStyle style), (std::move(style)))
    QB_UI_MODIFIER(tint, (Color color), (color))
    QB_UI_MODIFIER(opacity, (double value), (value))
    QB_UI_MODIFIER(scaleEffect, (double scale, UnitPoint anchor = UnitPoint::center),
                   (scale, anchor))
    QB_UI_MODIFIER(scaleEffect, (double x, double y, UnitPoint anchor), (x, y, anchor))
    QB_UI_MODIFIER(rotationEffect, (double degrees, UnitPoint anchor = UnitPoint::center),
                   (degrees, anchor))
    QB_UI_MODIFIER(shadow, (Color color, double radius, double x = 0, double y = 0),
                   (color, radius, x, y))
    QB_UI_MODIFIER(clipShape, (Shape shape), (shape))
    QB_UI_MODIFIER(clipped, (), ())
    QB_UI_MODIFIER(cornerRadius, (double radius), (radius))
    QB_UI_MODIFIER(hidden, (), ())
    QB_UI_MODIFIER(contentShape, (Shape shape), (shape))

    // Text; these pass down to every text inside.
    QB_UI_MODIFIER(font, (Font font), (std::move(font)))
    QB_UI_MODIFIER(fontWeight, (FontWeight weight), (weight))
    QB_UI_MODIFIER(bold, (), ())
    QB_UI_MODIFIER(italic, (), ())
    QB_UI_MODIFIER(monospacedDigit, (), ())
    // A number in the text rolls digit by digit when it changes under an animation.
    QB_UI_MODIFIER(contentTransitionNumeric, (), ())
    QB_UI_MODIFIER(lineLimit, (std::optional<int> lines), (lines))
    QB_UI_MODIFIER(minimumScaleFactor, (double factor), (factor))
    QB_UI_MODIFIER(tracking, (double value), (value))
    QB_UI_MODIFIER(textCase, (TextCase value), (value))
    QB_UI_MODIFIER(multilineTextAlignment, (HorizontalAlignment alignment), (alignment))
    QB_UI_MODIFIER(lineSpacing, (double value), (value))

    // Input.
    QB_UI_MODIFIER(onTapGesture, (std::function<void()> action), (std::move(action)))
    // The location is in the tapped view's own box, from its top-leading corner.
    QB_UI_MODIFIER(onTapGestureAt, (std::function<void(Point)> action), (std::move(action)))
    // On a scroll view or list: its scroll offset and visible height as the page reports them.
    QB_UI_MODIFIER(onScroll, (std::function<void(double offset, double viewportHeight)> action),
                   (std::move(action)))
    QB_UI_MODIFIER(onDrag,
                   (std::function<void(const DragValue&)> changed,
                    std::function<void(const DragValue&)> ended, double minimumDistance = 10),
                   (std::move(changed), std::move(ended), minimumDistance))
    // Pressing the key (with the modifiers) activates this button while it is on screen.
    QB_UI_MODIFIER(keyboardShortcut, (std::string key, KeyModifiers modifiers = KeyModifiers::none),
                   (std::move(key), modifiers))
    QB_UI_MODIFIER(onKeyPress, (std::string key, std::function<bool()> action),
                   (std::move(key), std::move(action)))
    QB_UI_MODIFIER(disabled, (bool value = true), (value))
    QB_UI_MODIFIER(allowsHitTesting, (bool enabled), (enabled))
    QB_UI_MODIFIER(focused, (Binding<bool> isFocused), (std::move(isFocused)))
    QB_UI_MODIFIER(onSubmit, (std::function<void()> action), (std::move(action)))
    QB_UI_MODIFIER(keyboardType, (KeyboardType type), (type))
    // How a button looks while pressed: drawn by the page at once, without a round trip.
    QB_UI_MODIFIER(pressEffect,
                   (double opacity, double scale,
                    std::optional<Animation> animation = std::nullopt),
                   (opacity, scale, animation))

    // Accessibility.
    QB_UI_MODIFIER(accessibilityLabel, (std::string text), (std::move(text)))
    QB_UI_MODIFIER(accessibilityAddTraits, (AccessibilityTrait traits), (traits))
    QB_UI_MODIFIER(accessibilityRemoveTraits, (AccessibilityTrait traits), (traits))
    QB_UI_MODIFIER(accessibilityHidden, (bool value = true), (value))
    QB_UI_MODIFIER(accessibilityHeading, (int level), (level))
    // The toggles inside are one choice (a radio group), named `label` when it is not empty.
    QB_UI_MODIFIER(accessibilityRadioGroup, (std::string label = {}), (std::move(label)))
    // A button that is on or off, on while `selected` (a radio button inside a radio group).
    QB_UI_MODIFIER(accessibilityToggle, (bool selected), (selected))
    // Makes the view a slider for the keyboard and assistive technology; see
    // modifier::AccessibilityAdjustable.
    QB_UI_MODIFIER(accessibilityAdjustable, (modifier::AccessibilityAdjustable spec),
                   (std::move(spec)))
    // A short help text the page shows when the pointer rests on the view (a tooltip).
    QB_UI_MODIFIER(help, (std::string text), (std::move(text)))
    // A name for tests to find the view by; the page carries it as data-testid.
    QB_UI_MODIFIER(accessibilityIdentifier, (std::string id), (std::move(id)))

    // Identity: an explicit id takes the place of the position among siblings.
    QB_UI_MODIFIER(id, (std::string id), (std::move(id)))

    // Environment.
    template <EnvironmentKey K>
    Node& environment(typename K::Value value) & {
        return add(modifier::EnvironmentValue{
            &environmentKeyTag<K>, makeFrameShared<const typename K::Value>(std::move(value)),
            Environment::equalsFor<typename K::Value>()});
    }
    template <EnvironmentKey K>
    Node&& environment(typename K::Value value) && {
        return std::move(environment<K>(std::move(value)));
    }
    QB_UI_MODIFIER(preferredColorScheme, (ColorScheme scheme), (scheme))

    // Lifecycle.
    QB_UI_MODIFIER(onAppear, (std::function<void()> action), (std::move(action)))
    QB_UI_MODIFIER(onDisappear, (std::function<void()> action), (std::move(action)))
    // Runs `action` every `interval` seconds while the view is on screen.
    QB_UI_MODIFIER(onTimer, (double interval, std::function<void()> action),
                   (interval, std::move(action)))

    template <std::equality_comparable T>
    Node& onChange(T value, std::function<void(const T& previous, const T& current)> action) & {
        return add(modifier::OnChange{makeFrameShared<const WatchedValueOf<T>>(std::move(value)),
                                      [action = std::move(action)](const WatchedValue& previous,
                                                                   const WatchedValue& current) {
                                          action(
                                              static_cast<const WatchedValueOf<T>&>(previous).value,
                                              static_cast<const WatchedValueOf<T>&>(current).value);
                                      }});
    }
    template <std::equality_comparable T>
    Node&& onChange(T value, std::function<void(const T& previous, const T& current)> action) && {
        return std::move(onChange<T>(std::move(value), std::move(action)));
    }

    // Motion: changes inside this view animate while `value` differs from the last frame's.
    template <std::equality_comparable T>
    Node& animation(std::optional<Animation> animation, T value) & {
        return add(modifier::AnimationSet{
            animation, makeFrameShared<const WatchedValueOf<T>>(std::move(value))});
    }
    template <std::equality_comparable T>
    Node&& animation(std::optional<Animation> animation, T value) && {
        return std::move(this->animation<T>(animation, std::move(value)));
    }
    QB_UI_MODIFIER(transition, (Transition transition), (transition))

    // Navigation chrome, read by the enclosing navigation stack and tab view.
    QB_UI_MODIFIER(navigationTitle, (std::string title), (std::move(title)))
    QB_UI_MODIFIER(navigationSubtitle, (std::string subtitle), (std::move(subtitle)))
    QB_UI_MODIFIER(navigationTitleInline, (bool value = true), (value))
    QB_UI_MODIFIER(toolbarItem, (ToolbarPlacement placement, Node content),
                   (placement, std::move(content)))
    QB_UI_MODIFIER(tabBarHidden, (bool value = true), (value))
    QB_UI_MODIFIER(navigationBackButtonHidden, (bool value = true), (value))
    QB_UI_MODIFIER(tabBottomAccessory, (Node content), (std::move(content)))

    // Presentations. Every way the learner dismisses one sets the bound value back.
    QB_UI_MODIFIER(sheet,
                   (Binding<bool> isPresented, std::function<Node()> content,
                    SheetOptions options = {}, std::function<void()> onDismiss = {}),
                   (std::move(isPresented), std::move(content), std::move(options),
                    std::move(onDismiss)))
    template <typename T>
    Node& sheet(Binding<std::optional<T>> item, std::function<std::string(const T&)> key,
                std::function<Node(const T&)> content, SheetOptions options = {},
                std::function<void()> onDismiss = {}) &;
    template <typename T>
    Node&& sheet(Binding<std::optional<T>> item, std::function<std::string(const T&)> key,
                 std::function<Node(const T&)> content, SheetOptions options = {},
                 std::function<void()> onDismiss = {}) && {
        return std::move(sheet<T>(std::move(item), std::move(key), std::move(content),
                                  std::move(options), std::move(onDismiss)));
    }
    QB_UI_MODIFIER(alert,
                   (std::string title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
                    std::string message = {}),
                   (std::move(title), std::move(isPresented), std::move(buttons),
                    std::move(message)))
    QB_UI_MODIFIER(confirmationDialog,
                   (std::string title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
                    std::string message = {}),
                   (std::move(title), std::move(isPresented), std::move(buttons),
                    std::move(message)))

    // List rows (on a row, or on a section for all its rows).
    QB_UI_MODIFIER(listRowBackground, (Color color), (color))
    QB_UI_MODIFIER(listRowSeparatorTint, (Color color), (color))
    QB_UI_MODIFIER(listRowSeparatorHidden, (bool hidden = true), (hidden))

private:
    NodeKind m_kind = NodeKind::empty;
    std::uint64_t m_identity = 0;
    std::uint64_t m_contentHash = 0;
    std::uint64_t m_ownHash = 0;
    std::string m_text;
    std::vector<Node> m_children;
    Modifiers m_modifiers;
    std::shared_ptr<const NodeData> m_data;
    struct Place {
        Node* parent = nullptr;
        Place() = default;
        Place(const Place&) noexcept {}
        Place& operator=(const Place&) noexcept { return *this; }
    } m_place;
};

#undef QB_UI_MODIFIER

// A view that declares its inputs: `auto inputs() const` gives an equatable value holding
// everything its body reads besides its environment and its state (model fields, arguments,
// what its closures capture). While the inputs, the environment and every state slot inside
// equal the last frame's, the window keeps the last frame's subtree without building it.
template <typename V>
concept ViewWithInputs = View<V> && requires(const V& v) {
    { v.inputs() == v.inputs() } -> std::convertible_to<bool>;
};

// A view value held by a component node until the window builds its body.
class ComponentBase {
public:
    virtual ~ComponentBase() = default;
    virtual Node build(ViewContext& context) const = 0;
    // Distinguishes view types at one position: a different type starts with fresh state.
    virtual const void* type() const = 0;
    virtual bool hasInputs() const = 0;
    // True when `previous`, a view of the same type, was given equal inputs.
    virtual bool sameInputs(const ComponentBase& previous) const = 0;
};

template <typename V>
inline constexpr char viewTypeTag = 0;

template <View V>
class Component final : public ComponentBase {
public:
    explicit Component(V view) : m_view(std::move(view)) {}
    Node build(ViewContext& context) const override { return m_view.body(context); }
    const void* type() const override { return &viewTypeTag<V>; }
    bool hasInputs() const override { return ViewWithInputs<V>; }
    bool sameInputs(const ComponentBase& previous) const override {
        if constexpr (ViewWithInputs<V>)
            return previous.type() == type() &&
                   static_cast<bool>(m_view.inputs() ==
                                     static_cast<const Component<V>&>(previous).m_view.inputs());
        else
            return false;
    }
    const V& view() const { return m_view; }

private:
    V m_view;
};

class ComponentData final : public NodeData {
public:
    explicit ComponentData(std::shared_ptr<const ComponentBase> c) : component(std::move(c)) {}
    std::shared_ptr<const ComponentBase> component;
};

template <View V>
Node::Node(V view)
    : m_kind(NodeKind::component),
      m_data(makeFrameShared<ComponentData>(makeFrameShared<Component<V>>(std::move(view)))) {
}

template <typename T>
Node& Node::sheet(Binding<std::optional<T>> item, std::function<std::string(const T&)> key,
                  std::function<Node(const T&)> content, SheetOptions options,
                  std::function<void()> onDismiss) & {
    std::string currentKey;
    if (auto const value = item.get())
        currentKey = key(*value);
    return add(modifier::Sheet{makeFrameShared<const modifier::SheetSpec>(modifier::SheetSpec{
        [item] { return item.get().has_value(); }, [item] { item.set(std::nullopt); },
        [item, content = std::move(content)]() -> Node {
            auto const value = item.get();
            return value ? content(*value) : Node();
        },
        std::move(currentKey), std::move(options), std::move(onDismiss)})});
}

} // namespace qb::ui
