#include "routes/LessonBranches.h"

#include "routes/RouteStandIn.h"

#include <string>

namespace qb::branch {

ui::Node deLesson(AppModel& vm, std::int64_t year, std::int64_t id) {
    return routeStandIn(vm, Route::deLesson(year, id));
}

ui::Node netLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::netLesson(id));
}

ui::Node net2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::net2Lesson(id));
}

ui::Node net3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::net3Lesson(id));
}

ui::Node net4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::net4Lesson(id));
}

ui::Node hwLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::hwLesson(id));
}

ui::Node hw2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::hw2Lesson(id));
}

ui::Node hw3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::hw3Lesson(id));
}

ui::Node hw4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::hw4Lesson(id));
}

ui::Node onLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::onLesson(id));
}

ui::Node on2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::on2Lesson(id));
}

ui::Node on3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::on3Lesson(id));
}

ui::Node on4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::on4Lesson(id));
}

ui::Node enLesson(AppModel& vm, std::int64_t year, std::int64_t id) {
    return routeStandIn(vm, Route::enLesson(year, id));
}

ui::Node litLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::litLesson(id));
}

ui::Node lit2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::lit2Lesson(id));
}

ui::Node lit3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::lit3Lesson(id));
}

ui::Node lit4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::lit4Lesson(id));
}

ui::Node chemLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::chemLesson(id));
}

ui::Node bioLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::bioLesson(id));
}

ui::Node mat0Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::mat0Lesson(id));
}

ui::Node matLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::matLesson(id));
}

ui::Node mat2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::mat2Lesson(id));
}

ui::Node mat3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::mat3Lesson(id));
}

ui::Node mat4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::mat4Lesson(id));
}

ui::Node fyzLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::fyzLesson(id));
}

ui::Node fyz2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::fyz2Lesson(id));
}

ui::Node fyz3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::fyz3Lesson(id));
}

ui::Node fyz4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::fyz4Lesson(id));
}

ui::Node tgLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::tgLesson(id));
}

ui::Node tg2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::tg2Lesson(id));
}

ui::Node tg3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::tg3Lesson(id));
}

ui::Node tg4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::tg4Lesson(id));
}

ui::Node pgLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::pgLesson(id));
}

ui::Node pg2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::pg2Lesson(id));
}

ui::Node pg3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::pg3Lesson(id));
}

ui::Node pg4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::pg4Lesson(id));
}

ui::Node swLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::swLesson(id));
}

ui::Node sw2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::sw2Lesson(id));
}

ui::Node sw3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::sw3Lesson(id));
}

ui::Node sw4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::sw4Lesson(id));
}

ui::Node csLesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::csLesson(id));
}

ui::Node cs2Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::cs2Lesson(id));
}

ui::Node cs3Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::cs3Lesson(id));
}

ui::Node cs4Lesson(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::cs4Lesson(id));
}

ui::Node courseLesson(AppModel& vm, std::string_view code, std::int64_t year, std::int64_t id) {
    return routeStandIn(vm, Route::courseLesson(std::string(code), year, id));
}

} // namespace qb::branch
