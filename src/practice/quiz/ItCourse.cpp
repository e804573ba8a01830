#include "practice/quiz/ItCourse.h"

#include "core/stores/ProgressStore.h"
#include "lessons/browse/LessonListScreen.h"
#include "lessons/slides/SlidesScreen.h"
#include "model/AppModel.h"
#include "ui/Layout.h"

namespace qb {

std::vector<LessonRow> itYearRows(const Content& content, const ProgressStore& progress,
                                  UiLang lang, const std::string& course,
                                  const std::function<Route(std::int64_t)>& lesson) {
    std::vector<LessonRow> rows;
    for (const J& l : content.itLessons(course)) {
        const std::int64_t id = l.integer("id", 0);
        rows.push_back({course + std::to_string(id), content.tr(l.str("titleKey"), lang),
                        progress.done(course + "." + std::to_string(id)), lesson(id)});
    }
    return rows;
}

ui::Node ItYearList::body(ui::ViewContext&) const {
    const Content& c = vm->content();
    return LessonListScreen{vm, c.tr(titleKey, vm->lang()), c.tr(subKey, vm->lang()),
                            itYearRows(c, vm->progress(), vm->lang(), course, lesson)};
}

ui::Node ItSlides::body(ui::ViewContext&) const {
    const Content& c = vm->content();
    const std::optional<J> lesson = c.itLesson(course, id);
    if (!lesson)
        return ui::Empty();
    return SlidesScreen{.vm = vm,
                        .title = c.tr(lesson->str("titleKey"), vm->lang()),
                        .subtitle = c.tr(lesson->str("subKey"), vm->lang()),
                        .slides = lesson->arr("slides"),
                        .next = next};
}

} // namespace qb
