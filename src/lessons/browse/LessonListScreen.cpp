/*
 * Builds the lesson lists of subjects, languages, courses and grammar, and draws them. The builder
 * functions translate the titles and make the rows, reading the done marks at that point; body
 * then works only from the stored rows. The lists made through lessonRows differ in their
 * LessonRowRule, which holds a row id prefix, a progress key prefix and a function from lesson
 * number to route, while grammarList makes its rows by hand. The returned screen keeps a pointer
 * to the model, so the model must outlive it.
 */
#include "lessons/browse/LessonListScreen.h"

#include "core/stores/ProgressStore.h"
#include "lessons/browse/RouteLink.h"
#include "lessons/browse/RouteProgress.h"
#include "model/AppModel.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/StepRow.h"
#include "ui/Layout.h"

#include <map>

namespace qb {

// Keeps the order and gives one key for each id: "a", "b", "a", "a" become "a", "b", "a#2", "a#3".
// The keys are distinct as long as no id already looks like such a numbered one.
std::vector<std::string> distinctRowKeys(const std::vector<std::string>& ids) {
    std::vector<std::string> keys;
    keys.reserve(ids.size());
    std::map<std::string, int, std::less<>> seen;
    for (const std::string& id : ids) {
        // A new id enters the map with 0, and the increment returns the count from before this
        // row, so the first occurrence keeps its id unchanged.
        const int before = seen[id]++;
        keys.push_back(before == 0 ? id : id + "#" + std::to_string(before + 1));
    }
    return keys;
}

LessonListScreen yearLessonList(AppModel& vm, const JList& lessons, std::string_view titleKey,
                                std::string_view subKey, const LessonRowRule& rule) {
    const Content& content = vm.content();
    return LessonListScreen{&vm, content.tr(titleKey, vm.lang()), content.tr(subKey, vm.lang()),
                            lessonRows(lessons, rule, content, vm.lang(), vm.progress())};
}

LessonListScreen languageYearList(AppModel& vm, std::string_view language, std::int64_t year) {
    const Content& c = vm.content();
    const bool german = language == "de";
    // The unnumbered lists are those of year 1 and remain chosen for any year other than 2, 3 or
    // 4. Likewise any language but "de" selects English, so callers should pass "de" or "en" and a
    // year from 1 to 4.
    const JList* lessons = german ? &c.de : &c.en;
    if (year == 2)
        lessons = german ? &c.de2 : &c.en2;
    else if (year == 3)
        lessons = german ? &c.de3 : &c.en3;
    else if (year == 4)
        lessons = german ? &c.de4 : &c.en4;
    // For "de" and year 2 the row prefix is "d2", the progress prefix "de.2.", the title key
    // "de_year2" and the subtitle key "de_y2_sub".
    const std::string y = std::to_string(year);
    const std::string lang(language);
    const std::string rowPrefix = std::string(german ? "d" : "e") + y;
    const std::string progressPrefix = lang + "." + y + ".";
    const LessonRowRule rule{rowPrefix, progressPrefix, [german, year](std::int64_t n) {
                                 return german ? Route::deLesson(year, n)
                                               : Route::enLesson(year, n);
                             }};
    return yearLessonList(vm, *lessons, lang + "_year" + y, lang + "_y" + y + "_sub", rule);
}

LessonListScreen courseYearList(AppModel& vm, std::string_view code, std::int64_t year) {
    const Content& content = vm.content();
    const auto entry = content.courseYear(code, year);
    // The progress prefix is asked for and not put together from code and year, so it may differ
    // from the row prefix below; for code "ab" and year 2 that one is "ab2_".
    const std::string prefix = courseProgressPrefix(content, code, year) + ".";
    const std::string rowPrefix = std::string(code) + std::to_string(year) + "_";
    // The route function captures this string, so it holds its own text and not a view of the
    // caller's.
    const std::string owner(code);
    const LessonRowRule rule{rowPrefix, prefix, [owner, year](std::int64_t n) {
                                 return Route::courseLesson(owner, year, n);
                             }};
    // When the course has no such year, title and subtitle are empty strings, but the rows are
    // still taken from whatever courseLessons returns.
    return LessonListScreen{
        &vm, entry ? content.tr(entry->str("titleKey"), vm.lang()) : std::string(),
        entry ? content.tr(entry->str("subKey"), vm.lang()) : std::string(),
        lessonRows(content.courseLessons(code, year), rule, content, vm.lang(), vm.progress())};
}

LessonListScreen grammarList(AppModel& vm) {
    const Content& content = vm.content();
    std::vector<LessonRow> rows;
    rows.reserve(content.mluvnice.size());
    for (const J& lesson : content.mluvnice) {
        const std::int64_t n = lesson.integer("id");
        // Lesson 7 gets the row id "m7", the progress key "mluv.7" and the route mluvEx(7). The
        // title is the lesson's "name" as it stands, without translation.
        rows.push_back(LessonRow{"m" + std::to_string(n), lesson.str("name"),
                                 vm.progress().done("mluv." + std::to_string(n)),
                                 Route::mluvEx(n)});
    }
    return LessonListScreen{&vm, content.tr("Mluvnice", vm.lang()),
                            content.tr("mluv_sub", vm.lang()), std::move(rows)};
}

ui::Node LessonListScreen::body(ui::ViewContext&) const {
    // Computed from the done flags stored in the rows, so progress made since then shows only
    // after the list is built again.
    const ListProgress progress = listProgress(rows);
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const LessonRow& row : rows)
        ids.push_back(row.id);
    // Has one key for each row in the same order, so keys[p] below belongs to rows[p].
    const std::vector<std::string> keys = distinctRowKeys(ids);

    std::vector<ui::Node> items;
    items.reserve(rows.size());
    for (size_t p = 0; p < rows.size(); ++p) {
        const LessonRow& row = rows[p];
        // The number shown is the position plus one, not the lesson's id, while the current row is
        // compared by its position from 0.
        StepRow step{static_cast<long long>(p) + 1, row.title, row.done,
                     progress.current == p,         false,     std::nullopt};
        items.push_back(routeLink(*vm, row.destination, step).id(keys[p]));
    }
    ui::Node header = ui::Node(ProgressLine{progress.done, static_cast<long long>(rows.size())})
                          .textCase(ui::TextCase::none)
                          .padding(ui::Edges::bottom, 6)
                          .frame(ui::FrameSpec{.maxWidth = ui::infinity});
    return ui::List(ui::ListStyle::insetGrouped,
                    stepRows(ui::Section(std::move(header), std::move(items))))
        .navigationTitle(title)
        .navigationSubtitle(subtitle);
}

} // namespace qb
