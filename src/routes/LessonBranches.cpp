#include "routes/LessonBranches.h"

#include "lessons/code/CodeLessonScreen.h"
#include "lessons/slides/SlidesScreen.h"
#include "model/AppModel.h"
#include "practice/quiz/ItCourse.h"
#include "routes/RouteTables.h"
#include "ui/Layout.h"

#include <string>

namespace qb::branch {

ui::Node slideLesson(AppModel& vm, RouteKind kind, std::int64_t id) {
    const SlideLessonRow* row = slideLessonRow(kind);
    if (!row)
        return ui::Empty();
    return slideLessonScreen(vm, (vm.content().*(row->lookup))(id), row->next(id));
}

ui::Node itLesson(AppModel& vm, RouteKind kind, std::int64_t id) {
    const ItCourseRow* row = itCourseRow(kind);
    if (!row)
        return ui::Empty();
    return ItSlides{&vm, std::string(row->course), id, row->exerciseRoute(id)};
}

ui::Node codeLesson(AppModel& vm, RouteKind kind, std::int64_t id) {
    const CodeLessonRow* row = codeLessonRow(kind);
    if (!row)
        return ui::Empty();
    return codeLessonScreen(vm, (vm.content().*(row->lookup))(id), std::string(row->progressPrefix),
                            id);
}

ui::Node deLesson(AppModel& vm, std::int64_t year, std::int64_t id) {
    return slideLessonScreen(vm, vm.content().deLesson(year, id), Route::deEx(year, id));
}

ui::Node enLesson(AppModel& vm, std::int64_t year, std::int64_t id) {
    return slideLessonScreen(vm, vm.content().enLesson(year, id), Route::enEx(year, id));
}

ui::Node courseLesson(AppModel& vm, std::string_view code, std::int64_t year, std::int64_t id) {
    return slideLessonScreen(vm, vm.content().courseLesson(code, year, id),
                             Route::courseEx(std::string(code), year, id));
}

} // namespace qb::branch
