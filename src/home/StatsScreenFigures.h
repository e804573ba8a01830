#pragma once

#include "core/content/ColorMode.h"
#include "core/content/UiLang.h"
#include "core/stores/ProgressSummary.h"
#include "ui/View.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace qb {

class AppModel;

// An open subject's part of the spectrum bar, in the order of the list.
struct StatsScreenShare {
    std::string key; // the subject's "icon"
    std::int64_t done = 0;
    std::int64_t total = 0;

    bool operator==(const StatsScreenShare&) const = default;
};

// The card at the top of the statistics: done share, exercises and units over the active
// subjects, and the spectrum of the open ones. Kept while its figures stay the same.
struct StatsScreenFigures {
    AppModel* vm = nullptr;
    ProgressSum sum;
    std::vector<StatsScreenShare> shares;
    ColorMode mode = ColorMode::light;
    UiLang lang = UiLang::cs;

    auto inputs() const { return std::tie(vm, sum, shares, mode, lang); }
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
