#include "content/ContentChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qb {
namespace {

using contentcheck::Problems;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

Content contentOf(const char* json) {
    auto object = J::parse(json);
    EXPECT_TRUE(object.has_value()) << json;
    return Content(object.value_or(J()));
}

struct Fault {
    const char* json;
    const char* reported; // a part of the problem text, place included
};

void expectReported(Problems (*check)(const Content&), const std::vector<Fault>& faults) {
    for (const Fault& fault : faults)
        EXPECT_THAT(check(contentOf(fault.json)), Contains(HasSubstr(fault.reported)))
            << fault.json;
}

TEST(ContentChecks, KeyListReportsMissingTextsAndWrongPlaceholders) {
    const Content content = contentOf(R"({"i18n": {
        "only_cs": {"cs": "Jen česky"},
        "two_args": {"cs": "%s z %s", "en": "%s of"},
        "plain": {"cs": "Text %s", "en": "Text"},
        "fine": {"cs": "Ahoj %s", "en": "Hello %s"}}})");
    const std::vector<contentcheck::KeyUse> keys = {
        {"absent", 0}, {"only_cs", 0}, {"two_args", 2}, {"plain", 0}, {"fine", 1}};
    const Problems problems = contentcheck::untranslatedKeys(content, keys);
    EXPECT_THAT(problems, Contains(HasSubstr("\"absent\" is missing")));
    EXPECT_THAT(problems, Contains(HasSubstr("\"only_cs\" has no English text")));
    EXPECT_THAT(problems, Contains(HasSubstr("English text of \"two_args\" holds 1 %s for 2")));
    EXPECT_THAT(problems, Contains(HasSubstr("Czech text of \"plain\" holds 1 %s for 0")));
    EXPECT_EQ(problems.size(), 4u) << "\"fine\" passes";
}

TEST(ContentChecks, KeyListFileSkipsCommentsAndReadsArgumentCounts) {
    const std::string path = std::string(QB_TEST_BINARY_DIR) + "/content_checks_keys.txt";
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("# comment\n\nback\nexam_score_fmt\t3\r\nMaturitní četba\n", file);
        std::fclose(file);
    }
    const auto keys = contentcheck::readKeyList(path);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, "back");
    EXPECT_EQ(keys[0].arguments, 0u);
    EXPECT_EQ(keys[1].key, "exam_score_fmt");
    EXPECT_EQ(keys[1].arguments, 3u);
    EXPECT_EQ(keys[2].key, "Maturitní četba");
}

TEST(ContentChecks, ReportsContentKeysWithoutTexts) {
    expectReported(contentcheck::untranslatedContentKeys,
                   {
                       {R"({"hw": [{"id": 1, "titleKey": "hw_x"}]})",
                        "hw lesson 1: titleKey \"hw_x\" has no Czech nor English text"},
                       {R"({"subjects": [{"icon": "wifi", "key": "net_name"}],
                            "i18n": {"net_name": {"cs": "Sítě"}}})",
                        "subject wifi: key \"net_name\" has no English text"},
                       {R"({"german": [{"id": 0, "sub": "u_sub", "names": ["A"],
                            "exercises": {"1": {"type": "choice", "sub": "s"}}},
                            {"id": 1, "sub": "u_sub", "names": []}],
                            "i18n": {"u_sub": {"cs": "a", "en": "b"}}})",
                        "german unit 0 exercise 1: sub \"s\""},
                       {R"({"books": [{"id": "b", "quizTitle": "q"}]})", "book b: quizTitle"},
                       {R"({"courses": [{"code": "ab", "years": [{"year": 2,
                            "lessons": [{"id": 5, "exTitleKey": "e"}]}]}]})",
                        "course ab year 2 lesson 5: exTitleKey"},
                   });
}

