#pragma once

#include "exercises/gaps/GapModel.h"
#include "exercises/gaps/GapSpecs.h"
#include "exercises/gaps/WordPicker.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace qb {

class AppModel;

// One blank: a chip showing the picked word (or "…"), judged once revealed, that opens the
// word picker; with the text before and after it unless the caller flows it inline, and its
// meaning below once revealed.
struct ComboLine {
    AppModel* vm = nullptr;
    WordPool pool;
    ui::State<GapModel> rows;
    std::size_t idx = 0;
    std::string answer = {};
    std::string prefix = {};
    std::string suffix = {};
    std::optional<std::string> meaning = {};
    bool revealed = false;
    bool inlined = false;

    // The blank of one line of an exercise, with the line's text around it and its meaning.
    static ComboLine forLine(AppModel* vm, const WordPool& pool, const ui::State<GapModel>& rows,
                             const GapLine& line, bool revealed);

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
