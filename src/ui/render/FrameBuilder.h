#pragma once

#include "ui/Environment.h"
#include "ui/render/Frame.h"
#include "ui/render/SlotStore.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace qb {
class MainQueue;
class MediaStore;
} // namespace qb

namespace qb::ui {

class ViewContext;

// What one frame leaves for the next: lifecycle hooks and transitions by identity.
struct BuildMemory {
    SlotStore slots;
    std::unordered_map<std::uint64_t, std::vector<std::function<void()>>> disappear;
    struct TransitionRecord {
        Transition transition;
        std::uint64_t animation = 0; // the animation slot that governs it, 0 for none
        std::chrono::steady_clock::time_point enterUntil{};
        std::string enterTiming;
    };
    std::unordered_map<std::uint64_t, TransitionRecord> transitions;
};

// Builds a frame from the root node: expands views into their bodies, gives every node its
// identity, hands out state slots, collects presentations, event targets and navigation chrome,
// and notes the lifecycle hooks to run once the frame is out.
class FrameBuilder {
public:
    struct Services {
        MainQueue* queue = nullptr; // the window's updating queue
        std::weak_ptr<PageCommandQueue> commands;
        std::shared_ptr<UpdateLink> link;
        std::chrono::steady_clock::time_point now{};
        std::optional<Animation> transaction; // a withAnimation() change since the last frame
        std::shared_ptr<MediaStore> media;
        // The last frame: views with unchanged inputs take their subtree from it.
        ui::Frame* previous = nullptr;
    };

    FrameBuilder(BuildMemory& memory, Services services);

    // The frame lives on the heap: event targets point into its tree.
    std::unique_ptr<ui::Frame> build(Node root, const Environment& environment);

    // Hooks to run after the frame: changes, then disappearances, then appearances.
    std::vector<std::function<void()>> takeHooks() { return std::move(m_hooks); }
    // When the frame's running animations end; the window updates then to settle them.
    std::optional<std::chrono::steady_clock::time_point> settleTime() const { return m_settle; }

    // Used by ViewContext.
    std::shared_ptr<StateBoxBase>& stateSlot(std::uint64_t key);
    MainQueue& queue() const { return *m_services.queue; }
    std::shared_ptr<UpdateLink> link() const { return m_services.link; }
    PageActions page() const { return PageActions(m_services.commands); }
    const std::shared_ptr<MediaStore>& media() const { return m_services.media; }

private:
    struct Inherited {
        Environment environment;
        int layer = 0;
        bool enabled = true;
        const modifier::OnSubmit* submit = nullptr;
        std::uint64_t animation = 0;                  // governing animation slot
        const std::string* animationTiming = nullptr; // set while that animation runs
    };
    struct Chrome {
        std::optional<std::string> title, subtitle;
        std::optional<bool> inlineTitle, backHidden;
        std::vector<std::pair<ToolbarPlacement, const Node*>> toolbar;
    };
    struct PendingPresentation {
        Presentation presentation;
        std::function<Node()> content;
        Inherited inherited;
        std::uint64_t scope = 0;
    };

    // A view with inputs being built, to be offered to the next frame.
    struct Recording {
        bool active = false;
        bool kept = false; // the node now holds the last frame's subtree
        std::uint64_t key = 0;
        std::shared_ptr<const ComponentBase> component;
        Environment environment;
        int layer = 0;
        const void* submit = nullptr;
        BuildLog::Marks begin;
        std::uint64_t unkeepable = 0;
    };

    void build(Node& node, std::uint64_t parent, std::uint64_t step, const Inherited& inherited);
    Recording expandComponents(Node& node, std::uint64_t& identity, Inherited& inherited);
    std::shared_ptr<StateBoxBase>& useSlot(std::uint64_t key, SlotStore::Lifetime lifetime);
    BuildLog::Marks marks() const;
    bool keepPrevious(Node& node, std::uint64_t key, const ComponentBase& component,
                      const Inherited& inherited);
    void replay(const BuildLog::KeptView& kept, const Node* old, Node& node,
                const Inherited& inherited);
    void finishRecording(const Recording& recording, Node& node);
    // Something whose effects reach past its subtree (presentations, navigation chrome,
    // animations, transitions): the views around it are built every frame.
    void noteUnkeepable() { ++m_unkeepable; }
    void applyEnvironment(const Node& node, size_t from, size_t to, Inherited& inherited) const;
    void scanModifiers(Node& node, std::uint64_t identity, Inherited& inherited);
    void buildKind(Node& node, std::uint64_t identity, const Inherited& inherited);
    void buildTabView(Node& node, std::uint64_t identity, const Inherited& inherited);
    void buildNavigationStack(Node& node, std::uint64_t identity, const Inherited& inherited);
    void buildPresentations();
    void countHistory();
    void addTarget(std::uint64_t id, TargetKind kind, const Node& node, const void* handler,
                   const Inherited& inherited);
    void noteLifecycle(const Node& node, std::uint64_t identity);
    void finishLifecycle();
    void noteSettle(std::chrono::steady_clock::time_point at);

    BuildMemory& m_memory;
    Services m_services;
    std::unique_ptr<ui::Frame> m_owned = std::make_unique<ui::Frame>();
    ui::Frame& m_frame = *m_owned;
    std::uint64_t m_scope = 0;
    Chrome* m_chrome = nullptr;
    bool* m_tabBarHidden = nullptr;
    int m_layers = 0;
    std::deque<PendingPresentation> m_pending;
    std::unordered_map<std::uint64_t, std::vector<std::function<void()>>> m_disappear;
    std::vector<std::uint64_t> m_appeared;
    std::unordered_map<std::uint64_t, const Node*> m_appearNodes;
    std::vector<std::function<void()>> m_changes;
    std::vector<std::function<void()>> m_hooks;
    std::unordered_map<std::uint64_t, BuildMemory::TransitionRecord> m_transitions;
    std::unordered_map<std::uint64_t, double> m_animationSeconds;
    std::optional<std::chrono::steady_clock::time_point> m_settle;
    std::string m_transactionTiming;
    std::uint64_t m_navigationLayer = 0;
    // Per layer, the depth of the stack the back button pops there (the outermost, as above).
    std::unordered_map<int, size_t> m_layerDepths;
    std::uint64_t m_unkeepable = 0;
    // Subtrees taken from the last frame: (where they were, where they are now).
    std::vector<std::pair<Node*, Node*>> m_kept;
};

} // namespace qb::ui
