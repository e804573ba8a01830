#include "ui/render/SlotStore.h"

#include <vector>

namespace qb::ui {

void SlotStore::beginFrame() {
    ++m_frame;
}

std::shared_ptr<StateBoxBase>& SlotStore::use(std::uint64_t key, std::uint64_t scope,
                                              Lifetime lifetime) {
    auto& entry = m_entries[key];
    entry.scope = scope;
    entry.frame = m_frame;
    entry.lifetime = lifetime;
    return entry.box;
}

StateBoxBase* SlotStore::peek(std::uint64_t key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : it->second.box.get();
}

void SlotStore::scopeShown(std::uint64_t scope, std::uint64_t parent) {
    auto& s = m_scopes[scope];
    s.parent = parent;
    s.frame = m_frame;
    s.state = ScopeState::shown;
}

void SlotStore::scopeKept(std::uint64_t scope, std::uint64_t parent) {
    auto& s = m_scopes[scope];
    // A scope both kept and shown in one frame is shown.
    if (s.frame == m_frame && s.state == ScopeState::shown)
        return;
    s.parent = parent;
    s.frame = m_frame;
    s.state = ScopeState::kept;
}

bool SlotStore::returning(std::uint64_t scope) const {
    auto it = m_scopes.find(scope);
    if (it == m_scopes.end())
        return false;
    // A scope not shown in the last frame outlived it only because it was kept.
    auto const& s = it->second;
    return s.state != ScopeState::shown || s.frame + 1 < m_frame;
}

SlotStore::ScopeState SlotStore::stateOf(const Scope& scope) const {
    return scope.frame == m_frame ? scope.state : ScopeState::unseen;
}

// A scope keeps its entries when it is kept this frame, or when it was not seen and its parent
// keeps its own (a page of a navigation stack inside an unselected tab).
bool SlotStore::keeps(std::uint64_t scope, int depth) const {
    if (scope == 0 || depth > 64)
        return false;
    auto it = m_scopes.find(scope);
    if (it == m_scopes.end())
        return false;
    switch (stateOf(it->second)) {
    case ScopeState::kept:
        return true;
    case ScopeState::shown:
        return false;
    case ScopeState::unseen:
        return keeps(it->second.parent, depth + 1);
    }
    return false;
}

std::shared_ptr<StateBoxBase> SlotStore::drop(std::uint64_t key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    std::shared_ptr<StateBoxBase> box = std::move(it->second.box);
    m_entries.erase(it);
    return box;
}

void SlotStore::endFrame() {
    std::vector<std::uint64_t> dropped;
    for (auto const& [key, entry] : m_entries) {
        if (entry.frame == m_frame)
            continue;
        if (entry.lifetime == Lifetime::whileKept && keeps(entry.scope, 0))
            continue;
        dropped.push_back(key);
    }
    // Destroying an entry may run code (a timer's cancel); erase after the walk.
    std::vector<std::shared_ptr<StateBoxBase>> boxes;
    for (auto key : dropped) {
        auto it = m_entries.find(key);
        boxes.push_back(std::move(it->second.box));
        m_entries.erase(it);
    }
    boxes.clear();
    std::vector<std::uint64_t> goneScopes;
    for (auto const& [id, scope] : m_scopes) {
        if (scope.frame != m_frame && !keeps(scope.parent, 0))
            goneScopes.push_back(id);
    }
    for (auto id : goneScopes)
        m_scopes.erase(id);
}

} // namespace qb::ui
