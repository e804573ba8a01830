#include "lessons/german/GermanMaps.h"

#include "core/stores/ProgressStore.h"

namespace qb {

std::vector<RoadmapRow> roadmapRows(const Content& content, const ProgressStore& progress) {
    std::vector<RoadmapRow> rows;
    rows.reserve(content.german.size());
    bool currentFound = false;
    for (const J& unit : content.german) {
        RoadmapRow row;
        row.unitId = unit.integer("id");
        row.title = unit.str("title");
        const bool unlocked = unit.boolean("unlocked");
        row.locked = !unlocked;
        const auto names = static_cast<std::int64_t>(unit.strs("names").size());
        bool complete = unlocked && names > 0;
        for (std::int64_t n = 1; complete && n <= names; ++n)
            complete = progress.germanDone(row.unitId, n);
        row.done = complete;
        if (unlocked && !complete && !currentFound) {
            row.current = true;
            currentFound = true;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<UnitMap> unitMap(const Content& content, UiLang lang, const ProgressStore& progress,
                               std::int64_t unitId) {
    const auto unit = content.germanUnit(unitId);
    if (!unit)
        return std::nullopt;
    UnitMap map;
    map.unitId = unitId;
    map.title = unit->str("title");
    map.subtitle = content.tr(unit->str("sub"), lang);
    const std::vector<std::string> names = unit->strs("names");
    bool currentFound = false;
    for (size_t i = 0; i < names.size(); ++i) {
        UnitExerciseRow row;
        row.number = static_cast<std::int64_t>(i) + 1;
        row.title = names[i];
        row.done = progress.germanDone(unitId, row.number);
        if (!row.done && !currentFound) {
            row.current = true;
            currentFound = true;
        }
        map.exercises.push_back(std::move(row));
    }
    if (unit->has("branch"))
        map.vocabularyDone = progress.done("g." + std::to_string(unitId) + ".vocab");
    return map;
}

} // namespace qb
