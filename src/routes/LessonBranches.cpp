#include "routes/LessonBranches.h"

#include "lessons/code/CodeLessonScreen.h"
#include "lessons/slides/SlidesScreen.h"
#include "model/AppModel.h"
#include "practice/quiz/ItCourse.h"

#include <string>

namespace qb::branch {

ui::Node deLesson(AppModel& vm, std::int64_t year, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.deLesson(year, id), Route::deEx(year, id));
}

ui::Node netLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.netLesson(id), Route::netEx(id));
}

ui::Node net2Lesson(AppModel& vm, std::int64_t id) {
    return ItSlides{&vm, "net2", id, Route::net2Ex(id)};
}

ui::Node net3Lesson(AppModel& vm, std::int64_t id) {
    return ItSlides{&vm, "net3", id, Route::net3Ex(id)};
}

ui::Node net4Lesson(AppModel& vm, std::int64_t id) {
    return ItSlides{&vm, "net4", id, Route::net4Ex(id)};
}

ui::Node hwLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.hwLesson(id), Route::hwEx(id));
}

ui::Node hw2Lesson(AppModel& vm, std::int64_t id) {
    return ItSlides{&vm, "hw2", id, Route::hw2Ex(id)};
}

ui::Node hw3Lesson(AppModel& vm, std::int64_t id) {
    return ItSlides{&vm, "hw3", id, Route::hw3Ex(id)};
}

ui::Node hw4Lesson(AppModel& vm, std::int64_t id) {
    return ItSlides{&vm, "hw4", id, Route::hw4Ex(id)};
}

ui::Node onLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.onLesson(id), Route::onEx(id));
}

ui::Node on2Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.on2Lesson(id), Route::on2Ex(id));
}

ui::Node on3Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.on3Lesson(id), Route::on3Ex(id));
}

ui::Node on4Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.on4Lesson(id), Route::on4Ex(id));
}

ui::Node enLesson(AppModel& vm, std::int64_t year, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.enLesson(year, id), Route::enEx(year, id));
}

ui::Node litLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.litLesson(id), Route::litEx(id));
}

ui::Node lit2Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.lit2Lesson(id), Route::lit2Ex(id));
}

ui::Node lit3Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.lit3Lesson(id), Route::lit3Ex(id));
}

ui::Node lit4Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.lit4Lesson(id), Route::lit4Ex(id));
}

ui::Node chemLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.chemLesson(id), Route::chemEx(id));
}

ui::Node bioLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.bioLesson(id), Route::bioEx(id));
}

ui::Node mat0Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.mat0Lesson(id), Route::mat0Ex(id));
}

ui::Node matLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.matLesson(id), Route::matEx(id));
}

ui::Node mat2Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.mat2Lesson(id), Route::mat2Ex(id));
}

ui::Node mat3Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.mat3Lesson(id), Route::mat3Ex(id));
}

ui::Node mat4Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.mat4Lesson(id), Route::mat4Ex(id));
}

ui::Node fyzLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.fyzLesson(id), Route::fyzEx(id));
}

ui::Node fyz2Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.fyz2Lesson(id), Route::fyz2Ex(id));
}

ui::Node fyz3Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.fyz3Lesson(id), Route::fyz3Ex(id));
}

ui::Node fyz4Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.fyz4Lesson(id), Route::fyz4Ex(id));
}

ui::Node tgLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.tgLesson(id), Route::tgEx(id));
}

ui::Node tg2Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.tg2Lesson(id), Route::tg2Ex(id));
}

ui::Node tg3Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.tg3Lesson(id), Route::tg3Ex(id));
}

ui::Node tg4Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.tg4Lesson(id), Route::tg4Ex(id));
}

ui::Node pgLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.pgLesson(id), Route::pgEx(id));
}

ui::Node pg2Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.pg2Lesson(id), Route::pg2Ex(id));
}

ui::Node pg3Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.pg3Lesson(id), Route::pg3Ex(id));
}

ui::Node pg4Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.pg4Lesson(id), Route::pg4Ex(id));
}

ui::Node swLesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.swLesson(id), Route::swEx(id));
}

ui::Node sw2Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.sw2Lesson(id), Route::sw2Ex(id));
}

ui::Node sw3Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.sw3Lesson(id), Route::sw3Ex(id));
}

ui::Node sw4Lesson(AppModel& vm, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.sw4Lesson(id), Route::sw4Ex(id));
}

ui::Node csLesson(AppModel& vm, std::int64_t id) {
    return codeLessonScreen(vm, vm.content().csLesson(id), "cs.", id);
}

ui::Node cs2Lesson(AppModel& vm, std::int64_t id) {
    return codeLessonScreen(vm, vm.content().cs2Lesson(id), "cs2.", id);
}

ui::Node cs3Lesson(AppModel& vm, std::int64_t id) {
    return codeLessonScreen(vm, vm.content().cs3Lesson(id), "cs3.", id);
}

ui::Node cs4Lesson(AppModel& vm, std::int64_t id) {
    return codeLessonScreen(vm, vm.content().cs4Lesson(id), "cs4.", id);
}

ui::Node courseLesson(AppModel& vm, std::string_view code, std::int64_t year, std::int64_t id) {
    const Content& c = vm.content();
    return slideLessonScreen(vm, c.courseLesson(code, year, id),
                             Route::courseEx(std::string(code), year, id));
}

} // namespace qb::branch
