#include "core/routes/RouteFromPage.h"
#include "model/AppModel.h"
#include "platform/MainQueue.h"

namespace qb {

namespace {

bool isPracticeHome(const Route& route) {
    return route.kind() == RouteKind::welcome || route.kind() == RouteKind::subjects;
}

bool isStats(const Route& route) {
    return route.kind() == RouteKind::stats;
}

} // namespace

void AppModel::go(const Route& route) {
    activeRoute = route;
    if (isPracticeHome(route)) {
        activeRoute.reset();
        tab.set(AppTab::practice);
        schedulePracticePath({});
        return;
    }
    if (isStats(route)) {
        tab.set(AppTab::progress);
        return;
    }
    applyPracticeRoute(route, practicePath().empty());
}

void AppModel::applyPracticeRoute(const Route& route, bool replace) {
    const AppTab previous = tab();
    tab.set(AppTab::practice);
    if (previous != AppTab::practice || replace) {
        schedulePracticePath(route.stack());
        return;
    }
    // Appended on a later turn, unless the whole path is replaced before then.
    m_mainQueue.post(weakly([generation = m_pathGeneration, route](AppModel& model) {
        if (model.m_pathGeneration != generation)
            return;
        model.practicePath.update([&](std::vector<Route>& path) { path.push_back(route); });
    }));
}

void AppModel::schedulePracticePath(std::vector<Route> path) {
    ++m_pathGeneration;
    practicePath.set({});
    // The stack is emptied first and rebuilt on a later turn, so that the navigation stack
    // shows the new path from its root instead of animating from whatever it held.
    m_mainQueue.post(
        weakly([path = std::move(path)](AppModel& model) { model.practicePath.set(path); }));
}

void AppModel::openFromSearch(std::string_view page) {
    const auto route = routeFromPage(page);
    if (!route)
        return;
    activeRoute = *route;
    if (isPracticeHome(*route)) {
        activeRoute.reset();
        tab.set(AppTab::practice);
        schedulePracticePath({});
        return;
    }
    if (isStats(*route)) {
        tab.set(AppTab::progress);
        return;
    }
    tab.set(AppTab::practice);
    schedulePracticePath(route->stack());
}

} // namespace qb
