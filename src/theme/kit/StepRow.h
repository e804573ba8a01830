#pragma once

#include "theme/PhIcon.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace qb {

// One row of a lesson or unit map: a badge and the title.
struct StepRow {
    std::optional<long long> index = {};
    std::string title;
    bool done = false;
    bool current = false;
    bool locked = false;
    std::optional<PhIcon> symbol = {};

    ui::Node body(ui::ViewContext& context) const;
};

// Rows of a list section on the `surface` with `line` separators.
struct StepRows {
    ui::Node inner;

    ui::Node body(ui::ViewContext& context) const;
};

ui::Node stepRows(ui::Node section);

} // namespace qb
