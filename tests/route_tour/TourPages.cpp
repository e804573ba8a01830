#include "TourPages.h"

#include "core/routes/RouteSamples.h"

#include <algorithm>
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

std::vector<std::string> emptyLists(const Content& c) {
    std::vector<std::string> empty;
    for (std::size_t k = 0; k < routeKindCount; ++k) {
        const std::string_view name = routeKindName(static_cast<RouteKind>(k));
        const JList* list = lessonList(c, name);
        if (list && list->empty())
            empty.push_back(std::string(name) + ": no lessons");
    }
    if (std::none_of(c.german.begin(), c.german.end(),
                     [](const J& unit) { return unit.boolean("unlocked"); }))
        empty.push_back("german: no open unit");
    if (c.books.empty())
        empty.push_back("books: none");
    const JList years = c.courses.empty() ? JList() : c.courses.front().arr("years");
    if (years.empty() || years.front().arr("lessons").empty())
        empty.push_back("courses: no course with a year of lessons first");
    return empty;
}

std::string expectedText(const Content& c, const Route& route) {
    const auto tr = [&c](std::string_view key) { return c.tr(key, UiLang::cs); };
    const std::string_view name = routeKindName(route.kind());
    const J* unit = nullptr;
    for (const J& u : c.german)
        if (u.integer("id") == route.unit())
            unit = &u;
    switch (route.kind()) {
    case RouteKind::unitMap:
        return unit ? unit->str("title") : std::string();
    case RouteKind::germanEx: {
        const auto exercises = unit ? unit->obj("exercises") : std::nullopt;
        const auto exercise =
            exercises ? exercises->obj(std::to_string(route.exercise())) : std::nullopt;
        return exercise ? exercise->str("title") : std::string();
    }
    case RouteKind::vocab: {
        const auto vocab = unit ? unit->obj("vocab") : std::nullopt;
        return vocab ? vocab->str("title") : std::string();
    }
    // The book's page shows its genre under the title; its quiz and plot their own titles.
    case RouteKind::book:
    case RouteKind::bookQuiz:
    case RouteKind::bookPlot:
        for (const J& book : c.books)
            if (book.str("id") == route.bookId())
                return route.kind() == RouteKind::book       ? book.str("genre")
                       : route.kind() == RouteKind::bookQuiz ? tr(book.str("quizTitle"))
                                                             : tr(book.str("plotTitle"));
        return {};
    // The first networking lesson is practised as subnetting.
    case RouteKind::netEx:
        if (route.lessonId() == 1)
            return tr("net_ex_title");
        break;
    case RouteKind::courseYears:
        for (const J& course : c.courses)
            if (course.str("code") == route.courseCode())
                return tr(course.str("titleKey"));
        return {};
    case RouteKind::courseMap:
    case RouteKind::courseLesson:
    case RouteKind::courseEx: {
        const JList lessons = c.courseLessons(route.courseCode(), route.year());
        if (lessons.empty())
            return {};
        const auto lesson =
            route.kind() == RouteKind::courseMap
                ? std::optional<J>(lessons.front())
                : c.courseLesson(route.courseCode(), route.year(), route.lessonId());
        return lesson ? tr(lesson->str(route.kind() == RouteKind::courseEx ? "exTitleKey"
                                                                           : "titleKey"))
                      : std::string();
    }
    case RouteKind::mluvnice:
        return c.mluvnice.empty() ? std::string() : c.mluvnice.front().str("name");
    case RouteKind::mluvEx:
        for (const J& lesson : c.mluvnice)
            if (lesson.integer("id") == route.grammarExercise())
                return lesson.str("title").empty() ? lesson.str("name") : lesson.str("title");
        return {};
    default:
        break;
    }
    const JList* list = lessonList(c, name);
    if (route.kind() == RouteKind::deMap || route.kind() == RouteKind::deLesson ||
        route.kind() == RouteKind::deEx)
        list = route.year() == 2   ? &c.de2
               : route.year() == 3 ? &c.de3
               : route.year() == 4 ? &c.de4
                                   : &c.de;
    if (route.kind() == RouteKind::enMap || route.kind() == RouteKind::enLesson ||
        route.kind() == RouteKind::enEx)
        list = route.year() == 2   ? &c.en2
               : route.year() == 3 ? &c.en3
               : route.year() == 4 ? &c.en4
                                   : &c.en;
    if (!list || list->empty())
        return {};
    if (name.ends_with("Map"))
        return tr(list->front().str("titleKey"));
    for (const J& lesson : *list)
        if (lesson.integer("id") == route.lessonId()) {
            // A quiz is titled by its exercise title, a listening unit and a lesson by the
            // lesson's title.
            const bool quiz = name.ends_with("Ex") && !lesson.str("exTitleKey").empty();
            return tr(lesson.str(quiz ? "exTitleKey" : "titleKey"));
        }
    return {};
}

std::vector<Route> routesOfEveryCase(const Content& content) {
    std::vector<Route> routes;
#define QB_TOUR_ROUTE(name, payload, stem, parent)                                                 \
    routes.push_back(samples::payload(&Route::name, valuesFor(content, RouteKind::name)));
    QB_ENUMERATE_ROUTES(QB_TOUR_ROUTE)
#undef QB_TOUR_ROUTE
    return routes;
}

} // namespace qb::tour
