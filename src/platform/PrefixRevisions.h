#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb {

// Counts the changes of saved values under the key prefixes a store is asked about, for
// KeyValueStore::revisionUnder: a prefix is counted from the first time it is asked for. Few
// prefixes are ever asked for, so a write looks at each. Not locked: the store's lock guards it.
class PrefixRevisions {
public:
    // The count of `prefix`, which is counted from now on if it was not yet.
    std::uint64_t of(std::string_view prefix) {
        for (const auto& [counted, count] : m_prefixes)
            if (counted == prefix)
                return count;
        m_prefixes.emplace_back(std::string(prefix), 0);
        return 0;
    }
    // The value under `key` may have changed.
    void changed(std::string_view key) {
        for (auto& [counted, count] : m_prefixes)
            if (key.starts_with(counted))
                ++count;
    }
    // Any value may have changed.
    void changedAll() {
        for (auto& [counted, count] : m_prefixes)
            ++count;
    }

private:
    std::vector<std::pair<std::string, std::uint64_t>> m_prefixes;
};

} // namespace qb
