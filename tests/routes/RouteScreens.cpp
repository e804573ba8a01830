/*
 * Turns the node built for a route into one line of text, so that a test can compare a screen and
 * its arguments as a string. describeScreen tries one view type after another through screenOf,
 * which compares exact type tags, so a node answers to its own type and gives null for the others.
 * Views described by name alone go through named; the rest have a branch that prints their fields.
 * The model is compared by address, and a mismatch is added to the text instead of ending the
 * description.
 */
#include "routes/RouteScreens.h"

#include "core/routes/RouteSamples.h"
#include "exercises/screens/UnitExercises.h"
#include "home/PracticeHome.h"
#include "home/StatsScreen.h"
#include "lessons/books/BookListScreen.h"
#include "lessons/books/BookScreen.h"
#include "lessons/browse/IndexScreen.h"
#include "lessons/browse/LessonListScreen.h"
#include "lessons/code/CodeLessonScreen.h"
#include "lessons/german/RoadmapScreen.h"
#include "lessons/slides/SlidesScreen.h"
#include "practice/book/BookScreens.h"
#include "practice/english/EngExScreen.h"
#include "practice/math/MathPracticeScreen.h"
#include "practice/quiz/ItCourse.h"
#include "practice/quiz/QuizScreens.h"
#include "review/ExamScreen.h"
#include "review/MistakesScreen.h"
#include "video/views/VideoHubScreen.h"

#include <sstream>

