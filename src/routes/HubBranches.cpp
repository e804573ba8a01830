#include "routes/HubBranches.h"

#include "home/PracticeHome.h"
#include "home/StatsScreen.h"
#include "lessons/books/BookListScreen.h"
#include "lessons/books/BookScreen.h"
#include "lessons/browse/IndexScreen.h"
#include "lessons/german/RoadmapScreen.h"
#include "practice/book/BookScreens.h"
#include "review/ExamScreen.h"
#include "review/MistakesScreen.h"

#include <string>

namespace qb::branch {

ui::Node home(AppModel& vm) {
    return PracticeHome{&vm};
}

ui::Node stats(AppModel& vm) {
    return StatsScreen{&vm};
}

ui::Node mistakes(AppModel& vm) {
    return MistakesScreen{&vm};
}

ui::Node exam(AppModel& vm, std::optional<std::string_view> subject) {
    return ExamScreen{&vm, subject ? std::optional<std::string>(*subject) : std::nullopt};
}

ui::Node roadmap(AppModel& vm) {
    return RoadmapScreen{&vm};
}

ui::Node deHome(AppModel& vm) {
    return DeHomeScreen{&vm};
}

ui::Node netYears(AppModel& vm) {
    return NetYearsScreen{&vm};
}

ui::Node hwYears(AppModel& vm) {
    return HwYearsScreen{&vm};
}

ui::Node onYears(AppModel& vm) {
    return OnYearsScreen{&vm};
}

ui::Node enYears(AppModel& vm) {
    return EnYearsScreen{&vm};
}

ui::Node litYears(AppModel& vm) {
    return LitYearsScreen{&vm};
}

ui::Node sciMap(AppModel& vm) {
    return SciMapScreen{&vm};
}

ui::Node matYears(AppModel& vm) {
    return MatYearsScreen{&vm};
}

ui::Node fyzYears(AppModel& vm) {
    return FyzYearsScreen{&vm};
}

ui::Node tgYears(AppModel& vm) {
    return TgYearsScreen{&vm};
}

ui::Node pgYears(AppModel& vm) {
    return PgYearsScreen{&vm};
}

ui::Node swYears(AppModel& vm) {
    return SwYearsScreen{&vm};
}

ui::Node csYears(AppModel& vm) {
    return CsYearsScreen{&vm};
}

ui::Node czechMap(AppModel& vm) {
    return CzechMapScreen{&vm};
}

ui::Node readingList(AppModel& vm) {
    return BookListScreen{&vm};
}

ui::Node book(AppModel& vm, std::string_view bookId) {
    return BookScreen{&vm, std::string(bookId)};
}

ui::Node bookQuiz(AppModel& vm, std::string_view bookId) {
    return LitQuizScreen{&vm, std::string(bookId)};
}

ui::Node bookPlot(AppModel& vm, std::string_view bookId) {
    return PlotScreen{&vm, std::string(bookId)};
}

ui::Node courseYears(AppModel& vm, std::string_view code) {
    return CourseYearsScreen{&vm, std::string(code)};
}

} // namespace qb::branch
