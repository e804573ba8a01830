#pragma once

#include "ui/Environment.h"
#include "ui/Node.h"
#include "ui/render/SlotStore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qb::ui {

// What building a frame did, in order: the slots it used, the event targets and lifecycle
// hooks and transitions it noted, and the views with inputs it may keep next time. A view kept from
// the last frame is not built again; its part of this log is replayed in its place.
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
        std::size_t views = 0;
        std::size_t shortcuts = 0;
        std::size_t keyHandlers = 0;
        std::size_t keepAlive = 0;
    };

    // A view with inputs whose subtree the next frame may keep.
    struct KeptView {
        std::uint64_t key = 0;
        std::shared_ptr<const ComponentBase> component;
        Environment environment;
        int layer = 0;
        const void* submit = nullptr; // the enclosing submit action its fields call
        Node* node = nullptr;         // where the subtree lies in its frame
        Marks begin;
        Marks end;
    };

    std::vector<SlotUse> slots;
    std::vector<std::uint64_t> targets;
    std::vector<std::uint64_t> lifecycle;
    std::vector<std::uint64_t> transitions;
    std::vector<KeptView> views;
    std::unordered_map<std::uint64_t, std::size_t> viewIndex;
};

} // namespace qb::ui