namespace qb::routes_test {

namespace {

// Goes through PrintTo, the hook gtest itself looks for when it prints a value, so a route inside
// a screen's text reads as in the expected strings, for example "netLesson(4)".
std::string routeText(const Route& route) {
    std::ostringstream out;
    PrintTo(route, &out);
    return out.str();
}

std::string lessonText(const std::optional<J>& lesson) {
    // An absent lesson gets its own words, so it can't be mistaken for a lesson whose id is 0.
    return lesson ? "lesson " + std::to_string(lesson->integer("id")) : "no lesson";
}

// The screens that take the model alone, by name.
template <typename V>
bool named(const ui::Node& node, const char* name, const AppModel& vm, std::string& out) {
    // On a type mismatch `out` stays untouched, which lets the caller try the next type with the
    // same string.
    const V* screen = screenOf<V>(node);
    if (!screen)
        return false;
    out = name;
    // A foreign model still counts as a match: the result is true and the note goes into the text,
    // so the comparison fails on the model and not on the screen's type.
    if (screen->vm != &vm)
        out += " (another model)";
    return true;
}

std::string modelNote(const AppModel* given, const AppModel& vm) {
    return given == &vm ? "" : " (another model)";
}

} // namespace

std::string describeScreen(const ui::Node& node, const AppModel& vm) {
    // Has to come before the type checks: an empty node is no component, so every screenOf below
    // would give null and the text would end as "unknown view".
    if (node.kind() == ui::NodeKind::empty)
        return "nothing";
    std::string out;
    // The || chain stops at the first match, so `out` holds that one name, plus the model note if
    // there is one.
    if (named<PracticeHome>(node, "PracticeHome", vm, out) ||
        named<StatsScreen>(node, "StatsScreen", vm, out) ||
        named<RoadmapScreen>(node, "RoadmapScreen", vm, out) ||
        named<DeHomeScreen>(node, "DeHomeScreen", vm, out) ||
        named<NetYearsScreen>(node, "NetYearsScreen", vm, out) ||
        named<HwYearsScreen>(node, "HwYearsScreen", vm, out) ||
        named<OnYearsScreen>(node, "OnYearsScreen", vm, out) ||
        named<EnYearsScreen>(node, "EnYearsScreen", vm, out) ||
        named<LitYearsScreen>(node, "LitYearsScreen", vm, out) ||
        named<SciMapScreen>(node, "SciMapScreen", vm, out) ||
        named<MatYearsScreen>(node, "MatYearsScreen", vm, out) ||
        named<FyzYearsScreen>(node, "FyzYearsScreen", vm, out) ||
        named<TgYearsScreen>(node, "TgYearsScreen", vm, out) ||
        named<PgYearsScreen>(node, "PgYearsScreen", vm, out) ||
        named<SwYearsScreen>(node, "SwYearsScreen", vm, out) ||
        named<CsYearsScreen>(node, "CsYearsScreen", vm, out) ||
        named<CzechMapScreen>(node, "CzechMapScreen", vm, out) ||
        named<BookListScreen>(node, "BookListScreen", vm, out) ||
        named<VideoHubScreen>(node, "VideoHubScreen", vm, out))
        return out;
    if (const auto* s = screenOf<MistakesScreen>(node))
        return "MistakesScreen" + modelNote(s->vm, vm);
    // The quotes keep a given key apart from a missing one: a key prints as "no-such-subject" in
    // quotes, no key as a bare none.
    if (const auto* s = screenOf<ExamScreen>(node))
        return "ExamScreen(" +
               (s->initialSubjectKey ? "\"" + *s->initialSubjectKey + "\"" : std::string("none")) +
               ")" + modelNote(s->vm, vm);
    if (const auto* s = screenOf<BookScreen>(node))
        return "BookScreen(" + s->id + ")" + modelNote(s->vm, vm);
    if (const auto* s = screenOf<LitQuizScreen>(node))
        return "LitQuizScreen(" + s->id + ")" + modelNote(s->vm, vm);
    if (const auto* s = screenOf<PlotScreen>(node))
        return "PlotScreen(" + s->id + ")" + modelNote(s->vm, vm);
    if (const auto* s = screenOf<CourseYearsScreen>(node))
        return "CourseYearsScreen(" + s->code + ")" + modelNote(s->vm, vm);

    if (const auto* s = screenOf<LessonListScreen>(node)) {
        out = "LessonListScreen(" + s->title + " | " + s->subtitle;
        // Rows are appended in the screen's order, so a changed order changes the text. A finished
        // row reads " | h2 'hw_2' done -> hwLesson(2)"; a screen without rows ends right after its
        // subtitle, as in "LessonListScreen( | )".
        for (const LessonRow& row : s->rows)
            out += " | " + row.id + " '" + row.title + "'" + (row.done ? " done" : "") + " -> " +
                   routeText(row.destination);
        return out + ")" + modelNote(s->vm, vm);
    }
    // `lesson` is a callable that makes a route from an id and can't be printed itself, so it is
    // called once with 7 and the resulting route is shown, for example "7 -> net2Lesson(7)". An
    // unset one prints none instead of being called.
    if (const auto* s = screenOf<ItYearList>(node))
        return "ItYearList(" + s->course + ", " + s->titleKey + ", " + s->subKey + ", 7 -> " +
               (s->lesson ? routeText(s->lesson(7)) : std::string("none")) + ")" +
               modelNote(s->vm, vm);
    if (const auto* s = screenOf<UnitMapScreen>(node))
        return "UnitMapScreen(" + std::to_string(s->unitId) + ")" + modelNote(s->vm, vm);

    // The slides appear as a count, so a change inside a slide doesn't alter this text. `next` is
    // the route the screen leaves for.
    if (const auto* s = screenOf<SlidesScreen>(node))
        return "SlidesScreen(" + s->title + " | " + s->subtitle + " | " +
               std::to_string(s->slides.size()) + " slides | " + lessonText(s->lesson) + " -> " +
               routeText(s->next) + ")" + modelNote(s->vm, vm);
    if (const auto* s = screenOf<ItSlides>(node))
        return "ItSlides(" + s->course + ", " + std::to_string(s->id) + " -> " +
               routeText(s->next) + ")" + modelNote(s->vm, vm);
    if (const auto* s = screenOf<CodeLessonScreen>(node))
        return "CodeLessonScreen(" + lessonText(s->lesson) + ")" + modelNote(s->vm, vm);

    // These two helpers take the model pointer of the screen as well, because each view is a type
    // of its own and its fields must be read in its own branch.
    const auto idOnly = [&](const char* name, const AppModel* given, std::int64_t id) {
        return std::string(name) + "(" + std::to_string(id) + ")" + modelNote(given, vm);
    };
    const auto yearAndId = [&](const char* name, const AppModel* given, std::int64_t year,
                               std::int64_t id) {
        return std::string(name) + "(" + std::to_string(year) + ", " + std::to_string(id) + ")" +
               modelNote(given, vm);
    };
    if (const auto* s = screenOf<NetQuizScreen>(node))
        return idOnly("NetQuizScreen", s->vm, s->id);
    if (const auto* s = screenOf<HwQuizScreen>(node))
        return idOnly("HwQuizScreen", s->vm, s->id);
    if (const auto* s = screenOf<OnQuizScreen>(node))
        return idOnly("OnQuizScreen", s->vm, s->id);
    if (const auto* s = screenOf<On2QuizScreen>(node))
        return idOnly("On2QuizScreen", s->vm, s->id);
    if (const auto* s = screenOf<On3QuizScreen>(node))
        return idOnly("On3QuizScreen", s->vm, s->id);
    if (const auto* s = screenOf<On4QuizScreen>(node))
        return idOnly("On4QuizScreen", s->vm, s->id);
    if (const auto* s = screenOf<LitYearQuizScreen>(node))
        return yearAndId("LitYearQuizScreen", s->vm, s->year, s->id);
    if (const auto* s = screenOf<SciQuizScreen>(node))
        return "SciQuizScreen(" + s->area + ", " + std::to_string(s->id) + ")" +
               modelNote(s->vm, vm);
    if (const auto* s = screenOf<MathPracticeScreen>(node))
        return yearAndId("MathPracticeScreen", s->vm, s->year, s->id);
    if (const auto* s = screenOf<FyzQuizScreen>(node))
        return yearAndId("FyzQuizScreen", s->vm, s->year, s->id);
    if (const auto* s = screenOf<TgQuizScreen>(node))
        return yearAndId("TgQuizScreen", s->vm, s->year, s->id);
    if (const auto* s = screenOf<PgQuizScreen>(node))
        return yearAndId("PgQuizScreen", s->vm, s->year, s->id);
    if (const auto* s = screenOf<SwQuizScreen>(node))
        return yearAndId("SwQuizScreen", s->vm, s->year, s->id);
    if (const auto* s = screenOf<ChoiceLessonScreen>(node))
        return "ChoiceLessonScreen(" + lessonText(s->lesson) + ")" + modelNote(s->vm, vm);
    // The pair here is unit and exercise, not year and id: "GermanExercise(1, 2)" is exercise 2 of
    // unit 1.
    if (const auto* s = screenOf<GermanExercise>(node))
        return yearAndId("GermanExercise", s->vm, s->unitId, s->ex);
    if (const auto* s = screenOf<VocabExercise>(node))
        return idOnly("VocabExercise", s->vm, s->unitId);
    if (const auto* s = screenOf<MluvExercise>(node))
        return idOnly("MluvExercise", s->vm, s->n);
    // The voice is printed first because German and English units share this view type; with equal
    // numbers it is what tells "de-DE" from "en-GB" in the text.
    if (const auto* s = screenOf<EngExScreen>(node))
        return "EngExScreen(" + s->voice + ", " + std::to_string(s->year) + ", " +
               std::to_string(s->id) + ")" + modelNote(s->vm, vm);
    // Also reached by a node that is neither empty nor a component. A new screen type lands here
    // until it gets a branch above, and a row that expects its name then fails.
    return "unknown view";
}

} // namespace qb::routes_test
