#pragma once

#include "core/content/J.h"
#include "model/ModelText.h"
#include "theme/Accent.h"
#include "theme/Palette.h"
#include "ui/Font.h"
#include "ui/Node.h"

#include <string>
#include <string_view>

namespace qb {

class AppModel;

// A subject key's accent in the model's colour mode; the palette's own without a style.
Accent subjectKeyAccent(const AppModel& vm, const Palette& palette, std::string_view key);
// The accent of a content subject, by its "icon".
Accent subjectAccent(const AppModel& vm, const Palette& palette, const J& subject);

// The system font of a text style at a weight.
ui::Font styleFont(ui::TextStyle style, ui::FontWeight weight = ui::FontWeight::regular);

// A text in a style, weight and colour.
ui::Node styledText(std::string text, ui::TextStyle style, ui::Color color,
                    ui::FontWeight weight = ui::FontWeight::regular);

// A 1-point rule in the palette's line colour.
ui::Node lineRule(const Palette& palette);

// The row above a subject list: the section title and, when the content lists school types,
// the school type pill.
ui::Node subjectsHeader(AppModel& vm, std::string title);

} // namespace qb