TEST(ContentChecks, ReportsProgressKeysMissingFromTheMap) {
    expectReported(contentcheck::untrackedProgressKeys,
                   {
                       {R"({"hw": [{"id": 4}]})", "\"hw.4\" is missing"},
                       {R"({"en3": [{"id": 2}]})", "\"en.3.2\" is missing"},
                       {R"({"mluvnice": [{"id": 7, "type": "choice"}]})", "\"mluv.7\" is missing"},
                       {R"({"german": [{"id": 2, "names": ["a", "b"], "branch": "u3vocab"}],
                            "progress": {"keys": {"g.2.1": "g.2.1", "g.2.2": "g.2.2"}}})",
                        "\"g.2.vocab\" is missing"},
                       {R"({"books": [{"id": "x", "quiz": [{}], "plot": [{}]}],
                            "progress": {"keys": {"book.x.quiz": "book.x.quiz"}}})",
                        "\"book.x.plot\" is missing"},
                       {R"({"courses": [{"code": "ab", "years": [
                            {"year": 1, "lessons": [{"id": 5}]},
                            {"year": 2, "lessons": [{"id": 5}]},
                            {"year": 3, "prefix": "xyz", "lessons": [{"id": 5}]}]}],
                            "progress": {"keys": {"ab.5": "ab.5", "xyz.5": "xyz.5"}}})",
                        "\"ab2.5\" is missing"},
                       {R"({"hw": [{"id": 1}], "progress": {"keys": {"hw.1": ""}}})",
                        "\"hw.1\" maps to an empty key"},
                       {R"({"progress": {"keys": {"hw.1": "hw.1"}, "legacy": {"old": "hw.9"}}})",
                        "\"old\" migrates to \"hw.9\""},
                   });
    const Content tracked = contentOf(R"({"hw": [{"id": 1}], "mluvnice": [{"id": 3}],
        "progress": {"keys": {"hw.1": "stored.1", "mluv.3": "mluv.3"}, "legacy": {"old": "stored.1"}}})");
    EXPECT_THAT(contentcheck::untrackedProgressKeys(tracked), IsEmpty());
}

