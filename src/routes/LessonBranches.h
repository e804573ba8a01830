#pragma once

#include "ui/Node.h"

#include <cstdint>
#include <string_view>

namespace qb {

class AppModel;

// The lesson routes: slide lessons, IT course lessons and programming lessons.
// One function per branch (see RouteContent.h); each builds the screen of its route.
namespace branch {

ui::Node deLesson(AppModel& vm, std::int64_t year, std::int64_t id);
ui::Node netLesson(AppModel& vm, std::int64_t id);
ui::Node net2Lesson(AppModel& vm, std::int64_t id);
ui::Node net3Lesson(AppModel& vm, std::int64_t id);
ui::Node net4Lesson(AppModel& vm, std::int64_t id);
ui::Node hwLesson(AppModel& vm, std::int64_t id);
ui::Node hw2Lesson(AppModel& vm, std::int64_t id);
ui::Node hw3Lesson(AppModel& vm, std::int64_t id);
ui::Node hw4Lesson(AppModel& vm, std::int64_t id);
ui::Node onLesson(AppModel& vm, std::int64_t id);
ui::Node on2Lesson(AppModel& vm, std::int64_t id);
ui::Node on3Lesson(AppModel& vm, std::int64_t id);
ui::Node on4Lesson(AppModel& vm, std::int64_t id);
ui::Node enLesson(AppModel& vm, std::int64_t year, std::int64_t id);
ui::Node litLesson(AppModel& vm, std::int64_t id);
ui::Node lit2Lesson(AppModel& vm, std::int64_t id);
ui::Node lit3Lesson(AppModel& vm, std::int64_t id);
ui::Node lit4Lesson(AppModel& vm, std::int64_t id);
ui::Node chemLesson(AppModel& vm, std::int64_t id);
ui::Node bioLesson(AppModel& vm, std::int64_t id);
ui::Node mat0Lesson(AppModel& vm, std::int64_t id);
ui::Node matLesson(AppModel& vm, std::int64_t id);
ui::Node mat2Lesson(AppModel& vm, std::int64_t id);
ui::Node mat3Lesson(AppModel& vm, std::int64_t id);
ui::Node mat4Lesson(AppModel& vm, std::int64_t id);
ui::Node fyzLesson(AppModel& vm, std::int64_t id);
ui::Node fyz2Lesson(AppModel& vm, std::int64_t id);
ui::Node fyz3Lesson(AppModel& vm, std::int64_t id);
ui::Node fyz4Lesson(AppModel& vm, std::int64_t id);
ui::Node tgLesson(AppModel& vm, std::int64_t id);
ui::Node tg2Lesson(AppModel& vm, std::int64_t id);
ui::Node tg3Lesson(AppModel& vm, std::int64_t id);
ui::Node tg4Lesson(AppModel& vm, std::int64_t id);
ui::Node pgLesson(AppModel& vm, std::int64_t id);
ui::Node pg2Lesson(AppModel& vm, std::int64_t id);
ui::Node pg3Lesson(AppModel& vm, std::int64_t id);
ui::Node pg4Lesson(AppModel& vm, std::int64_t id);
ui::Node swLesson(AppModel& vm, std::int64_t id);
ui::Node sw2Lesson(AppModel& vm, std::int64_t id);
ui::Node sw3Lesson(AppModel& vm, std::int64_t id);
ui::Node sw4Lesson(AppModel& vm, std::int64_t id);
ui::Node csLesson(AppModel& vm, std::int64_t id);
ui::Node cs2Lesson(AppModel& vm, std::int64_t id);
ui::Node cs3Lesson(AppModel& vm, std::int64_t id);
ui::Node cs4Lesson(AppModel& vm, std::int64_t id);
ui::Node courseLesson(AppModel& vm, std::string_view code, std::int64_t year, std::int64_t id);

} // namespace branch

} // namespace qb
