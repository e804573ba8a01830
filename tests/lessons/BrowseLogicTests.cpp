/*
 * Checks the logic behind the browse pages without drawing them: list progress, row keys, lesson
 * rows, the done count of a route and the entries of index pages. Most tests share browseContent
 * and differ in the keys they mark. The counts depend on how a key is put together from a prefix,
 * sometimes a year, and a lesson id, so the content reuses the same ids across lists to show when
 * a key is read from the wrong place.
 */
#include "LessonsContent.h"
#include "lessons/browse/IndexPages.h"
#include "lessons/browse/LessonListScreen.h"
#include "lessons/browse/LessonRowRule.h"
#include "lessons/browse/RouteProgress.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using lessons_test::ContentAndProgress;

// The progress holds the number of done rows and the index of the first open one. Done rows after
// the open one still count: done, open, done gives 2 and index 1. With no open row there is no
// index.
TEST(LessonList, CurrentRowIsTheFirstOpenOne) {
    struct Case {
        const char* name;
        std::vector<bool> done;
        ListProgress progress;
    } const cases[] = {
        {"no rows", {}, {0, std::nullopt}},
        {"done, open, done", {true, false, true}, {2, 1}},
        {"all done", {true, true, true}, {3, std::nullopt}},
        {"none done", {false, false}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listProgress(c.done), c.progress);
    }
}

// The first row keeps its id and later ones get "#" and their occurrence number, so the third "h1"
// becomes "h1#3".
TEST(LessonList, RowsThatShareAnIdStayApart) {
    EXPECT_EQ(distinctRowKeys({"h1", "h2", "h1", "h1"}),
              (std::vector<std::string>{"h1", "h2", "h1#2", "h1#3"}));
}

// The expected counts below are worked out from these lists, so adding a lesson or a word changes
// them. "hw" holds one lesson of each awkward sort: no title, a title key without translation, and
// no id.
constexpr const char* browseContent = R"({
  "i18n": {"hw_l1_title": {"cs": "Deska", "en": "Board"},
           "net_year1": {"cs": "1. ročník", "en": "Year 1"},
           "de_book_title": {"cs": "Učebnice", "en": "Course book"}},
  "hw": [{"id": 1, "titleKey": "hw_l1_title"}, {"id": 2}, {"id": 5, "titleKey": "untranslated"},
         {"titleKey": "no id"}],
  "net": {"lessons": []},
  "lit": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}],
  "lit2": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}, {"id": 6}],
  "lit3": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}],
  "lit4": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}, {"id": 6}, {"id": 7}],
  "de": [{"id": 1}, {"id": 2}],
  "de3": [{"id": 1}],
  "courses": [
    {"code": "ab", "titleKey": "Kurz", "subKey": "",
     "years": [{"year": 1, "lessons": [{"id": 5}]}, {"year": 2, "lessons": [{"id": 5}]},
               {"year": 4, "titleKey": "Y4", "prefix": "xyz", "lessons": [{"id": 5}]},
               "not an object"]},
    {"code": 12, "years": []}
  ],
  "german": [
    {"id": 1, "unlocked": true, "names": ["a", "b", "", "c"]},
    {"id": 2, "unlocked": 1, "names": ["a"]},
    {"id": 3, "unlocked": "true", "names": ["a"]},
    {"id": 4, "names": ["a"]}
  ],
  "progress": {"keys": {"hw.2": "hw.renamed"}}
})";

TEST(LessonRows, OneRowPerLessonByTheRowRule) {
    ContentAndProgress cp(browseContent);
    cp.markDone("hw.2");
    // The braces give the prefix of the row id, the prefix of the progress key and the function
    // that makes the route. Lesson 2 thus becomes row "h2", reads "hw.2" and leads to hwLesson(2).
    const auto rows = lessonRows(cp.content.hw, {"h", "hw.", &Route::hwLesson}, cp.content,
                                 UiLang::en, cp.progress);
    // Must hold before the loop, which indexes expected[] by the number of rows.
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        const char* id;
        const char* title;
        bool done;
        Route destination;
    } const expected[] = {
        {"h1", "Board", false, Route::hwLesson(1)},
        {"h2", "", true, Route::hwLesson(2)},
        {"h5", "untranslated", false, Route::hwLesson(5)},
        {"h0", "no id", false, Route::hwLesson(0)},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(rows[i].id, expected[i].id);
        EXPECT_EQ(rows[i].title, expected[i].title);
        EXPECT_EQ(rows[i].done, expected[i].done);
        EXPECT_EQ(rows[i].destination, expected[i].destination);
    }
}

