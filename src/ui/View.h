#pragma once

#include "ui/Environment.h"
#include "ui/Node.h"
#include "ui/PageActions.h"
#include "ui/State.h"

#include <cstdint>
#include <memory>

namespace qb {
class MainQueue;
class MediaStore;
} // namespace qb

namespace qb::ui {

class FrameBuilder;

// What a view's body may use while it is built: its environment, its state slots (claimed in
// call order, like positions), the main queue and the page.
class ViewContext {
public:
    ViewContext(FrameBuilder& builder, std::uint64_t identity, const void* viewType,
                Environment environment);

    const Environment& environment() const { return m_environment; }
    template <EnvironmentKey K>
    const typename K::Value& env() const {
        return m_environment.get<K>();
    }
    bool isEnabled() const { return m_environment.get<IsEnabledKey>(); }
    bool reduceMotion() const { return m_environment.get<ReduceMotionKey>(); }

    // The next state slot of this view, created with `initial` when the view first appears.
    template <typename T>
    State<T> state(T initial) {
        auto& slot = nextSlot();
        if (!slot || slot->type != &stateTypeTag<T>)
            slot = std::make_shared<StateBox<T>>(std::move(initial), updateLink());
        return State<T>(std::static_pointer_cast<StateBox<T>>(slot));
    }
    // As state(), with the initial value computed only when the slot is created.
    template <typename T, typename Make>
    State<T> stateWith(Make makeInitial) {
        auto& slot = nextSlot();
        if (!slot || slot->type != &stateTypeTag<T>)
            slot = std::make_shared<StateBox<T>>(makeInitial(), updateLink());
        return State<T>(std::static_pointer_cast<StateBox<T>>(slot));
    }

    // The window's main queue: work posted or scheduled through it updates the window after it
    // runs. Tasks that outlive the view should hold only state handles or weak references.
    MainQueue& queue() const;
    // The queue of work that changes only what this view shows: its state and objects it alone
    // reads (a player it keeps in its state). After a task run through it, the window builds
    // this view again, and nothing around it, unless something else changed too; work that
    // changes the model goes through queue(). The same queue for as long as the window lives.
    MainQueue& localQueue();
    bool claimedLocalQueue() const { return m_claimedLocalQueue; }
    // The main queue with no step of the window's after its tasks: what a task run through it
    // changes reaches the page only through the view state it sets, and then only the views
    // holding that state are built again (a task that set none builds nothing). For work whose
    // every visible effect is heard of that way: a player's clock, whose steps the parts that
    // show them hear of through state of their own, each built again only when what it shows
    // moved on.
    MainQueue& quietQueue() const;
    PageActions page() const;
    // The media the page may fetch, for the audio this view plays.
    const std::shared_ptr<MediaStore>& media() const;
    std::uint64_t identity() const { return m_identity; }

private:
    std::shared_ptr<StateBoxBase>& nextSlot();
    std::shared_ptr<UpdateLink> updateLink() const;

    FrameBuilder& m_builder;
    std::uint64_t m_identity;
    const void* m_viewType;
    Environment m_environment;
    std::uint64_t m_nextSlot = 0;
    bool m_claimedLocalQueue = false;
};

} // namespace qb::ui
