#include "lessons/german/RoadmapScreen.h"

#include "lessons/browse/RouteLink.h"
#include "lessons/german/GermanMaps.h"
#include "model/AppModel.h"
#include "theme/kit/PageChrome.h"
#include "theme/kit/StepRow.h"
#include "ui/Layout.h"

namespace qb {

ui::Node RoadmapScreen::body(ui::ViewContext&) const {
    const Content& content = vm->content();
    const UiLang lang = vm->lang();
    const std::vector<RoadmapRow> units = roadmapRows(content, vm->progress());
    std::vector<ui::Node> rows;
    rows.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const RoadmapRow& unit = units[i];
        StepRow step{static_cast<long long>(i) + 1,
                     unit.title,
                     unit.done,
                     unit.current,
                     unit.locked,
                     std::nullopt};
        rows.push_back(unit.locked ? ui::Node(step)
                                   : routeLink(*vm, Route::unitMap(unit.unitId), step));
    }
    return ui::List(ui::ListStyle::insetGrouped,
                    stepRows(ui::Section(ui::Empty(), std::move(rows))))
        .navigationTitle(content.tr("roadmap_title", lang))
        .navigationSubtitle(content.tr("roadmap_sub", lang));
}

ui::Node UnitMapScreen::body(ui::ViewContext&) const {
    const Content& content = vm->content();
    const auto map = unitMap(content, vm->lang(), vm->progress(), unitId);
    if (!map)
        return ui::Node();
    std::vector<ui::Node> exercises;
    exercises.reserve(map->exercises.size());
    for (const UnitExerciseRow& row : map->exercises) {
        exercises.push_back(routeLink(*vm, Route::germanEx(unitId, row.number),
                                      StepRow{.index = row.number,
                                              .title = row.title,
                                              .done = row.done,
                                              .current = row.current}));
    }
    std::vector<ui::Node> sections;
    sections.push_back(stepRows(ui::Section(ui::Empty(), std::move(exercises))));
    if (map->vocabularyDone) {
        sections.push_back(stepRows(ui::Section(
            ui::Empty(), routeLink(*vm, Route::vocab(unitId),
                                   StepRow{.title = content.tr("Vokabeltraining", vm->lang()),
                                           .done = *map->vocabularyDone,
                                           .symbol = PhIcon::bookOpen}))));
    }
    return navSubtitle(
        ui::List(ui::ListStyle::insetGrouped, std::move(sections)).navigationTitle(map->title),
        map->subtitle);
}

} // namespace qb
