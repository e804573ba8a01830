#include "routes/LessonListBranches.h"

#include "routes/RouteStandIn.h"

#include <string>

namespace qb::branch {

ui::Node deMap(AppModel& vm, std::int64_t year) {
    return routeStandIn(vm, Route::deMap(year));
}

ui::Node unitMap(AppModel& vm, std::int64_t unitId) {
    return routeStandIn(vm, Route::unitMap(unitId));
}

ui::Node netMap(AppModel& vm) {
    return routeStandIn(vm, Route::netMap());
}

ui::Node net2Map(AppModel& vm) {
    return routeStandIn(vm, Route::net2Map());
}

ui::Node net3Map(AppModel& vm) {
    return routeStandIn(vm, Route::net3Map());
}

ui::Node net4Map(AppModel& vm) {
    return routeStandIn(vm, Route::net4Map());
}

ui::Node hwMap(AppModel& vm) {
    return routeStandIn(vm, Route::hwMap());
}

ui::Node hw2Map(AppModel& vm) {
    return routeStandIn(vm, Route::hw2Map());
}

ui::Node hw3Map(AppModel& vm) {
    return routeStandIn(vm, Route::hw3Map());
}

ui::Node hw4Map(AppModel& vm) {
    return routeStandIn(vm, Route::hw4Map());
}

ui::Node onMap(AppModel& vm) {
    return routeStandIn(vm, Route::onMap());
}

ui::Node on2Map(AppModel& vm) {
    return routeStandIn(vm, Route::on2Map());
}

ui::Node on3Map(AppModel& vm) {
    return routeStandIn(vm, Route::on3Map());
}

ui::Node on4Map(AppModel& vm) {
    return routeStandIn(vm, Route::on4Map());
}

ui::Node enMap(AppModel& vm, std::int64_t year) {
    return routeStandIn(vm, Route::enMap(year));
}

ui::Node litMap(AppModel& vm) {
    return routeStandIn(vm, Route::litMap());
}

ui::Node lit2Map(AppModel& vm) {
    return routeStandIn(vm, Route::lit2Map());
}

ui::Node lit3Map(AppModel& vm) {
    return routeStandIn(vm, Route::lit3Map());
}

ui::Node lit4Map(AppModel& vm) {
    return routeStandIn(vm, Route::lit4Map());
}

ui::Node chemMap(AppModel& vm) {
    return routeStandIn(vm, Route::chemMap());
}

ui::Node bioMap(AppModel& vm) {
    return routeStandIn(vm, Route::bioMap());
}

ui::Node mat0Map(AppModel& vm) {
    return routeStandIn(vm, Route::mat0Map());
}

ui::Node matMap(AppModel& vm) {
    return routeStandIn(vm, Route::matMap());
}

ui::Node mat2Map(AppModel& vm) {
    return routeStandIn(vm, Route::mat2Map());
}

ui::Node mat3Map(AppModel& vm) {
    return routeStandIn(vm, Route::mat3Map());
}

ui::Node mat4Map(AppModel& vm) {
    return routeStandIn(vm, Route::mat4Map());
}

ui::Node fyzMap(AppModel& vm) {
    return routeStandIn(vm, Route::fyzMap());
}

ui::Node fyz2Map(AppModel& vm) {
    return routeStandIn(vm, Route::fyz2Map());
}

ui::Node fyz3Map(AppModel& vm) {
    return routeStandIn(vm, Route::fyz3Map());
}

ui::Node fyz4Map(AppModel& vm) {
    return routeStandIn(vm, Route::fyz4Map());
}

ui::Node tgMap(AppModel& vm) {
    return routeStandIn(vm, Route::tgMap());
}

ui::Node tg2Map(AppModel& vm) {
    return routeStandIn(vm, Route::tg2Map());
}

ui::Node tg3Map(AppModel& vm) {
    return routeStandIn(vm, Route::tg3Map());
}

ui::Node tg4Map(AppModel& vm) {
    return routeStandIn(vm, Route::tg4Map());
}

ui::Node pgMap(AppModel& vm) {
    return routeStandIn(vm, Route::pgMap());
}

ui::Node pg2Map(AppModel& vm) {
    return routeStandIn(vm, Route::pg2Map());
}

ui::Node pg3Map(AppModel& vm) {
    return routeStandIn(vm, Route::pg3Map());
}

ui::Node pg4Map(AppModel& vm) {
    return routeStandIn(vm, Route::pg4Map());
}

ui::Node swMap(AppModel& vm) {
    return routeStandIn(vm, Route::swMap());
}

ui::Node sw2Map(AppModel& vm) {
    return routeStandIn(vm, Route::sw2Map());
}

ui::Node sw3Map(AppModel& vm) {
    return routeStandIn(vm, Route::sw3Map());
}

ui::Node sw4Map(AppModel& vm) {
    return routeStandIn(vm, Route::sw4Map());
}

ui::Node csMap(AppModel& vm) {
    return routeStandIn(vm, Route::csMap());
}

ui::Node cs2Map(AppModel& vm) {
    return routeStandIn(vm, Route::cs2Map());
}

ui::Node cs3Map(AppModel& vm) {
    return routeStandIn(vm, Route::cs3Map());
}

ui::Node cs4Map(AppModel& vm) {
    return routeStandIn(vm, Route::cs4Map());
}

ui::Node mluvnice(AppModel& vm) {
    return routeStandIn(vm, Route::mluvnice());
}

ui::Node courseMap(AppModel& vm, std::string_view code, std::int64_t year) {
    return routeStandIn(vm, Route::courseMap(std::string(code), year));
}

} // namespace qb::branch
