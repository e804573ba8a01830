#pragma once

#include "ui/render/Html.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qb::ui {

struct RenderShell;

// The elements last rendered for each node identity, with the key they were rendered for (the
// node's content hash and what it inherited). A node whose key is unchanged takes its elements
// from here instead of being rendered again, and its descendants' come along inside them
// without being visited; so the cache is kept from frame to frame, and a change deep inside a
// subtree re-renders only the path to it, whatever the size of the page.
//
// An entry stays until it is replaced or the cache is compacted: an entry whose node left the
// page costs only memory, since a node that comes back with the same key renders the same.
// Lookups are by identity in a table that is cleared by moving on a generation, not by
// zeroing it. A replaced entry is kept a while longer among the last `keptVersions` replaced,
// found by its identity and key: a place that shows again what it showed a few changes ago (a
// list of cards under a filter chosen again) takes its elements instead of rendering them.
class RenderCache {
public:
    struct Entry {
        std::uint64_t identity = 0;
        std::uint64_t key = 0;
        std::shared_ptr<const Element> element;
        bool greedyH = false;
        bool greedyV = false;
        bool scrolls = false;
        bool words = false;
        bool gives = false;
        bool ownW = false;
        bool ownH = false;
        bool yields = false;
        // What the node's own render made around its children's elements, once it was rendered
        // again: the next render whose own part is unchanged puts the children's new elements
        // into it instead of rendering it afresh.
        std::shared_ptr<const RenderShell> shell = nullptr;
    };

    // How many replaced entries are kept.
    static constexpr std::size_t keptVersions = 4096;

    const Entry* find(std::uint64_t identity) const;
    // The entry of `identity` rendered for `key`, the current one or a replaced one still kept;
    // else the current entry of that identity, if any.
    const Entry* find(std::uint64_t identity, std::uint64_t key) const;
    // Adds the entry, or replaces the one of its identity.
    void put(Entry entry);
    size_t size() const { return m_entries.size(); }
    void clear();
    // Keeps the entries whose identities `live` accepts, and drops the others.
    void keepOnly(const std::function<bool(std::uint64_t)>& live);

private:
    static constexpr std::uint32_t noEntry = 0xFFFFFFFF;
    struct Slot {
        std::uint64_t identity = 0;
        std::uint32_t entry = noEntry;
        std::uint32_t generation = 0; // the slot is empty unless it is the table's
    };
    const Slot* slotOf(std::uint64_t identity) const;
    void index(std::uint64_t identity, std::uint32_t entry);
    void grow();
    void keepReplaced(Entry entry);

    std::vector<Entry> m_entries;
    // Open addressing with linear probing: identities are already well mixed hashes.
    std::vector<Slot> m_slots;
    std::uint32_t m_generation = 1;

    // The last entries replaced, oldest overwritten first, with where each one is by its
    // identity and key mixed.
    std::vector<Entry> m_replaced;
    std::size_t m_nextReplaced = 0;
    std::unordered_map<std::uint64_t, std::uint32_t> m_replacedAt;
};

} // namespace qb::ui
