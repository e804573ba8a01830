/*
 * Finds study records by scanning the lists Content already holds. Two helpers do the matching,
 * one on integer fields and one on text fields, and the public lookups mostly differ in the list
 * they hand over. The course lookups build on each other, from code to year to lessons to a single
 * lesson, and a miss at any step comes out as nothing or as an empty list.
 */
#include "core/content/Content.h"
#include "platform/CanonicalText.h"

namespace qb {

namespace {

// The first record whose integer "id" (default 0) equals `id`.
std::optional<J> firstWithId(const JList& records, std::int64_t id, std::string_view key = "id") {
    // A record without a readable id counts as 0, so asking for 0 finds the first such record. An
    // id stored as the text "12" matches 12, because J::integer parses texts too.
    for (const auto& record : records)
        if (record.integer(key, 0) == id)
            return record;
    return std::nullopt;
}

// The first record whose text value under `key` (default empty) equals `text`.
std::optional<J> firstWithText(const JList& records, std::string_view key, std::string_view text) {
    // J::str also gives numbers as text, so a record whose code is the number 7 matches "7".
    for (const auto& record : records)
        if (canonicallyEqual(record.str(key, ""), text))
            return record;
    return std::nullopt;
}

// itLessons returns a reference, so its empty result has to outlive the call; a local list would
// leave the caller with a dangling one.
const JList& noLessons() {
    static const JList none;
    return none;
}

} // namespace

std::optional<J> Content::schoolType(std::string_view id) const {
    return firstWithText(schoolTypes, "id", id);
}

std::optional<J> Content::course(std::string_view code) const {
    return firstWithText(courses, "code", code);
}

std::optional<J> Content::courseYear(std::string_view code, std::int64_t year) const {
    auto found = course(code);
    if (!found)
        return std::nullopt;
    // Years are matched by their "year" field, not by position or "id".
    return firstWithId(found->arr("years"), year, "year");
}

// Builds a new list on each call. lessonIds still recognises it, since its key is the first
// lesson's place in the document and the length, not the vector's address.
JList Content::courseLessons(std::string_view code, std::int64_t year) const {
    auto found = courseYear(code, year);
    if (!found)
        return {};
    return found->arr("lessons");
}

std::optional<J> Content::courseLesson(std::string_view code, std::int64_t year,
                                       std::int64_t id) const {
    // An unknown course or year needs no check of its own: the list is then empty and the scan
    // finds nothing.
    return firstWithId(courseLessons(code, year), id);
}

std::optional<J> Content::germanUnit(std::int64_t id) const {
    return firstWithId(german, id);
}

std::optional<J> Content::book(std::string_view id) const {
    return firstWithText(books, "id", id);
}

const JList& Content::itLessons(std::string_view key) const {
    if (key == "net2")
        return net2;
    if (key == "net3")
        return net3;
    if (key == "net4")
        return net4;
    if (key == "hw2")
        return hw2;
    if (key == "hw3")
        return hw3;
    if (key == "hw4")
        return hw4;
    return noLessons();
}

std::optional<J> Content::itLesson(std::string_view key, std::int64_t id) const {
    return firstWithId(itLessons(key), id);
}

std::optional<J> Content::enLesson(std::int64_t year, std::int64_t id) const {
    // Year 1 shares the last branch with out-of-range years, so year 7 searches the first list as
    // well.
    const JList& lessons = year == 2 ? en2 : year == 3 ? en3 : year == 4 ? en4 : en;
    return firstWithId(lessons, id);
}

std::optional<J> Content::deLesson(std::int64_t year, std::int64_t id) const {
    const JList& lessons = year == 2 ? de2 : year == 3 ? de3 : year == 4 ? de4 : de;
    return firstWithId(lessons, id);
}

std::optional<J> Content::mluv(std::int64_t id) const {
    return firstWithId(mluvnice, id);
}

// Each use defines one member function, so the list argument names a field of this Content. A new
// lookup needs its declaration in the class as well as a line here.
#define QB_LESSON_LOOKUP(name, list)                                                               \
    std::optional<J> Content::name(std::int64_t id) const {                                        \
        return firstWithId(list, id);                                                              \
    }

QB_LESSON_LOOKUP(netLesson, netLessons)
QB_LESSON_LOOKUP(hwLesson, hw)
QB_LESSON_LOOKUP(onLesson, on)
QB_LESSON_LOOKUP(on2Lesson, on2)
QB_LESSON_LOOKUP(on3Lesson, on3)
QB_LESSON_LOOKUP(on4Lesson, on4)
QB_LESSON_LOOKUP(litLesson, lit)
QB_LESSON_LOOKUP(lit2Lesson, lit2)
QB_LESSON_LOOKUP(lit3Lesson, lit3)
QB_LESSON_LOOKUP(lit4Lesson, lit4)
QB_LESSON_LOOKUP(chemLesson, chem)
QB_LESSON_LOOKUP(bioLesson, bio)
QB_LESSON_LOOKUP(fyzLesson, fyz)
QB_LESSON_LOOKUP(fyz2Lesson, fyz2)
QB_LESSON_LOOKUP(fyz3Lesson, fyz3)
QB_LESSON_LOOKUP(fyz4Lesson, fyz4)
QB_LESSON_LOOKUP(tgLesson, tg)
QB_LESSON_LOOKUP(tg2Lesson, tg2)
QB_LESSON_LOOKUP(tg3Lesson, tg3)
QB_LESSON_LOOKUP(tg4Lesson, tg4)
QB_LESSON_LOOKUP(pgLesson, pg)
QB_LESSON_LOOKUP(pg2Lesson, pg2)
QB_LESSON_LOOKUP(pg3Lesson, pg3)
QB_LESSON_LOOKUP(pg4Lesson, pg4)
QB_LESSON_LOOKUP(swLesson, sw)
QB_LESSON_LOOKUP(sw2Lesson, sw2)
QB_LESSON_LOOKUP(sw3Lesson, sw3)
QB_LESSON_LOOKUP(sw4Lesson, sw4)
QB_LESSON_LOOKUP(csLesson, cs)
QB_LESSON_LOOKUP(cs2Lesson, cs2)
QB_LESSON_LOOKUP(cs3Lesson, cs3)
QB_LESSON_LOOKUP(cs4Lesson, cs4)
QB_LESSON_LOOKUP(mat0Lesson, mat0)
QB_LESSON_LOOKUP(matLesson, mat)
QB_LESSON_LOOKUP(mat2Lesson, mat2)
QB_LESSON_LOOKUP(mat3Lesson, mat3)
QB_LESSON_LOOKUP(mat4Lesson, mat4)

#undef QB_LESSON_LOOKUP

} // namespace qb
