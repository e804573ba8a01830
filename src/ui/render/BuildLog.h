#pragma once

#include "ui/Environment.h"
#include "ui/Node.h"
#include "ui/render/ClearIfFilled.h"
#include "ui/render/SlotStore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qb::ui {

// What building a frame did, in order: the slots it used, the event targets and lifecycle
// hooks, transitions and running animations it noted, and the views it may keep or rebuild on
// their own next time. A view kept from the last frame is not built again; its part of this
// log is replayed in its place. A view rebuilt on its own replaces its part of the log.
struct BuildLog {
    struct SlotUse {
        std::uint64_t key = 0;
        std::uint64_t scope = 0;
        SlotStore::Lifetime lifetime = SlotStore::Lifetime::whileBuilt;
        const StateBoxBase* box = nullptr;
        std::uint64_t version = 0;
    };

    // Positions in the frame's logs at one moment; a view's part lies between two of them.
    struct Marks {
        std::size_t slots = 0;
        std::size_t targets = 0;
        std::size_t lifecycle = 0;
        std::size_t transitions = 0;
        std::size_t animations = 0;
        std::size_t views = 0;
        std::size_t shortcuts = 0;
        std::size_t keyHandlers = 0;
        std::size_t keepAlive = 0;
    };

    // A view whose subtree the next frame may keep (a view with inputs), or may build again on
    // its own when only state inside it changed (a view with state of its own, or with inputs,
    // that has no effects beyond its subtree). Its part of the log lies between `begin` and
    // `end`, and its own entry follows the entries of the views inside it.
    struct KeptView {
        std::uint64_t key = 0;
        std::shared_ptr<const ComponentBase> component;
        Environment environment;
        int layer = 0;
        const void* submit = nullptr; // the enclosing submit action its fields call
        Node* node = nullptr;         // where the subtree lies in its frame
        Marks begin;
        Marks end;
        bool keepable = false;
        bool rebuildable = false;
        // What a rebuild starts from: the identity and inherited settings the view had, the
        // slot scope it was built in, and how many modifiers its node was given from outside
        // (the last ones of its built node).
        std::uint64_t identity = 0;
        bool enabled = true;
        std::uint64_t animation = 0;
        bool animating = false; // an animation above it was running
        std::uint64_t scope = 0;
        std::size_t outsideModifiers = 0;
    };

    std::vector<SlotUse> slots;
    std::vector<std::uint64_t> targets;
    std::vector<std::uint64_t> lifecycle;
    std::vector<std::uint64_t> transitions;
    std::vector<std::uint64_t> animations; // keys of the running animations noted
    std::vector<KeptView> views;
    std::unordered_map<std::uint64_t, std::size_t> viewIndex;

    // Empties every list above and keeps the room they hold.
    void clear() {
        clearIfFilled(slots);
        clearIfFilled(targets);
        clearIfFilled(lifecycle);
        clearIfFilled(transitions);
        clearIfFilled(animations);
        clearIfFilled(views);
        clearIfFilled(viewIndex);
    }
};

} // namespace qb::ui
