#pragma once

#include "core/content/J.h"
#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/LastCheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

struct AssignItem {
    std::int64_t group = 0;
    std::string label;
    std::optional<std::string> emoji;
};

// A group-assignment spec: the items, the group names and the meanings shown after a check.
struct AssignSpec {
    std::vector<AssignItem> items;
    std::vector<std::string> groups;
    std::vector<std::string> meanings;

    static AssignSpec read(const J& spec);
};

// An item's chip text: its emoji and its label joined by a blank, or the label alone.
std::string assignLabel(const AssignItem& item);

// The state of a group assignment: the selected group and where each item is (-1 in the bank).
class AssignModel : public LastCheck {
public:
    AssignModel() = default;
    explicit AssignModel(std::size_t items) : m_loc(items, -1) {}
    static AssignModel forSpec(const J& spec) { return AssignModel(spec.arr("items").size()); }

    std::int64_t active() const { return m_active; }
    // -1 for an item in the bank, or without an entry.
    std::int64_t location(std::size_t item) const;
    const std::vector<std::int64_t>& locations() const { return m_loc; }

    void select(std::int64_t group) { m_active = group; }
    // Puts a bank item into the selected group; with no group card drawn for it, the item
    // stays in the bank.
    void assign(std::size_t item, std::size_t groupCount);
    void sendBack(std::size_t item);

    // Right when every item is where its "group" says. An item left in the bank is right only
    // when its group is -1.
    CheckOutcome check(const AssignSpec& spec) const;

    friend bool operator==(const AssignModel&, const AssignModel&) = default;

private:
    std::int64_t m_active = 0;
    std::vector<std::int64_t> m_loc;
};

} // namespace qb
