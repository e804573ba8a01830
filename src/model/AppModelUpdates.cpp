/*
 * Hands update checks and installs to the updater and publishes the states it reports through
 * `update`.
 */
#include "model/AppModel.h"

namespace qb {

void AppModel::checkUpdate(bool interactive) {
    m_updater->check(interactive,
                     weakly([](AppModel& model, UpdateState state) { model.update.set(state); }));
}

void AppModel::installUpdate() {
    m_updater->install(weakly([](AppModel& model, UpdateState state) { model.update.set(state); }));
}

} // namespace qb
