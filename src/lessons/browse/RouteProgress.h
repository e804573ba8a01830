#pragma once

#include "core/content/Content.h"
#include "core/routes/Route.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

class AppModel;
class ProgressStore;

// How many of a list's items are done, out of how many.
struct DoneCount {
    long long done = 0;
    long long total = 0;
    friend bool operator==(const DoneCount&, const DoneCount&) = default;
};

// The progress-key prefix of a course year's lessons (without the point): the year's own
// "prefix", else the code, followed by the year for years other than 1.
std::string courseProgressPrefix(const Content& content, std::string_view code, std::int64_t year);

// total = the number of items; done = those whose integer "id" (0 when missing) passes.
DoneCount tally(const JList& items, const std::function<bool(std::int64_t)>& isDone);

// The done count of what a route lists: the lessons of a year map, the grammar topics, the
// word sets of the open German units, the four literature years together; nothing for any
// route without such a list (indexes, lessons, exercises, books). A route with a list always
// has a count, (0, 0) when the list is empty. Reads the content and the progress flags only.
std::optional<DoneCount> routeProgress(const Content& content, const ProgressStore& progress,
                                       const Route& route);
std::optional<DoneCount> routeProgress(const AppModel& vm, const Route& route);

} // namespace qb
