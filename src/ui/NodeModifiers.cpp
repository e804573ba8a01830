/*
 * Turns chained calls on a Node into modifier values that go through add, which hands back the
 * node so that the next call can follow. Nothing is measured or painted here: the calls record
 * numbers, styles, closures and nested views for later use. Shorter overloads build the argument
 * of a fuller one or the same modifier type, so padding has a single place where its modifier is
 * made. Nested views pass through share into frame storage, while sheets and dialogs go there as
 * whole specs with closures over their binding. The trailing & limits these overloads to nodes
 * that are lvalues.
 */
#include "ui/Node.h"

// The modifier methods of Node: each adds its typed modifier, and a few add several or wrap
// what they are given.

// GCC 12 at -O1 takes the moves of a ShapeStyle (a variant holding vectors) into a Modifier for
// reads of uninitialised memory; they are not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace qb::ui {

using namespace modifier;

namespace {
// Held as const, but created mutable: the frame builder expands these views in place.
std::shared_ptr<const Node> share(Node&& node) {
    // The object itself must be a non-const Node: writing through a cast to an object created
    // const would be undefined behaviour. Only the returned pointer adds the const.
    return makeFrameShared<Node>(std::move(node));
}
} // namespace

// Goes through the EdgeInsets overload, as the per-edge version does, so a change to how padding
// is stored belongs there alone.
Node& Node::padding(double length) & {
    return padding(EdgeInsets::all(length));
}
Node& Node::padding(Edges edges, double length) & {
    return padding(EdgeInsets::on(edges, length));
}
Node& Node::padding(EdgeInsets insets) & {
    return add(Padding{insets});
}
Node& Node::frame(FrameSpec spec) & {
    return add(spec);
}
// Sets just these three fields; whatever else FrameSpec holds keeps its default. Callers that need
// the other fields pass a FrameSpec themselves.
Node& Node::frame(double width, double height, Alignment alignment) & {
    FrameSpec spec;
    spec.width = width;
    spec.height = height;
    spec.alignment = alignment;
    return frame(spec);
}
Node& Node::fixedSize(bool horizontal, bool vertical) & {
    return add(FixedSize{horizontal, vertical});
}
Node& Node::layoutPriority(double value) & {
    return add(LayoutPriority{value});
}
Node& Node::shrinksFirst(double minHeight) & {
    return add(ShrinksFirst{minHeight});
}
Node& Node::offset(double x, double y) & {
    return add(Offset{x, y});
}
Node& Node::zIndex(double value) & {
    return add(ZIndex{value});
}
// The bar's view is taken by value and moved into shared frame storage, so the modifier holds a
// pointer to it and not a nested Node.
Node& Node::safeAreaBar(Edges edge, Node content, double spacing) & {
    return add(SafeAreaBar{share(std::move(content)), edge, spacing});
}

Node& Node::background(Node view, Alignment alignment) & {
    return add(Background{share(std::move(view)), alignment});
}
// A plain colour becomes a filled rectangle node and takes the view overload, so there is one kind
// of background modifier to handle. The alignment is that overload's default.
Node& Node::background(Color color) & {
    return background(Rectangle().fill(color));
}
Node& Node::overlay(Node view, Alignment alignment) & {
    return add(Overlay{share(std::move(view)), alignment});
}
// Shares the Foreground modifier with foregroundStyle; a colour is simply one of the styles it can
// hold.
Node& Node::foregroundColor(Color color) & {
    return add(Foreground{color});
}
Node& Node::foregroundStyle(ShapeStyle style) & {
    return add(Foreground{std::move(style)});
}
Node& Node::tint(Color color) & {
    return add(Tint{color});
}
Node& Node::opacity(double value) & {
    return add(Opacity{value});
}
// Uniform scaling is stored as two equal factors: scaleEffect(0.5, anchor) records 0.5 for x and
// 0.5 for y, the same as the three-argument form would.
Node& Node::scaleEffect(double scale, UnitPoint anchor) & {
    return add(Scale{scale, scale, anchor});
}
Node& Node::scaleEffect(double x, double y, UnitPoint anchor) & {
    return add(Scale{x, y, anchor});
}
Node& Node::rotationEffect(double degrees, UnitPoint anchor) & {
    return add(Rotation{degrees, anchor});
}
Node& Node::shadow(Color color, double radius, double x, double y) & {
    return add(Shadow{color, radius, x, y});
}
Node& Node::clipShape(Shape shape) & {
    return add(Clip{shape});
}
// Clipping to the bounds is a Clip with a plain rectangle, and cornerRadius is a Clip with a
// rounded one. Code that handles Clip therefore covers clipShape, clipped and cornerRadius
// together.
Node& Node::clipped() & {
    return add(Clip{Rectangle()});
}
Node& Node::cornerRadius(double radius) & {
    return add(Clip{RoundedRectangle(radius)});
}
Node& Node::hidden() & {
    return add(Hidden{});
}
// Kept apart from Clip: this records a shape under its own modifier type and adds no clipping.
Node& Node::contentShape(Shape shape) & {
    return add(ContentShape{shape});
}

