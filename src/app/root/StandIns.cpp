#include "app/root/StandIns.h"

#include "app/root/StandInScreen.h"
#include "core/stores/ProgressStore.h"
#include "model/AppModel.h"
#include "platform/KeyValueStore.h"
#include "ui/Layout.h"

#include <string>

namespace qb::standIn {

namespace {

std::string tr(AppModel& vm, std::string_view key) {
    return vm.content().tr(key, vm.lang());
}

ui::Node sheet(AppModel& vm, std::string_view titleKey, std::string_view closeKey,
               std::function<void()> close, std::string subtitle = {}) {
    StandInScreen screen{tr(vm, titleKey), std::move(subtitle)};
    screen.close = std::move(close);
    screen.closeLabel = tr(vm, closeKey);
    return screen;
}

} // namespace

ui::Node tutorialSheet(AppModel& vm) {
    AppModel* m = &vm;
    // Skipping the tour marks it seen, as finishing it does.
    return sheet(vm, "tut_kicker", "tut_skip", [m] {
        m->defaults().setBool(ProgressStore::tutorialSeenKey, true);
        m->tutorialOpen.set(false);
    });
}

} // namespace qb::standIn
