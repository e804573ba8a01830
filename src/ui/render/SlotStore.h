#pragma once

#include "ui/State.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace qb::ui {

// Per-identity storage that outlives frames: view state, watched values, timers, measured
// sizes. An entry lives while its view is built; an entry of view state also lives while the
// page or tab that holds it is kept but not shown (a page under the top of a navigation stack,
// an unselected tab). Everything else is dropped, so a view that comes back starts fresh.
class SlotStore {
public:
    enum class Lifetime : std::uint8_t { whileBuilt, whileKept };

    void beginFrame();
    // The entry for `key`, marked as used this frame within `scope`.
    std::shared_ptr<StateBoxBase>& use(std::uint64_t key, std::uint64_t scope, Lifetime lifetime);
    // Reads an entry without marking it used.
    StateBoxBase* peek(std::uint64_t key) const;

    // Scopes are pages and tabs. A shown scope is built this frame; a kept one is not built
    // but keeps the view state inside it, and inside any scope nested in it.
    void scopeShown(std::uint64_t scope, std::uint64_t parent);
    void scopeKept(std::uint64_t scope, std::uint64_t parent);
    // True for a scope about to be shown again after frames in which it was kept, not shown
    // (a page popped back to, a tab selected again); false for a new one or one shown in the
    // last frame. Asked before scopeShown.
    bool returning(std::uint64_t scope) const;

    // Drops what was not used this frame and is not kept.
    void endFrame();
    // Forgets the entry of `key` and hands over its box, for the caller to let go of once it
    // is done (destroying a box may run code).
    std::shared_ptr<StateBoxBase> drop(std::uint64_t key);

    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::shared_ptr<StateBoxBase> box;
        std::uint64_t scope = 0;
        std::uint64_t frame = 0;
        Lifetime lifetime = Lifetime::whileBuilt;
    };
    enum class ScopeState : std::uint8_t { unseen, shown, kept };
    struct Scope {
        std::uint64_t parent = 0;
        std::uint64_t frame = 0;
        ScopeState state = ScopeState::unseen;
    };

    ScopeState stateOf(const Scope& scope) const;
    bool keeps(std::uint64_t scope, int depth) const;

    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::unordered_map<std::uint64_t, Scope> m_scopes;
    std::uint64_t m_frame = 0;
};

} // namespace qb::ui
