#include "routes/RouteTables.h"

#include <algorithm>
#include <iterator>

namespace qb {

namespace {

constexpr YearListRow yearLists[] = {
    {RouteKind::netMap, &Content::netLessons, "net_year1", "net_sub", "n", "net.",
     &Route::netLesson},
    {RouteKind::hwMap, &Content::hw, "hw_year1", "hw_sub", "h", "hw.", &Route::hwLesson},
    {RouteKind::onMap, &Content::on, "on_year1", "on_sub", "o", "on.", &Route::onLesson},
    {RouteKind::on2Map, &Content::on2, "on_year2", "on2_sub", "o2", "on2.", &Route::on2Lesson},
    {RouteKind::on3Map, &Content::on3, "on_year3", "on3_sub", "o3", "on3.", &Route::on3Lesson},
    {RouteKind::on4Map, &Content::on4, "on_year4", "on4_sub", "o4", "on4.", &Route::on4Lesson},
    {RouteKind::litMap, &Content::lit, "lit_year1", "lit_sub", "l", "lit.", &Route::litLesson},
    {RouteKind::lit2Map, &Content::lit2, "lit_year2", "lit2_sub", "l2", "lit2.",
     &Route::lit2Lesson},
    {RouteKind::lit3Map, &Content::lit3, "lit_year3", "lit3_sub", "l3", "lit3.",
     &Route::lit3Lesson},
    {RouteKind::lit4Map, &Content::lit4, "lit_year4", "lit4_sub", "l4", "lit4.",
     &Route::lit4Lesson},
    {RouteKind::chemMap, &Content::chem, "Chemie", "chem_sub", "c", "chem.", &Route::chemLesson},
    {RouteKind::bioMap, &Content::bio, "Biologie", "bio_sub", "b", "bio.", &Route::bioLesson},
    {RouteKind::mat0Map, &Content::mat0, "mat0_year", "mat0_sub", "m0", "mat0.",
     &Route::mat0Lesson},
    {RouteKind::matMap, &Content::mat, "mat_year1", "mat_sub", "m1", "mat.", &Route::matLesson},
    {RouteKind::mat2Map, &Content::mat2, "mat_year2", "mat2_sub", "m2", "mat2.",
     &Route::mat2Lesson},
    {RouteKind::mat3Map, &Content::mat3, "mat_year3", "mat3_sub", "m3", "mat3.",
     &Route::mat3Lesson},
    {RouteKind::mat4Map, &Content::mat4, "mat_year4", "mat4_sub", "m4", "mat4.",
     &Route::mat4Lesson},
    {RouteKind::fyzMap, &Content::fyz, "fyz_year1", "fyz_sub", "f", "fyz.", &Route::fyzLesson},
    {RouteKind::fyz2Map, &Content::fyz2, "fyz_year2", "fyz2_sub", "f2", "fyz2.",
     &Route::fyz2Lesson},
    {RouteKind::fyz3Map, &Content::fyz3, "fyz_year3", "fyz3_sub", "f3", "fyz3.",
     &Route::fyz3Lesson},
    {RouteKind::fyz4Map, &Content::fyz4, "fyz_year4", "fyz4_sub", "f4", "fyz4.",
     &Route::fyz4Lesson},
    {RouteKind::tgMap, &Content::tg, "tg_year1", "tg_sub", "t", "tg.", &Route::tgLesson},
    {RouteKind::tg2Map, &Content::tg2, "tg_year2", "tg2_sub", "t2", "tg2.", &Route::tg2Lesson},
    {RouteKind::tg3Map, &Content::tg3, "tg_year3", "tg3_sub", "t3", "tg3.", &Route::tg3Lesson},
    {RouteKind::tg4Map, &Content::tg4, "tg_year4", "tg4_sub", "t4", "tg4.", &Route::tg4Lesson},
    {RouteKind::pgMap, &Content::pg, "pg_year1", "pg_sub", "p", "pg.", &Route::pgLesson},
    {RouteKind::pg2Map, &Content::pg2, "pg_year2", "pg2_sub", "p2", "pg2.", &Route::pg2Lesson},
    {RouteKind::pg3Map, &Content::pg3, "pg_year3", "pg3_sub", "p3", "pg3.", &Route::pg3Lesson},
    {RouteKind::pg4Map, &Content::pg4, "pg_year4", "pg4_sub", "p4", "pg4.", &Route::pg4Lesson},
    {RouteKind::swMap, &Content::sw, "sw_year1", "sw_sub", "s", "sw.", &Route::swLesson},
    {RouteKind::sw2Map, &Content::sw2, "sw_year2", "sw2_sub", "s2", "sw2.", &Route::sw2Lesson},
    {RouteKind::sw3Map, &Content::sw3, "sw_year3", "sw3_sub", "s3", "sw3.", &Route::sw3Lesson},
    {RouteKind::sw4Map, &Content::sw4, "sw_year4", "sw4_sub", "s4", "sw4.", &Route::sw4Lesson},
    {RouteKind::csMap, &Content::cs, "cs_year1", "cs_sub", "c", "cs.", &Route::csLesson},
    {RouteKind::cs2Map, &Content::cs2, "cs_year2", "cs2_sub", "c2", "cs2.", &Route::cs2Lesson},
    {RouteKind::cs3Map, &Content::cs3, "cs_year3", "cs3_sub", "c3", "cs3.", &Route::cs3Lesson},
    {RouteKind::cs4Map, &Content::cs4, "cs_year4", "cs4_sub", "c4", "cs4.", &Route::cs4Lesson},
};

constexpr ItCourseRow itCourses[] = {
    {RouteKind::net2Map, RouteKind::net2Lesson, RouteKind::net2Ex, "net2", "net_year2", "net2_sub",
     &Route::net2Lesson, &Route::net2Ex},
    {RouteKind::net3Map, RouteKind::net3Lesson, RouteKind::net3Ex, "net3", "net_year3", "net3_sub",
     &Route::net3Lesson, &Route::net3Ex},
    {RouteKind::net4Map, RouteKind::net4Lesson, RouteKind::net4Ex, "net4", "net_year4", "net4_sub",
     &Route::net4Lesson, &Route::net4Ex},
    {RouteKind::hw2Map, RouteKind::hw2Lesson, RouteKind::hw2Ex, "hw2", "hw_year2", "hw2_sub",
     &Route::hw2Lesson, &Route::hw2Ex},
    {RouteKind::hw3Map, RouteKind::hw3Lesson, RouteKind::hw3Ex, "hw3", "hw_year3", "hw3_sub",
     &Route::hw3Lesson, &Route::hw3Ex},
    {RouteKind::hw4Map, RouteKind::hw4Lesson, RouteKind::hw4Ex, "hw4", "hw_year4", "hw4_sub",
     &Route::hw4Lesson, &Route::hw4Ex},
};

constexpr SlideLessonRow slideLessons[] = {
    {RouteKind::netLesson, &Content::netLesson, &Route::netEx},
    {RouteKind::hwLesson, &Content::hwLesson, &Route::hwEx},
    {RouteKind::onLesson, &Content::onLesson, &Route::onEx},
    {RouteKind::on2Lesson, &Content::on2Lesson, &Route::on2Ex},
    {RouteKind::on3Lesson, &Content::on3Lesson, &Route::on3Ex},
    {RouteKind::on4Lesson, &Content::on4Lesson, &Route::on4Ex},
    {RouteKind::litLesson, &Content::litLesson, &Route::litEx},
    {RouteKind::lit2Lesson, &Content::lit2Lesson, &Route::lit2Ex},
    {RouteKind::lit3Lesson, &Content::lit3Lesson, &Route::lit3Ex},
    {RouteKind::lit4Lesson, &Content::lit4Lesson, &Route::lit4Ex},
    {RouteKind::chemLesson, &Content::chemLesson, &Route::chemEx},
    {RouteKind::bioLesson, &Content::bioLesson, &Route::bioEx},
    {RouteKind::mat0Lesson, &Content::mat0Lesson, &Route::mat0Ex},
    {RouteKind::matLesson, &Content::matLesson, &Route::matEx},
    {RouteKind::mat2Lesson, &Content::mat2Lesson, &Route::mat2Ex},
    {RouteKind::mat3Lesson, &Content::mat3Lesson, &Route::mat3Ex},
    {RouteKind::mat4Lesson, &Content::mat4Lesson, &Route::mat4Ex},
    {RouteKind::fyzLesson, &Content::fyzLesson, &Route::fyzEx},
    {RouteKind::fyz2Lesson, &Content::fyz2Lesson, &Route::fyz2Ex},
    {RouteKind::fyz3Lesson, &Content::fyz3Lesson, &Route::fyz3Ex},
    {RouteKind::fyz4Lesson, &Content::fyz4Lesson, &Route::fyz4Ex},
    {RouteKind::tgLesson, &Content::tgLesson, &Route::tgEx},
    {RouteKind::tg2Lesson, &Content::tg2Lesson, &Route::tg2Ex},
    {RouteKind::tg3Lesson, &Content::tg3Lesson, &Route::tg3Ex},
    {RouteKind::tg4Lesson, &Content::tg4Lesson, &Route::tg4Ex},
    {RouteKind::pgLesson, &Content::pgLesson, &Route::pgEx},
    {RouteKind::pg2Lesson, &Content::pg2Lesson, &Route::pg2Ex},
    {RouteKind::pg3Lesson, &Content::pg3Lesson, &Route::pg3Ex},
    {RouteKind::pg4Lesson, &Content::pg4Lesson, &Route::pg4Ex},
    {RouteKind::swLesson, &Content::swLesson, &Route::swEx},
    {RouteKind::sw2Lesson, &Content::sw2Lesson, &Route::sw2Ex},
    {RouteKind::sw3Lesson, &Content::sw3Lesson, &Route::sw3Ex},
    {RouteKind::sw4Lesson, &Content::sw4Lesson, &Route::sw4Ex},
};

constexpr CodeLessonRow codeLessons[] = {
    {RouteKind::csLesson, &Content::csLesson, "cs."},
    {RouteKind::cs2Lesson, &Content::cs2Lesson, "cs2."},
    {RouteKind::cs3Lesson, &Content::cs3Lesson, "cs3."},
    {RouteKind::cs4Lesson, &Content::cs4Lesson, "cs4."},
};

template <typename Row, std::size_t N>
const Row* rowOf(const Row (&rows)[N], RouteKind kind) {
    const auto found = std::find_if(std::begin(rows), std::end(rows),
                                    [kind](const Row& row) { return row.kind == kind; });
    return found == std::end(rows) ? nullptr : &*found;
}

} // namespace

const YearListRow* yearListRow(RouteKind kind) {
    return rowOf(yearLists, kind);
}

const ItCourseRow* itCourseRow(RouteKind kind) {
    const auto found =
        std::find_if(std::begin(itCourses), std::end(itCourses), [kind](const ItCourseRow& row) {
            return row.list == kind || row.lesson == kind || row.exercise == kind;
        });
    return found == std::end(itCourses) ? nullptr : &*found;
}

const SlideLessonRow* slideLessonRow(RouteKind kind) {
    return rowOf(slideLessons, kind);
}

const CodeLessonRow* codeLessonRow(RouteKind kind) {
    return rowOf(codeLessons, kind);
}

} // namespace qb
