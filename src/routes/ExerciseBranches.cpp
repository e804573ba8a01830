#include "routes/ExerciseBranches.h"

#include "exercises/screens/UnitExercises.h"
#include "routes/RouteStandIn.h"

#include <string>

namespace qb::branch {

ui::Node deEx(AppModel& vm, std::int64_t year, std::int64_t id) {
    return routeStandIn(vm, Route::deEx(year, id));
}

ui::Node germanEx(AppModel& vm, std::int64_t unitId, std::int64_t exercise) {
    return GermanExercise{&vm, unitId, exercise};
}

ui::Node vocab(AppModel& vm, std::int64_t unitId) {
    return VocabExercise{&vm, unitId};
}

ui::Node netEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::netEx(id));
}

ui::Node net2Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::net2Ex(id));
}

ui::Node net3Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::net3Ex(id));
}

ui::Node net4Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::net4Ex(id));
}

ui::Node hwEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::hwEx(id));
}

ui::Node hw2Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::hw2Ex(id));
}

ui::Node hw3Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::hw3Ex(id));
}

ui::Node hw4Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::hw4Ex(id));
}

ui::Node onEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::onEx(id));
}

ui::Node on2Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::on2Ex(id));
}

ui::Node on3Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::on3Ex(id));
}

ui::Node on4Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::on4Ex(id));
}

ui::Node enEx(AppModel& vm, std::int64_t year, std::int64_t id) {
    return routeStandIn(vm, Route::enEx(year, id));
}

ui::Node litEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::litEx(id));
}

ui::Node lit2Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::lit2Ex(id));
}

ui::Node lit3Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::lit3Ex(id));
}

ui::Node lit4Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::lit4Ex(id));
}

ui::Node chemEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::chemEx(id));
}

ui::Node bioEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::bioEx(id));
}

ui::Node mat0Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::mat0Ex(id));
}

ui::Node matEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::matEx(id));
}

ui::Node mat2Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::mat2Ex(id));
}

ui::Node mat3Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::mat3Ex(id));
}

ui::Node mat4Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::mat4Ex(id));
}

ui::Node fyzEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::fyzEx(id));
}

ui::Node fyz2Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::fyz2Ex(id));
}

ui::Node fyz3Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::fyz3Ex(id));
}

ui::Node fyz4Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::fyz4Ex(id));
}

ui::Node tgEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::tgEx(id));
}

ui::Node tg2Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::tg2Ex(id));
}

ui::Node tg3Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::tg3Ex(id));
}

ui::Node tg4Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::tg4Ex(id));
}

ui::Node pgEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::pgEx(id));
}

ui::Node pg2Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::pg2Ex(id));
}

ui::Node pg3Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::pg3Ex(id));
}

ui::Node pg4Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::pg4Ex(id));
}

ui::Node swEx(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::swEx(id));
}

ui::Node sw2Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::sw2Ex(id));
}

ui::Node sw3Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::sw3Ex(id));
}

ui::Node sw4Ex(AppModel& vm, std::int64_t id) {
    return routeStandIn(vm, Route::sw4Ex(id));
}

ui::Node mluvEx(AppModel& vm, std::int64_t id) {
    return MluvExercise{&vm, id};
}

ui::Node courseEx(AppModel& vm, std::string_view code, std::int64_t year, std::int64_t id) {
    return routeStandIn(vm, Route::courseEx(std::string(code), year, id));
}

} // namespace qb::branch
