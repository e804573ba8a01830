#include "ui/render/RenderCache.h"

#include "ui/render/Identity.h"

#include <utility>

namespace qb::ui {

const RenderCache::Slot* RenderCache::slotOf(std::uint64_t identity) const {
    if (m_slots.empty() || identity == 0)
        return nullptr;
    size_t const mask = m_slots.size() - 1;
    for (size_t i = identity & mask;; i = (i + 1) & mask) {
        auto const& slot = m_slots[i];
        if (slot.generation != m_generation)
            return nullptr;
        if (slot.identity == identity)
            return &slot;
    }
}

const RenderCache::Entry* RenderCache::find(std::uint64_t identity) const {
    auto const* slot = slotOf(identity);
    return slot ? &m_entries[slot->entry] : nullptr;
}

const RenderCache::Entry* RenderCache::find(std::uint64_t identity, std::uint64_t key) const {
    auto const* current = find(identity);
    if (current && current->key == key)
        return current;
    if (auto const at = m_replacedAt.find(mixIdentity(identity, key)); at != m_replacedAt.end()) {
        auto const& kept = m_replaced[at->second];
        if (kept.identity == identity && kept.key == key)
            return &kept;
    }
    return current;
}

void RenderCache::put(Entry entry) {
    if (entry.identity == 0)
        return;
    if (auto const* slot = slotOf(entry.identity)) {
        Entry& current = m_entries[slot->entry];
        if (current.key != entry.key)
            keepReplaced(std::move(current));
        current = std::move(entry);
        return;
    }
    auto const at = static_cast<std::uint32_t>(m_entries.size());
    std::uint64_t const identity = entry.identity;
    m_entries.push_back(std::move(entry));
    index(identity, at);
}

void RenderCache::keepReplaced(Entry entry) {
    // Only an exact hit takes a replaced entry: what it made around its children is not needed.
    entry.shell = nullptr;
    std::uint64_t const mixed = mixIdentity(entry.identity, entry.key);
    if (m_replaced.size() < keptVersions) {
        m_replacedAt[mixed] = static_cast<std::uint32_t>(m_replaced.size());
        m_replaced.push_back(std::move(entry));
        return;
    }
    Entry& oldest = m_replaced[m_nextReplaced];
    if (auto const at = m_replacedAt.find(mixIdentity(oldest.identity, oldest.key));
        at != m_replacedAt.end() && at->second == m_nextReplaced)
        m_replacedAt.erase(at);
    oldest = std::move(entry);
    m_replacedAt[mixed] = static_cast<std::uint32_t>(m_nextReplaced);
    m_nextReplaced = (m_nextReplaced + 1) % keptVersions;
}

void RenderCache::index(std::uint64_t identity, std::uint32_t entry) {
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        grow();
    size_t const mask = m_slots.size() - 1;
    for (size_t i = identity & mask;; i = (i + 1) & mask) {
        auto& slot = m_slots[i];
        if (slot.generation != m_generation) {
            slot = {identity, entry, m_generation};
            return;
        }
        if (slot.identity == identity) {
            slot.entry = entry;
            return;
        }
    }
}

void RenderCache::grow() {
    m_slots.assign(m_slots.empty() ? 1024 : m_slots.size() * 2, Slot{});
    m_generation = 1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        index(m_entries[i].identity, static_cast<std::uint32_t>(i));
}

void RenderCache::clear() {
    m_entries.clear();
    m_replaced.clear();
    m_replacedAt.clear();
    m_nextReplaced = 0;
    // Every slot of an older generation reads as empty.
    if (++m_generation == 0) {
        m_slots.assign(m_slots.size(), Slot{});
        m_generation = 1;
    }
}

void RenderCache::keepOnly(const std::function<bool(std::uint64_t)>& live) {
    std::vector<Entry> kept;
    kept.reserve(m_entries.size());
    for (auto& entry : m_entries) {
        if (live(entry.identity))
            kept.push_back(std::move(entry));
    }
    clear();
    m_entries = std::move(kept);
    for (size_t i = 0; i < m_entries.size(); ++i)
        index(m_entries[i].identity, static_cast<std::uint32_t>(i));
}

} // namespace qb::ui
