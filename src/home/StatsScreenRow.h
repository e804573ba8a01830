#pragma once

#include "core/content/ColorMode.h"
#include "core/content/J.h"
#include "core/content/UiLang.h"
#include "core/stores/ProgressSummary.h"
#include "ui/View.h"

#include <string>
#include <tuple>

namespace qb {

class AppModel;

// One subject of the statistics list: its icon, name, done exercises and, for an open subject
// with exercises, a bar. Its inputs name everything it shows, so that when the choice of
// subjects changes the rows that stay are kept as they were.
struct StatsScreenRow {
    AppModel* vm = nullptr;
    // The content never changes, so `key` (the subject's "icon") stands for it in the inputs.
    J subject;
    std::string key;
    ProgressSum part;
    ColorMode mode = ColorMode::light;
    UiLang lang = UiLang::cs;

    auto inputs() const { return std::tie(vm, key, part, mode, lang); }
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
