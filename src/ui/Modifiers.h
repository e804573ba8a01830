#pragma once

#include "ui/Animation.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Shape.h"
#include "ui/State.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qb::ui {

class Node;

// A value whose changes a view watches (onChange, animation), compared with the value of the
// previous frame at the same identity.
class WatchedValue {
public:
    virtual ~WatchedValue() = default;
    virtual bool equals(const WatchedValue& other) const = 0;
    const void* type = nullptr;
};

template <typename T>
class WatchedValueOf final : public WatchedValue {
public:
    explicit WatchedValueOf(T v) : value(std::move(v)) { type = &stateTypeTag<T>; }
    bool equals(const WatchedValue& other) const override {
        return other.type == type && static_cast<const WatchedValueOf&>(other).value == value;
    }
    T value;
};

enum class ButtonRole : std::uint8_t { none, cancel, destructive };

struct DragValue {
    Point start;
    Point location;
    Point translation() const { return {location.x - start.x, location.y - start.y}; }
};

enum class KeyModifiers : std::uint8_t { none = 0, shift = 1, control = 2, alt = 4, command = 8 };
constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
    return static_cast<KeyModifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

enum class SheetDetent : std::uint8_t { medium, large };

struct SheetOptions {
    std::vector<SheetDetent> detents{SheetDetent::large};
    bool dragIndicator = false;
};

struct AlertButton {
    std::string label{};
    ButtonRole role = ButtonRole::none;
    std::function<void()> action{};
};

enum class ToolbarPlacement : std::uint8_t {
    primaryAction,
    confirmationAction,
    cancellationAction,
    topBarLeading,
    topBarTrailing,
};

// `toggle` marks a button that is on or off (its `selected` trait says which); inside a
// `radioGroup` such buttons are the one choice of the group. `initialFocus` marks a sheet's
// main control, which takes the focus when the sheet opens (else its heading does).
enum class AccessibilityTrait : std::uint8_t {
    button = 1,
    header = 2,
    selected = 4,
    image = 8,
    link = 16,
    toggle = 32,
    radioGroup = 64,
    initialFocus = 128
};
constexpr AccessibilityTrait operator|(AccessibilityTrait a, AccessibilityTrait b) {
    return static_cast<AccessibilityTrait>(static_cast<std::uint8_t>(a) |
                                           static_cast<std::uint8_t>(b));
}
constexpr bool has(AccessibilityTrait set, AccessibilityTrait t) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(t)) != 0;
}

// The keyboard a touch screen offers for a text field.
enum class KeyboardType : std::uint8_t { text, decimalPad, numberPad };

// `none` keeps the text as written where a container (a list's section header) would change it.
enum class TextCase : std::uint8_t { uppercase, lowercase, none };

// A frame as views ask for it: any of the lengths, and where the content sits inside.
// `.frame({.maxWidth = infinity, .alignment = Alignment::leading})`
struct FrameSpec {
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<double> minWidth{};
    std::optional<double> maxWidth{};
    std::optional<double> minHeight{};
    std::optional<double> maxHeight{};
    Alignment alignment = Alignment::center;
    friend bool operator==(const FrameSpec&, const FrameSpec&) = default;
};

