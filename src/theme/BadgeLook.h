#pragma once

#include "theme/Accent.h"
#include "theme/PhIcon.h"

#include <optional>
#include <string>

namespace qb {

// What a badge is given: a number or short text, an icon, and the strong or soft look.
struct BadgeInputs {
    std::optional<std::string> text = {};
    std::optional<PhIcon> symbol = {};
    bool filled = false;

    friend bool operator==(const BadgeInputs&, const BadgeInputs&) = default;
};

struct BadgeLook {
    std::optional<PhIcon> icon;      // wins over the text
    std::optional<std::string> text; // only without an icon
    Rgb content;
    Rgb fill;

    friend bool operator==(const BadgeLook&, const BadgeLook&) = default;
};

BadgeLook badgeLook(const BadgeInputs& inputs, const Accent& accent);

// The badge of a step row of a lesson or unit map.
BadgeInputs stepRowBadge(std::optional<long long> index, bool done, bool current, bool locked,
                         std::optional<PhIcon> symbol);

} // namespace qb
