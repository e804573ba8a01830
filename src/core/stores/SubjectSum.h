#pragma once

#include "core/content/Content.h"
#include "core/stores/ProgressSummary.h"

#include <string_view>

namespace qb {

class DoneCounts;
class ProgressStore;

// How many of the lessons in `items` are done under prefix + id, where the prefix already
// ends with its own point ("lit." and 7 give "lit.7").
std::int64_t countDoneClosed(const JList& items, const ProgressStore& progress,
                             std::string_view prefix);

// The exercises of one subject tile, done and counted, chosen by the page its "target" names.
// Units are not counted here: doneUnits and openUnits stay 0. Lists already counted in
// `counts`, when given, are taken from there, and what is counted is kept there.
ProgressSum subjectSum(const Content& content, const ProgressStore& progress, const J& subject,
                       DoneCounts* counts = nullptr);

} // namespace qb