TEST(ContentChecks, ReportsExercisesThatCannotBeFinished) {
    expectReported(
        contentcheck::unfinishableExercises,
        {
            {R"({"mluvnice": [{"id": 1, "type": "Choice"}]})",
             "mluvnice 1 (Choice): the exercise kind is unknown"},
            {R"({"mluvnice": [{"id": 2, "type": "choice", "questions": [
                 {"prompt": "?", "options": ["a", "b"], "correct": 2}]}]})",
             "mluvnice 2 (choice) question 1: \"correct\" 2 is not one of the options"},
            {R"({"mluvnice": [{"id": 3, "type": "dialog", "pool": ["bin"],
                 "dialogues": [{"rows": [{"answer": "bist"}]}]}]})",
             "mluvnice 3 (dialog) line 1: the word pool does not offer \"bist\""},
            {R"({"mluvnice": [{"id": 4, "type": "fill", "pool": ["mein"],
                 "rows": [{"segs": ["Das ist", "Mutter."], "answers": ["meine|deine"]}]}]})",
             "mluvnice 4 (fill) row 1: the word pool does not offer \"meine|deine\""},
            {R"({"mluvnice": [{"id": 5, "type": "hangman", "words": ["Žába"],
                 "letters": ["z", "a", "b", "á"]}]})",
             "mluvnice 5 (hangman): the keyboard cannot spell \"Žába\""},
            {R"({"mluvnice": [{"id": 6, "type": "assign", "groups": ["a", "b"],
                 "items": [{"label": "x", "group": 2}]}]})",
             "mluvnice 6 (assign) item 1: group 2 has no card"},
            {R"({"mluvnice": [{"id": 7, "type": "typed",
                 "rows": [{"answers": ["a"], "hints": ["1", "2"]}]}]})",
             "mluvnice 7 (typed) row 1: it shows a field without an answer"},
            {R"({"mluvnice": [{"id": 8, "type": "table", "persons": ["ich", "du"],
                 "nouns": ["sein"], "answers": [["bin"]]}]})",
             "mluvnice 8 (table) answer row 1"},
            {R"({"mluvnice": [{"id": 9, "type": "kw",
                 "rows": [{"answers": ["a"]}, {"answers": [" kw:metafora"]}]}]})",
             "mluvnice 9 (kw) row 2: no typed text matches \" kw:metafora\""},
            {R"({"mluvnice": [{"id": 9, "type": "letters",
                 "rows": [{"segs": ["H"], "answers": ["num:5|kw:pět"]}]}]})",
             "mluvnice 9 (letters) row 1: no typed text matches"},
            {R"({"german": [{"id": 2, "names": ["a"], "exercises": {"1": {"type": "kw",
                 "rows": [{"answers": ["kw:halb acht|es ist halb acht"]}]}}}]})",
             "german unit 2 exercise 1 (kw) row 1: the answer shown, \"halb acht\", is not "
             "accepted"},
            {R"({"mluvnice": [{"id": 8, "type": "table", "persons": ["ich"],
                 "nouns": ["sein"], "answers": [["||"]]}]})",
             "mluvnice 8 (table) answer row 1: it needs one form"},
            {R"({"mluvnice": [{"id": 10, "type": "ordne", "fwPool": ["Wo"], "ansPool": [],
                 "rows": [{"fw": "Wo", "ans": "In Brno."}]}]})",
             "mluvnice 10 (ordne) row 1: the word pool does not offer \"In Brno.\""},
            {R"({"mluvnice": [{"id": 11, "type": "reveal"}]})",
             "mluvnice 11 (reveal): it has no items"},
            {R"({"german": [{"id": 0, "names": ["A", "B"],
                 "exercises": {"1": {"type": "reveal", "items": [{}]}}}]})",
             "german unit 0 exercise 2: it has no exercise"},
            {R"({"german": [{"id": 1, "names": [], "branch": "u2vocab",
                 "vocab": {"type": "vocab", "sections": [{"rows": [{"prompt": "pes"}]}]}}]})",
             "german unit 1 vocabulary (vocab) card \"pes\": it has no answer"},
            {R"({"net": {"lessons": [{"id": 1}], "tasks": [{"prompt": "p", "solution": "s"}],
                 "answers": [[{"pfx": 31, "net": "10.0.0.0", "bcast": "10.0.0.1",
                               "lo": "10.0.0.0", "hi": "10.0.0.1"}]]}})",
             "net task 1 subnet 1: prefix /31 cannot be picked"},
            {R"({"net": {"lessons": [{"id": 1}], "tasks": [{"prompt": "p", "solution": "s"}],
                 "answers": [[{"pfx": 26, "net": "192.168.1.64", "bcast": "192.168.1.128",
                               "lo": "192.168.1.65", "hi": "192.168.1.127"}]]}})",
             "net task 1 subnet 1: network, broadcast and host range disagree with /26"},
            {R"({"net": {"lessons": [{"id": 1}], "tasks": [{"prompt": "p", "solution": "s"}],
                 "answers": [[{"pfx": 25, "net": "10.0.0.0", "bcast": "10.0.0.127",
                               "lo": "10.0.0.1", "hi": "10.0.0.126"},
                              {"pfx": 26, "net": "10.0.0.64", "bcast": "10.0.0.127",
                               "lo": "10.0.0.65", "hi": "10.0.0.126"}]]}})",
             "net task 1 subnet 2: it overlaps an earlier subnet"},
            {R"({"en2": [{"id": 4, "gaps": [{"prompt": "x"}]}]})",
             "en2 lesson 4 gap 1: it has no answer"},
            {R"({"de": [{"id": 1, "writing": {"prompt": "p", "keys": "weil|-"}}]})",
             "de lesson 1 writing: the key \"-\" can never be found"},
            {R"({"mat2": [{"id": 3, "problems": [{"prompt": "p", "answer": "Num:5"}]}]})",
             "mat2 lesson 3 problem 1: the answer \"Num:5\" cannot be read"},
            {R"({"mat0": [{"id": 1, "problems": [{"prompt": "p", "answer": "set:2; 3"},
                 {"prompt": "p", "answer": "mid:1,1;4,3"}]}]})",
             "mat0 lesson 1 problem 2: no placement of points answers \"mid:1,1;4,3\""},
            {R"({"mat": [{"id": 1, "problems": [{"prompt": "p", "answer": "points:fix:1,1;1,1"}]}]})",
             "mat lesson 1 problem 1: no placement of points answers"},
            {R"({"mat3": [{"id": 2, "problems": [{"prompt": "p", "answer": "square:2,2;2,2"}]}]})",
             "mat3 lesson 2 problem 1: no placement of points answers"},
            {R"({"books": [{"id": "b", "quiz": [{"prompt": "?", "options": ["a"]}]}]})",
             "book b quiz question 1: the question needs at least two options"},
        });
}

