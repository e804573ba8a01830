/*
 * Checks the mapping from routes to screens against a small content document built as JSON text.
 * The fixture starts a model on that content; the first test builds the screen of each listed
 * route, compares its description and then checks that no kind of route was left out. The second
 * runs the completion callbacks the screens carry and watches the progress keys and the model's
 * tick, and the third looks into the listening and English units. Expected strings depend on the
 * ids and titles in the content, so the two have to be changed together.
 */
#include "core/routes/RouteSamples.h"
#include "core/stores/ProgressStore.h"
#include "lessons/code/CodeLessonScreen.h"
#include "model/AppModelFixture.h"
#include "practice/english/EngExScreen.h"
#include "practice/quiz/QuizScreens.h"
#include "routes/RouteContent.h"
#include "routes/RouteScreens.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using qb::Route;
using qb::RouteKind;
using qb::routes_test::describeScreen;
using qb::routes_test::screenOf;

// Lesson 4 in every subject list (titled "<list>_4", one slide; biology adds one without id
// or title), with the exceptions the cases below need: hardware lessons 1, 2 and 5, mathematics
// lesson 3 in years 0 and 1, German year-1 lessons 3 and 4 (3 a listening unit), English year-2
// lesson 1, year-3 lesson 12, programming year-2 lesson 14.
std::string lessonList(const std::string& name, std::initializer_list<int> ids) {
    // Builds a JSON array as text. For "net" and 4 the element is {"id": 4, "titleKey": "net_4",
    // "subKey": "net_4s", "slides": [{"title": "S"}]}, which is what slides() and yearList() below
    // spell out again. No ids give "[]".
    std::string list = "[";
    for (const int id : ids) {
        // The opening bracket alone has size 1, so a longer string means an element is already
        // there and needs a comma after it.
        if (list.size() > 1)
            list += ",";
        const std::string n = std::to_string(id);
        list += R"({"id": )" + n + R"(, "titleKey": ")" + name + "_" + n + R"(", "subKey": ")" +
                name + "_" + n + R"(s", "slides": [{"title": "S"}]})";
    }
    return list + "]";
}

std::string screensContent() {
    // Only "net_year1" has a translation here, and the network map is expected under its Czech
    // text. The other title keys, such as "hw_year1" or "net_4", have none and are expected to
    // show up as the key itself. "net" stands apart from the loop below because its list sits
    // inside an object under "lessons".
    std::string json = R"({
  "i18n": {"net_year1": {"cs": "Sítě 1", "en": "Networking 1"}},
  "net": {"lessons": )" +
                       lessonList("net", {4}) + "},\n";
    // Each of these names gets lesson 4 alone. The comma after every entry is needed since more
    // keys follow; the object is closed by the last block of this function.
    for (const char* name :
         {"net2", "net3", "net4", "hw2",  "hw3",  "hw4",  "on",   "on2",  "on3",  "on4",  "de2",
          "de3",  "de4",  "en",   "en4",  "lit",  "lit2", "lit3", "lit4", "chem", "mat2", "mat3",
          "mat4", "fyz",  "fyz2", "fyz3", "fyz4", "tg",   "tg2",  "tg3",  "tg4",  "pg",   "pg2",
          "pg3",  "pg4",  "sw",   "sw2",  "sw3",  "sw4",  "cs",   "cs3",  "cs4"})
        json += "\"" + std::string(name) + "\": " + lessonList(name, {4}) + ",\n";
    // Three lessons, so that one list shows several rows: 2 is marked done by the first test while
    // 1 and 5 stay open.
    json += "\"hw\": " + lessonList("hw", {1, 2, 5}) + ",\n";
    // A lesson without "id" or "titleKey" last.
    std::string bio = lessonList("bio", {4});
    // Inserts before the closing bracket, which turns "[{...}]" into "[{...}, {}]". The bare
    // object is expected as the row "b0 '' -> bioLesson(0)": id 0 and an empty title.
    json += "\"bio\": " + bio.insert(bio.size() - 1, ", {}") + ",\n";
    // Years 0 and 1 of mathematics both hold lesson 3, so their rows "m03" and "m13" differ in the
    // year digit alone.
    json += "\"mat0\": " + lessonList("mat0", {3}) + ",\n";
    json += "\"mat\": " + lessonList("mat", {3}) + ",\n";
    json += "\"en2\": " + lessonList("en2", {1}) + ",\n";
    // Ids 12 here and 14 below have two digits, so a row id such as "c214" is the prefix "c2"
    // followed by the whole lesson id.
    json += "\"en3\": " + lessonList("en3", {12}) + ",\n";
    json += "\"cs2\": " + lessonList("cs2", {14}) + ",\n";
    // The last block starts with "de" and closes the object, so it must stay last and without a
    // trailing comma. German lesson 3 carries the text "null" as its listening field and a plain
    // string among its gaps, both read by the last test; lesson 4 has no slides and no subKey.
    // Course "ab" uses lesson id 5 in all three years, so only the year can tell them apart. Year
    // 2 has no titles of its own, and year 3 has a "prefix" and a lesson without a title.
    json += R"(
  "de": [
    {"id": 3, "titleKey": "de_3", "listening": "null", "gaps": [{}, {}, "x"],
     "readQuiz": [{}, {}, {}], "quiz": [{}]},
    {"id": 4, "titleKey": "de_4"}
  ],
  "mluvnice": [{"id": 3, "name": "Shoda přísudku"}],
  "german": [{"id": 1, "title": "Erste", "unlocked": true}],
  "books": [{"id": "rur", "title": "R.U.R."}],
  "courses": [{"code": "ab", "years": [
    {"year": 1, "titleKey": "ab_y1", "subKey": "ab_y1s", "lessons": [{"id": 5, "titleKey": "ab_1_5"}]},
    {"year": 2, "lessons": [{"id": 5, "titleKey": "ab_2_5"}]},
    {"year": 3, "prefix": "xyz", "lessons": [{"id": 5}]}]}]
})";
    return json;
}

