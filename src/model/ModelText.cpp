/*
 * Reads the language on each call, so a change applies from the next lookup.
 */
#include "model/ModelText.h"

#include "model/AppModel.h"

namespace qb {

std::string tr(const AppModel& vm, std::string_view key) {
    return vm.content().tr(key, vm.lang());
}

} // namespace qb
