#include "ui/render/RenderCache.h"

namespace qb::ui {

// Open addressing with linear probing: identities are already well mixed hashes.
const RenderCache::Entry* RenderCache::find(std::uint64_t identity) const {
    if (m_slots.empty() || identity == 0)
        return nullptr;
    size_t const mask = m_slots.size() - 1;
    for (size_t i = identity & mask;; i = (i + 1) & mask) {
        auto const& slot = m_slots[i];
        if (slot.identity == identity)
            return &slot;
        if (slot.identity == 0)
            return nullptr;
    }
}

void RenderCache::put(Entry entry) {
    if (entry.identity == 0)
        return;
    if ((m_count + 1) * 2 > m_slots.size())
        grow();
    size_t const mask = m_slots.size() - 1;
    for (size_t i = entry.identity & mask;; i = (i + 1) & mask) {
        auto& slot = m_slots[i];
        if (slot.identity == entry.identity) {
            slot = std::move(entry);
            return;
        }
        if (slot.identity == 0) {
            slot = std::move(entry);
            ++m_count;
            return;
        }
    }
}

void RenderCache::grow() {
    std::vector<Entry> old;
    old.swap(m_slots);
    m_slots.resize(old.empty() ? 1024 : old.size() * 2);
    m_count = 0;
    for (auto& e : old) {
        if (e.identity != 0)
            put(std::move(e));
    }
}

void RenderCache::clear() {
    for (auto& slot : m_slots)
        slot = Entry{};
    m_count = 0;
}

} // namespace qb::ui
