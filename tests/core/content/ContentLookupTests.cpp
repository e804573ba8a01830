#include "core/content/Content.h"
#include "core/content/JsonFixture.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::object;

// Records are told apart by their "tag".
std::string tagOf(const std::optional<J>& record) {
    return record ? record->str("tag", "(untagged)") : "(none)";
}

const Content& fixture() {
    static const Content content(object(R"({
        "net": {"lessons": [
            {"tag": "no id"}, {"id": null, "tag": "null id"}, {"id": 2, "tag": "two"},
            {"id": 2, "tag": "later two"}, {"id": "5", "tag": "text five"},
            {"id": 5.7, "tag": "five point seven"}
        ]},
        "hw": [{"id": 1, "tag": "hw1"}],
        "net2": [{"id": 1, "tag": "net2-1"}], "net3": [{"id": 1, "tag": "net3-1"}],
        "net4": [{"id": 1, "tag": "net4-1"}], "hw2": [{"id": 1, "tag": "hw2-1"}],
        "hw3": [{"id": 1, "tag": "hw3-1"}], "hw4": [{"id": 1, "tag": "hw4-1"}],
        "en": [{"id": 1, "tag": "en-1"}, {"id": 7, "tag": "en-7"}],
        "en2": [{"id": 1, "tag": "en2-1"}], "en3": [{"id": 1, "tag": "en3-1"}],
        "en4": [{"id": 1, "tag": "en4-1"}],
        "de": [{"id": 1, "tag": "de-1"}], "de3": [{"id": 1, "tag": "de3-1"}],
        "mluvnice": [{"id": 3, "tag": "mluv-3"}],
        "german": [{"id": "4", "tag": "unit-4"}],
        "schoolTypes": [{"id": "abc", "tag": "type abc"}, {"id": "", "tag": "type empty"}],
        "books": [{"tag": "book without id"}, {"id": 1984, "tag": "book 1984"},
                  {"id": ["x"], "tag": "book with array id"}, {"id": "krakatit", "tag": "krakatit"},
                  {"id": "m\u00e1j", "tag": "precomposed"}],
        "courses": [
            {"code": "dej", "years": [
                {"year": 1, "lessons": [{"id": 1, "tag": "dej-1-1"}]},
                {"year": 1, "lessons": [{"id": 1, "tag": "second year 1"}]},
                {"tag": "year without year", "lessons": [{"id": 9, "tag": "dej-0-9"}]},
                {"year": 3, "tag": "year without lessons"}
            ]},
            {"code": "dej", "tag": "second dej"}
        ],
        "tg2": [{"id": 4, "tag": "tg2-4"}], "mat0": [{"id": 0, "tag": "mat0-0"}],
        "cs4": [{"id": 2, "tag": "cs4-2"}], "chem": [{"id": 1, "tag": "chem-1"}]
    })"));
    return content;
}

struct LookupCase {
    const char* what;
    std::optional<J> found;
    const char* expected;
};

TEST(ContentLookup, FindsTheFirstRecordByTheReadRules) {
    const Content& c = fixture();
    const LookupCase cases[] = {
        {"netLesson 0 matches a missing id", c.netLesson(0), "no id"},
        {"netLesson 2 returns the earlier of two", c.netLesson(2), "two"},
        {"netLesson 5 matches numeric text first", c.netLesson(5), "text five"},
        {"netLesson 9 is absent", c.netLesson(9), "(none)"},
        {"hwLesson 1", c.hwLesson(1), "hw1"},
        {"germanUnit matches numeric text", c.germanUnit(4), "unit-4"},
        {"mluv 3", c.mluv(3), "mluv-3"},
        {"schoolType is case-sensitive", c.schoolType("ABC"), "(none)"},
        {"schoolType abc", c.schoolType("abc"), "type abc"},
        {"book of empty text finds the book without id", c.book(""), "book without id"},
        {"book 1984 matches a number", c.book("1984"), "book 1984"},
        {"book krakatit", c.book("krakatit"), "krakatit"},
        {"book id with a combining accent matches its precomposed form", c.book("ma\u0301j"),
         "precomposed"},
        {"book id without the accent does not", c.book("maj"), "(none)"},
        {"course returns the first with the code", c.course("dej"), "(untagged)"},
        {"course of an unknown code", c.course("xyz"), "(none)"},
        {"courseYear without year is year 0", c.courseYear("dej", 0), "year without year"},
        {"courseLesson", c.courseLesson("dej", 1, 1), "dej-1-1"},
        {"courseLesson in year 0", c.courseLesson("dej", 0, 9), "dej-0-9"},
        {"courseLesson in a year without lessons", c.courseLesson("dej", 3, 0), "(none)"},
        {"courseLesson of an unknown course", c.courseLesson("xyz", 1, 1), "(none)"},
        {"tg2Lesson", c.tg2Lesson(4), "tg2-4"},
        {"mat0Lesson", c.mat0Lesson(0), "mat0-0"},
        {"cs4Lesson", c.cs4Lesson(2), "cs4-2"},
        {"chemLesson", c.chemLesson(1), "chem-1"},
        {"bioLesson of an empty list", c.bioLesson(0), "(none)"},
    };
    for (const auto& lookup : cases)
        EXPECT_EQ(tagOf(lookup.found), lookup.expected) << lookup.what;

    // A fractional id is cut toward zero, so 5.7 counts as 5 once the text five is gone.
    const Content fractional(object(R"({"net": {"lessons": [{"id": 5.7, "tag": "5.7"}]}})"));
    EXPECT_EQ(tagOf(fractional.netLesson(5)), "5.7");
}

