#pragma once

#include "theme/Palette.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qb {

using WordPool = std::shared_ptr<const std::vector<std::string>>;

// The sheet that lists a word pool, one row per entry in pool order (equal words stay separate
// rows). A row reports its word, the cancel button no word; the presenter closes the sheet.
struct WordPicker {
    Palette palette;
    WordPool pool;
    std::function<void(std::optional<std::string>)> onPick;

    ui::Node body(ui::ViewContext& context) const;
};

// Presents a word picker over `view` while `isPresented` holds; every way of dismissing the
// sheet sets it back to false.
ui::Node wordPicker(ui::Node view, ui::Binding<bool> isPresented, const Palette& palette,
                    WordPool pool, std::function<void(std::optional<std::string>)> onPick);

} // namespace qb
