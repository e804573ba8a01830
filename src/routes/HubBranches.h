#pragma once

#include "ui/Node.h"

#include <optional>
#include <string_view>

namespace qb {

class AppModel;

// The hub routes: the home and tool pages, the mock exam, the German hub and roadmap, the
// first pages of the subjects, the reading list, a book with its quiz and plot exercise, and the
// year index of a content course.
// One function per branch (see RouteContent.h); each builds the screen of its route.
namespace branch {

ui::Node home(AppModel& vm);
ui::Node stats(AppModel& vm);
ui::Node mistakes(AppModel& vm);
ui::Node exam(AppModel& vm, std::optional<std::string_view> subject);
ui::Node roadmap(AppModel& vm);
ui::Node deHome(AppModel& vm);
ui::Node netYears(AppModel& vm);
ui::Node hwYears(AppModel& vm);
ui::Node onYears(AppModel& vm);
ui::Node enYears(AppModel& vm);
ui::Node litYears(AppModel& vm);
ui::Node sciMap(AppModel& vm);
ui::Node matYears(AppModel& vm);
ui::Node fyzYears(AppModel& vm);
ui::Node tgYears(AppModel& vm);
ui::Node pgYears(AppModel& vm);
ui::Node swYears(AppModel& vm);
ui::Node csYears(AppModel& vm);
ui::Node czechMap(AppModel& vm);
ui::Node readingList(AppModel& vm);
ui::Node book(AppModel& vm, std::string_view bookId);
ui::Node bookQuiz(AppModel& vm, std::string_view bookId);
ui::Node bookPlot(AppModel& vm, std::string_view bookId);
ui::Node courseYears(AppModel& vm, std::string_view code);

} // namespace branch

} // namespace qb
