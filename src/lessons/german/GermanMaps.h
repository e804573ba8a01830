#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

class ProgressStore;

// One unit of the German course book on the roadmap.
struct RoadmapRow {
    std::int64_t unitId = 0;
    std::string title;
    bool done = false;    // open, with exercises, all of them done
    bool current = false; // the first open unit that is not done
    bool locked = false;  // not opened by the content: shown with a lock, not a link
};

std::vector<RoadmapRow> roadmapRows(const Content& content, const ProgressStore& progress);

// One exercise (word set) of a unit, numbered from 1.
struct UnitExerciseRow {
    std::int64_t number = 0;
    std::string title;
    bool done = false;
    bool current = false; // the first one not done
};

// The unit map of one unit: its exercises and, for a unit with a vocabulary trainer, that
// trainer's done flag.
struct UnitMap {
    std::int64_t unitId = 0;
    std::string title;
    std::string subtitle;
    std::vector<UnitExerciseRow> exercises;
    std::optional<bool> vocabularyDone; // none: the unit has no trainer
};

// Nothing when the content has no unit with that id.
std::optional<UnitMap> unitMap(const Content& content, UiLang lang, const ProgressStore& progress,
                               std::int64_t unitId);

} // namespace qb
