#pragma once

#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/Palette.h"
#include "theme/PhIcon.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "ui/Font.h"
#include "ui/Node.h"
#include "ui/Shape.h"
#include "ui/Text.h"

#include <string>
#include <string_view>

// Small drawing helpers shared by the streak, leaderboard and assistant views.
namespace qb::streaklook {

inline ui::Font font(ui::TextStyle style, ui::FontWeight weight = ui::FontWeight::regular) {
    return ui::Font::system(style).weight(weight);
}

inline ui::Node icon(PhIcon which, double size, ui::Color color) {
    return ui::Node(PhIconView{which, size}).foregroundColor(color);
}

inline ui::Node text(std::string value, ui::TextStyle style, ui::Color color,
                     ui::FontWeight weight = ui::FontWeight::regular) {
    return ui::Text(std::move(value)).font(font(style, weight)).foregroundColor(color);
}

// A hairline in the given colour across the width.
inline ui::Node tintedDivider(ui::Color color) {
    return ui::Rectangle().fill(color).frame(ui::FrameSpec{.height = 1, .maxWidth = ui::infinity});
}

// The glowing backdrop of heroes and the assistant's card.
inline ui::Node glow(const Palette& palette, ui::UnitPoint centre, double endRadius) {
    return ui::Rectangle().fill(ui::RadialGradient::of(
        {uiColor(palette.glowInner), uiColor(palette.glowOuter)}, centre, 10, endRadius));
}

} // namespace qb::streaklook
