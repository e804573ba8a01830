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
#include <vector>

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
    // The views that asked for a queue of their own: each build of one claims its change
    // counter again, as a view claims its state, so the counter lives while the view does.
    std::unordered_set<std::uint64_t> localQueueViews;
    // The frame the last builder built in and did not hand out (a rebuild's frame of parts),
    // emptied with its capacity kept: a clock's tick builds in it without allocating it again.
    std::unique_ptr<ui::Frame> spare;
};

// Builds a frame from the root node: expands views into their bodies, gives every node its
// identity, hands out state slots, collects presentations, event targets and navigation chrome,
// and notes the lifecycle hooks to run once the frame is out.
class FrameBuilder {
public:
    struct Services {
        MainQueue* queue = nullptr;      // the window's updating queue
        MainQueue* quietQueue = nullptr; // the main queue under it: no update after its tasks
        std::weak_ptr<PageCommandQueue> commands;
        std::shared_ptr<UpdateLink> link;
        std::chrono::steady_clock::time_point now{};
        std::optional<Animation> transaction; // a withAnimation() change since the last frame
        std::shared_ptr<MediaStore> media;
        // The last frame: views with unchanged inputs take their subtree from it.
        ui::Frame* previous = nullptr;
        // The window's queue for the work of the view whose change counter is `box`.
        std::function<MainQueue&(std::uint64_t key,
                                 const std::shared_ptr<StateBox<std::uint64_t>>& box)>
            localQueue;
    };

    FrameBuilder(BuildMemory& memory, Services services);
    ~FrameBuilder();
    FrameBuilder(const FrameBuilder&) = delete;
    FrameBuilder& operator=(const FrameBuilder&) = delete;

    // The frame lives on the heap: event targets point into its tree.
    std::unique_ptr<ui::Frame> build(Node root, const Environment& environment);

    // Builds again, in place, the views `roots` of `frame` (positions in its log's views, none
    // inside another), each under what it inherited when it was last built, and keeps the rest
    // of the frame: the window's way when only state inside those views changed. False when a
    // view could not be built alone (it now presents a sheet, names its page, holds a
    // navigation stack...); the window then builds the whole frame, which may already hold the
    // views rebuilt before. `frame` must be the services' previous frame.
    bool rebuild(ui::Frame& frame, std::vector<std::size_t> roots);

    // Hooks to run after the frame: changes, then disappearances, then appearances.
    std::vector<std::function<void()>> takeHooks() { return std::move(m_hooks); }
    // When the frame's running animations end; the window updates then to settle them.
    std::optional<std::chrono::steady_clock::time_point> settleTime() const { return m_settle; }

    // Used by ViewContext.
    std::shared_ptr<StateBoxBase>& stateSlot(std::uint64_t key);
    MainQueue& localQueue(std::uint64_t viewKey);
    // Claims the change counter of a view with a queue of its own.
    std::shared_ptr<StateBox<std::uint64_t>> localCounter(std::uint64_t viewKey);
    MainQueue& queue() const { return *m_services.queue; }
    MainQueue& quietQueue() const {
        return m_services.quietQueue ? *m_services.quietQueue : *m_services.queue;
    }
    std::shared_ptr<UpdateLink> link() const { return m_services.link; }
    PageActions page() const { return PageActions(m_services.commands); }
    const std::shared_ptr<MediaStore>& media() const { return m_services.media; }

private:
    // Takes what the build needs from each modifier (modifiers/ModifierVisits.h).
    friend class ModifierScan;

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

    // A view being built, to be offered to the next frame to keep or to rebuild on its own.
    struct Recording {
        bool active = false;
        bool keepable = false; // a view with inputs
        std::uint64_t key = 0;
        std::uint64_t identity = 0;
        std::shared_ptr<const ComponentBase> component;
        Environment environment;
        int layer = 0;
        bool enabled = true;
        const void* submit = nullptr;
        std::uint64_t animation = 0;
        bool animating = false;
        std::uint64_t scope = 0;
        std::size_t outsideModifiers = 0;
        BuildLog::Marks begin;
        std::uint64_t unkeepable = 0;
        std::uint64_t unrebuildable = 0;
    };
    // The views of one node's chain of components: the first (offered for rebuilding when its
    // chain claims state), and the first with inputs (offered for keeping).
    struct Recordings {
        Recording first;
        Recording inputs;
        bool kept = false; // the node now holds the last frame's subtree
        // How many slots the log held when the chain reached the view with inputs.
        std::optional<std::size_t> slotsBeforeInputs;
        // How many it held once every view of the chain had built its body.
        std::size_t slotsAfterChain = 0;
    };

