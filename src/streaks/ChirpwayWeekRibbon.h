#pragma once

#include "core/content/ColorMode.h"
#include "core/stores/StreakStore.h"
#include "ui/View.h"

#include <array>
#include <string>
#include <vector>

namespace qb {

// The last days as round marks under their weekday labels, covered neighbours joined by a
// bar. With `animateTodayPop` today's mark springs in shortly after the ribbon appears.
struct ChirpwayWeekRibbon {
    std::vector<StreakDay> days;
    std::array<std::string, 7> dayLabels;
    ColorMode mode = ColorMode::dark;
    bool animateTodayPop = false;
    bool compact = false;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