Node& Node::font(Font font) & {
    return add(FontSet{std::move(font)});
}
Node& Node::fontWeight(FontWeight weight) & {
    return add(FontWeightSet{weight});
}
// Same modifier as fontWeight(FontWeight::bold), so the two calls can't be told apart afterwards.
Node& Node::bold() & {
    return add(FontWeightSet{FontWeight::bold});
}
Node& Node::italic() & {
    return add(ItalicSet{});
}
Node& Node::monospacedDigit() & {
    return add(MonospacedDigitSet{});
}
Node& Node::onScroll(std::function<void(double offset, double viewportHeight)> action) & {
    return add(OnScroll{std::move(action)});
}
Node& Node::contentTransitionNumeric() & {
    return add(ContentTransitionNumeric{});
}
// An empty optional is passed on as it is, so the modifier can tell "no number given" from a
// number.
Node& Node::lineLimit(std::optional<int> lines) & {
    return add(LineLimit{lines});
}
Node& Node::minimumScaleFactor(double factor) & {
    return add(MinimumScaleFactor{factor});
}
Node& Node::tracking(double value) & {
    return add(Tracking{value});
}
Node& Node::textCase(TextCase value) & {
    return add(TextCaseSet{value});
}
Node& Node::multilineTextAlignment(HorizontalAlignment alignment) & {
    return add(MultilineTextAlignment{alignment});
}
Node& Node::lineSpacing(double value) & {
    return add(LineSpacing{value});
}

Node& Node::onTapGesture(std::function<void()> action) & {
    // The stored handler takes a Point, so the caller's function is wrapped in one that drops the
    // location. The wrapper itself is never empty, hence the check inside: calling an empty
    // std::function would throw std::bad_function_call.
    return add(OnTap{[action = std::move(action)](Point) {
                         if (action)
                             action();
                     },
                     1});
}
Node& Node::onTapGestureAt(std::function<void(Point)> action) & {
    // The function already takes a Point and is stored unwrapped; wantsLocation marks that this
    // handler uses where the tap fell.
    return add(OnTap{.action = std::move(action), .wantsLocation = true});
}
Node& Node::onDrag(std::function<void(const DragValue&)> changed,
                   std::function<void(const DragValue&)> ended, double minimumDistance) & {
    return add(OnDrag{std::move(changed), std::move(ended), minimumDistance});
}
Node& Node::keyboardShortcut(std::string key, KeyModifiers modifiers) & {
    return add(KeyboardShortcut{std::move(key), modifiers});
}
// Unlike the action of onTapGesture, this one returns a bool, which is kept in the stored
// function's type for whoever calls it.
Node& Node::onKeyPress(std::string key, std::function<bool()> action) & {
    return add(OnKeyPress{std::move(key), std::move(action)});
}
Node& Node::disabled(bool value) & {
    return add(Disabled{value});
}
Node& Node::allowsHitTesting(bool enabled) & {
    return add(HitTesting{enabled});
}
Node& Node::focused(Binding<bool> isFocused) & {
    return add(Focused{std::move(isFocused)});
}
Node& Node::onSubmit(std::function<void()> action) & {
    return add(OnSubmit{std::move(action)});
}
Node& Node::pressEffect(double opacity, double scale, std::optional<Animation> animation) & {
    return add(PressEffect{opacity, scale, animation});
}

