#include "routes/HubBranches.h"

#include "routes/RouteStandIn.h"

#include <string>

namespace qb::branch {

ui::Node home(AppModel& vm) {
    return routeStandIn(vm, Route::welcome());
}

ui::Node stats(AppModel& vm) {
    return routeStandIn(vm, Route::stats());
}

ui::Node mistakes(AppModel& vm) {
    return routeStandIn(vm, Route::mistakes());
}

ui::Node exam(AppModel& vm, std::optional<std::string_view> subject) {
    return routeStandIn(vm,
                        Route::exam(subject ? std::optional<std::string>(*subject) : std::nullopt));
}

ui::Node roadmap(AppModel& vm) {
    return routeStandIn(vm, Route::roadmap());
}

ui::Node deHome(AppModel& vm) {
    return routeStandIn(vm, Route::deHome());
}

ui::Node netYears(AppModel& vm) {
    return routeStandIn(vm, Route::netYears());
}

ui::Node hwYears(AppModel& vm) {
    return routeStandIn(vm, Route::hwYears());
}

ui::Node onYears(AppModel& vm) {
    return routeStandIn(vm, Route::onYears());
}

ui::Node enYears(AppModel& vm) {
    return routeStandIn(vm, Route::enYears());
}

ui::Node litYears(AppModel& vm) {
    return routeStandIn(vm, Route::litYears());
}

ui::Node sciMap(AppModel& vm) {
    return routeStandIn(vm, Route::sciMap());
}

ui::Node matYears(AppModel& vm) {
    return routeStandIn(vm, Route::matYears());
}

ui::Node fyzYears(AppModel& vm) {
    return routeStandIn(vm, Route::fyzYears());
}

ui::Node tgYears(AppModel& vm) {
    return routeStandIn(vm, Route::tgYears());
}

ui::Node pgYears(AppModel& vm) {
    return routeStandIn(vm, Route::pgYears());
}

ui::Node swYears(AppModel& vm) {
    return routeStandIn(vm, Route::swYears());
}

ui::Node csYears(AppModel& vm) {
    return routeStandIn(vm, Route::csYears());
}

ui::Node czechMap(AppModel& vm) {
    return routeStandIn(vm, Route::czechMap());
}

ui::Node readingList(AppModel& vm) {
    return routeStandIn(vm, Route::readingList());
}

ui::Node book(AppModel& vm, std::string_view bookId) {
    return routeStandIn(vm, Route::book(std::string(bookId)));
}

ui::Node bookQuiz(AppModel& vm, std::string_view bookId) {
    return routeStandIn(vm, Route::bookQuiz(std::string(bookId)));
}

ui::Node bookPlot(AppModel& vm, std::string_view bookId) {
    return routeStandIn(vm, Route::bookPlot(std::string(bookId)));
}

ui::Node courseYears(AppModel& vm, std::string_view code) {
    return routeStandIn(vm, Route::courseYears(std::string(code)));
}

} // namespace qb::branch
