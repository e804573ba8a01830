#pragma once

#include "core/content/Content.h"
#include "core/routes/Route.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace qb {

// The routes whose branches differ only in data, one row per route: which content list or
// lookup they read, the keys and prefixes they use and the route a row or lesson leads to.
// The branches (LessonListBranches, LessonBranches, ExerciseBranches) build their screens
// from these rows; each lookup gives null for a route that has no row in that table.

using LessonLookup = std::optional<J> (Content::*)(std::int64_t) const;
using LessonRoute = Route (*)(std::int64_t);

// A subject-year map: rows by the row rule over one content list, on LessonListScreen.
struct YearListRow {
    RouteKind kind;
    const JList Content::*lessons;
    std::string_view titleKey;
    std::string_view subKey;
    std::string_view rowPrefix;
    std::string_view progressPrefix;
    LessonRoute lesson;
};
const YearListRow* yearListRow(RouteKind kind);

// A year of an IT course (networking or hardware, years 2 to 4): one course key for its list,
// its lessons and its quizzes.
struct ItCourseRow {
    RouteKind list;
    RouteKind lesson;
    RouteKind exercise;
    std::string_view course;
    std::string_view titleKey;
    std::string_view subKey;
    LessonRoute lessonRoute;
    LessonRoute exerciseRoute;
};
// The row of the course year whose list, lesson or exercise `kind` is.
const ItCourseRow* itCourseRow(RouteKind kind);

// A slide lesson: its lookup and the exercise route of the same id.
struct SlideLessonRow {
    RouteKind kind;
    LessonLookup lookup;
    LessonRoute next;
};
const SlideLessonRow* slideLessonRow(RouteKind kind);

// A programming lesson: its lookup and the prefix of the key its every run marks.
struct CodeLessonRow {
    RouteKind kind;
    LessonLookup lookup;
    std::string_view progressPrefix;
};
const CodeLessonRow* codeLessonRow(RouteKind kind);

} // namespace qb
