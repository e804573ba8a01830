#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace qb {

// The subject the mistakes list is filtered by: the one the learner chose while its chip is
// offered (two subjects or more have mistakes) and it still has mistakes; otherwise none, so the
// list never hides mistakes that remain behind a filter the page no longer shows.
std::optional<std::string>
effectiveMistakeFilter(const std::optional<std::string>& chosen,
                       const std::map<std::string, std::int64_t>& countsBySubject);

} // namespace qb
