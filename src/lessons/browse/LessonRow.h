#pragma once

#include "core/routes/Route.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// One row of a lesson list, made ready by whoever builds the list: its identity within the
// list, its translated title, whether its lesson is done and where it leads.
struct LessonRow {
    std::string id;
    std::string title;
    bool done = false;
    Route destination;
};

// What a list of done flags shows: the number done, and the first open row, which is the
// current one; none when every row is done or there are none.
struct ListProgress {
    long long done = 0;
    std::optional<size_t> current;
    friend bool operator==(const ListProgress&, const ListProgress&) = default;
};

ListProgress listProgress(const std::vector<bool>& done);
ListProgress listProgress(const std::vector<LessonRow>& rows);

} // namespace qb
