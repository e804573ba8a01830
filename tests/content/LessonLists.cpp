#include "content/LessonLists.h"

namespace qb::contentcheck {

LessonExercise networkingExercise(std::int64_t id) {
    return id == 1 ? LessonExercise::subnetting : LessonExercise::quiz;
}

AllLessonLists lessonLists(const Content& c) {
    AllLessonLists all;
    auto add = [&](std::string name, const JList& lessons, std::string prefix,
                   LessonExercise kind) {
        all.lists.push_back({std::move(name), &lessons, std::move(prefix), kind});
    };
    using enum LessonExercise;
    // Networking year 1 mixes the subnetting lesson with quizzes; the caller asks per lesson.
    add("net", c.netLessons, "net.", quiz);
    add("net2", c.net2, "net2.", quiz);
    add("net3", c.net3, "net3.", quiz);
    add("net4", c.net4, "net4.", quiz);
    add("hw", c.hw, "hw.", quiz);
    add("hw2", c.hw2, "hw2.", quiz);
    add("hw3", c.hw3, "hw3.", quiz);
    add("hw4", c.hw4, "hw4.", quiz);
    add("on", c.on, "on.", quiz);
    add("on2", c.on2, "on2.", quiz);
    add("on3", c.on3, "on3.", quiz);
    add("on4", c.on4, "on4.", quiz);
    add("en", c.en, "en.1.", unit);
    add("en2", c.en2, "en.2.", unit);
    add("en3", c.en3, "en.3.", unit);
    add("en4", c.en4, "en.4.", unit);
    add("de", c.de, "de.1.", unit);
    add("de2", c.de2, "de.2.", unit);
    add("de3", c.de3, "de.3.", unit);
    add("de4", c.de4, "de.4.", unit);
    add("lit", c.lit, "lit.", quiz);
    add("lit2", c.lit2, "lit2.", quiz);
    add("lit3", c.lit3, "lit3.", quiz);
    add("lit4", c.lit4, "lit4.", quiz);
    add("chem", c.chem, "chem.", quiz);
    add("bio", c.bio, "bio.", quiz);
    add("fyz", c.fyz, "fyz.", quiz);
    add("fyz2", c.fyz2, "fyz2.", quiz);
    add("fyz3", c.fyz3, "fyz3.", quiz);
    add("fyz4", c.fyz4, "fyz4.", quiz);
    add("tg", c.tg, "tg.", quiz);
    add("tg2", c.tg2, "tg2.", quiz);
    add("tg3", c.tg3, "tg3.", quiz);
    add("tg4", c.tg4, "tg4.", quiz);
    add("pg", c.pg, "pg.", quiz);
    add("pg2", c.pg2, "pg2.", quiz);
    add("pg3", c.pg3, "pg3.", quiz);
    add("pg4", c.pg4, "pg4.", quiz);
    add("sw", c.sw, "sw.", quiz);
    add("sw2", c.sw2, "sw2.", quiz);
    add("sw3", c.sw3, "sw3.", quiz);
    add("sw4", c.sw4, "sw4.", quiz);
    add("cs", c.cs, "cs.", code);
    add("cs2", c.cs2, "cs2.", code);
    add("cs3", c.cs3, "cs3.", code);
    add("cs4", c.cs4, "cs4.", code);
    add("mat0", c.mat0, "mat0.", maths);
    add("mat", c.mat, "mat.", maths);
    add("mat2", c.mat2, "mat2.", maths);
    add("mat3", c.mat3, "mat3.", maths);
    add("mat4", c.mat4, "mat4.", maths);

    // Course years: the year's own "prefix", else the code for year 1 and code + year after.
    // The lesson lists are collected first so that the pointers stay valid.
    struct CourseYear {
        std::string name;
        std::string prefix;
    };
    std::vector<CourseYear> years;
    for (const J& course : c.courses) {
        const std::string code = course.str("code");
        for (const J& year : course.arr("years")) {
            const std::int64_t number = year.integer("year");
            std::string prefix = year.str("prefix");
            if (prefix.empty())
                prefix = number == 1 ? code : code + std::to_string(number);
            years.push_back({"course " + code + " year " + std::to_string(number), prefix + "."});
            all.courseLessons.push_back(year.arr("lessons"));
        }
    }
    for (std::size_t i = 0; i < years.size(); ++i)
        add(years[i].name, all.courseLessons[i], years[i].prefix, quiz);
    return all;
}

} // namespace qb::contentcheck
