#include "TourPages.h"

#include "core/routes/RouteSamples.h"

#include <string_view>

namespace qb::tour {

namespace {

// The content list a case's lessons come from, named by the case without its suffix:
// "net2Lesson" and "net2Ex" read "net2".
const JList* lessonList(const Content& c, std::string_view name) {
    for (std::string_view suffix : {"Lesson", "Ex", "Map"})
        if (name.ends_with(suffix)) {
            name.remove_suffix(suffix.size());
            break;
        }
    const struct {
        std::string_view key;
        const JList* list;
    } lists[] = {
        {"net", &c.netLessons}, {"net2", &c.net2},     {"net3", &c.net3}, {"net4", &c.net4},
        {"hw", &c.hw},          {"hw2", &c.hw2},       {"hw3", &c.hw3},   {"hw4", &c.hw4},
        {"on", &c.on},          {"on2", &c.on2},       {"on3", &c.on3},   {"on4", &c.on4},
        {"en", &c.en},          {"de", &c.de},         {"lit", &c.lit},   {"lit2", &c.lit2},
        {"lit3", &c.lit3},      {"lit4", &c.lit4},     {"chem", &c.chem}, {"bio", &c.bio},
        {"fyz", &c.fyz},        {"fyz2", &c.fyz2},     {"fyz3", &c.fyz3}, {"fyz4", &c.fyz4},
        {"tg", &c.tg},          {"tg2", &c.tg2},       {"tg3", &c.tg3},   {"tg4", &c.tg4},
        {"pg", &c.pg},          {"pg2", &c.pg2},       {"pg3", &c.pg3},   {"pg4", &c.pg4},
        {"sw", &c.sw},          {"sw2", &c.sw2},       {"sw3", &c.sw3},   {"sw4", &c.sw4},
        {"cs", &c.cs},          {"cs2", &c.cs2},       {"cs3", &c.cs3},   {"cs4", &c.cs4},
        {"mat0", &c.mat0},      {"mat", &c.mat},       {"mat2", &c.mat2}, {"mat3", &c.mat3},
        {"mat4", &c.mat4},      {"mluv", &c.mluvnice},
    };
    for (const auto& entry : lists)
        if (entry.key == name)
            return entry.list;
    return nullptr;
}

std::int64_t firstId(const JList* list) {
    return list && !list->empty() ? list->front().integer("id") : 1;
}

SampleValues valuesFor(const Content& c, RouteKind kind) {
    SampleValues values;
    values.year = 1;
    values.number = firstId(lessonList(c, routeKindName(kind)));
    for (const J& unit : c.german)
        if (unit.boolean("unlocked")) {
            values.unit = unit.integer("id");
            break;
        }
    if (kind == RouteKind::germanEx)
        values.number = 1;
    if (!c.books.empty())
        values.bookId = c.books.front().str("id");
    if (!c.courses.empty()) {
        const J& course = c.courses.front();
        values.courseCode = course.str("code");
        const JList years = course.arr("years");
        const bool inCourseYear = kind == RouteKind::courseMap || kind == RouteKind::courseLesson ||
                                  kind == RouteKind::courseEx;
        if (inCourseYear && !years.empty()) {
            values.year = years.front().integer("year");
            const JList lessons = years.front().arr("lessons");
            values.number = firstId(&lessons);
        }
    }
    return values;
}

} // namespace

std::vector<Route> routesOfEveryCase(const Content& content) {
    std::vector<Route> routes;
#define QB_TOUR_ROUTE(name, payload, stem, parent)                                                 \
    routes.push_back(samples::payload(&Route::name, valuesFor(content, RouteKind::name)));
    QB_ENUMERATE_ROUTES(QB_TOUR_ROUTE)
#undef QB_TOUR_ROUTE
    return routes;
}

} // namespace qb::tour
