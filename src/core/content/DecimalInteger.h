#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qb {

// An optional sign, then one or more ASCII digits and nothing else, within int64.
std::optional<std::int64_t> parseDecimalInteger(std::string_view text);

} // namespace qb
