#include "routes/LessonListBranches.h"

#include "lessons/browse/LessonListScreen.h"
#include "lessons/german/RoadmapScreen.h"
#include "model/AppModel.h"
#include "practice/quiz/ItCourse.h"

#include <string>

namespace qb::branch {

ui::Node deMap(AppModel& vm, std::int64_t year) {
    return languageYearList(vm, "de", year);
}

ui::Node unitMap(AppModel& vm, std::int64_t unitId) {
    return UnitMapScreen{&vm, unitId};
}

ui::Node netMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.netLessons, "net_year1", "net_sub",
                          {"n", "net.", &Route::netLesson});
}

ui::Node net2Map(AppModel& vm) {
    return ItYearList{&vm, "net2", "net_year2", "net2_sub", &Route::net2Lesson};
}

ui::Node net3Map(AppModel& vm) {
    return ItYearList{&vm, "net3", "net_year3", "net3_sub", &Route::net3Lesson};
}

ui::Node net4Map(AppModel& vm) {
    return ItYearList{&vm, "net4", "net_year4", "net4_sub", &Route::net4Lesson};
}

ui::Node hwMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.hw, "hw_year1", "hw_sub", {"h", "hw.", &Route::hwLesson});
}

ui::Node hw2Map(AppModel& vm) {
    return ItYearList{&vm, "hw2", "hw_year2", "hw2_sub", &Route::hw2Lesson};
}

ui::Node hw3Map(AppModel& vm) {
    return ItYearList{&vm, "hw3", "hw_year3", "hw3_sub", &Route::hw3Lesson};
}

ui::Node hw4Map(AppModel& vm) {
    return ItYearList{&vm, "hw4", "hw_year4", "hw4_sub", &Route::hw4Lesson};
}

ui::Node onMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.on, "on_year1", "on_sub", {"o", "on.", &Route::onLesson});
}

ui::Node on2Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.on2, "on_year2", "on2_sub", {"o2", "on2.", &Route::on2Lesson});
}

ui::Node on3Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.on3, "on_year3", "on3_sub", {"o3", "on3.", &Route::on3Lesson});
}

ui::Node on4Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.on4, "on_year4", "on4_sub", {"o4", "on4.", &Route::on4Lesson});
}

ui::Node enMap(AppModel& vm, std::int64_t year) {
    return languageYearList(vm, "en", year);
}

ui::Node litMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.lit, "lit_year1", "lit_sub", {"l", "lit.", &Route::litLesson});
}

ui::Node lit2Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.lit2, "lit_year2", "lit2_sub", {"l2", "lit2.", &Route::lit2Lesson});
}

ui::Node lit3Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.lit3, "lit_year3", "lit3_sub", {"l3", "lit3.", &Route::lit3Lesson});
}

ui::Node lit4Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.lit4, "lit_year4", "lit4_sub", {"l4", "lit4.", &Route::lit4Lesson});
}

ui::Node chemMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.chem, "Chemie", "chem_sub", {"c", "chem.", &Route::chemLesson});
}

ui::Node bioMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.bio, "Biologie", "bio_sub", {"b", "bio.", &Route::bioLesson});
}

ui::Node mat0Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.mat0, "mat0_year", "mat0_sub", {"m0", "mat0.", &Route::mat0Lesson});
}

ui::Node matMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.mat, "mat_year1", "mat_sub", {"m1", "mat.", &Route::matLesson});
}

ui::Node mat2Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.mat2, "mat_year2", "mat2_sub", {"m2", "mat2.", &Route::mat2Lesson});
}

ui::Node mat3Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.mat3, "mat_year3", "mat3_sub", {"m3", "mat3.", &Route::mat3Lesson});
}

ui::Node mat4Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.mat4, "mat_year4", "mat4_sub", {"m4", "mat4.", &Route::mat4Lesson});
}

ui::Node fyzMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.fyz, "fyz_year1", "fyz_sub", {"f", "fyz.", &Route::fyzLesson});
}

ui::Node fyz2Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.fyz2, "fyz_year2", "fyz2_sub", {"f2", "fyz2.", &Route::fyz2Lesson});
}

ui::Node fyz3Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.fyz3, "fyz_year3", "fyz3_sub", {"f3", "fyz3.", &Route::fyz3Lesson});
}

ui::Node fyz4Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.fyz4, "fyz_year4", "fyz4_sub", {"f4", "fyz4.", &Route::fyz4Lesson});
}

ui::Node tgMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.tg, "tg_year1", "tg_sub", {"t", "tg.", &Route::tgLesson});
}

ui::Node tg2Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.tg2, "tg_year2", "tg2_sub", {"t2", "tg2.", &Route::tg2Lesson});
}

ui::Node tg3Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.tg3, "tg_year3", "tg3_sub", {"t3", "tg3.", &Route::tg3Lesson});
}

ui::Node tg4Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.tg4, "tg_year4", "tg4_sub", {"t4", "tg4.", &Route::tg4Lesson});
}

ui::Node pgMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.pg, "pg_year1", "pg_sub", {"p", "pg.", &Route::pgLesson});
}

ui::Node pg2Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.pg2, "pg_year2", "pg2_sub", {"p2", "pg2.", &Route::pg2Lesson});
}

ui::Node pg3Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.pg3, "pg_year3", "pg3_sub", {"p3", "pg3.", &Route::pg3Lesson});
}

ui::Node pg4Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.pg4, "pg_year4", "pg4_sub", {"p4", "pg4.", &Route::pg4Lesson});
}

ui::Node swMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.sw, "sw_year1", "sw_sub", {"s", "sw.", &Route::swLesson});
}

ui::Node sw2Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.sw2, "sw_year2", "sw2_sub", {"s2", "sw2.", &Route::sw2Lesson});
}

ui::Node sw3Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.sw3, "sw_year3", "sw3_sub", {"s3", "sw3.", &Route::sw3Lesson});
}

ui::Node sw4Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.sw4, "sw_year4", "sw4_sub", {"s4", "sw4.", &Route::sw4Lesson});
}

ui::Node csMap(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.cs, "cs_year1", "cs_sub", {"c", "cs.", &Route::csLesson});
}

ui::Node cs2Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.cs2, "cs_year2", "cs2_sub", {"c2", "cs2.", &Route::cs2Lesson});
}

ui::Node cs3Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.cs3, "cs_year3", "cs3_sub", {"c3", "cs3.", &Route::cs3Lesson});
}

ui::Node cs4Map(AppModel& vm) {
    const Content& c = vm.content();
    return yearLessonList(vm, c.cs4, "cs_year4", "cs4_sub", {"c4", "cs4.", &Route::cs4Lesson});
}

ui::Node mluvnice(AppModel& vm) {
    return grammarList(vm);
}

ui::Node courseMap(AppModel& vm, std::string_view code, std::int64_t year) {
    return courseYearList(vm, code, year);
}

} // namespace qb::branch