// Starts the model on the content above for each test anew, since gtest makes a fresh fixture
// object per test. Progress marked in one test is therefore not carried to another through this
// object.
class RouteScreens : public qb::test::AppModelFixture {
protected:
    // Kept as a member so that the buffer behind c_str() stays valid for the life of the fixture.
    // Don't change the string after SetUp.
    std::string content = screensContent();

    void SetUp() override {
        // Set before start(), so the model starts with this content.
        contentText = content.c_str();
        start();
    }

    std::string screen(const Route& route) {
        // The same model builds the screen and serves as the reference, so a branch that hands its
        // screen a different one shows up as " (another model)" in the text.
        return describeScreen(qb::routeScreen(*model, route), *model);
    }
};

// A route and the exact text describeScreen has to give for its screen.
struct ScreenCase {
    Route route;
    std::string screen;
};

// The slide lesson of a list: lesson 4 titled "<list>_4", leaving for `next`.
std::string slides(const std::string& list, int id, const char* next) {
    // slides("hw", 5, "hwEx(5)") gives "SlidesScreen(hw_5 | hw_5s | 1 slides | lesson 5 ->
    // hwEx(5))". It fits lists made by lessonList; lessons with other fields have their text
    // written out in the table.
    const std::string n = std::to_string(id);
    return "SlidesScreen(" + list + "_" + n + " | " + list + "_" + n + "s | 1 slides | lesson " +
           n + " -> " + next + ")";
}

// A year list of lesson 4 titled "<list>_4".
std::string yearList(const char* title, const char* sub, const std::string& list,
                     const char* rowPrefix, const char* opens) {
    // The 4 is fixed and follows the row prefix directly: prefix "m2" and list "mat2" give "m24
    // 'mat2_4'". Lists with other ids, several rows or a finished row can't use this helper and
    // are written out in the table.
    return "LessonListScreen(" + std::string(title) + " | " + sub + " | " + rowPrefix + "4 '" +
           list + "_4' -> " + opens + ")";
}

