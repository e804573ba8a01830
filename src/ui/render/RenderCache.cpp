#include "ui/render/RenderCache.h"

namespace qb::ui {

const RenderCache::Entry* RenderCache::find(std::uint64_t identity) const {
    if (m_slots.empty() || identity == 0)
        return nullptr;
    size_t const mask = m_slots.size() - 1;
    for (size_t i = identity & mask;; i = (i + 1) & mask) {
        auto const& slot = m_slots[i];
        if (slot.identity == identity)
            return &m_entries[slot.entry];
        if (slot.identity == 0)
            return nullptr;
    }
}

void RenderCache::put(Entry entry) {
    if (entry.identity == 0)
        return;
    auto const at = static_cast<std::uint32_t>(m_entries.size());
    std::uint64_t const identity = entry.identity;
    m_entries.push_back(std::move(entry));
    index(identity, at);
}

void RenderCache::carry(const RenderCache& previous, const Entry& hit) {
    size_t const last = static_cast<size_t>(&hit - previous.m_entries.data());
    size_t const base = m_entries.size();
    for (size_t i = hit.first; i <= last; ++i) {
        Entry entry = previous.m_entries[i];
        entry.first = entry.first - hit.first + base;
        put(std::move(entry));
    }
}

void RenderCache::index(std::uint64_t identity, std::uint32_t entry) {
    if ((m_used + 1) * 2 > m_slots.size())
        grow();
    size_t const mask = m_slots.size() - 1;
    for (size_t i = identity & mask;; i = (i + 1) & mask) {
        auto& slot = m_slots[i];
        // A repeated identity points at its latest entry.
        if (slot.identity == identity) {
            slot.entry = entry;
            return;
        }
        if (slot.identity == 0) {
            slot = {identity, entry};
            ++m_used;
            return;
        }
    }
}

void RenderCache::grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.resize(old.empty() ? 1024 : old.size() * 2);
    m_used = 0;
    for (auto const& slot : old) {
        if (slot.identity != 0)
            index(slot.identity, slot.entry);
    }
}

void RenderCache::clear() {
    m_entries.clear();
    for (auto& slot : m_slots)
        slot = Slot{};
    m_used = 0;
}

} // namespace qb::ui
