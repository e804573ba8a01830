#pragma once

#include <optional>
#include <string_view>

namespace qb {

// True when two build ids (source commits) name the same build: equal ignoring letter case,
// or one a prefix of the other once at least 7 characters match. An absent or empty id is
// never the same build as anything.
bool sameBuild(std::optional<std::string_view> a, std::optional<std::string_view> b);

} // namespace qb
