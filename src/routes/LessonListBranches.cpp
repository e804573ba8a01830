#include "routes/LessonListBranches.h"

#include "lessons/browse/LessonListScreen.h"
#include "lessons/german/RoadmapScreen.h"
#include "model/AppModel.h"
#include "practice/quiz/ItCourse.h"
#include "routes/RouteTables.h"
#include "ui/Layout.h"

#include <string>

namespace qb::branch {

ui::Node yearList(AppModel& vm, RouteKind kind) {
    const YearListRow* row = yearListRow(kind);
    if (!row)
        return ui::Empty();
    return yearLessonList(vm, vm.content().*(row->lessons), row->titleKey, row->subKey,
                          {row->rowPrefix, row->progressPrefix, row->lesson});
}

ui::Node itYearList(AppModel& vm, RouteKind kind) {
    const ItCourseRow* row = itCourseRow(kind);
    if (!row)
        return ui::Empty();
    return ItYearList{&vm, std::string(row->course), std::string(row->titleKey),
                      std::string(row->subKey), row->lessonRoute};
}

ui::Node deMap(AppModel& vm, std::int64_t year) {
    return languageYearList(vm, "de", year);
}

ui::Node enMap(AppModel& vm, std::int64_t year) {
    return languageYearList(vm, "en", year);
}

ui::Node unitMap(AppModel& vm, std::int64_t unitId) {
    return UnitMapScreen{&vm, unitId};
}

ui::Node mluvnice(AppModel& vm) {
    return grammarList(vm);
}

ui::Node courseMap(AppModel& vm, std::string_view code, std::int64_t year) {
    return courseYearList(vm, code, year);
}

} // namespace qb::branch