// Runs one table over all kinds of route. Differences are reported with EXPECT, so one wrong row
// doesn't hide the ones after it.
TEST_F(RouteScreens, EveryRouteCaseBuildsItsScreenWithTheValuesOfItsTable) {
    // Has to precede the loop, because the row of lesson 2 in the hardware map is expected with "
    // done".
    model->progress().mark("hw.2");
    // Some rows pin down what happens without matching content. German year 3 has its own list and
    // gives "d34 'de3_4'", while year 7 has none, takes the rows of "de" and still keeps 7 in row
    // ids and routes: "d73 'de_3' -> deLesson(7, 3)". An unknown lesson builds nothing for slide
    // and code lessons such as netLesson(99), but hw4Lesson(9) still builds its ItSlides.
    // Exercises with unknown ids build their screen too, with the bare id or with "no lesson".
    const ScreenCase cases[] = {
        // Hubs.
        {Route::welcome(), "PracticeHome"},
        {Route::subjects(), "PracticeHome"},
        {Route::stats(), "StatsScreen"},
        {Route::mistakes(), "MistakesScreen"},
        {Route::videos(), "VideoHubScreen"},
        {Route::exam(), "ExamScreen(none)"},
        {Route::exam("no-such-subject"), "ExamScreen(\"no-such-subject\")"},
        {Route::roadmap(), "RoadmapScreen"},
        {Route::deHome(), "DeHomeScreen"},
        {Route::netYears(), "NetYearsScreen"},
        {Route::hwYears(), "HwYearsScreen"},
        {Route::onYears(), "OnYearsScreen"},
        {Route::enYears(), "EnYearsScreen"},
        {Route::litYears(), "LitYearsScreen"},
        {Route::sciMap(), "SciMapScreen"},
        {Route::matYears(), "MatYearsScreen"},
        {Route::fyzYears(), "FyzYearsScreen"},
        {Route::tgYears(), "TgYearsScreen"},
        {Route::pgYears(), "PgYearsScreen"},
        {Route::swYears(), "SwYearsScreen"},
        {Route::csYears(), "CsYearsScreen"},
        {Route::czechMap(), "CzechMapScreen"},
        {Route::readingList(), "BookListScreen"},
        {Route::book("rur"), "BookScreen(rur)"},
        {Route::book("no-such-book"), "BookScreen(no-such-book)"},
        {Route::bookQuiz("rur"), "LitQuizScreen(rur)"},
        {Route::bookPlot("no-such-book"), "PlotScreen(no-such-book)"},
        {Route::courseYears("zz"), "CourseYearsScreen(zz)"},

        // Lesson lists: the row rule over one content list.
        {Route::netMap(), yearList("Sítě 1", "net_sub", "net", "n", "netLesson(4)")},
        {Route::hwMap(), "LessonListScreen(hw_year1 | hw_sub | h1 'hw_1' -> hwLesson(1) | h2 "
                         "'hw_2' done -> hwLesson(2) | h5 'hw_5' -> hwLesson(5))"},
        {Route::onMap(), yearList("on_year1", "on_sub", "on", "o", "onLesson(4)")},
        {Route::on2Map(), yearList("on_year2", "on2_sub", "on2", "o2", "on2Lesson(4)")},
        {Route::on3Map(), yearList("on_year3", "on3_sub", "on3", "o3", "on3Lesson(4)")},
        {Route::on4Map(), yearList("on_year4", "on4_sub", "on4", "o4", "on4Lesson(4)")},
        {Route::litMap(), yearList("lit_year1", "lit_sub", "lit", "l", "litLesson(4)")},
        {Route::lit2Map(), yearList("lit_year2", "lit2_sub", "lit2", "l2", "lit2Lesson(4)")},
        {Route::lit3Map(), yearList("lit_year3", "lit3_sub", "lit3", "l3", "lit3Lesson(4)")},
        {Route::lit4Map(), yearList("lit_year4", "lit4_sub", "lit4", "l4", "lit4Lesson(4)")},
        {Route::chemMap(), yearList("Chemie", "chem_sub", "chem", "c", "chemLesson(4)")},
        {Route::bioMap(),
         "LessonListScreen(Biologie | bio_sub | b4 'bio_4' -> bioLesson(4) | b0 '' "
         "-> bioLesson(0))"},
        {Route::mat0Map(),
         "LessonListScreen(mat0_year | mat0_sub | m03 'mat0_3' -> mat0Lesson(3))"},
        {Route::matMap(), "LessonListScreen(mat_year1 | mat_sub | m13 'mat_3' -> matLesson(3))"},
        {Route::mat2Map(), yearList("mat_year2", "mat2_sub", "mat2", "m2", "mat2Lesson(4)")},
        {Route::mat3Map(), yearList("mat_year3", "mat3_sub", "mat3", "m3", "mat3Lesson(4)")},
        {Route::mat4Map(), yearList("mat_year4", "mat4_sub", "mat4", "m4", "mat4Lesson(4)")},
        {Route::fyzMap(), yearList("fyz_year1", "fyz_sub", "fyz", "f", "fyzLesson(4)")},
        {Route::fyz2Map(), yearList("fyz_year2", "fyz2_sub", "fyz2", "f2", "fyz2Lesson(4)")},
        {Route::fyz3Map(), yearList("fyz_year3", "fyz3_sub", "fyz3", "f3", "fyz3Lesson(4)")},
        {Route::fyz4Map(), yearList("fyz_year4", "fyz4_sub", "fyz4", "f4", "fyz4Lesson(4)")},
        {Route::tgMap(), yearList("tg_year1", "tg_sub", "tg", "t", "tgLesson(4)")},
        {Route::tg2Map(), yearList("tg_year2", "tg2_sub", "tg2", "t2", "tg2Lesson(4)")},
        {Route::tg3Map(), yearList("tg_year3", "tg3_sub", "tg3", "t3", "tg3Lesson(4)")},
        {Route::tg4Map(), yearList("tg_year4", "tg4_sub", "tg4", "t4", "tg4Lesson(4)")},
        {Route::pgMap(), yearList("pg_year1", "pg_sub", "pg", "p", "pgLesson(4)")},
        {Route::pg2Map(), yearList("pg_year2", "pg2_sub", "pg2", "p2", "pg2Lesson(4)")},
        {Route::pg3Map(), yearList("pg_year3", "pg3_sub", "pg3", "p3", "pg3Lesson(4)")},
        {Route::pg4Map(), yearList("pg_year4", "pg4_sub", "pg4", "p4", "pg4Lesson(4)")},
        {Route::swMap(), yearList("sw_year1", "sw_sub", "sw", "s", "swLesson(4)")},
        {Route::sw2Map(), yearList("sw_year2", "sw2_sub", "sw2", "s2", "sw2Lesson(4)")},
        {Route::sw3Map(), yearList("sw_year3", "sw3_sub", "sw3", "s3", "sw3Lesson(4)")},
        {Route::sw4Map(), yearList("sw_year4", "sw4_sub", "sw4", "s4", "sw4Lesson(4)")},
        {Route::csMap(), yearList("cs_year1", "cs_sub", "cs", "c", "csLesson(4)")},
        {Route::cs2Map(), "LessonListScreen(cs_year2 | cs2_sub | c214 'cs2_14' -> cs2Lesson(14))"},
        {Route::cs3Map(), yearList("cs_year3", "cs3_sub", "cs3", "c3", "cs3Lesson(4)")},
        {Route::cs4Map(), yearList("cs_year4", "cs4_sub", "cs4", "c4", "cs4Lesson(4)")},
        // The IT course years leave the rows to their screen.
        {Route::net2Map(), "ItYearList(net2, net_year2, net2_sub, 7 -> net2Lesson(7))"},
        {Route::net3Map(), "ItYearList(net3, net_year3, net3_sub, 7 -> net3Lesson(7))"},
        {Route::net4Map(), "ItYearList(net4, net_year4, net4_sub, 7 -> net4Lesson(7))"},
        {Route::hw2Map(), "ItYearList(hw2, hw_year2, hw2_sub, 7 -> hw2Lesson(7))"},
        {Route::hw3Map(), "ItYearList(hw3, hw_year3, hw3_sub, 7 -> hw3Lesson(7))"},
        {Route::hw4Map(), "ItYearList(hw4, hw_year4, hw4_sub, 7 -> hw4Lesson(7))"},
        // German and English years keep the route's year, also when they fall back to year 1.
        {Route::deMap(3), "LessonListScreen(de_year3 | de_y3_sub | d34 'de3_4' -> deLesson(3, 4))"},
        {Route::deMap(7), "LessonListScreen(de_year7 | de_y7_sub | d73 'de_3' -> deLesson(7, 3) | "
                          "d74 'de_4' -> deLesson(7, 4))"},
        {Route::enMap(2), "LessonListScreen(en_year2 | en_y2_sub | e21 'en2_1' -> enLesson(2, 1))"},
        {Route::unitMap(1), "UnitMapScreen(1)"},
        {Route::courseMap("ab", 2), "LessonListScreen( |  | ab2_5 'ab_2_5' -> courseLesson(\"ab\", "
                                    "2, 5))"},
        {Route::courseMap("ab", 1), "LessonListScreen(ab_y1 | ab_y1s | ab1_5 'ab_1_5' -> "
                                    "courseLesson(\"ab\", 1, 5))"},
        {Route::courseMap("zz", 1), "LessonListScreen( | )"},
        {Route::mluvnice(), "LessonListScreen(Mluvnice | mluv_sub | m3 'Shoda přísudku' -> "
                            "mluvEx(3))"},

        // Slide lessons: the lesson and the exercise of the same payload.
        {Route::netLesson(4), slides("net", 4, "netEx(4)")},
        {Route::hwLesson(5), slides("hw", 5, "hwEx(5)")},
        {Route::onLesson(4), slides("on", 4, "onEx(4)")},
        {Route::on2Lesson(4), slides("on2", 4, "on2Ex(4)")},
        {Route::on3Lesson(4), slides("on3", 4, "on3Ex(4)")},
        {Route::on4Lesson(4), slides("on4", 4, "on4Ex(4)")},
        {Route::litLesson(4), slides("lit", 4, "litEx(4)")},
        {Route::lit2Lesson(4), slides("lit2", 4, "lit2Ex(4)")},
        {Route::lit3Lesson(4), slides("lit3", 4, "lit3Ex(4)")},
        {Route::lit4Lesson(4), slides("lit4", 4, "lit4Ex(4)")},
        {Route::chemLesson(4), slides("chem", 4, "chemEx(4)")},
        {Route::bioLesson(4), slides("bio", 4, "bioEx(4)")},
        {Route::mat0Lesson(3), slides("mat0", 3, "mat0Ex(3)")},
        {Route::matLesson(3), slides("mat", 3, "matEx(3)")},
        {Route::mat2Lesson(4), slides("mat2", 4, "mat2Ex(4)")},
        {Route::mat3Lesson(4), slides("mat3", 4, "mat3Ex(4)")},
        {Route::mat4Lesson(4), slides("mat4", 4, "mat4Ex(4)")},
        {Route::fyzLesson(4), slides("fyz", 4, "fyzEx(4)")},
        {Route::fyz2Lesson(4), slides("fyz2", 4, "fyz2Ex(4)")},
        {Route::fyz3Lesson(4), slides("fyz3", 4, "fyz3Ex(4)")},
        {Route::fyz4Lesson(4), slides("fyz4", 4, "fyz4Ex(4)")},
        {Route::tgLesson(4), slides("tg", 4, "tgEx(4)")},
        {Route::tg2Lesson(4), slides("tg2", 4, "tg2Ex(4)")},
        {Route::tg3Lesson(4), slides("tg3", 4, "tg3Ex(4)")},
        {Route::tg4Lesson(4), slides("tg4", 4, "tg4Ex(4)")},
        {Route::pgLesson(4), slides("pg", 4, "pgEx(4)")},
        {Route::pg2Lesson(4), slides("pg2", 4, "pg2Ex(4)")},
        {Route::pg3Lesson(4), slides("pg3", 4, "pg3Ex(4)")},
        {Route::pg4Lesson(4), slides("pg4", 4, "pg4Ex(4)")},
        {Route::swLesson(4), slides("sw", 4, "swEx(4)")},
        {Route::sw2Lesson(4), slides("sw2", 4, "sw2Ex(4)")},
        {Route::sw3Lesson(4), slides("sw3", 4, "sw3Ex(4)")},
        {Route::sw4Lesson(4), slides("sw4", 4, "sw4Ex(4)")},
        {Route::deLesson(3, 4), slides("de3", 4, "deEx(3, 4)")},
        {Route::deLesson(7, 4), "SlidesScreen(de_4 |  | 0 slides | lesson 4 -> deEx(7, 4))"},
        {Route::enLesson(3, 12), slides("en3", 12, "enEx(3, 12)")},
        {Route::courseLesson("ab", 2, 5), "SlidesScreen(ab_2_5 |  | 0 slides | lesson 5 -> "
                                          "courseEx(\"ab\", 2, 5))"},
        // IT course lessons: the screen looks its lesson up.
        {Route::net2Lesson(4), "ItSlides(net2, 4 -> net2Ex(4))"},
        {Route::net3Lesson(4), "ItSlides(net3, 4 -> net3Ex(4))"},
        {Route::net4Lesson(4), "ItSlides(net4, 4 -> net4Ex(4))"},
        {Route::hw2Lesson(4), "ItSlides(hw2, 4 -> hw2Ex(4))"},
        {Route::hw3Lesson(4), "ItSlides(hw3, 4 -> hw3Ex(4))"},
        {Route::hw4Lesson(9), "ItSlides(hw4, 9 -> hw4Ex(9))"},
        // Programming lessons.
        {Route::csLesson(4), "CodeLessonScreen(lesson 4)"},
        {Route::cs2Lesson(14), "CodeLessonScreen(lesson 14)"},
        {Route::cs3Lesson(4), "CodeLessonScreen(lesson 4)"},
        {Route::cs4Lesson(4), "CodeLessonScreen(lesson 4)"},
        // A missing lesson leaves the page empty.
        {Route::netLesson(99), "nothing"},
        {Route::deLesson(2, 9), "nothing"},
        {Route::courseLesson("zz", 1, 5), "nothing"},
        {Route::cs3Lesson(99), "nothing"},

        // Exercises: the screen gets the id, and the year or area its table names.
        {Route::netEx(4), "NetQuizScreen(4)"},
        {Route::hwEx(5), "HwQuizScreen(5)"},
        {Route::onEx(4), "OnQuizScreen(4)"},
        {Route::on2Ex(4), "On2QuizScreen(4)"},
        {Route::on3Ex(4), "On3QuizScreen(4)"},
        {Route::on4Ex(4), "On4QuizScreen(4)"},
        {Route::litEx(4), "LitYearQuizScreen(1, 4)"},
        {Route::lit2Ex(4), "LitYearQuizScreen(2, 4)"},
        {Route::lit3Ex(4), "LitYearQuizScreen(3, 4)"},
        {Route::lit4Ex(4), "LitYearQuizScreen(4, 4)"},
        {Route::chemEx(4), "SciQuizScreen(chem, 4)"},
        {Route::bioEx(4), "SciQuizScreen(bio, 4)"},
        {Route::mat0Ex(2), "MathPracticeScreen(0, 2)"},
        {Route::matEx(2), "MathPracticeScreen(1, 2)"},
        {Route::mat2Ex(4), "MathPracticeScreen(2, 4)"},
        {Route::mat3Ex(4), "MathPracticeScreen(3, 4)"},
        {Route::mat4Ex(4), "MathPracticeScreen(4, 4)"},
        {Route::fyzEx(4), "FyzQuizScreen(1, 4)"},
        {Route::fyz2Ex(4), "FyzQuizScreen(2, 4)"},
        {Route::fyz3Ex(4), "FyzQuizScreen(3, 4)"},
        {Route::fyz4Ex(4), "FyzQuizScreen(4, 4)"},
        {Route::tgEx(4), "TgQuizScreen(1, 4)"},
        {Route::tg2Ex(4), "TgQuizScreen(2, 4)"},
        {Route::tg3Ex(4), "TgQuizScreen(3, 4)"},
        {Route::tg4Ex(4), "TgQuizScreen(4, 4)"},
        {Route::pgEx(4), "PgQuizScreen(1, 4)"},
        {Route::pg2Ex(4), "PgQuizScreen(2, 4)"},
        {Route::pg3Ex(4), "PgQuizScreen(3, 4)"},
        {Route::pg4Ex(4), "PgQuizScreen(4, 4)"},
        {Route::swEx(4), "SwQuizScreen(1, 4)"},
        {Route::sw2Ex(4), "SwQuizScreen(2, 4)"},
        {Route::sw3Ex(4), "SwQuizScreen(3, 4)"},
        {Route::sw4Ex(4), "SwQuizScreen(4, 4)"},
        // A missing lesson still builds the screen, which shows nothing.
        {Route::swEx(99), "SwQuizScreen(1, 99)"},
        {Route::net2Ex(4), "ChoiceLessonScreen(lesson 4)"},
        {Route::net3Ex(4), "ChoiceLessonScreen(lesson 4)"},
        {Route::net4Ex(4), "ChoiceLessonScreen(lesson 4)"},
        {Route::hw2Ex(4), "ChoiceLessonScreen(lesson 4)"},
        {Route::hw3Ex(4), "ChoiceLessonScreen(lesson 4)"},
        {Route::hw4Ex(4), "ChoiceLessonScreen(lesson 4)"},
        {Route::net2Ex(99), "ChoiceLessonScreen(no lesson)"},
        {Route::courseEx("ab", 2, 5), "ChoiceLessonScreen(lesson 5)"},
        {Route::courseEx("zz", 2, 5), "ChoiceLessonScreen(no lesson)"},
        {Route::germanEx(1, 2), "GermanExercise(1, 2)"},
        {Route::vocab(1), "VocabExercise(1)"},
        {Route::mluvEx(3), "MluvExercise(3)"},
        {Route::deEx(5, 3), "EngExScreen(de-DE, 5, 3)"},
        {Route::enEx(3, 12), "EngExScreen(en-GB, 3, 12)"},
    };

    // Collects kinds and not whole routes, so several rows of one kind, such as the two exam rows,
    // count once. A kind from routesOfEveryCase that has no row in the table fails the check after
    // the loop, which makes a new kind of route require a row here.
    std::set<RouteKind> covered;
    for (const ScreenCase& c : cases) {
        // Adds the route to any failure in this pass; without it the message would show two screen
        // texts but not which row they belong to.
        SCOPED_TRACE(testing::PrintToString(c.route));
        EXPECT_EQ(screen(c.route), c.screen);
        covered.insert(c.route.kind());
    }
    // Every case of the route has its row above.
    for (const Route& route : qb::routesOfEveryCase({}))
        EXPECT_TRUE(covered.contains(route.kind())) << testing::PrintToString(route);
    // The table builds both hwLesson(5) and hwEx(5), and nothing here marks "hw.5", so a mark
    // found now could only come from building a screen.
    EXPECT_EQ(model->progress().done("hw.5"), false) << "building marks nothing";
}

