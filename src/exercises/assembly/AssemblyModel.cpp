#include "exercises/assembly/AssemblyModel.h"

#include "exercises/contract/SameText.h"

#include <algorithm>
#include <random>

namespace qb {

namespace {

const std::vector<std::size_t>& assemblyListAt(const std::vector<std::vector<std::size_t>>& lists,
                                               std::size_t item) {
    static const std::vector<std::size_t> none;
    return item < lists.size() ? lists[item] : none;
}

// Moves `word` from the end list `from` to the end of `to`, when `from` holds it.
void assemblyMove(std::vector<std::size_t>& from, std::vector<std::size_t>& to, std::size_t word) {
    auto found = std::find(from.begin(), from.end(), word);
    if (found == from.end())
        return;
    from.erase(found);
    to.push_back(word);
}

} // namespace

RandomIndex systemRandomIndex() {
    return [](std::size_t from, std::size_t to) {
        thread_local std::mt19937_64 engine{std::random_device{}()};
        return std::uniform_int_distribution<std::size_t>(from, to)(engine);
    };
}

std::vector<std::size_t> shuffledIndices(std::size_t n, const RandomIndex& random) {
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A source that answers outside the range is held to it.
        const std::size_t j = std::clamp(random(i, n - 1), i, n - 1);
        if (j != i)
            std::swap(order[i], order[j]);
    }
    return order;
}

AssemblySpec AssemblySpec::read(const J& spec) {
    AssemblySpec out;
    for (const J& item : spec.arr("items"))
        out.items.push_back({item.strs("words"), item.strOrNull("prompt")});
    out.meanings = spec.strs("meanings");
    return out;
}

AssemblyModel::AssemblyModel(const AssemblySpec& spec, const RandomIndex& random)
    : m_placed(spec.items.size()) {
    m_pools.reserve(spec.items.size());
    for (const AssemblyItem& item : spec.items)
        m_pools.push_back(shuffledIndices(item.words.size(), random));
}

const std::vector<std::size_t>& AssemblyModel::placed(std::size_t item) const {
    return assemblyListAt(m_placed, item);
}

const std::vector<std::size_t>& AssemblyModel::pool(std::size_t item) const {
    return assemblyListAt(m_pools, item);
}

void AssemblyModel::place(std::size_t item, std::size_t word) {
    if (item < m_pools.size())
        assemblyMove(m_pools[item], m_placed[item], word);
}

void AssemblyModel::putBack(std::size_t item, std::size_t word) {
    if (item < m_placed.size())
        assemblyMove(m_placed[item], m_pools[item], word);
}

CheckOutcome AssemblyModel::check(const AssemblySpec& spec) const {
    bool allSolved = true;
    for (std::size_t i = 0; i < spec.items.size() && allSolved; ++i) {
        const std::vector<std::string>& words = spec.items[i].words;
        const std::vector<std::size_t>& slot = placed(i);
        allSolved = slot.size() == words.size();
        for (std::size_t p = 0; allSolved && p < slot.size(); ++p)
            allSolved = slot[p] < words.size() && sameText(words[slot[p]], words[p]);
    }
    return CheckOutcome::of(allSolved);
}

} // namespace qb