TEST(ContentChecks, AcceptsWhatTheExercisesWouldAccept) {
    // Picks are compared after normalisation, drawings may have several right placements, and
    // every answer form of the maths checker is read.
    const Content content = contentOf(R"({
        "mluvnice": [{"id": 1, "type": "dialog", "pool": ["Heiße", "STRASSE"],
                      "dialogues": [{"rows": [{"answer": "heisse"}, {"answer": "Straße|Strasse"},
                                              {"answer": ""}]}]}],
        "mat": [{"id": 1, "problems": [
            {"prompt": "a", "answer": "word:celá čísla|Z"}, {"prompt": "b", "answer": "set:-2+√3; -2-√3"},
            {"prompt": "c", "answer": "pair:1; 3; 5"}, {"prompt": "d", "answer": "num:36"},
            {"prompt": "e", "answer": "π/3"}, {"prompt": "f", "answer": "right:1,2;7,2"},
            {"prompt": "g", "answer": "square:3,1;6,1"}, {"prompt": "h", "answer": "points:fix:1,1;5,3"}]}],
        "german": [{"id": 2, "names": ["a", "b", "c"], "exercises": {
            "1": {"type": "kw", "rows": [{"answers": ["kw:halb acht|halb acht"]}]},
            "2": {"type": "letters", "rows": [{"segs": ["H"], "answers": ["a", "u"]}]},
            "3": {"type": "table", "persons": ["du"], "nouns": ["sein"],
                  "answers": [["bist|bis"]]}}}],
        "en": [{"id": 1, "gaps": [{"answers": "don't|do not"}],
                "writing": {"prompt": "p", "keys": "In my opinion|however"}}]})");
    EXPECT_THAT(contentcheck::unfinishableExercises(content), IsEmpty());
}

TEST(ContentChecks, ReportsRoutesThatOpenEmptyScreens) {
    expectReported(
        contentcheck::emptyReachableContent,
        {
            {R"({"subjects": [{"icon": "bolt"}]})", "fyz3: the list has no lessons"},
            {R"({"subjects": [{"icon": "wifi"}], "net": {"lessons": [{"id": 2, "quiz": [{}]}]}})",
             "net lesson 2: it has no slide with text"},
            {R"({"subjects": [{"icon": "function"}], "mat2": [{"id": 1,
                 "slides": [{"lines": ["a"]}]}]})",
             "mat2 lesson 1: it has no problems"},
            {R"({"courses": [{"code": "ab", "years": [{"year": 1}]}]})",
             "course ab year 1: the list has no lessons"},
            {R"({"books": [{"id": "b", "title": "T", "page": "cetba_b"}]})",
             "book b: it has no notes, quiz or plot"},
            {R"({"books": [{"id": "red-fox", "title": "T", "quiz": [{}], "page": "cetba_red-fox"}]})",
             "book red-fox: its page \"cetba_red-fox\" is not the page of the book, "
             "\"cetba_red_fox\""},
            {R"({"german": [{"id": 0, "unlocked": true, "names": []}]})",
             "german unit 0: it is open but has no exercises"},
            {R"({"german": [{"id": 0, "names": ["a"], "branch": "u0vocab"}]})",
             "german unit 0: its vocabulary page is not \"u1vocab\""},
            {R"({"subjects": [{"icon": "de", "target": "dehome", "open": true}],
                 "german": [{"id": 0, "names": ["a"]}]})",
             "german: the course book has no open unit"},
            {R"({"subjects": [{"icon": "zem", "target": "welcome", "open": true}]})",
             "subject zem: its tile leads nowhere (target \"welcome\")"},
            {R"({"subjects": [{"icon": "zem", "target": "course_zem_years", "open": true}]})",
             "subject zem: its course \"zem\" does not exist"},
            {R"({"subjects": [{"icon": "cz"}], "schoolTypes": [{"id": "x", "subjects": ["uk"]}]})",
             "school type x: it needs an id and at least one subject of the content"},
        });
}

TEST(ContentChecks, CountsExerciseTypesOfUnitsAndGrammar) {
    const Content content = contentOf(R"({
        "german": [{"id": 0, "names": ["a", "b"], "exercises": {"1": {"type": "fill"},
                    "2": {"type": "table"}, "3": {"type": "fill"}}, "vocab": {"type": "vocab"}}],
        "mluvnice": [{"id": 1, "type": "fill"}, {"id": 2, "type": "letters"}]})");
    const auto use = contentcheck::exerciseTypeUse(content);
    // Exercise 3 has no name, so no route opens it.
    EXPECT_EQ(use.at("fill"), 2u);
    EXPECT_EQ(use.at("table"), 1u);
    EXPECT_EQ(use.at("vocab"), 1u);
    EXPECT_EQ(use.at("letters"), 1u);
}

} // namespace
} // namespace qb
