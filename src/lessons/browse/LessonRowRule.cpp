/*
 * Turns lesson records into finished rows by a rule's prefixes and route function, reading the
 * progress flags during the call.
 */
#include "lessons/browse/LessonRowRule.h"

#include "core/stores/ProgressStore.h"

namespace qb {

std::vector<LessonRow> lessonRows(const JList& lessons, const LessonRowRule& rule,
                                  const Content& content, UiLang lang,
                                  const ProgressStore& progress) {
    std::vector<LessonRow> rows;
    rows.reserve(lessons.size());
    for (const J& lesson : lessons) {
        // The same n feeds row id, progress key and route, so lessons that share an "id" share all
        // three.
        const std::int64_t n = lesson.integer("id");
        const std::string number = std::to_string(n);
        rows.push_back(LessonRow{
            std::string(rule.rowPrefix) + number,
            content.tr(lesson.str("titleKey"), lang),
            progress.done(std::string(rule.progressPrefix) + number),
            rule.lessonRoute(n),
        });
    }
    return rows;
}

} // namespace qb