TEST(ContentLookup, ItLessonsKnowsOnlyYearsTwoToFour) {
    const Content& c = fixture();
    const std::pair<const char*, const char*> known[] = {
        {"net2", "net2-1"}, {"net3", "net3-1"}, {"net4", "net4-1"},
        {"hw2", "hw2-1"},   {"hw3", "hw3-1"},   {"hw4", "hw4-1"},
    };
    for (const auto& [key, tag] : known) {
        ASSERT_EQ(c.itLessons(key).size(), 1u) << key;
        EXPECT_EQ(tagOf(c.itLesson(key, 1)), tag) << key;
    }
    for (const char* key : {"net", "hw", "net1", "NET2", "", "net22"}) {
        EXPECT_TRUE(c.itLessons(key).empty()) << key;
        EXPECT_EQ(tagOf(c.itLesson(key, 1)), "(none)") << key;
    }
}

TEST(ContentLookup, EnglishAndGermanPickTheListByYear) {
    const Content& c = fixture();
    struct Case {
        std::int64_t year;
        std::int64_t id;
        const char* en;
        const char* de;
    };
    const Case cases[] = {
        {1, 1, "en-1", "de-1"},    {0, 1, "en-1", "de-1"},     {9, 1, "en-1", "de-1"},
        {-1, 1, "en-1", "de-1"},   {2, 1, "en2-1", "(none)"},  {3, 1, "en3-1", "de3-1"},
        {4, 1, "en4-1", "(none)"}, {3, 7, "(none)", "(none)"},
    };
    for (const auto& lookup : cases) {
        EXPECT_EQ(tagOf(c.enLesson(lookup.year, lookup.id)), lookup.en) << lookup.year;
        EXPECT_EQ(tagOf(c.deLesson(lookup.year, lookup.id)), lookup.de) << lookup.year;
    }
}

TEST(ContentLookup, CourseLessonsFollowTheFirstMatchingYear) {
    const Content& c = fixture();
    auto lessons = c.courseLessons("dej", 1);
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(tagOf(lessons[0]), "dej-1-1");
    EXPECT_TRUE(c.courseLessons("dej", 3).empty());
    EXPECT_TRUE(c.courseLessons("dej", 2).empty());
    EXPECT_TRUE(c.courseLessons("xyz", 1).empty());
    EXPECT_EQ(tagOf(c.courseYear("dej", 3)), "year without lessons");
    EXPECT_EQ(tagOf(c.courseYear("xyz", 1)), "(none)");
}

} // namespace
} // namespace qb

namespace qb {
namespace {

// The index gives the ids J::integer reads, in order, for the lists read afresh too (a course
// year's lessons), and nothing for lists it does not hold.
TEST(ContentLessonIds, IndexedListsGiveTheIdsTheLessonsHold) {
    const Content& c = fixture();
    const auto idsOf = [](const JList& lessons) {
        std::vector<std::int64_t> ids;
        for (const J& lesson : lessons)
            ids.push_back(lesson.integer("id", 0));
        return ids;
    };
    for (const JList* lessons : {&c.netLessons, &c.hw, &c.en, &c.mluvnice, &c.mat0})
        ASSERT_NE(c.lessonIds(*lessons), nullptr);
    EXPECT_EQ(*c.lessonIds(c.netLessons), (std::vector<std::int64_t>{0, 0, 2, 2, 5, 5}));
    EXPECT_EQ(*c.lessonIds(c.en), idsOf(c.en));
    const JList year = c.courseLessons("dej", 1);
    ASSERT_NE(c.lessonIds(year), nullptr);
    EXPECT_EQ(*c.lessonIds(year), idsOf(year));
    // Lists no figure counts, and empty ones, are not indexed.
    EXPECT_EQ(c.lessonIds(c.books), nullptr);
    EXPECT_EQ(c.lessonIds(c.german), nullptr);
    EXPECT_EQ(c.lessonIds(c.de2), nullptr);
    // A list of the same lessons cut short is another list.
    EXPECT_EQ(c.lessonIds(JList(c.en.begin(), c.en.begin() + 1)), nullptr);
}

} // namespace
} // namespace qb
