/*
 * Shapes stored lesson and book data into JSON exercise specs, and turns a quiz screen's
 * parameters into the lesson to open and the start of its progress key. The two spec builders copy
 * the stored arrays into a new object through one helper. The lookup switches on the family and
 * hands the families with a separate list per year to a shared template. No state is kept between
 * calls.
 */
#include "practice/quiz/QuizSpecs.h"

#include "core/content/Content.h"
#include "core/content/JsonAccess.h"

#include <nlohmann/json.hpp>

namespace qb {

namespace {

// The elements of an array exactly as stored, objects or not (J::arr keeps objects only); an
// empty array when the value is missing or not an array.
nlohmann::json rawArray(const J& object, std::string_view key) {
    const nlohmann::json* value = jsonAt(object, key);
    // Both branches yield a value, so the array is copied and the result does not depend on
    // `object` living on.
    return value && value->is_array() ? *value : nlohmann::json::array();
}

// The year-taking families: the lesson of years 2 to 4, else of the first year.
template <typename Lookup>
QuizLookup byYear(const Content& c, std::int64_t year, std::int64_t id, std::string_view stem,
                  Lookup first, Lookup second, Lookup third, Lookup fourth) {
    std::string prefix(stem);
    // The first year has no digit in its prefix: stem "tg" gives "tg3." for year 3, but "tg." for
    // year 1, and also for 0 or 7.
    switch (year) {
    case 2:
        return {(c.*second)(id), prefix + "2."};
    case 3:
        return {(c.*third)(id), prefix + "3."};
    case 4:
        return {(c.*fourth)(id), prefix + "4."};
    default:
        return {(c.*first)(id), prefix + "."};
    }
}

} // namespace

J choiceSpec(const J& lesson, const std::string& title, const std::string& sub) {
    // A lesson without a "quiz" array still gets a "questions" key, holding an empty array.
    return toJ(nlohmann::json{{"type", "choice"},
                              {"title", title},
                              {"sub", sub},
                              {"questions", rawArray(lesson, "quiz")}});
}

J plotSpec(const J& book, const std::string& title) {
    // The two arrays are copied independently; their lengths are not compared here.
    return toJ(nlohmann::json{{"type", "assembly"},
                              {"title", title},
                              {"sub", book.str("plotSub")},
                              {"items", rawArray(book, "plot")},
                              {"meanings", rawArray(book, "plotMeaning")}});
}

QuizLookup quizLookup(const Content& c, QuizFamily family, std::int64_t year, std::string_view area,
                      std::int64_t id) {
    switch (family) {
    case QuizFamily::net:
        return {c.netLesson(id), "net."};
    case QuizFamily::hw:
        return {c.hwLesson(id), "hw."};
    case QuizFamily::on:
        return {c.onLesson(id), "on."};
    // The numbered variants are families of their own, so `year` plays no part in choosing among
    // them.
    case QuizFamily::on2:
        return {c.on2Lesson(id), "on2."};
    case QuizFamily::on3:
        return {c.on3Lesson(id), "on3."};
    case QuizFamily::on4:
        return {c.on4Lesson(id), "on4."};
    case QuizFamily::sci:
        // Every area other than "bio", the empty one included, ends in chemistry.
        if (area == "bio")
            return {c.bioLesson(id), "bio."};
        return {c.chemLesson(id), "chem."};
    case QuizFamily::tg:
        return byYear(c, year, id, "tg", &Content::tgLesson, &Content::tg2Lesson,
                      &Content::tg3Lesson, &Content::tg4Lesson);
    case QuizFamily::pg:
        return byYear(c, year, id, "pg", &Content::pgLesson, &Content::pg2Lesson,
                      &Content::pg3Lesson, &Content::pg4Lesson);
    case QuizFamily::sw:
        return byYear(c, year, id, "sw", &Content::swLesson, &Content::sw2Lesson,
                      &Content::sw3Lesson, &Content::sw4Lesson);
    case QuizFamily::fyz:
        return byYear(c, year, id, "fyz", &Content::fyzLesson, &Content::fyz2Lesson,
                      &Content::fyz3Lesson, &Content::fyz4Lesson);
    case QuizFamily::lit:
        return byYear(c, year, id, "lit", &Content::litLesson, &Content::lit2Lesson,
                      &Content::lit3Lesson, &Content::lit4Lesson);
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here: no lesson
    // and an empty prefix.
    return {};
}

} // namespace qb
