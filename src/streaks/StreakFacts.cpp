/*
 * Copies the store's summary into the base part of StreakFacts, which adds no fields.
 */
#include "streaks/StreakFacts.h"

#include "model/AppModel.h"

namespace qb {

StreakFacts StreakFacts::read(AppModel& vm) {
    (void)vm.tick();
    StreakFacts facts;
    static_cast<StreakSummary&>(facts) = vm.streak().summary();
    return facts;
}

} // namespace qb
