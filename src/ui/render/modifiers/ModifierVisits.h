#pragma once

#include "ui/Modifiers.h"
#include "ui/Node.h"
#include "ui/render/ContentHash.h"
#include "ui/render/FrameBuilder.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/Ignoring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The three visits over a node's modifiers: what the page shows of each (ModifierRender), what
// its content hash takes of it (ModifierHash) and what the frame's build takes of it
// (ModifierScan). Each modifier's three are defined beside each other in the file of its group
// in this folder; a modifier that a visit neither handles nor names in its `Ignoring` list
// fails to compile, as does one it both handles and names there (the checks at the end).

namespace qb::ui {

// Turns one node's modifiers, inside first, into layers of elements around its core.
class ModifierRender
    : private Ignoring<
          // Settings the views inside inherit (renderNode), the accessibility of the core
          // element (renderFresh), what a control reads of its own (HtmlRendererControls,
          // HtmlRendererNavigation); handlers, lifecycle, chrome and presentations the frame
          // build takes; and what the page never shows.
          modifier::LineLimit, modifier::MinimumScaleFactor, modifier::Disabled,
          modifier::ListRowBackground, modifier::ListRowSeparator, modifier::AccessibilityLabel,
          modifier::AccessibilityTraits, modifier::AccessibilityHidden,
          modifier::AccessibilityIdentifier, modifier::AccessibilityHeading,
          modifier::AccessibilityAdjustable, modifier::KeyboardShortcut, modifier::Help,
          modifier::KeyboardTypeSet, modifier::Focused, modifier::TabBottomAccessory,
          modifier::OnKeyPress, modifier::OnSubmit, modifier::OnAppear, modifier::OnDisappear,
          modifier::OnChange, modifier::OnTimer, modifier::TransitionSet,
          modifier::EnvironmentValue, modifier::NavigationTitle, modifier::NavigationSubtitle,
          modifier::NavigationTitleInline, modifier::ToolbarItem, modifier::TabBarHidden,
          modifier::BackButtonHidden, modifier::Sheet, modifier::Alert, modifier::LineSpacing,
          modifier::HitTesting, modifier::Identifier, modifier::ContentShape> {
public:
    using Layer = HtmlRenderer::Layer;
    using Greedy = HtmlRenderer::Greedy;
    using Context = HtmlRenderer::Context;

    // `layers` holds the core's layer; `greedy` is what the core answered.
    ModifierRender(HtmlRenderer& renderer, const Node& node, const Context& context,
                   std::vector<Layer>& layers, Greedy& greedy);

    // Visits the node's `index`-th modifier, starting on the outermost layer so far.
    void visit(std::size_t index);
    // A new outermost layer around the ones so far.
    Layer& wrap();
    // Marks `layer` with how the node fills the space it is offered.
    void stamp(Layer& layer) const;

    using Ignored = Ignoring;
    using Ignoring::operator();
    // Box (modifiers/Box.cpp)
    void operator()(const modifier::Padding& m);
    void operator()(const modifier::Frame& m);
    void operator()(const modifier::FixedSize& m);
    void operator()(const modifier::LayoutPriority& m);
    void operator()(const modifier::ShrinksFirst& m);
    void operator()(const modifier::Clip& m);
    void operator()(const modifier::Hidden& m);
    void operator()(const modifier::ZIndex& m);
    // Views held by modifiers (modifiers/HeldViews.cpp)
    void operator()(const modifier::Background& m);
    void operator()(const modifier::Overlay& m);
    void operator()(const modifier::SafeAreaBar& m);
    // Text style (modifiers/TextStyle.cpp)
    void operator()(const modifier::Foreground& m);
    void operator()(const modifier::Tint& m);
    void operator()(const modifier::FontSet& m);
    void operator()(const modifier::FontWeightSet& m);
    void operator()(const modifier::ItalicSet& m);
    void operator()(const modifier::MonospacedDigitSet& m);
    void operator()(const modifier::ContentTransitionNumeric& m);
    void operator()(const modifier::Tracking& m);
    void operator()(const modifier::TextCaseSet& m);
    void operator()(const modifier::MultilineTextAlignment& m);
    void operator()(const modifier::PreferredColorScheme& m);
    // Effects (modifiers/Effects.cpp)
    void operator()(const modifier::Offset& m);
    void operator()(const modifier::Opacity& m);
    void operator()(const modifier::Scale& m);
    void operator()(const modifier::Rotation& m);
    void operator()(const modifier::Shadow& m);
    void operator()(const modifier::PressEffect& m);
    void operator()(const modifier::AnimationSet& m);
    // Handlers (modifiers/Handlers.cpp)
    void operator()(const modifier::OnTap& m);
    void operator()(const modifier::OnDrag& m);
    void operator()(const modifier::OnScroll& m);

private:
    HtmlRenderer& m_renderer;
    const Node& m_node;
    const Context& m_context;
    std::vector<Layer>& m_layers;
    Greedy& m_greedy;
    bool const m_greedyCore;
    std::uint64_t const m_identity;
    // The modifier being visited and the layer it goes on.
    std::size_t m_index = 0;
    Layer* m_layer = nullptr;
};

// Adds what the page shows of one modifier to a node's content hash. Each overload names every
// field of its modifier (a structured binding), so a field added to a modifier fails to compile
// until its hash has taken it or said why not.
class ModifierHash
    : private Ignoring<
          // Their presence (the modifier's index, hashed before) is all the page shows of them.
          modifier::ContentTransitionNumeric, modifier::Hidden, modifier::ItalicSet,
          modifier::MonospacedDigitSet, modifier::OnScroll,
          // Handlers, lifecycle hooks, navigation chrome, presentations and environment values
          // show on the page only through other parts.
          modifier::OnKeyPress, modifier::OnSubmit, modifier::OnAppear, modifier::OnDisappear,
          modifier::OnChange, modifier::OnTimer, modifier::AnimationSet, modifier::EnvironmentValue,
          modifier::NavigationTitle, modifier::NavigationSubtitle, modifier::NavigationTitleInline,
          modifier::ToolbarItem, modifier::TabBarHidden, modifier::BackButtonHidden,
          modifier::Sheet, modifier::Alert> {
public:
    explicit ModifierHash(ContentHasher& hasher) : h(hasher) {}

    using Ignored = Ignoring;
    using Ignoring::operator();
    // Box (modifiers/Box.cpp)
    void operator()(const modifier::Padding& m);
    void operator()(const modifier::Frame& m);
    void operator()(const modifier::FixedSize& m);
    void operator()(const modifier::LayoutPriority& m);
    void operator()(const modifier::ShrinksFirst& m);
    void operator()(const modifier::Clip& m);
    void operator()(const modifier::ZIndex& m);
    void operator()(const modifier::ContentShape& m);
    void operator()(const modifier::HitTesting& m);
    void operator()(const modifier::Identifier& m);
    // Views held by modifiers (modifiers/HeldViews.cpp)
    void operator()(const modifier::Background& m);
    void operator()(const modifier::Overlay& m);
    void operator()(const modifier::SafeAreaBar& m);
    void operator()(const modifier::TabBottomAccessory& m);
    // Text style (modifiers/TextStyle.cpp)
    void operator()(const modifier::Foreground& m);
    void operator()(const modifier::Tint& m);
    void operator()(const modifier::FontSet& m);
    void operator()(const modifier::FontWeightSet& m);
    void operator()(const modifier::Tracking& m);
    void operator()(const modifier::TextCaseSet& m);
    void operator()(const modifier::MultilineTextAlignment& m);
    void operator()(const modifier::PreferredColorScheme& m);
    void operator()(const modifier::LineLimit& m);
    void operator()(const modifier::MinimumScaleFactor& m);
    void operator()(const modifier::LineSpacing& m);
    void operator()(const modifier::ListRowBackground& m);
    void operator()(const modifier::ListRowSeparator& m);
    // Effects (modifiers/Effects.cpp)
    void operator()(const modifier::Offset& m);
    void operator()(const modifier::Opacity& m);
    void operator()(const modifier::Scale& m);
    void operator()(const modifier::Rotation& m);
    void operator()(const modifier::Shadow& m);
    void operator()(const modifier::PressEffect& m);
    void operator()(const modifier::TransitionSet& m);
    // Handlers (modifiers/Handlers.cpp)
    void operator()(const modifier::OnTap& m);
    void operator()(const modifier::OnDrag& m);
    void operator()(const modifier::KeyboardShortcut& m);
    void operator()(const modifier::Disabled& m);
    void operator()(const modifier::Focused& m);
    void operator()(const modifier::KeyboardTypeSet& m);
    // Accessibility (modifiers/Accessibility.cpp)
    void operator()(const modifier::AccessibilityLabel& m);
    void operator()(const modifier::AccessibilityTraits& m);
    void operator()(const modifier::AccessibilityHidden& m);
    void operator()(const modifier::AccessibilityHeading& m);
    void operator()(const modifier::AccessibilityAdjustable& m);
    void operator()(const modifier::AccessibilityIdentifier& m);
    void operator()(const modifier::Help& m);

private:
    ContentHasher& h;
};

// Takes from one node's modifiers what the frame's build needs: event targets, lifecycle hooks
// and watched values, the views modifiers hold, presentations and navigation chrome.
class ModifierScan
    : private Ignoring<
          // What the page shows (the renderer's), settings the build reads where it needs them
          // (FrameBuilder), and the chrome's titles (takeChromeTitles, outermost first).
          modifier::Padding, modifier::Frame, modifier::FixedSize, modifier::LayoutPriority,
          modifier::ShrinksFirst, modifier::Offset, modifier::Foreground, modifier::Tint,
          modifier::Opacity, modifier::Scale, modifier::Rotation, modifier::Shadow, modifier::Clip,
          modifier::Hidden, modifier::ZIndex, modifier::FontSet, modifier::FontWeightSet,
          modifier::ItalicSet, modifier::MonospacedDigitSet, modifier::ContentTransitionNumeric,
          modifier::LineLimit, modifier::MinimumScaleFactor, modifier::Tracking,
          modifier::TextCaseSet, modifier::MultilineTextAlignment, modifier::LineSpacing,
          modifier::Disabled, modifier::HitTesting, modifier::AccessibilityLabel,
          modifier::AccessibilityTraits, modifier::AccessibilityHidden,
          modifier::AccessibilityIdentifier, modifier::AccessibilityHeading, modifier::Identifier,
          modifier::Help, modifier::KeyboardTypeSet, modifier::EnvironmentValue,
          modifier::TransitionSet, modifier::ListRowBackground, modifier::ListRowSeparator,
          modifier::PressEffect, modifier::Focused, modifier::PreferredColorScheme,
          modifier::ContentShape, modifier::NavigationTitle, modifier::NavigationSubtitle,
          modifier::NavigationTitleInline, modifier::BackButtonHidden> {
public:
    using Inherited = FrameBuilder::Inherited;

    ModifierScan(FrameBuilder& builder, Node& node, std::uint64_t identity, Inherited& inherited);

    // Visits the node's `index`-th modifier.
    void visit(std::size_t index);
    // Hands the navigation titles to the chrome being collected (only while there is one).
    void takeChromeTitles();

    using Ignored = Ignoring;
    using Ignoring::operator();
    // Views held by modifiers (modifiers/HeldViews.cpp)
    void operator()(modifier::Background& m);
    void operator()(modifier::Overlay& m);
    void operator()(modifier::SafeAreaBar& m);
    void operator()(modifier::TabBottomAccessory& m);
    // Effects (modifiers/Effects.cpp)
    void operator()(modifier::AnimationSet& m);
    // Handlers (modifiers/Handlers.cpp)
    void operator()(modifier::OnTap& m);
    void operator()(modifier::OnDrag& m);
    void operator()(modifier::OnScroll& m);
    void operator()(modifier::KeyboardShortcut& m);
    void operator()(modifier::OnKeyPress& m);
    void operator()(modifier::OnSubmit& m);
    // Accessibility (modifiers/Accessibility.cpp)
    void operator()(modifier::AccessibilityAdjustable& m);
    // Lifecycle (modifiers/Lifecycle.cpp)
    void operator()(modifier::OnAppear& m);
    void operator()(modifier::OnDisappear& m);
    void operator()(modifier::OnChange& m);
    void operator()(modifier::OnTimer& m);
    // Chrome and presentations (modifiers/Chrome.cpp)
    void operator()(modifier::ToolbarItem& m);
    void operator()(modifier::TabBarHidden& m);
    void operator()(modifier::Sheet& m);
    void operator()(modifier::Alert& m);

private:
    // Builds a view a modifier holds, in place, as a child of the node.
    void buildHeld(std::shared_ptr<const Node>& view);
    Node& ownedView(std::shared_ptr<const Node>& view);
    std::uint64_t targetHere() const;
    // The slot of the modifier being visited, kept while the node is built.
    std::shared_ptr<StateBoxBase>& watchSlot();

    FrameBuilder& b;
    Node& m_node;
    std::uint64_t const m_identity;
    Inherited& m_inherited;
    std::size_t m_index = 0;
};

namespace modifiervisits {

// Whether `Visit` has an overload of its own (not its `Ignoring` list's) taking `Param`.
template <typename Visit, typename Param>
concept Handles = requires {
    static_cast<void (Visit::*)(Param)>(&Visit::operator());
};

template <typename T>
using ConstRef = const T&;
template <typename T>
using Ref = T&;

// True when `Visit` handles none of the modifiers its `Ignoring` list names: a handled modifier
// would otherwise quietly win over the list.
template <typename Visit, template <typename> typename Param, typename... Ignored>
constexpr bool handlesNoneOf(Ignoring<Ignored...>*) {
    return (!Handles<Visit, Param<Ignored>> && ...);
}

static_assert(
    handlesNoneOf<ModifierRender, ConstRef>(static_cast<ModifierRender::Ignored*>(nullptr)),
    "ModifierRender handles a modifier its Ignoring list names");
static_assert(handlesNoneOf<ModifierHash, ConstRef>(static_cast<ModifierHash::Ignored*>(nullptr)),
              "ModifierHash handles a modifier its Ignoring list names");
static_assert(handlesNoneOf<ModifierScan, Ref>(static_cast<ModifierScan::Ignored*>(nullptr)),
              "ModifierScan handles a modifier its Ignoring list names");
// The check itself tells a handled modifier from an ignored one.
static_assert(Handles<ModifierHash, const modifier::Padding&> &&
              !Handles<ModifierHash, const modifier::Hidden&>);

} // namespace modifiervisits

} // namespace qb::ui