// The modifiers a node carries, in the order they were applied (inside first).
namespace modifier {

struct Padding {
    EdgeInsets insets;
};
using Frame = FrameSpec;
struct FixedSize {
    bool horizontal = true;
    bool vertical = true;
};
struct LayoutPriority {
    double value = 0;
};
struct ShrinksFirst {
    double minHeight = 0;
};
struct Offset {
    double x = 0;
    double y = 0;
};
struct Background {
    std::shared_ptr<const Node> view;
    Alignment alignment = Alignment::center;
};
struct Overlay {
    std::shared_ptr<const Node> view;
    Alignment alignment = Alignment::center;
};
struct Foreground {
    ShapeStyle style;
};
struct Tint {
    Color color;
};
struct Opacity {
    double value = 1;
};
struct Scale {
    double x = 1;
    double y = 1;
    UnitPoint anchor = UnitPoint::center;
};
struct Rotation {
    double degrees = 0;
    UnitPoint anchor = UnitPoint::center;
};
struct Shadow {
    Color color;
    double radius = 0;
    double x = 0;
    double y = 0;
};
struct Clip {
    Shape shape;
};
struct Hidden {};
struct ZIndex {
    double value = 0;
};
struct FontSet {
    Font font;
};
struct FontWeightSet {
    FontWeight weight = FontWeight::regular;
};
struct ItalicSet {};
struct MonospacedDigitSet {};
struct ContentTransitionNumeric {};
// The page reports where a scrolling view stands (offset from its top) and how tall its visible
// part is, at most once a frame while it scrolls.
struct OnScroll {
    std::function<void(double offset, double viewportHeight)> action;
};
struct LineLimit {
    std::optional<int> lines;
};
struct MinimumScaleFactor {
    double factor = 1;
};
struct Tracking {
    double value = 0;
};
struct TextCaseSet {
    TextCase value = TextCase::uppercase;
};
struct MultilineTextAlignment {
    HorizontalAlignment value = HorizontalAlignment::leading;
};
struct LineSpacing {
    double value = 0;
};
struct OnTap {
    std::function<void(Point)> action;
    int count = 1;
    // The action reads where in the view the tap landed, so the page measures the view.
    bool wantsLocation = false;
};
struct OnDrag {
    std::function<void(const DragValue&)> changed;
    std::function<void(const DragValue&)> ended;
    double minimumDistance = 10;
};
struct KeyboardShortcut {
    std::string key;
    KeyModifiers modifiers = KeyModifiers::none;
};
struct OnKeyPress {
    std::string key;
    std::function<bool()> action; // true when the key was handled
};
struct Disabled {
    bool value = true;
};
struct HitTesting {
    bool enabled = true;
};
struct AccessibilityLabel {
    std::string text;
};
struct AccessibilityTraits {
    AccessibilityTrait add{};
    AccessibilityTrait remove{};
};
struct AccessibilityHidden {
    bool value = true;
};
// A heading of the given level (1 the page's own, 2 its sections).
struct AccessibilityHeading {
    int level = 2;
};
// A view the learner sets to a value with the arrow keys, Home and End, as a slider: `onSet`
// gets the new value, already within the range.
struct AccessibilityAdjustable {
    double value = 0;
    double minimum = 0;
    double maximum = 1;
    double step = 0.1;
    std::string valueText = {};
    std::function<void(double)> onSet = {};
};
struct KeyboardTypeSet {
    KeyboardType type = KeyboardType::text;
};
struct Help {
    std::string text;
};
struct AccessibilityIdentifier {
    std::string id;
};
struct Identifier {
    std::string id;
};
struct EnvironmentValue {
    const void* key = nullptr;
    std::shared_ptr<const void> value;
    Environment::Equals equals = nullptr;
};
struct OnAppear {
    std::function<void()> action;
};
struct OnDisappear {
    std::function<void()> action;
};
struct OnChange {
    std::shared_ptr<const WatchedValue> value;
    std::function<void(const WatchedValue& previous, const WatchedValue& current)> action;
};
struct OnTimer {
    double interval = 1;
    std::function<void()> action;
};
struct AnimationSet {
    std::optional<Animation> animation;
    std::shared_ptr<const WatchedValue> value;
};
struct TransitionSet {
    Transition transition;
};
struct NavigationTitle {
    std::string title;
};
struct NavigationSubtitle {
    std::string subtitle;
};
struct NavigationTitleInline {
    bool value = true;
};
struct ToolbarItem {
    ToolbarPlacement placement = ToolbarPlacement::primaryAction;
    std::shared_ptr<const Node> content;
};
struct TabBarHidden {
    bool value = true;
};
struct BackButtonHidden {
    bool value = true;
};
struct SheetSpec {
    std::function<bool()> isPresented;
    std::function<void()> dismiss; // sets the bound value back
    std::function<Node()> content;
    std::string key; // a new key replaces the sheet by a fresh one
    SheetOptions options;
    std::function<void()> onDismiss;
};
// Presentations are rare and large: what they show and how sits behind a pointer.
struct Sheet {
    std::shared_ptr<const SheetSpec> spec;
};
struct AlertSpec {
    std::string title;
    std::string message;
    std::function<bool()> isPresented;
    std::function<void()> dismiss;
    std::vector<AlertButton> buttons;
    bool confirmationDialog = false;
};
struct Alert {
    std::shared_ptr<const AlertSpec> spec;
};
struct ListRowBackground {
    Color color;
};
struct ListRowSeparator {
    std::optional<Color> tint = {};
    bool hidden = false;
};
struct PressEffect {
    double opacity = 1;
    double scale = 1;
    std::optional<Animation> animation;
};
struct Focused {
    Binding<bool> isFocused;
};
struct OnSubmit {
    std::function<void()> action;
};
struct PreferredColorScheme {
    ColorScheme scheme = ColorScheme::light;
};
struct SafeAreaBar {
    std::shared_ptr<const Node> content;
    Edges edge = Edges::bottom;
    double spacing = 0;
};
struct TabBottomAccessory {
    std::shared_ptr<const Node> content;
};
struct ContentShape {
    Shape shape;
};

} // namespace modifier

using Modifier = std::variant<
    modifier::Padding, modifier::Frame, modifier::FixedSize, modifier::LayoutPriority,
    modifier::Offset, modifier::Background, modifier::Overlay, modifier::Foreground, modifier::Tint,
    modifier::Opacity, modifier::Scale, modifier::Rotation, modifier::Shadow, modifier::Clip,
    modifier::Hidden, modifier::ZIndex, modifier::FontSet, modifier::FontWeightSet,
    modifier::ItalicSet, modifier::MonospacedDigitSet, modifier::LineLimit,
    modifier::MinimumScaleFactor, modifier::Tracking, modifier::TextCaseSet,
    modifier::MultilineTextAlignment, modifier::LineSpacing, modifier::OnTap, modifier::OnDrag,
    modifier::KeyboardShortcut, modifier::OnKeyPress, modifier::Disabled, modifier::HitTesting,
    modifier::AccessibilityLabel, modifier::AccessibilityTraits, modifier::AccessibilityHidden,
    modifier::AccessibilityIdentifier, modifier::Identifier, modifier::EnvironmentValue,
    modifier::OnAppear, modifier::OnDisappear, modifier::OnChange, modifier::OnTimer,
    modifier::AnimationSet, modifier::TransitionSet, modifier::NavigationTitle,
    modifier::NavigationSubtitle, modifier::NavigationTitleInline, modifier::ToolbarItem,
    modifier::TabBarHidden, modifier::BackButtonHidden, modifier::Sheet, modifier::Alert,
    modifier::ListRowBackground, modifier::ListRowSeparator, modifier::PressEffect,
    modifier::Focused, modifier::OnSubmit, modifier::PreferredColorScheme, modifier::SafeAreaBar,
    modifier::TabBottomAccessory, modifier::ContentShape, modifier::Help,
    modifier::ContentTransitionNumeric, modifier::OnScroll, modifier::AccessibilityHeading,
    modifier::AccessibilityAdjustable, modifier::KeyboardTypeSet, modifier::ShrinksFirst>;

} // namespace qb::ui
