#include "routes/RouteContent.h"

#include "routes/ExerciseBranches.h"
#include "routes/HubBranches.h"
#include "routes/LessonBranches.h"
#include "routes/LessonListBranches.h"
#include "routes/VideoBranches.h"
#include "ui/Layout.h"

namespace qb {

ui::Node RouteContent::body(ui::ViewContext&) const {
    return routeScreen(*vm, route);
}

// One branch per case, no default, so a case without a branch does not compile. Welcome and
// subjects share the home's; the routes of one table (RouteTables) share its branch, which
// reads the route's row.
ui::Node routeScreen(AppModel& vm, const Route& route) {
    switch (route.kind()) {
    case RouteKind::welcome:
    case RouteKind::subjects:
        return branch::home(vm);
    case RouteKind::stats:
        return branch::stats(vm);
    case RouteKind::mistakes:
        return branch::mistakes(vm);
    case RouteKind::videos:
        return branch::videos(vm);
    case RouteKind::exam:
        return branch::exam(vm, route.examSubject());
    case RouteKind::roadmap:
        return branch::roadmap(vm);
    case RouteKind::deHome:
        return branch::deHome(vm);
    case RouteKind::deMap:
        return branch::deMap(vm, route.year());
    case RouteKind::deLesson:
        return branch::deLesson(vm, route.year(), route.lessonId());
    case RouteKind::deEx:
        return branch::deEx(vm, route.year(), route.lessonId());
    case RouteKind::unitMap:
        return branch::unitMap(vm, route.unit());
    case RouteKind::germanEx:
        return branch::germanEx(vm, route.unit(), route.exercise());
    case RouteKind::vocab:
        return branch::vocab(vm, route.unit());
    case RouteKind::netYears:
        return branch::netYears(vm);
    case RouteKind::netEx:
        return branch::netEx(vm, route.lessonId());
    case RouteKind::hwYears:
        return branch::hwYears(vm);
    case RouteKind::hwEx:
        return branch::hwEx(vm, route.lessonId());
    case RouteKind::onYears:
        return branch::onYears(vm);
    case RouteKind::onEx:
        return branch::onEx(vm, route.lessonId());
    case RouteKind::on2Ex:
        return branch::on2Ex(vm, route.lessonId());
    case RouteKind::on3Ex:
        return branch::on3Ex(vm, route.lessonId());
    case RouteKind::on4Ex:
        return branch::on4Ex(vm, route.lessonId());
    case RouteKind::enYears:
        return branch::enYears(vm);
    case RouteKind::enMap:
        return branch::enMap(vm, route.year());
    case RouteKind::enLesson:
        return branch::enLesson(vm, route.year(), route.lessonId());
    case RouteKind::enEx:
        return branch::enEx(vm, route.year(), route.lessonId());
    case RouteKind::litYears:
        return branch::litYears(vm);
    case RouteKind::litEx:
        return branch::litEx(vm, route.lessonId());
    case RouteKind::lit2Ex:
        return branch::lit2Ex(vm, route.lessonId());
    case RouteKind::lit3Ex:
        return branch::lit3Ex(vm, route.lessonId());
    case RouteKind::lit4Ex:
        return branch::lit4Ex(vm, route.lessonId());
    case RouteKind::sciMap:
        return branch::sciMap(vm);
    case RouteKind::chemEx:
        return branch::chemEx(vm, route.lessonId());
    case RouteKind::bioEx:
        return branch::bioEx(vm, route.lessonId());
    case RouteKind::matYears:
        return branch::matYears(vm);
    case RouteKind::mat0Ex:
        return branch::mat0Ex(vm, route.lessonId());
    case RouteKind::matEx:
        return branch::matEx(vm, route.lessonId());
    case RouteKind::mat2Ex:
        return branch::mat2Ex(vm, route.lessonId());
    case RouteKind::mat3Ex:
        return branch::mat3Ex(vm, route.lessonId());
    case RouteKind::mat4Ex:
        return branch::mat4Ex(vm, route.lessonId());
    case RouteKind::fyzYears:
        return branch::fyzYears(vm);
    case RouteKind::fyzEx:
        return branch::fyzEx(vm, route.lessonId());
    case RouteKind::fyz2Ex:
        return branch::fyz2Ex(vm, route.lessonId());
    case RouteKind::fyz3Ex:
        return branch::fyz3Ex(vm, route.lessonId());
    case RouteKind::fyz4Ex:
        return branch::fyz4Ex(vm, route.lessonId());
    case RouteKind::tgYears:
        return branch::tgYears(vm);
    case RouteKind::tgEx:
        return branch::tgEx(vm, route.lessonId());
    case RouteKind::tg2Ex:
        return branch::tg2Ex(vm, route.lessonId());
    case RouteKind::tg3Ex:
        return branch::tg3Ex(vm, route.lessonId());
    case RouteKind::tg4Ex:
        return branch::tg4Ex(vm, route.lessonId());
    case RouteKind::pgYears:
        return branch::pgYears(vm);
    case RouteKind::pgEx:
        return branch::pgEx(vm, route.lessonId());
    case RouteKind::pg2Ex:
        return branch::pg2Ex(vm, route.lessonId());
    case RouteKind::pg3Ex:
        return branch::pg3Ex(vm, route.lessonId());
    case RouteKind::pg4Ex:
        return branch::pg4Ex(vm, route.lessonId());
    case RouteKind::swYears:
        return branch::swYears(vm);
    case RouteKind::swEx:
        return branch::swEx(vm, route.lessonId());
    case RouteKind::sw2Ex:
        return branch::sw2Ex(vm, route.lessonId());
    case RouteKind::sw3Ex:
        return branch::sw3Ex(vm, route.lessonId());
    case RouteKind::sw4Ex:
        return branch::sw4Ex(vm, route.lessonId());
    case RouteKind::csYears:
        return branch::csYears(vm);
    case RouteKind::netMap:
    case RouteKind::hwMap:
    case RouteKind::onMap:
    case RouteKind::on2Map:
    case RouteKind::on3Map:
    case RouteKind::on4Map:
    case RouteKind::litMap:
    case RouteKind::lit2Map:
    case RouteKind::lit3Map:
    case RouteKind::lit4Map:
    case RouteKind::chemMap:
    case RouteKind::bioMap:
    case RouteKind::mat0Map:
    case RouteKind::matMap:
    case RouteKind::mat2Map:
    case RouteKind::mat3Map:
    case RouteKind::mat4Map:
    case RouteKind::fyzMap:
    case RouteKind::fyz2Map:
    case RouteKind::fyz3Map:
    case RouteKind::fyz4Map:
    case RouteKind::tgMap:
    case RouteKind::tg2Map:
    case RouteKind::tg3Map:
    case RouteKind::tg4Map:
    case RouteKind::pgMap:
    case RouteKind::pg2Map:
    case RouteKind::pg3Map:
    case RouteKind::pg4Map:
    case RouteKind::swMap:
    case RouteKind::sw2Map:
    case RouteKind::sw3Map:
    case RouteKind::sw4Map:
    case RouteKind::csMap:
    case RouteKind::cs2Map:
    case RouteKind::cs3Map:
    case RouteKind::cs4Map:
        return branch::yearList(vm, route.kind());
    case RouteKind::net2Map:
    case RouteKind::net3Map:
    case RouteKind::net4Map:
    case RouteKind::hw2Map:
    case RouteKind::hw3Map:
    case RouteKind::hw4Map:
        return branch::itYearList(vm, route.kind());
    case RouteKind::netLesson:
    case RouteKind::hwLesson:
    case RouteKind::onLesson:
    case RouteKind::on2Lesson:
    case RouteKind::on3Lesson:
    case RouteKind::on4Lesson:
    case RouteKind::litLesson:
    case RouteKind::lit2Lesson:
    case RouteKind::lit3Lesson:
    case RouteKind::lit4Lesson:
    case RouteKind::chemLesson:
    case RouteKind::bioLesson:
    case RouteKind::mat0Lesson:
    case RouteKind::matLesson:
    case RouteKind::mat2Lesson:
    case RouteKind::mat3Lesson:
    case RouteKind::mat4Lesson:
    case RouteKind::fyzLesson:
    case RouteKind::fyz2Lesson:
    case RouteKind::fyz3Lesson:
    case RouteKind::fyz4Lesson:
    case RouteKind::tgLesson:
    case RouteKind::tg2Lesson:
    case RouteKind::tg3Lesson:
    case RouteKind::tg4Lesson:
    case RouteKind::pgLesson:
    case RouteKind::pg2Lesson:
    case RouteKind::pg3Lesson:
    case RouteKind::pg4Lesson:
    case RouteKind::swLesson:
    case RouteKind::sw2Lesson:
    case RouteKind::sw3Lesson:
    case RouteKind::sw4Lesson:
        return branch::slideLesson(vm, route.kind(), route.lessonId());
    case RouteKind::net2Lesson:
    case RouteKind::net3Lesson:
    case RouteKind::net4Lesson:
    case RouteKind::hw2Lesson:
    case RouteKind::hw3Lesson:
    case RouteKind::hw4Lesson:
        return branch::itLesson(vm, route.kind(), route.lessonId());
    case RouteKind::csLesson:
    case RouteKind::cs2Lesson:
    case RouteKind::cs3Lesson:
    case RouteKind::cs4Lesson:
        return branch::codeLesson(vm, route.kind(), route.lessonId());
    case RouteKind::net2Ex:
    case RouteKind::net3Ex:
    case RouteKind::net4Ex:
    case RouteKind::hw2Ex:
    case RouteKind::hw3Ex:
    case RouteKind::hw4Ex:
        return branch::itCourseQuiz(vm, route.kind(), route.lessonId());
    case RouteKind::czechMap:
        return branch::czechMap(vm);
    case RouteKind::mluvnice:
        return branch::mluvnice(vm);
    case RouteKind::mluvEx:
        return branch::mluvEx(vm, route.grammarExercise());
    case RouteKind::readingList:
        return branch::readingList(vm);
    case RouteKind::book:
        return branch::book(vm, route.bookId());
    case RouteKind::bookQuiz:
        return branch::bookQuiz(vm, route.bookId());
    case RouteKind::bookPlot:
        return branch::bookPlot(vm, route.bookId());
    case RouteKind::courseYears:
        return branch::courseYears(vm, route.courseCode());
    case RouteKind::courseMap:
        return branch::courseMap(vm, route.courseCode(), route.year());
    case RouteKind::courseLesson:
        return branch::courseLesson(vm, route.courseCode(), route.year(), route.lessonId());
    case RouteKind::courseEx:
        return branch::courseEx(vm, route.courseCode(), route.year(), route.lessonId());
    }
    // Not reached: every case returns above. A value outside the enumeration shows nothing.
    return ui::Empty();
}

} // namespace qb
