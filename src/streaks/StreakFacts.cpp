#include "streaks/StreakFacts.h"

#include "model/AppModel.h"

#include <algorithm>

namespace qb {

StreakFacts StreakFacts::read(AppModel& vm) {
    (void)vm.tick();
    StreakStore& store = vm.streak();
    StreakFacts facts;
    facts.current = store.currentStreak();
    facts.best = std::max(store.bestStreak(), facts.current);
    facts.doneToday = store.isDoneToday();
    facts.yesterdayFrozen = store.isYesterdayFrozen();
    facts.freezes = store.freezesAvailable();
    facts.week = store.last7Days();
    return facts;
}

} // namespace qb
