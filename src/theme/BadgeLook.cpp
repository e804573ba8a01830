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
    if (locked) {
        return BadgeInputs{std::nullopt, PhIcon::lock, false};
    }
    std::optional<std::string> number;
    if (index) {
        number = std::to_string(*index);
    }
    if (done) {
        return BadgeInputs{number, PhIcon::check, true};
    }
    return BadgeInputs{number, symbol, current};
}

} // namespace qb
