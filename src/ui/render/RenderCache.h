#pragma once

#include "ui/render/Html.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qb::ui {

// The elements rendered for each node identity in the last frame, with the key they were
// rendered for (the node's content hash and what it inherited). A node whose key is unchanged
// takes its elements from here instead of being rendered again.
//
// Entries are kept in the order their nodes finished rendering, children before their parent,
// so a node's cached descendants are the run of entries just before its own. A node taken
// from the last frame brings that run along, and a later change deep inside it re-renders only
// the path to the change.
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
        // Where the node's descendants begin in the cache's order: `position()` when the node
        // started rendering.
        size_t first = 0;
    };

    const Entry* find(std::uint64_t identity) const;
    void put(Entry entry);
    // Puts `hit`, an entry of `previous`, with every entry of its subtree.
    void carry(const RenderCache& previous, const Entry& hit);
    size_t position() const { return m_entries.size(); }
    void clear();
    size_t size() const { return m_entries.size(); }

private:
    static constexpr std::uint32_t noEntry = 0xFFFFFFFF;
    struct Slot {
        std::uint64_t identity = 0;
        std::uint32_t entry = noEntry;
    };
    void index(std::uint64_t identity, std::uint32_t entry);
    void grow();

    std::vector<Entry> m_entries;
    // Open addressing with linear probing: identities are already well mixed hashes.
    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

} // namespace qb::ui
