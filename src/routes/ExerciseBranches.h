#pragma once

#include "core/routes/Route.h"
#include "ui/Node.h"

#include <cstdint>
#include <string_view>

namespace qb {

class AppModel;

// The exercise routes: lesson quizzes and mathematics practice, the IT and content course
// exercises, German word sets, the vocabulary trainer, Czech grammar and the listening units.
// The branches of their cases (see RouteContent.h); each builds the screen of its route.
namespace branch {

// Years 2 to 4 of networking and hardware (net2Ex … hw4Ex): the quiz of the course's lesson,
// marking "<course>.<id>".
ui::Node itCourseQuiz(AppModel& vm, RouteKind kind, std::int64_t id);
ui::Node deEx(AppModel& vm, std::int64_t year, std::int64_t id);
ui::Node germanEx(AppModel& vm, std::int64_t unitId, std::int64_t exercise);
ui::Node vocab(AppModel& vm, std::int64_t unitId);
ui::Node netEx(AppModel& vm, std::int64_t id);
ui::Node hwEx(AppModel& vm, std::int64_t id);
ui::Node onEx(AppModel& vm, std::int64_t id);
ui::Node on2Ex(AppModel& vm, std::int64_t id);
ui::Node on3Ex(AppModel& vm, std::int64_t id);
ui::Node on4Ex(AppModel& vm, std::int64_t id);
ui::Node enEx(AppModel& vm, std::int64_t year, std::int64_t id);
ui::Node litEx(AppModel& vm, std::int64_t id);
ui::Node lit2Ex(AppModel& vm, std::int64_t id);
ui::Node lit3Ex(AppModel& vm, std::int64_t id);
ui::Node lit4Ex(AppModel& vm, std::int64_t id);
ui::Node chemEx(AppModel& vm, std::int64_t id);
ui::Node bioEx(AppModel& vm, std::int64_t id);
ui::Node mat0Ex(AppModel& vm, std::int64_t id);
ui::Node matEx(AppModel& vm, std::int64_t id);
ui::Node mat2Ex(AppModel& vm, std::int64_t id);
ui::Node mat3Ex(AppModel& vm, std::int64_t id);
ui::Node mat4Ex(AppModel& vm, std::int64_t id);
ui::Node fyzEx(AppModel& vm, std::int64_t id);
ui::Node fyz2Ex(AppModel& vm, std::int64_t id);
ui::Node fyz3Ex(AppModel& vm, std::int64_t id);
ui::Node fyz4Ex(AppModel& vm, std::int64_t id);
ui::Node tgEx(AppModel& vm, std::int64_t id);
ui::Node tg2Ex(AppModel& vm, std::int64_t id);
ui::Node tg3Ex(AppModel& vm, std::int64_t id);
ui::Node tg4Ex(AppModel& vm, std::int64_t id);
ui::Node pgEx(AppModel& vm, std::int64_t id);
ui::Node pg2Ex(AppModel& vm, std::int64_t id);
ui::Node pg3Ex(AppModel& vm, std::int64_t id);
ui::Node pg4Ex(AppModel& vm, std::int64_t id);
ui::Node swEx(AppModel& vm, std::int64_t id);
ui::Node sw2Ex(AppModel& vm, std::int64_t id);
ui::Node sw3Ex(AppModel& vm, std::int64_t id);
ui::Node sw4Ex(AppModel& vm, std::int64_t id);
ui::Node mluvEx(AppModel& vm, std::int64_t id);
ui::Node courseEx(AppModel& vm, std::string_view code, std::int64_t year, std::int64_t id);

} // namespace branch

} // namespace qb
