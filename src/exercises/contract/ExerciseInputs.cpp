#include "exercises/contract/ExerciseInputs.h"

#include "model/AppModel.h"
#include "model/ModelText.h"

namespace qb {

std::string ExerciseInputs::tr(std::string_view key) const {
    return qb::tr(*vm, key);
}

Translate ExerciseInputs::translator() const {
    AppModel* model = vm;
    return [model](std::string_view key) { return qb::tr(*model, key); };
}

Palette ExerciseInputs::palette() const {
    return themePalette(vm->mode());
}

} // namespace qb
