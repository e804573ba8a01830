#pragma once

#include "core/content/Content.h"
#include "lessons/browse/LessonRow.h"
#include "lessons/browse/LessonRowRule.h"
#include "ui/View.h"

#include <string>
#include <vector>

namespace qb {

class AppModel;

// The lessons of one year (or one course year, the grammar topics): a progress line, then one
// numbered row per lesson with its done mark; the first open lesson is the current one. Each
// row opens its destination. Translates and reads nothing itself: the rows come ready.
struct LessonListScreen {
    AppModel* vm;
    std::string title;
    std::string subtitle;
    std::vector<LessonRow> rows;

    ui::Node body(ui::ViewContext& context) const;
};

// The lesson list of one year as its route shows it: the title and subtitle keys translated
// in the model's language, and one row per lesson of `lessons` by `rule`, read now.
LessonListScreen yearLessonList(AppModel& vm, const JList& lessons, std::string_view titleKey,
                                std::string_view subKey, const LessonRowRule& rule);

// The German or English list of year y: the year's own lessons for years 2 to 4, the year-1
// lessons for any other year; keys, row ids, progress keys and routes keep y ("de_year7",
// "d74", "de.7.4", deLesson(7, 4)). `language` is "de" or "en".
LessonListScreen languageYearList(AppModel& vm, std::string_view language, std::int64_t year);

// One year of a content course: the course year's translated title and subtitle, rows "ab2_5"
// reading the course year's progress prefix and leading to courseLesson(code, year, n).
LessonListScreen courseYearList(AppModel& vm, std::string_view code, std::int64_t year);

// The Czech grammar topics: rows titled by their "name" as written, leading straight to their
// exercise.
LessonListScreen grammarList(AppModel& vm);

// The identities of the rows: their ids, a repeated id told apart by its occurrence, so two
// rows that share an id still show as two rows with nothing shared.
std::vector<std::string> distinctRowKeys(const std::vector<std::string>& ids);

} // namespace qb
