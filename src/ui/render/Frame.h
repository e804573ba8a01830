#pragma once

#include "ui/Node.h"
#include "ui/PageActions.h"
#include "ui/render/BuildLog.h"
#include "ui/render/ClearIfFilled.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace qb::ui {

class AudioData;
class ButtonData;
class NavigationStackData;
class PagerData;
class PickerData;
class SliderData;
class TabViewData;
class TextFieldData;
class ToggleData;
struct Presentation;

// One tab of a tab view: tapping it selects that tab.
struct TabTarget {
    const TabViewData* tabs = nullptr;
    size_t index = 0;
};

// A sheet or dialog as a whole: the page closes it or moves a sheet to another detent.
struct PresentationTarget {
    const Presentation* presentation = nullptr;
};

// One button of an alert or confirmation dialog.
struct AlertButtonTarget {
    const Presentation* presentation = nullptr;
    size_t index = 0;
};

// A node whose size the page measures (a geometry reader, a canvas): its size lives in the
// node's geometry slot.
struct MeasuredTarget {};

// What handles an event at a target: the modifier or the control data it runs. Each kind of
// target is its own type, so a visitor that misses one does not compile.
using TargetHandler =
    std::variant<const modifier::OnTap*, const modifier::OnDrag*, const modifier::OnScroll*,
                 const modifier::AccessibilityAdjustable*, const ButtonData*, const TextFieldData*,
                 const ToggleData*, const SliderData*, const PickerData*, const PagerData*,
                 const AudioData*, const NavigationStackData*, TabTarget, PresentationTarget,
                 AlertButtonTarget, MeasuredTarget>;

// Where an event from the page lands: a node of this frame and what handles it.
struct Target {
    TargetHandler handler;
    const Node* node = nullptr;
    const modifier::OnSubmit* submit = nullptr;
    bool enabled = true;
    int layer = 0;
};

// A sheet, alert or confirmation dialog shown above the content, in presentation order.
struct Presentation {
    enum class Kind : std::uint8_t { sheet, alert, confirmation };
    Kind kind = Kind::sheet;
    std::uint64_t identity = 0;
    int layer = 0;
    Node content; // sheets
    SheetOptions options;
    SheetDetent detent = SheetDetent::large;
    std::function<void()> dismiss;
    std::function<void()> onDismiss;
    std::string title; // alerts
    std::string message;
    std::vector<AlertButton> buttons;
};

struct Shortcut {
    std::string key;
    KeyModifiers modifiers = KeyModifiers::none;
    std::uint64_t target = 0;
    int layer = 0;
};

struct KeyHandler {
    std::string key;
    const modifier::OnKeyPress* handler = nullptr;
    int layer = 0;
};

// An entering view's animation this frame.
struct Entrance {
    Transition transition;
    std::string timing;
};

// An element that left this frame and animates out on the page.
struct Exit {
    std::uint64_t identity = 0;
    Transition transition;
    std::string timing;
    double seconds = 0;
};

// One built frame: the expanded tree (components replaced by their bodies, every node with its
// identity), what is presented above it, and the event targets it offers.
struct Frame {
    Node root;
    std::deque<Presentation> presentations;
    std::unordered_map<std::uint64_t, Target> targets;
    std::vector<Shortcut> shortcuts;
    std::vector<KeyHandler> keyHandlers;
    // Animations running this frame: (node identity mixed with modifier index) -> CSS timing.
    std::unordered_map<std::uint64_t, std::string> animations;
    std::unordered_map<std::uint64_t, Entrance> entrances;
    std::vector<Exit> exits;
    std::string transactionTiming; // a withAnimation() change, for the whole page
    bool reduceMotion = false;
    // The navigation stack on the highest layer that has one (the outermost there), and its
    // depth: on the top layer, the browser's back button pops it.
    std::uint64_t activeNavigation = 0;
    size_t navigationDepth = 0;
    // How many steps the browser's back button can take in the window: the content's pages,
    // then for each sheet or dialog one step and the pages of its own stack. The page keeps as
    // many history entries, so Back never leaves the window while something is left to close.
    size_t historyDepth = 0;
    // Navigation stacks and tab views whose shown page or tab comes back from being kept (a
    // page popped back to, a tab selected again): the page gives it back its scroll offsets.
    std::vector<std::uint64_t> returning;
    std::vector<PageCommand> commands;
    // Keeps the views whose bodies this frame holds alive for its closures.
    std::vector<std::shared_ptr<const void>> keepAlive;
    // How this frame was built, for the next one to keep what did not change.
    BuildLog log;

    int topModalLayer() const { return presentations.empty() ? 0 : presentations.back().layer; }

    // As a new frame, with the room its containers hold kept: a rebuild builds its parts in one
    // frame emptied again and again rather than a new one each time.
    void clear() {
        root = Node();
        clearIfFilled(presentations);
        clearIfFilled(targets);
        clearIfFilled(shortcuts);
        clearIfFilled(keyHandlers);
        clearIfFilled(animations);
        clearIfFilled(entrances);
        clearIfFilled(exits);
        transactionTiming.clear();
        reduceMotion = false;
        activeNavigation = 0;
        navigationDepth = 0;
        historyDepth = 0;
        clearIfFilled(returning);
        clearIfFilled(commands);
        clearIfFilled(keepAlive);
        log.clear();
    }
};

} // namespace qb::ui
