#include "exercises/contract/ExerciseInputs.h"

#include "model/AppModel.h"

namespace qb {

std::string ExerciseInputs::tr(std::string_view key) const {
    return vm->content().tr(key, vm->lang());
}

Translate ExerciseInputs::translator() const {
    AppModel* model = vm;
    return [model](std::string_view key) { return model->content().tr(key, model->lang()); };
}

Palette ExerciseInputs::palette() const {
    return themePalette(vm->mode());
}

} // namespace qb
