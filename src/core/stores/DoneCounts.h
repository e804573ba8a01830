#pragma once

#include "core/content/Content.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb {

class ProgressStore;

// How many lessons of a list are done under prefix + id ("hw." and 7 give "hw.7"), each list
// and prefix counted once. The overall figure and the subject tiles walk the same lists, and on
// a large content every walk costs milliseconds. A list is known by where it lies in the
// content, so a list read afresh (a course year's lessons) finds its count. The counts hold for
// one state of the saved progress: clear them when it moves.
class DoneCounts {
public:
    std::int64_t count(const JList& lessons, std::string_view prefix,
                       const ProgressStore& progress);
    void clear() { m_counts.clear(); }

private:
    struct Counted {
        J first;
        std::int64_t done = 0;
    };
    // By prefix and length; lists that share both are told apart by their first lesson.
    std::map<std::pair<std::string, std::size_t>, std::vector<Counted>> m_counts;
};

// The done count of `lessons` under `prefix`: taken from `kept` and kept there when it is
// given, counted afresh when it is null.
std::int64_t countDone(const JList& lessons, std::string_view prefix, const ProgressStore& progress,
                       DoneCounts* kept);

} // namespace qb
