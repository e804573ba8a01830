#pragma once

#include "ui/render/Html.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qb::ui {

// The elements rendered for each node identity in the last frame, with the key they were
// rendered for (the node's content hash and what it inherited). A node whose key is unchanged
// takes its elements from here instead of being rendered again.
class RenderCache {
public:
    struct Entry {
        std::uint64_t identity = 0;
        std::uint64_t key = 0;
        std::shared_ptr<const Element> element;
        bool greedyH = false;
        bool greedyV = false;
        bool scrolls = false;
    };

    const Entry* find(std::uint64_t identity) const;
    void put(Entry entry);
    void clear();
    size_t size() const { return m_count; }

private:
    void grow();
    std::vector<Entry> m_slots;
    size_t m_count = 0;
};

} // namespace qb::ui