Node& Node::accessibilityLabel(std::string text) & {
    return add(AccessibilityLabel{std::move(text)});
}
// AccessibilityTraits holds the traits to add first and those to remove second. This fills the
// first set and leaves the second empty; accessibilityRemoveTraits does the reverse.
Node& Node::accessibilityAddTraits(AccessibilityTrait traits) & {
    return add(AccessibilityTraits{traits, {}});
}
Node& Node::accessibilityRemoveTraits(AccessibilityTrait traits) & {
    return add(AccessibilityTraits{{}, traits});
}
Node& Node::help(std::string text) & {
    return add(Help{std::move(text)});
}
Node& Node::accessibilityHidden(bool value) & {
    return add(AccessibilityHidden{value});
}
// Adds up to two modifiers: the trait, then the label. An empty label adds none, so a label given
// by a separate accessibilityLabel call isn't joined by a blank one.
Node& Node::accessibilityRadioGroup(std::string label) & {
    add(AccessibilityTraits{AccessibilityTrait::radioGroup, {}});
    if (!label.empty())
        add(AccessibilityLabel{std::move(label)});
    return *this;
}
// The toggle trait is added in both states and selected joins it only when on. With false nothing
// is removed, so a selected trait added by another call is not cancelled here.
Node& Node::accessibilityToggle(bool selected) & {
    return add(AccessibilityTraits{selected
                                       ? AccessibilityTrait::toggle | AccessibilityTrait::selected
                                       : AccessibilityTrait::toggle,
                                   {}});
}
Node& Node::accessibilityHeading(int level) & {
    return add(AccessibilityHeading{level});
}
// The spec is itself the modifier type, so it is moved in whole with no wrapper around it.
Node& Node::accessibilityAdjustable(AccessibilityAdjustable spec) & {
    return add(std::move(spec));
}
Node& Node::keyboardType(KeyboardType type) & {
    return add(KeyboardTypeSet{type});
}
Node& Node::accessibilityIdentifier(std::string id) & {
    return add(AccessibilityIdentifier{std::move(id)});
}

Node& Node::id(std::string id) & {
    return add(Identifier{std::move(id)});
}
Node& Node::preferredColorScheme(ColorScheme scheme) & {
    return add(PreferredColorScheme{scheme});
}

Node& Node::onAppear(std::function<void()> action) & {
    return add(OnAppear{std::move(action)});
}
Node& Node::onDisappear(std::function<void()> action) & {
    return add(OnDisappear{std::move(action)});
}
Node& Node::onTimer(double interval, std::function<void()> action) & {
    return add(OnTimer{interval, std::move(action)});
}
Node& Node::transition(Transition transition) & {
    return add(TransitionSet{transition});
}

Node& Node::navigationTitle(std::string title) & {
    return add(NavigationTitle{std::move(title)});
}
Node& Node::navigationSubtitle(std::string subtitle) & {
    return add(NavigationSubtitle{std::move(subtitle)});
}
Node& Node::navigationTitleInline(bool value) & {
    return add(NavigationTitleInline{value});
}
Node& Node::toolbarItem(ToolbarPlacement placement, Node content) & {
    return add(ToolbarItem{placement, share(std::move(content))});
}
Node& Node::tabBarHidden(bool value) & {
    return add(TabBarHidden{value});
}
Node& Node::navigationBackButtonHidden(bool value) & {
    return add(BackButtonHidden{value});
}
Node& Node::tabBottomAccessory(Node content) & {
    return add(TabBottomAccessory{share(std::move(content))});
}

Node& Node::sheet(Binding<bool> isPresented, std::function<Node()> content, SheetOptions options,
                  std::function<void()> onDismiss) & {
    // The binding is captured by value in both closures, so they stay usable after this call
    // returns. One reads the current state on demand, the other dismisses by writing false. The
    // content stays a function and is not built here, which means a sheet that is never shown
    // costs no view building in this call.
    return add(Sheet{
        makeFrameShared<const SheetSpec>(SheetSpec{[isPresented] { return isPresented.get(); },
                                                   [isPresented] { isPresented.set(false); },
                                                   std::move(content),
                                                   {},
                                                   std::move(options),
                                                   std::move(onDismiss)})});
}

Node& Node::alert(std::string title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
                  std::string message) & {
    // AlertSpec takes the message straight after the title, while the parameters here have it
    // last. The final false is what sets an alert apart from confirmationDialog, which builds the
    // same spec with true.
    return add(Alert{makeFrameShared<const AlertSpec>(
        AlertSpec{std::move(title), std::move(message), [isPresented] { return isPresented.get(); },
                  [isPresented] { isPresented.set(false); }, std::move(buttons), false})});
}
Node& Node::confirmationDialog(std::string title, Binding<bool> isPresented,
                               std::vector<AlertButton> buttons, std::string message) & {
    // Differs from alert only in the closing true. A field added to AlertSpec has to be filled in
    // both places.
    return add(Alert{makeFrameShared<const AlertSpec>(
        AlertSpec{std::move(title), std::move(message), [isPresented] { return isPresented.get(); },
                  [isPresented] { isPresented.set(false); }, std::move(buttons), true})});
}

Node& Node::listRowBackground(Color color) & {
    return add(ListRowBackground{color});
}
Node& Node::listRowSeparatorTint(Color color) & {
    // Sets the tint and leaves the other fields at their defaults. Combined with
    // listRowSeparatorHidden it yields two ListRowSeparator modifiers, each carrying one of the
    // settings.
    return add(ListRowSeparator{.tint = color});
}
Node& Node::listRowSeparatorHidden(bool hidden) & {
    return add(ListRowSeparator{.hidden = hidden});
}

} // namespace qb::ui
