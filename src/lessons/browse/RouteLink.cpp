/*
 * Opens routes by appending them to the model's practice path, directly or through a button marked
 * as a link.
 */
#include "lessons/browse/RouteLink.h"

#include "model/AppModel.h"
#include "ui/Controls.h"

namespace qb {

void pushRoute(AppModel& vm, const Route& route) {
    vm.practicePath.update([&](std::vector<Route>& path) { path.push_back(route); });
}

ui::Node routeLink(AppModel& vm, Route route, ui::Node label) {
    // The action keeps this pointer, so the model must outlive the button.
    AppModel* m = &vm;
    return ui::Button(std::move(label), [m, route = std::move(route)] { pushRoute(*m, route); })
        .accessibilityAddTraits(ui::AccessibilityTrait::link);
}

} // namespace qb
