#include "practice/quiz/QuizScreens.h"

#include "core/stores/ProgressStore.h"
#include "exercises/dispatch/DispatchExercise.h"
#include "model/AppModel.h"
#include "practice/quiz/QuizSpecs.h"
#include "practice/vlsm/VlsmEx.h"
#include "ui/Layout.h"

namespace qb {

namespace {

ui::Node lessonQuiz(AppModel* vm, const J& lesson, std::optional<std::string> sub,
                    std::function<void()> onDone) {
    const Content& c = vm->content();
    const std::string title = c.tr(lesson.str("exTitleKey"), vm->lang());
    return DispatchExercise{vm, choiceSpec(lesson, title, sub.value_or(lesson.str("quizHeadKey"))),
                            title, std::move(onDone)};
}

// Marks the screen's own id under the family prefix, whatever id the lesson carries.
std::function<void()> markLesson(AppModel* vm, std::string prefix, std::int64_t id) {
    return [vm, key = prefix + std::to_string(id)] {
        vm->progress().mark(key);
        vm->bumpTick();
    };
}

ui::Node familyQuiz(AppModel* vm, QuizFamily family, std::int64_t year, std::string_view area,
                    std::int64_t id) {
    QuizLookup found = quizLookup(vm->content(), family, year, area, id);
    if (!found.lesson)
        return ui::Empty();
    return lessonQuiz(vm, *found.lesson, std::nullopt, markLesson(vm, found.prefix, id));
}

} // namespace

ui::Node NetQuizScreen::body(ui::ViewContext&) const {
    QuizLookup found = quizLookup(vm->content(), QuizFamily::net, 1, {}, id);
    if (!found.lesson)
        return ui::Empty();
    if (id == 1)
        return VlsmEx{vm, *found.lesson};
    return lessonQuiz(vm, *found.lesson, "net_quiz_intro", markLesson(vm, found.prefix, id));
}

ui::Node HwQuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::hw, 1, {}, id);
}

ui::Node OnQuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::on, 1, {}, id);
}

ui::Node On2QuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::on2, 1, {}, id);
}

ui::Node On3QuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::on3, 1, {}, id);
}

ui::Node On4QuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::on4, 1, {}, id);
}

ui::Node SciQuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::sci, 1, area, id);
}

ui::Node TgQuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::tg, year, {}, id);
}

ui::Node PgQuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::pg, year, {}, id);
}

ui::Node SwQuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::sw, year, {}, id);
}

ui::Node FyzQuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::fyz, year, {}, id);
}

ui::Node LitYearQuizScreen::body(ui::ViewContext&) const {
    return familyQuiz(vm, QuizFamily::lit, year, {}, id);
}

ui::Node ChoiceLessonScreen::body(ui::ViewContext&) const {
    if (!lesson)
        return ui::Empty();
    return lessonQuiz(vm, *lesson, std::nullopt, onDone);
}

} // namespace qb
