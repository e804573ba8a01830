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

// One branch per case (welcome and subjects share the home's) and no default, so a case
// without a branch does not compile.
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
    case RouteKind::netMap:
        return branch::netMap(vm);
    case RouteKind::netLesson:
        return branch::netLesson(vm, route.lessonId());
    case RouteKind::netEx:
        return branch::netEx(vm, route.lessonId());
    case RouteKind::net2Map:
        return branch::net2Map(vm);
    case RouteKind::net2Lesson:
        return branch::net2Lesson(vm, route.lessonId());
    case RouteKind::net2Ex:
        return branch::net2Ex(vm, route.lessonId());
    case RouteKind::net3Map:
        return branch::net3Map(vm);
    case RouteKind::net3Lesson:
        return branch::net3Lesson(vm, route.lessonId());
    case RouteKind::net3Ex:
        return branch::net3Ex(vm, route.lessonId());
    case RouteKind::net4Map:
        return branch::net4Map(vm);
    case RouteKind::net4Lesson:
        return branch::net4Lesson(vm, route.lessonId());
    case RouteKind::net4Ex:
        return branch::net4Ex(vm, route.lessonId());
    case RouteKind::hwYears:
        return branch::hwYears(vm);
    case RouteKind::hwMap:
        return branch::hwMap(vm);
    case RouteKind::hwLesson:
        return branch::hwLesson(vm, route.lessonId());
    case RouteKind::hwEx:
        return branch::hwEx(vm, route.lessonId());
    case RouteKind::hw2Map:
        return branch::hw2Map(vm);
    case RouteKind::hw2Lesson:
        return branch::hw2Lesson(vm, route.lessonId());
    case RouteKind::hw2Ex:
        return branch::hw2Ex(vm, route.lessonId());
    case RouteKind::hw3Map:
        return branch::hw3Map(vm);
    case RouteKind::hw3Lesson:
        return branch::hw3Lesson(vm, route.lessonId());
    case RouteKind::hw3Ex:
        return branch::hw3Ex(vm, route.lessonId());
    case RouteKind::hw4Map:
        return branch::hw4Map(vm);
    case RouteKind::hw4Lesson:
        return branch::hw4Lesson(vm, route.lessonId());
    case RouteKind::hw4Ex:
        return branch::hw4Ex(vm, route.lessonId());
    case RouteKind::onYears:
        return branch::onYears(vm);
    case RouteKind::onMap:
        return branch::onMap(vm);
    case RouteKind::onLesson:
        return branch::onLesson(vm, route.lessonId());
    case RouteKind::onEx:
        return branch::onEx(vm, route.lessonId());
    case RouteKind::on2Map:
        return branch::on2Map(vm);
    case RouteKind::on2Lesson:
        return branch::on2Lesson(vm, route.lessonId());
    case RouteKind::on2Ex:
        return branch::on2Ex(vm, route.lessonId());
    case RouteKind::on3Map:
        return branch::on3Map(vm);
    case RouteKind::on3Lesson:
        return branch::on3Lesson(vm, route.lessonId());
    case RouteKind::on3Ex:
        return branch::on3Ex(vm, route.lessonId());
    case RouteKind::on4Map:
        return branch::on4Map(vm);
    case RouteKind::on4Lesson:
        return branch::on4Lesson(vm, route.lessonId());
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
    case RouteKind::litMap:
        return branch::litMap(vm);
    case RouteKind::litLesson:
        return branch::litLesson(vm, route.lessonId());
    case RouteKind::litEx:
        return branch::litEx(vm, route.lessonId());
    case RouteKind::lit2Map:
        return branch::lit2Map(vm);
    case RouteKind::lit2Lesson:
        return branch::lit2Lesson(vm, route.lessonId());
    case RouteKind::lit2Ex:
        return branch::lit2Ex(vm, route.lessonId());
    case RouteKind::lit3Map:
        return branch::lit3Map(vm);
    case RouteKind::lit3Lesson:
        return branch::lit3Lesson(vm, route.lessonId());
    case RouteKind::lit3Ex:
        return branch::lit3Ex(vm, route.lessonId());
    case RouteKind::lit4Map:
        return branch::lit4Map(vm);
    case RouteKind::lit4Lesson:
        return branch::lit4Lesson(vm, route.lessonId());
    case RouteKind::lit4Ex:
        return branch::lit4Ex(vm, route.lessonId());
    case RouteKind::sciMap:
        return branch::sciMap(vm);
    case RouteKind::chemMap:
        return branch::chemMap(vm);
    case RouteKind::chemLesson:
        return branch::chemLesson(vm, route.lessonId());
    case RouteKind::chemEx:
        return branch::chemEx(vm, route.lessonId());
    case RouteKind::bioMap:
        return branch::bioMap(vm);
    case RouteKind::bioLesson:
        return branch::bioLesson(vm, route.lessonId());
    case RouteKind::bioEx:
        return branch::bioEx(vm, route.lessonId());
    case RouteKind::matYears:
        return branch::matYears(vm);
    case RouteKind::mat0Map:
        return branch::mat0Map(vm);
    case RouteKind::mat0Lesson:
        return branch::mat0Lesson(vm, route.lessonId());
    case RouteKind::mat0Ex:
        return branch::mat0Ex(vm, route.lessonId());
    case RouteKind::matMap:
        return branch::matMap(vm);
    case RouteKind::matLesson:
        return branch::matLesson(vm, route.lessonId());
    case RouteKind::matEx:
        return branch::matEx(vm, route.lessonId());
    case RouteKind::mat2Map:
        return branch::mat2Map(vm);
    case RouteKind::mat2Lesson:
        return branch::mat2Lesson(vm, route.lessonId());
    case RouteKind::mat2Ex:
        return branch::mat2Ex(vm, route.lessonId());
    case RouteKind::mat3Map:
        return branch::mat3Map(vm);
    case RouteKind::mat3Lesson:
        return branch::mat3Lesson(vm, route.lessonId());
    case RouteKind::mat3Ex:
        return branch::mat3Ex(vm, route.lessonId());
    case RouteKind::mat4Map:
        return branch::mat4Map(vm);
    case RouteKind::mat4Lesson:
        return branch::mat4Lesson(vm, route.lessonId());
    case RouteKind::mat4Ex:
        return branch::mat4Ex(vm, route.lessonId());
    case RouteKind::fyzYears:
        return branch::fyzYears(vm);
    case RouteKind::fyzMap:
        return branch::fyzMap(vm);
    case RouteKind::fyzLesson:
        return branch::fyzLesson(vm, route.lessonId());
    case RouteKind::fyzEx:
        return branch::fyzEx(vm, route.lessonId());
    case RouteKind::fyz2Map:
        return branch::fyz2Map(vm);
    case RouteKind::fyz2Lesson:
        return branch::fyz2Lesson(vm, route.lessonId());
    case RouteKind::fyz2Ex:
        return branch::fyz2Ex(vm, route.lessonId());
    case RouteKind::fyz3Map:
        return branch::fyz3Map(vm);
    case RouteKind::fyz3Lesson:
        return branch::fyz3Lesson(vm, route.lessonId());
    case RouteKind::fyz3Ex:
        return branch::fyz3Ex(vm, route.lessonId());
    case RouteKind::fyz4Map:
        return branch::fyz4Map(vm);
    case RouteKind::fyz4Lesson:
        return branch::fyz4Lesson(vm, route.lessonId());
    case RouteKind::fyz4Ex:
        return branch::fyz4Ex(vm, route.lessonId());
    case RouteKind::tgYears:
        return branch::tgYears(vm);
    case RouteKind::tgMap:
        return branch::tgMap(vm);
    case RouteKind::tgLesson:
        return branch::tgLesson(vm, route.lessonId());
    case RouteKind::tgEx:
        return branch::tgEx(vm, route.lessonId());
    case RouteKind::tg2Map:
        return branch::tg2Map(vm);
    case RouteKind::tg2Lesson:
        return branch::tg2Lesson(vm, route.lessonId());
    case RouteKind::tg2Ex:
        return branch::tg2Ex(vm, route.lessonId());
    case RouteKind::tg3Map:
        return branch::tg3Map(vm);
    case RouteKind::tg3Lesson:
        return branch::tg3Lesson(vm, route.lessonId());
    case RouteKind::tg3Ex:
        return branch::tg3Ex(vm, route.lessonId());
    case RouteKind::tg4Map:
        return branch::tg4Map(vm);
    case RouteKind::tg4Lesson:
        return branch::tg4Lesson(vm, route.lessonId());
    case RouteKind::tg4Ex:
        return branch::tg4Ex(vm, route.lessonId());
    case RouteKind::pgYears:
        return branch::pgYears(vm);
    case RouteKind::pgMap:
        return branch::pgMap(vm);
    case RouteKind::pgLesson:
        return branch::pgLesson(vm, route.lessonId());
    case RouteKind::pgEx:
        return branch::pgEx(vm, route.lessonId());
    case RouteKind::pg2Map:
        return branch::pg2Map(vm);
    case RouteKind::pg2Lesson:
        return branch::pg2Lesson(vm, route.lessonId());
    case RouteKind::pg2Ex:
        return branch::pg2Ex(vm, route.lessonId());
    case RouteKind::pg3Map:
        return branch::pg3Map(vm);
    case RouteKind::pg3Lesson:
        return branch::pg3Lesson(vm, route.lessonId());
    case RouteKind::pg3Ex:
        return branch::pg3Ex(vm, route.lessonId());
    case RouteKind::pg4Map:
        return branch::pg4Map(vm);
    case RouteKind::pg4Lesson:
        return branch::pg4Lesson(vm, route.lessonId());
    case RouteKind::pg4Ex:
        return branch::pg4Ex(vm, route.lessonId());
    case RouteKind::swYears:
        return branch::swYears(vm);
    case RouteKind::swMap:
        return branch::swMap(vm);
    case RouteKind::swLesson:
        return branch::swLesson(vm, route.lessonId());
    case RouteKind::swEx:
        return branch::swEx(vm, route.lessonId());
    case RouteKind::sw2Map:
        return branch::sw2Map(vm);
    case RouteKind::sw2Lesson:
        return branch::sw2Lesson(vm, route.lessonId());
    case RouteKind::sw2Ex:
        return branch::sw2Ex(vm, route.lessonId());
    case RouteKind::sw3Map:
        return branch::sw3Map(vm);
    case RouteKind::sw3Lesson:
        return branch::sw3Lesson(vm, route.lessonId());
    case RouteKind::sw3Ex:
        return branch::sw3Ex(vm, route.lessonId());
    case RouteKind::sw4Map:
        return branch::sw4Map(vm);
    case RouteKind::sw4Lesson:
        return branch::sw4Lesson(vm, route.lessonId());
    case RouteKind::sw4Ex:
        return branch::sw4Ex(vm, route.lessonId());
    case RouteKind::csYears:
        return branch::csYears(vm);
    case RouteKind::csMap:
        return branch::csMap(vm);
    case RouteKind::csLesson:
        return branch::csLesson(vm, route.lessonId());
    case RouteKind::cs2Map:
        return branch::cs2Map(vm);
    case RouteKind::cs2Lesson:
        return branch::cs2Lesson(vm, route.lessonId());
    case RouteKind::cs3Map:
        return branch::cs3Map(vm);
    case RouteKind::cs3Lesson:
        return branch::cs3Lesson(vm, route.lessonId());
    case RouteKind::cs4Map:
        return branch::cs4Map(vm);
    case RouteKind::cs4Lesson:
        return branch::cs4Lesson(vm, route.lessonId());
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
