#pragma once

#include <string_view>

namespace qb {

// Text equality as a reader sees it: exact and case-sensitive, but canonically equivalent
// texts ("é" as one code point or as "e" plus a combining acute) are equal.
bool canonicallyEqual(std::string_view a, std::string_view b);

} // namespace qb
