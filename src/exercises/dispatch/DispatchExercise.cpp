#include "exercises/dispatch/DispatchExercise.h"

#include "exercises/assembly/AssemblyEx.h"
#include "exercises/assign/AssignEx.h"
#include "exercises/choice/ChoiceEx.h"
#include "exercises/dispatch/ExerciseKind.h"
#include "exercises/gaps/ComboEx.h"
#include "exercises/gaps/DialogEx.h"
#include "exercises/gaps/Ex2Ex.h"
#include "exercises/hangman/HangmanEx.h"
#include "exercises/letters/LettersEx.h"
#include "exercises/openq/FreeEx.h"
#include "exercises/table/TableEx.h"
#include "exercises/typed/TypedEx.h"
#include "exercises/vocab/VocabEx.h"
#include "model/AppModel.h"
#include "ui/Text.h"

namespace qb {

ui::Node DispatchExercise::body(ui::ViewContext&) const {
    ExerciseHeading heading = exerciseHeading(spec, titleFallback, vm->content(), vm->lang());
    ExerciseInputs in{vm, std::move(heading.title), std::move(heading.sub), spec, onDone};
    switch (exerciseKind(spec.str("type"))) {
    case ExerciseKind::choice:
        return ChoiceEx{in, ChoiceModel::forSpec(spec)};
    case ExerciseKind::assembly:
        return AssemblyEx{in};
    case ExerciseKind::typed:
        return TypedEx{in, TypedModel::forSpec(TypedSpec::read(spec))};
    case ExerciseKind::free:
        return FreeEx{in, OpenModel::forFree(spec)};
    case ExerciseKind::assign:
        return AssignEx{in, AssignModel::forSpec(spec)};
    case ExerciseKind::hangman:
        return HangmanEx{in, HangmanModel::forSpec(spec)};
    case ExerciseKind::vocab:
        return VocabEx{in};
    case ExerciseKind::dialog:
        return DialogEx{in};
    case ExerciseKind::combo:
        return ComboEx{in};
    case ExerciseKind::ex2:
        return Ex2Ex{in};
    case ExerciseKind::letters:
        return LettersEx{in, LettersModel::forSpec(spec)};
    case ExerciseKind::table:
        return TableEx{in, TableModel::forSpec(spec)};
    case ExerciseKind::reveal:
        return RevealEx{in, OpenModel::forReveal(spec)};
    case ExerciseKind::unknown:
        break;
    }
    return ui::Text("?").foregroundColor(ui::Color::primary);
}

} // namespace qb
