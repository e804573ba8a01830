#include "exercises/screens/UnitExercises.h"

#include "core/stores/ProgressStore.h"
#include "exercises/dispatch/DispatchExercise.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "ui/Layout.h"

namespace qb {

ui::Node GermanExercise::body(ui::ViewContext&) const {
    const auto unit = vm->content().germanUnit(unitId);
    const auto spec = unit ? unit->exercise(ex) : std::nullopt;
    if (!spec)
        return ui::Empty();
    AppModel* model = vm;
    return DispatchExercise{vm, *spec, spec->str("title"), [model, unitId = unitId, ex = ex] {
                                model->progress().markGerman(unitId, ex);
                                model->bumpTick();
                            }};
}

ui::Node VocabExercise::body(ui::ViewContext&) const {
    const auto unit = vm->content().germanUnit(unitId);
    const auto spec = unit ? unit->obj("vocab") : std::nullopt;
    if (!spec)
        return ui::Empty();
    AppModel* model = vm;
    return DispatchExercise{vm, *spec, tr(*vm, "Vokabeltraining"),
                            [model, key = "g." + std::to_string(unitId) + ".vocab"] {
                                model->progress().mark(key);
                                model->bumpTick();
                            }};
}

ui::Node MluvExercise::body(ui::ViewContext&) const {
    const auto spec = vm->content().mluv(n);
    if (!spec)
        return ui::Empty();
    AppModel* model = vm;
    return DispatchExercise{vm, *spec, spec->str("title"),
                            [model, key = "mluv." + std::to_string(n)] {
                                model->progress().mark(key);
                                model->bumpTick();
                            }};
}

} // namespace qb
