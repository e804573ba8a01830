/*
 * Resolves badges in two steps: stepRowBadge turns a step's state into inputs, and badgeLook turns
 * inputs into icon or text and colours.
 */
#include "theme/BadgeLook.h"

namespace qb {

BadgeLook badgeLook(const BadgeInputs& inputs, const Accent& accent) {
    BadgeLook look;
    if (inputs.symbol) {
        look.icon = inputs.symbol;
    } else {
        look.text = inputs.text;
    }
    look.content = inputs.filled ? accent.onSolid : accent.text;
    look.fill = inputs.filled ? accent.solid : accent.soft;
    return look;
}

BadgeInputs stepRowBadge(std::optional<long long> index, bool done, bool current, bool locked,
                         std::optional<PhIcon> symbol) {
    // Locked wins over done and current, and drops the number and the fill.
    if (locked) {
        return BadgeInputs{.symbol = PhIcon::lock};
    }
    std::optional<std::string> number;
    if (index) {
        number = std::to_string(*index);
    }
    // The number is passed along, but badgeLook shows the check instead.
    if (done) {
        return BadgeInputs{.text = number, .symbol = PhIcon::check, .filled = true};
    }
    return BadgeInputs{.text = number, .symbol = symbol, .filled = current};
}

} // namespace qb
