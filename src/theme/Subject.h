#pragma once

#include "theme/PhIcon.h"
#include "theme/Rgb.h"

#include <optional>
#include <span>
#include <string_view>

namespace qb {

// The fixed visual identity of a school subject, keyed by its subject key.
struct Subject {
    std::string_view key;
    std::string_view cs; // short Czech label
    std::string_view en; // short English label
    PhIcon symbol;
    Rgb hex;

    friend bool operator==(const Subject&, const Subject&) = default;
};

// The 25 subject styles in their fixed order.
std::span<const Subject> subjectStyles();

// The first style whose key equals `key` exactly.
std::optional<Subject> subjectStyle(std::string_view key);

} // namespace qb