// Builds each screen, takes out the callback that finishes it and calls that directly, without any
// user input. All cases share one model, so the marks add up and the keys in the table must differ
// from each other; the checks after the loop rely on those marks.
TEST_F(RouteScreens, CompletionsMarkTheKeyTheirListReadsOnEveryCall) {
    // The completions a branch makes itself; the quiz screens of the other exercises make
    // their own.
    struct Case {
        Route route;
        // The expected progress key. Year 1 of a course uses the bare code ("ab.5"), year 2 adds
        // its number ("ab2.5"), and year 3 takes the "prefix" from the content ("xyz.5"). German
        // year 5 is marked as "de.5.3", under the route's year, though its lesson comes from the
        // year 1 list.
        const char* key;
    } const cases[] = {
        {Route::hw3Ex(4), "hw3.4"},
        {Route::net2Ex(4), "net2.4"},
        {Route::courseEx("ab", 1, 5), "ab.5"},
        {Route::courseEx("ab", 2, 5), "ab2.5"},
        {Route::courseEx("ab", 3, 5), "xyz.5"},
        {Route::cs2Lesson(14), "cs2.14"},
        {Route::csLesson(4), "cs.4"},
        {Route::deEx(5, 3), "de.5.3"},
        {Route::enEx(3, 12), "en.3.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Must outlive `complete`: screenOf returns a pointer into this node, and the lambda for
        // EngExScreen keeps such a pointer.
        const qb::ui::Node node = qb::routeScreen(*model, c.route);
        // Stays empty if the route built none of the three screens below, or one whose callback is
        // unset. The ASSERT_TRUE that follows catches both before the call, as calling an empty
        // std::function throws.
        std::function<void()> complete;
        // The three screens finish in different ways: two hold a ready callback under different
        // names, while EngExScreen has a `mark` that needs model, year and id, so it is wrapped to
        // fit the same signature.
        if (const auto* s = screenOf<qb::ChoiceLessonScreen>(node))
            complete = s->onDone;
        else if (const auto* code = screenOf<qb::CodeLessonScreen>(node))
            complete = code->onSuccess;
        else if (const auto* unit = screenOf<qb::EngExScreen>(node))
            complete = [unit] { unit->mark(*unit->vm, unit->year, unit->id); };
        ASSERT_TRUE(complete);
        // Without this, a key that was already set would let the check after complete() pass even
        // if the callback did nothing. As an ASSERT it ends the whole test, including the cases
        // still to come.
        ASSERT_FALSE(model->progress().done(c.key));
        // Read after the screen is built, so that only the completion itself is counted.
        const auto before = model->tick();
        complete();
        EXPECT_TRUE(model->progress().done(c.key));
        // Exactly one tick per completion: a callback that marks without a tick, or ticks twice,
        // fails here.
        EXPECT_EQ(model->tick(), before + 1);
        // Again, though already done: another mark and another tick.
        complete();
        // Counted from the same starting value, so two completions make +2. A callback that
        // skipped keys already done would stop at +1.
        EXPECT_EQ(model->tick(), before + 2);
    }
    // The lists read the same keys.
    EXPECT_NE(screen(Route::courseMap("ab", 3)).find("ab3_5 '' done"), std::string::npos);
    // Only the start of the row is searched for, as the full text of this list is compared in the
    // first test.
    EXPECT_NE(screen(Route::cs2Map()).find("c214 'cs2_14' done"), std::string::npos);
}

// Follows a listening unit from its route through the lesson lookup to the state its exercise
// starts with, then does the lookup for an English unit.
TEST_F(RouteScreens, AListeningUnitStartsFromItsLessonAndVoice) {
    // German year 5 is no year of its own: year 1's lesson 3, under the route's year.
    const qb::ui::Node node = qb::routeScreen(*model, Route::deEx(5, 3));
    // Points into `node`, which therefore has to stay in scope while `unit` is used.
    const auto* unit = screenOf<qb::EngExScreen>(node);
    ASSERT_NE(unit, nullptr);
    // Looks the lesson up with the values the screen itself carries, 5 and 3, the way the screen
    // would be asked for it.
    const auto lesson = unit->lessonOf(*model, unit->year, unit->id);
    ASSERT_TRUE(lesson.has_value());
    // The content has no "de5" list, so the title "de_3" shows that the lesson was taken from
    // "de".
    EXPECT_EQ(lesson->str("titleKey"), "de_3");
    EXPECT_FALSE(lesson->strOrNull("listening")) << "the text \"null\" is no listening text";

    const qb::EngExState start = qb::EngExState::start(lesson);
    // The lesson has three gaps, {}, {} and "x"; the string is passed over, which leaves two empty
    // answers. The parentheses around the vector are needed because the macro would otherwise
    // split its arguments at the comma inside the braces.
    EXPECT_EQ(start.answers.gaps, (std::vector<std::string>{"", ""})) << "objects only";
    // This lesson has no usable listening text, and its transcript is open from the start.
    EXPECT_TRUE(start.showTranscript);
    // One check for three flags: any of them being true at the start fails it.
    EXPECT_FALSE(start.revealed || start.showModel || start.answers.played);

    // English units look their lesson up themselves and mark the English key.
    const qb::ui::Node english = qb::routeScreen(*model, Route::enEx(3, 12));
    const auto* englishUnit = screenOf<qb::EngExScreen>(english);
    ASSERT_NE(englishUnit, nullptr);
    // Year 3 has its own list "en3", whose single lesson is 12, so the title must be "en3_12".
    const auto englishLesson = englishUnit->lessonOf(*model, 3, 12);
    ASSERT_TRUE(englishLesson.has_value());
    EXPECT_EQ(englishLesson->str("titleKey"), "en3_12");
}

} // namespace
