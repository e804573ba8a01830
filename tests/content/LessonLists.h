#pragma once

#include "core/content/Content.h"

#include <string>
#include <vector>

namespace qb::contentcheck {

// What the exercise route of a lesson opens.
enum class LessonExercise {
    quiz,      // a multiple-choice quiz built from the lesson's "quiz"
    maths,     // the lesson's "problems"
    code,      // the lesson's program; every run completes it
    unit,      // the English or German unit screen (reading, listening, gaps, writing, quiz)
    subnetting // the subnetting tasks of the networking content
};

// One list of lessons that a year or course screen shows, with the prefix its lessons' progress
// keys start with ("mat2." + id, "en.3." + id).
struct LessonList {
    std::string name;
    const JList* lessons = nullptr;
    std::string progressPrefix;
    LessonExercise exercise = LessonExercise::quiz;
};

// The yearly lists of every subject, networking year 1 and the years of every course, in the
// order the progress summary visits them. Czech grammar is not among them: its lessons are
// exercises themselves. The course years' lessons are kept alive in `courseLessons`.
struct AllLessonLists {
    AllLessonLists() = default;
    AllLessonLists(const AllLessonLists&) = delete; // `lists` points into `courseLessons`
    AllLessonLists(AllLessonLists&&) = default;
    AllLessonLists& operator=(const AllLessonLists&) = delete;
    AllLessonLists& operator=(AllLessonLists&&) = default;

    std::vector<LessonList> lists;
    std::vector<JList> courseLessons;
};
AllLessonLists lessonLists(const Content& content);

// The exercise kind of networking lesson `id` (lesson 1 is the subnetting practice).
LessonExercise networkingExercise(std::int64_t id);

} // namespace qb::contentcheck
