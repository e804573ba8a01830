#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// A slide or note line as a video speaks it: trimmed, and without a leading list number
// ("2. Síť" gives "Síť"; "2.Síť" and a lone "2." stay as they are).
std::string cleanPoint(std::string_view line);

// The cleaned lines that are not empty, at most `limit` of them.
std::vector<std::string> cleanPoints(const std::vector<std::string>& lines, std::size_t limit);

// The number of runs of characters that are not Unicode white space.
std::size_t wordCount(std::string_view text);

} // namespace qb
