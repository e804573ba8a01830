#include "content/ContentChecks.h"
#include "content/LessonLists.h"
#include "core/routes/Route.h"
#include "core/routes/RouteFromPage.h"

#include <set>

namespace qb::contentcheck {

namespace {

// The subject key whose year screens open each lesson list; course years belong to their
// course's subject, which search reaches whatever the subjects list holds.
std::string subjectOfList(const std::string& name) {
    const struct {
        const char* prefix;
        const char* subject;
    } table[] = {{"net", "wifi"}, {"hw", "chip"},      {"on", "people"},  {"en", "uk"},
                 {"de", "de"},    {"lit", "cz"},       {"chem", "flask"}, {"bio", "flask"},
                 {"fyz", "bolt"}, {"mat", "function"}, {"tg", "ruler"},   {"pg", "brush"},
                 {"sw", "apps"},  {"cs", "code"}};
    for (const auto& row : table)
        if (name.rfind(row.prefix, 0) == 0)
            return row.subject;
    return {};
}

bool hasSlideText(const J& lesson) {
    for (const J& slide : lesson.arr("slides"))
        if (!slide.strs("lines").empty())
            return true;
    return false;
}

// Whether the exercise that the lesson's last slide opens has something to do.
std::optional<std::string> emptyExercise(const Content& c, LessonExercise kind, const J& lesson) {
    switch (kind) {
    case LessonExercise::quiz:
        if (lesson.arr("quiz").empty())
            return "its quiz has no questions";
        break;
    case LessonExercise::maths:
        if (lesson.arr("problems").empty())
            return "it has no problems";
        break;
    case LessonExercise::code:
        if (lesson.str("code").empty())
            return "it has no program";
        break;
    case LessonExercise::unit: {
        const bool any = lesson.strOrNull("reading") || lesson.strOrNull("listening") ||
                         !lesson.arr("gaps").empty() || lesson.obj("writing") ||
                         !lesson.arr("quiz").empty();
        if (!any)
            return "it has nothing to read, hear, fill in, write or answer";
        break;
    }
    case LessonExercise::subnetting:
        if (c.netTasks.empty())
            return "there are no subnetting tasks";
        break;
    }
    return std::nullopt;
}

} // namespace

Problems emptyReachableContent(const Content& c) {
    Problems problems;
    std::set<std::string> subjectKeys;
    for (const J& subject : c.subjects)
        subjectKeys.insert(subject.str("icon"));

    const AllLessonLists all = lessonLists(c);
    for (const LessonList& list : all.lists) {
        const std::string subject = subjectOfList(list.name);
        if (!subject.empty() && !subjectKeys.contains(subject))
            continue;
        if (list.lessons->empty())
            problems.push_back(list.name + ": the list has no lessons");
        for (const J& lesson : *list.lessons) {
            const std::string place = list.name + " lesson " + lesson.str("id");
            if (!hasSlideText(lesson))
                problems.push_back(place + ": it has no slide with text");
            LessonExercise kind = list.exercise;
            if (list.lessons == &c.netLessons)
                kind = networkingExercise(lesson.integer("id"));
            if (auto empty = emptyExercise(c, kind, lesson))
                problems.push_back(place + ": " + *empty);
        }
    }
    for (const J& course : c.courses)
        if (course.arr("years").empty())
            problems.push_back("course " + course.str("code") + ": it has no years");

    if (subjectKeys.contains("cz")) {
        if (c.mluvnice.empty())
            problems.push_back("mluvnice: the grammar list has no exercises");
        if (c.books.empty())
            problems.push_back("books: the reading list is empty");
    }
    std::set<std::string> bookIds;
    for (const J& book : c.books) {
        const std::string id = book.str("id");
        const std::string place = "book " + id;
        if (id.empty() || !bookIds.insert(id).second)
            problems.push_back(place + ": its id is empty or used twice");
        if (book.str("title").empty())
            problems.push_back(place + ": it has no title");
        if (book.arr("notes").empty() && book.arr("quiz").empty() && book.arr("plot").empty())
            problems.push_back(place + ": it has no notes, quiz or plot");
        if (book.str("page") != Route::book(id).page())
            problems.push_back(place + ": its page \"" + book.str("page") +
                               "\" is not the page of the book, \"" + Route::book(id).page() +
                               "\"");
    }

    bool anyUnlocked = false;
    for (const J& unit : c.german) {
        const std::int64_t id = unit.integer("id");
        const std::string place = "german unit " + std::to_string(id);
        const bool unlocked = unit.boolean("unlocked");
        anyUnlocked = anyUnlocked || unlocked;
        if (unlocked && unit.strs("names").empty())
            problems.push_back(place + ": it is open but has no exercises");
        if (unit.has("page") && unit.str("page") != Route::unitMap(id).page())
            problems.push_back(place + ": its page is not \"" + Route::unitMap(id).page() + "\"");
        if (unit.has("branch") && unit.str("branch") != Route::vocab(id).page())
            problems.push_back(place + ": its vocabulary page is not \"" + Route::vocab(id).page() +
                               "\"");
    }
    if (subjectKeys.contains("de") && !anyUnlocked)
        problems.push_back("german: the course book has no open unit");

    for (const J& subject : c.subjects) {
        const std::string key = subject.str("icon");
        const std::string place = "subject " + key;
        if (key.empty())
            problems.push_back("subjects: a subject has no key");
        if (!subject.boolean("open"))
            continue;
        const auto route = routeFromPage(subject.str("target"));
        if (!route || route->kind() == RouteKind::welcome || route->kind() == RouteKind::subjects)
            problems.push_back(place + ": its tile leads nowhere (target \"" +
                               subject.str("target") + "\")");
        else if (route->kind() == RouteKind::courseYears && !c.course(route->courseCode()))
            problems.push_back(place + ": its course \"" + std::string(route->courseCode()) +
                               "\" does not exist");
    }
    for (const J& type : c.schoolTypes) {
        const auto subjects = type.strs("subjects");
        const bool any = std::any_of(subjects.begin(), subjects.end(), [&](const std::string& key) {
            return subjectKeys.contains(key);
        });
        if (type.str("id").empty() || !any)
            problems.push_back("school type " + type.str("id") +
                               ": it needs an id and at least one subject of the content");
    }
    return problems;
}

} // namespace qb::contentcheck