    void build(Node& node, std::uint64_t parent, std::uint64_t step, const Inherited& inherited);
    void buildExpanding(Node& node, std::uint64_t identity, Inherited& here);
    Recordings expandComponents(Node& node, std::uint64_t& identity, Inherited& inherited);
    Recording startRecording(const Node& node, std::uint64_t identity,
                             std::shared_ptr<const ComponentBase> component,
                             const Inherited& inherited) const;
    std::shared_ptr<StateBoxBase>& useSlot(std::uint64_t key, SlotStore::Lifetime lifetime);
    BuildLog::Marks marks() const;
    bool keepPrevious(Node& node, std::uint64_t key, const ComponentBase& component,
                      const Inherited& inherited);
    void replay(const BuildLog::KeptView& kept, const Node* old, Node& node,
                const Inherited& inherited);
    void finishRecordings(const Recordings& recordings, Node& node);
    void finishRecording(const Recording& recording, bool ownsState, Node& node);
    // Something whose effects reach past its subtree (presentations, navigation chrome,
    // navigation stacks and tab views): the views around it are built every frame, and never
    // on their own.
    void noteUnkeepable() {
        ++m_unkeepable;
        ++m_unrebuildable;
    }
    // A running animation or an entering transition: the views around it are built every
    // frame until it settles, but may be built on their own.
    void noteMoving() { ++m_unkeepable; }
    // The content hash of a built node is its own part (its own content and what runs on it)
    // over its children's: everything the page shows of the subtree, so an unchanged one is not
    // rendered again.
    static std::uint64_t ownContentHash(const ui::Frame& frame, const Node& node,
                                        std::uint64_t identity, bool submitting);
    // The content hash of a node of own part `own` over its children's.
    static std::uint64_t withChildren(std::uint64_t own, const Node& node);
    // Points the children of `node`, and the views its modifiers hold, at it.
    static void adoptChildren(Node& node);
    bool rebuildView(ui::Frame& frame, std::size_t position);
    void commitRebuild(ui::Frame& frame, const BuildLog::KeptView& view, std::size_t position,
                       Node& built);
    void mergeTransitions(ui::Frame& frame, const BuildLog::Marks& b, const BuildLog::Marks& e);
    void mergeLifecycle(const ui::Frame& frame, const BuildLog::Marks& b, const BuildLog::Marks& e);
    void giveBackKept();
    void applyEnvironment(const Node& node, size_t from, size_t to, Inherited& inherited) const;
    void scanModifiers(Node& node, std::uint64_t identity, Inherited& inherited);
    void buildKind(Node& node, std::uint64_t identity, const Inherited& inherited);
    void buildTabView(Node& node, std::uint64_t identity, const Inherited& inherited);
    void buildNavigationStack(Node& node, std::uint64_t identity, const Inherited& inherited);
    void buildPresentations();
    void countHistory();
    void addTarget(std::uint64_t id, const Node& node, TargetHandler handler,
                   const Inherited& inherited);
    void noteLifecycle(const Node& node, std::uint64_t identity);
    void finishLifecycle();
    void noteTransition(std::uint64_t identity, const Transition& transition,
                        std::uint64_t parentAnimation, const std::string* parentTiming);
    void finishTransitions();
    void noteSettle(std::chrono::steady_clock::time_point at);

    BuildMemory& m_memory;
    Services m_services;
    std::unique_ptr<ui::Frame> m_owned;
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
    // A rebuild's lifecycle hooks: of the views that left, and of those that came.
    std::vector<std::function<void()>> m_disappearing;
    std::vector<std::function<void()>> m_appearing;
    std::unordered_map<std::uint64_t, BuildMemory::TransitionRecord> m_transitions;
    std::unordered_map<std::uint64_t, double> m_animationSeconds;
    std::optional<std::chrono::steady_clock::time_point> m_settle;
    std::string m_transactionTiming;
    std::uint64_t m_navigationLayer = 0;
    // Per layer, the depth of the stack the back button pops there (the outermost, as above).
    std::unordered_map<int, size_t> m_layerDepths;
    std::uint64_t m_unkeepable = 0;
    std::uint64_t m_unrebuildable = 0;
    // Subtrees taken from the last frame: (where they were, where they are now).
    std::vector<std::pair<Node*, Node*>> m_kept;
    // What a rebuild did to the views' entries: the keys of those it replaced and where their
    // replacements lie, or that later entries moved (the view index is then made again whole).
    std::vector<std::uint64_t> m_replacedViews;
    std::vector<std::pair<std::size_t, std::size_t>> m_rebuiltViews;
    bool m_viewsMoved = false;
};

} // namespace qb::ui
