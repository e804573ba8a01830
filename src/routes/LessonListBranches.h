#pragma once

#include "ui/Node.h"

#include <cstdint>
#include <string_view>

namespace qb {

class AppModel;

// The lesson-list routes: the lessons of one subject year, of one year of a content course or
// of Czech grammar, and the exercises of one German unit.
// One function per branch (see RouteContent.h); each builds the screen of its route.
namespace branch {

ui::Node deMap(AppModel& vm, std::int64_t year);
ui::Node unitMap(AppModel& vm, std::int64_t unitId);
ui::Node netMap(AppModel& vm);
ui::Node net2Map(AppModel& vm);
ui::Node net3Map(AppModel& vm);
ui::Node net4Map(AppModel& vm);
ui::Node hwMap(AppModel& vm);
ui::Node hw2Map(AppModel& vm);
ui::Node hw3Map(AppModel& vm);
ui::Node hw4Map(AppModel& vm);
ui::Node onMap(AppModel& vm);
ui::Node on2Map(AppModel& vm);
ui::Node on3Map(AppModel& vm);
ui::Node on4Map(AppModel& vm);
ui::Node enMap(AppModel& vm, std::int64_t year);
ui::Node litMap(AppModel& vm);
ui::Node lit2Map(AppModel& vm);
ui::Node lit3Map(AppModel& vm);
ui::Node lit4Map(AppModel& vm);
ui::Node chemMap(AppModel& vm);
ui::Node bioMap(AppModel& vm);
ui::Node mat0Map(AppModel& vm);
ui::Node matMap(AppModel& vm);
ui::Node mat2Map(AppModel& vm);
ui::Node mat3Map(AppModel& vm);
ui::Node mat4Map(AppModel& vm);
ui::Node fyzMap(AppModel& vm);
ui::Node fyz2Map(AppModel& vm);
ui::Node fyz3Map(AppModel& vm);
ui::Node fyz4Map(AppModel& vm);
ui::Node tgMap(AppModel& vm);
ui::Node tg2Map(AppModel& vm);
ui::Node tg3Map(AppModel& vm);
ui::Node tg4Map(AppModel& vm);
ui::Node pgMap(AppModel& vm);
ui::Node pg2Map(AppModel& vm);
ui::Node pg3Map(AppModel& vm);
ui::Node pg4Map(AppModel& vm);
ui::Node swMap(AppModel& vm);
ui::Node sw2Map(AppModel& vm);
ui::Node sw3Map(AppModel& vm);
ui::Node sw4Map(AppModel& vm);
ui::Node csMap(AppModel& vm);
ui::Node cs2Map(AppModel& vm);
ui::Node cs3Map(AppModel& vm);
ui::Node cs4Map(AppModel& vm);
ui::Node mluvnice(AppModel& vm);
ui::Node courseMap(AppModel& vm, std::string_view code, std::int64_t year);

} // namespace branch

} // namespace qb