TEST(RouteProgress, CountsWhatEachRouteLists) {
    ContentAndProgress cp(browseContent);
    // Some marks are there to be ignored: "ab3.5" must not count for year 2 of the course, which
    // reads "ab2.5", and "g.3.1" and "g.4.1" belong to closed word sets.
    for (const char* key : {"lit.1", "lit.2", "lit3.1", "lit3.2", "lit3.3", "lit3.4", "lit4.7",
                            "hw.2", "hw.0", "de.1.1", "de.9.2", "ab.5", "ab3.5", "xyz.5", "g.1.1",
                            "g.1.2", "g.2.1", "g.3.1", "g.4.1"})
        cp.markDone(key);
    // Literature sums four lists: 2 + 0 + 4 + 1 marks of 5 + 6 + 4 + 7 lessons, so 7 of 22. Word
    // sets count names that are not empty: unit 1 has three with two marked, unit 2 has one,
    // marked, so 3 of 4. Units 3 and 4 stay out, as the text "true" and a missing "unlocked" do
    // not open a set. An empty list gives 0 of 0, while a route that lists no countable lessons
    // gives no count.
    struct Case {
        const char* name;
        Route route;
        std::optional<DoneCount> count;
    } const cases[] = {
        {"literature years summed", Route::litYears(), DoneCount{7, 22}},
        {"one literature year", Route::lit3Map(), DoneCount{4, 4}},
        {"a key read under its alias, a lesson without id as 0", Route::hwMap(), DoneCount{2, 4}},
        {"no networking lessons", Route::netMap(), DoneCount{0, 0}},
        {"German year 1", Route::deMap(1), DoneCount{1, 2}},
        {"an unknown German year counts the year-1 list under its own year", Route::deMap(9),
         DoneCount{1, 2}},
        {"German year 3", Route::deMap(3), DoneCount{0, 1}},
        {"course year 1: code and id", Route::courseMap("ab", 1), DoneCount{1, 1}},
        {"course year 2: code, year and id", Route::courseMap("ab", 2), DoneCount{0, 1}},
        {"a course year's own prefix", Route::courseMap("ab", 4), DoneCount{1, 1}},
        {"an unknown course", Route::courseMap("zz", 1), DoneCount{0, 0}},
        {"word sets of the open units only", Route::roadmap(), DoneCount{3, 4}},
        {"the reading list has no count", Route::readingList(), std::nullopt},
        {"an index route has no count", Route::netYears(), std::nullopt},
        {"a lesson route has no count", Route::hwLesson(1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(routeProgress(cp.content, cp.progress, c.route), c.count);
    }
}

// Shows each entry as its badge text, else "icon" if it has a symbol, else "-", so that one
// comparison covers number, order and look of the cards.
std::vector<std::string> badges(const IndexPage& page) {
    std::vector<std::string> out;
    for (const IndexEntry& e : page.entries)
        out.push_back(e.badge.value_or(e.symbol ? "icon" : "-"));
    return out;
}

TEST(IndexPages, FixedPagesHaveTheirCards) {
    ContentAndProgress cp(browseContent);
    const IndexPage maths = subjectIndexPage(SubjectIndex::mat, cp.content, UiLang::cs);
    EXPECT_EQ(badges(maths), (std::vector<std::string>{"ZŠ", "1", "2", "3", "4"}));
    EXPECT_EQ(maths.entries[0].route, Route::mat0Map());
    EXPECT_EQ(maths.entries[4].route, Route::mat4Map());
    EXPECT_EQ(maths.entries[4].subtitle, "mat4_sub");
    EXPECT_EQ(maths.entries[1].subtitle, "mat_sub");

    const IndexPage german = subjectIndexPage(SubjectIndex::deHome, cp.content, UiLang::en);
    EXPECT_EQ(badges(german), (std::vector<std::string>{"icon", "1", "2", "3", "4"}));
    EXPECT_EQ(german.entries[0].title, "Course book");
    EXPECT_EQ(german.entries[0].symbol, PhIcon::bookOpen);
    EXPECT_EQ(german.entries[0].route, Route::roadmap());
    // The course book takes entry 0, so entry n is year n.
    EXPECT_EQ(german.entries[3].route, Route::deMap(3));
    EXPECT_EQ(german.entries[3].subtitle, "de_y3_sub");

    // Keys the table lacks show as written, in either language.
    const IndexPage hardware = subjectIndexPage(SubjectIndex::hw, cp.content, UiLang::en);
    EXPECT_EQ(hardware.title, "Technické vybavení");
    EXPECT_EQ(hardware.entries[2].title, "hw_year3");
    EXPECT_EQ(hardware.entries[2].route, Route::hw3Map());

    const IndexPage czech = subjectIndexPage(SubjectIndex::czechMap, cp.content, UiLang::cs);
    ASSERT_EQ(czech.entries.size(), 3u);
    EXPECT_EQ(czech.entries[2].route, Route::readingList());
    EXPECT_EQ(czech.entries[0].route, Route::litYears());

    const IndexPage networking = subjectIndexPage(SubjectIndex::net, cp.content, UiLang::cs);
    EXPECT_EQ(networking.entries[0].title, "1. ročník");
    EXPECT_EQ(subjectIndexPage(SubjectIndex::net, cp.content, UiLang::en).entries[0].title,
              "Year 1");
}

// A page follows the order of the "years" array and skips what is not an object. The badge is the
// position, the route uses the year's own number: the third entry has badge "3" but leads to year
// 4.
TEST(IndexPages, CourseYearsComeFromTheContent) {
    ContentAndProgress cp(browseContent);
    EXPECT_FALSE(courseYearsPage(cp.content, UiLang::cs, "zz"));
    const auto course = courseYearsPage(cp.content, UiLang::cs, "ab");
    ASSERT_TRUE(course);
    EXPECT_EQ(course->title, "Kurz");
    EXPECT_EQ(course->subtitle, "");
    EXPECT_EQ(badges(*course), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(course->entries[2].route, Route::courseMap("ab", 4));
    EXPECT_EQ(course->entries[2].title, "Y4");
    // A numeric code, and a course without years.
    const auto numbered = courseYearsPage(cp.content, UiLang::cs, "12");
    ASSERT_TRUE(numbered);
    EXPECT_TRUE(numbered->entries.empty());
}

} // namespace
} // namespace qb
