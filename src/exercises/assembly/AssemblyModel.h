#pragma once

#include "core/content/J.h"
#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/LastCheck.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// A uniform draw from [from, to], both ends included.
using RandomIndex = std::function<std::size_t(std::size_t from, std::size_t to)>;

// Draws from the system's random source.
RandomIndex systemRandomIndex();

// Positions 0 … n − 1 in an order shuffled by Fisher–Yates with `random`.
std::vector<std::size_t> shuffledIndices(std::size_t n, const RandomIndex& random);

struct AssemblyItem {
    std::vector<std::string> words; // in the solved order
    std::optional<std::string> prompt;
};

// A sentence-assembly spec: the items and the meanings shown under them after a check.
struct AssemblySpec {
    std::vector<AssemblyItem> items;
    std::vector<std::string> meanings;

    static AssemblySpec read(const J& spec);
};

// The state of a sentence assembly: per item the words placed in the answer slot and the
// words still offered, each by its position in the item's words.
class AssemblyModel : public LastCheck {
public:
    AssemblyModel() = default;
    // Empty slots and every item's words shuffled into its pool.
    AssemblyModel(const AssemblySpec& spec, const RandomIndex& random);

    const std::vector<std::size_t>& placed(std::size_t item) const;
    const std::vector<std::size_t>& pool(std::size_t item) const;
    // Moves a word from the pool to the end of the slot; a word not in the pool stays put.
    void place(std::size_t item, std::size_t word);
    // Moves a word from the slot to the end of the pool.
    void putBack(std::size_t item, std::size_t word);

    // Right when every item is solved: its slot spells its words exactly (equal words are
    // therefore interchangeable).
    CheckOutcome check(const AssemblySpec& spec) const;

    friend bool operator==(const AssemblyModel&, const AssemblyModel&) = default;

private:
    std::vector<std::vector<std::size_t>> m_placed;
    std::vector<std::vector<std::size_t>> m_pools;
};

} // namespace qb
