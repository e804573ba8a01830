#pragma once

#include "core/content/UiLang.h"
#include "core/routes/Route.h"
#include "lessons/browse/LessonRow.h"
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qb {

class AppModel;
class Content;
class ProgressStore;

// The rows of an IT course year: one per lesson in content order (two lessons sharing an id
// stay two rows), each done when "<course>.<id>" is marked, leading to `lesson(id)`.
std::vector<LessonRow> itYearRows(const Content& content, const ProgressStore& progress,
                                  UiLang lang, const std::string& course,
                                  const std::function<Route(std::int64_t)>& lesson);

// The lesson list of one IT course year (networking or hardware, years 2 to 4).
struct ItYearList {
    AppModel* vm;
    std::string course;
    std::string titleKey;
    std::string subKey;
    std::function<Route(std::int64_t)> lesson;

    ui::Node body(ui::ViewContext& context) const;
};

// The slides of one IT course lesson, leaving for `next` (its quiz) after the last one.
struct ItSlides {
    AppModel* vm;
    std::string course;
    std::int64_t id;
    Route next;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
