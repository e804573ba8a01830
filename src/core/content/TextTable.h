#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace qb {

// A map from texts to values for tables read from the content once and then only looked up:
// the translation table and the progress-key maps, tens of thousands of entries in a large
// content. A node per entry (as a standard hash map keeps them) costs an allocation on the way
// in and a cache miss or two per entry on every step after; here the entries lie side by side
// in the order they were first added, and the index is one array of positions, each with part
// of its key's hash so that a probe rarely reads an entry that is not the one sought.
//
// The keys are views: what they view must outlive the table (the content's parsed document).
template <typename Value, typename Hash = std::hash<std::string_view>>
class TextTable {
public:
    using value_type = std::pair<std::string_view, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    // Makes room for `count` entries without growing the index.
    void reserve(std::size_t count) {
        m_entries.reserve(count);
        if (slotsFor(count) > m_slots.size())
            rebuild(slotsFor(count));
    }

    // Adds the entry, or gives an entry already under the key this value.
    void insert_or_assign(std::string_view key, Value value) {
        auto [index, added] = place(key);
        if (added)
            m_entries.emplace_back(key, std::move(value));
        else
            m_entries[index].second = std::move(value);
    }

    // Adds the entry unless the key has one already, which then stays as it is.
    void emplace(std::string_view key, Value value) {
        if (place(key).second)
            m_entries.emplace_back(key, std::move(value));
    }

    const_iterator find(std::string_view key) const {
        if (m_slots.empty())
            return end();
        const std::uint64_t hash = Hash{}(key);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            const std::uint64_t slot = m_slots[at];
            if (slot == 0)
                return end();
            if (sameTag(slot, hash) && m_entries[indexOf(slot)].first == key)
                return m_entries.begin() + static_cast<std::ptrdiff_t>(indexOf(slot));
        }
    }

    bool contains(std::string_view key) const { return find(key) != end(); }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    void clear() {
        m_entries.clear();
        m_slots.clear();
    }

private:
    // A slot holds 0 when free, else the entry's index plus one in its low half and the high
    // half of the key's hash in its high half. At most half the slots are taken, so a probe
    // for an absent key ends soon.
    static std::size_t slotsFor(std::size_t count) {
        std::size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        return slots;
    }
    std::size_t mask() const { return m_slots.size() - 1; }
    static std::uint64_t tagOf(std::uint64_t hash) { return hash >> 32; }
    static bool sameTag(std::uint64_t slot, std::uint64_t hash) {
        return slot >> 32 == tagOf(hash);
    }
    static std::size_t indexOf(std::uint64_t slot) {
        return static_cast<std::size_t>((slot & 0xFFFFFFFFu) - 1);
    }
    static std::uint64_t slotOf(std::size_t index, std::uint64_t hash) {
        return tagOf(hash) << 32 | (static_cast<std::uint64_t>(index) + 1);
    }

    // The index of the key's entry and false when it has one; else the index its entry is to
    // take, with a slot already pointing there, and true.
    std::pair<std::size_t, bool> place(std::string_view key) {
        if (slotsFor(m_entries.size() + 1) > m_slots.size())
            rebuild(slotsFor(m_entries.size() + 1));
        // Room for the entry first: a slot must never point past the entries, even when
        // growing them fails.
        if (m_entries.size() == m_entries.capacity())
            m_entries.reserve(std::max<std::size_t>(16, 2 * m_entries.capacity()));
        const std::uint64_t hash = Hash{}(key);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            std::uint64_t& slot = m_slots[at];
            if (slot == 0) {
                slot = slotOf(m_entries.size(), hash);
                return {m_entries.size(), true};
            }
            if (sameTag(slot, hash) && m_entries[indexOf(slot)].first == key)
                return {indexOf(slot), false};
        }
    }

    void rebuild(std::size_t slots) {
        m_slots.assign(slots, 0);
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            const std::uint64_t hash = Hash{}(m_entries[index].first);
            std::size_t at = hash & mask();
            while (m_slots[at] != 0)
                at = (at + 1) & mask();
            m_slots[at] = slotOf(index, hash);
        }
    }

    std::vector<value_type> m_entries;
    std::vector<std::uint64_t> m_slots;
};

} // namespace qb
