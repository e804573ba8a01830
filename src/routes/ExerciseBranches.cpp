#include "routes/ExerciseBranches.h"

#include "core/stores/ProgressStore.h"
#include "exercises/screens/UnitExercises.h"
#include "lessons/browse/RouteProgress.h"
#include "model/AppModel.h"
#include "practice/english/EngExScreen.h"
#include "practice/math/MathPracticeScreen.h"
#include "practice/quiz/QuizScreens.h"
#include "routes/RouteTables.h"
#include "ui/Layout.h"

#include <string>

namespace qb::branch {

namespace {

// Marks "<prefix><id>" with the route's id, whatever the lesson holds, then refreshes.
std::function<void()> completion(AppModel& vm, std::string prefix, std::int64_t id) {
    return [model = &vm, key = prefix + std::to_string(id)] {
        model->progress().mark(key);
        model->bumpTick();
    };
}

} // namespace

ui::Node itCourseQuiz(AppModel& vm, RouteKind kind, std::int64_t id) {
    const ItCourseRow* row = itCourseRow(kind);
    if (!row)
        return ui::Empty();
    const std::string course(row->course);
    return ChoiceLessonScreen{&vm, vm.content().itLesson(course, id),
                              completion(vm, course + ".", id)};
}

ui::Node deEx(AppModel& vm, std::int64_t year, std::int64_t id) {
    return EngExScreen(
        &vm, year, id, "de-DE",
        [](AppModel& m, std::int64_t y, std::int64_t i) { return m.content().deLesson(y, i); },
        [](AppModel& m, std::int64_t y, std::int64_t i) {
            m.progress().markDe(y, i);
            m.bumpTick();
        });
}

ui::Node germanEx(AppModel& vm, std::int64_t unitId, std::int64_t exercise) {
    return GermanExercise{&vm, unitId, exercise};
}

ui::Node vocab(AppModel& vm, std::int64_t unitId) {
    return VocabExercise{&vm, unitId};
}

ui::Node netEx(AppModel& vm, std::int64_t id) {
    return NetQuizScreen{&vm, id};
}

ui::Node hwEx(AppModel& vm, std::int64_t id) {
    return HwQuizScreen{&vm, id};
}

ui::Node onEx(AppModel& vm, std::int64_t id) {
    return OnQuizScreen{&vm, id};
}

ui::Node on2Ex(AppModel& vm, std::int64_t id) {
    return On2QuizScreen{&vm, id};
}

ui::Node on3Ex(AppModel& vm, std::int64_t id) {
    return On3QuizScreen{&vm, id};
}

ui::Node on4Ex(AppModel& vm, std::int64_t id) {
    return On4QuizScreen{&vm, id};
}

ui::Node enEx(AppModel& vm, std::int64_t year, std::int64_t id) {
    return EngExScreen(&vm, year, id, "en-GB");
}

ui::Node litEx(AppModel& vm, std::int64_t id) {
    return LitYearQuizScreen{&vm, 1, id};
}

ui::Node lit2Ex(AppModel& vm, std::int64_t id) {
    return LitYearQuizScreen{&vm, 2, id};
}

ui::Node lit3Ex(AppModel& vm, std::int64_t id) {
    return LitYearQuizScreen{&vm, 3, id};
}

ui::Node lit4Ex(AppModel& vm, std::int64_t id) {
    return LitYearQuizScreen{&vm, 4, id};
}

ui::Node chemEx(AppModel& vm, std::int64_t id) {
    return SciQuizScreen{&vm, "chem", id};
}

ui::Node bioEx(AppModel& vm, std::int64_t id) {
    return SciQuizScreen{&vm, "bio", id};
}

ui::Node mat0Ex(AppModel& vm, std::int64_t id) {
    return MathPracticeScreen{&vm, 0, id};
}

ui::Node matEx(AppModel& vm, std::int64_t id) {
    return MathPracticeScreen{&vm, 1, id};
}

ui::Node mat2Ex(AppModel& vm, std::int64_t id) {
    return MathPracticeScreen{&vm, 2, id};
}

ui::Node mat3Ex(AppModel& vm, std::int64_t id) {
    return MathPracticeScreen{&vm, 3, id};
}

ui::Node mat4Ex(AppModel& vm, std::int64_t id) {
    return MathPracticeScreen{&vm, 4, id};
}

ui::Node fyzEx(AppModel& vm, std::int64_t id) {
    return FyzQuizScreen{&vm, 1, id};
}

ui::Node fyz2Ex(AppModel& vm, std::int64_t id) {
    return FyzQuizScreen{&vm, 2, id};
}

ui::Node fyz3Ex(AppModel& vm, std::int64_t id) {
    return FyzQuizScreen{&vm, 3, id};
}

ui::Node fyz4Ex(AppModel& vm, std::int64_t id) {
    return FyzQuizScreen{&vm, 4, id};
}

ui::Node tgEx(AppModel& vm, std::int64_t id) {
    return TgQuizScreen{&vm, 1, id};
}

ui::Node tg2Ex(AppModel& vm, std::int64_t id) {
    return TgQuizScreen{&vm, 2, id};
}

ui::Node tg3Ex(AppModel& vm, std::int64_t id) {
    return TgQuizScreen{&vm, 3, id};
}

ui::Node tg4Ex(AppModel& vm, std::int64_t id) {
    return TgQuizScreen{&vm, 4, id};
}

ui::Node pgEx(AppModel& vm, std::int64_t id) {
    return PgQuizScreen{&vm, 1, id};
}

ui::Node pg2Ex(AppModel& vm, std::int64_t id) {
    return PgQuizScreen{&vm, 2, id};
}

ui::Node pg3Ex(AppModel& vm, std::int64_t id) {
    return PgQuizScreen{&vm, 3, id};
}

ui::Node pg4Ex(AppModel& vm, std::int64_t id) {
    return PgQuizScreen{&vm, 4, id};
}

ui::Node swEx(AppModel& vm, std::int64_t id) {
    return SwQuizScreen{&vm, 1, id};
}

ui::Node sw2Ex(AppModel& vm, std::int64_t id) {
    return SwQuizScreen{&vm, 2, id};
}

ui::Node sw3Ex(AppModel& vm, std::int64_t id) {
    return SwQuizScreen{&vm, 3, id};
}

ui::Node sw4Ex(AppModel& vm, std::int64_t id) {
    return SwQuizScreen{&vm, 4, id};
}

ui::Node mluvEx(AppModel& vm, std::int64_t id) {
    return MluvExercise{&vm, id};
}

ui::Node courseEx(AppModel& vm, std::string_view code, std::int64_t year, std::int64_t id) {
    const std::string prefix = courseProgressPrefix(vm.content(), code, year) + ".";
    return ChoiceLessonScreen{&vm, vm.content().courseLesson(code, year, id),
                              completion(vm, prefix, id)};
}

} // namespace qb::branch
