#include "core/content/Content.h"
#include "core/content/JsonFixture.h"
#include "core/study/ExamQuestionPool.h"
#include "core/study/StudyBank.h"
#include "support/Utf8Cases.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using qb::Content;
using qb::StudyQuestion;
using qb::UiLang;
namespace StudyBank = qb::StudyBank;

namespace {

// One networking lesson holds a quiz item for every filter; a few more lessons, books and
// courses show which subject and topic a question lands under.
constexpr const char* bankContent = R"({
  "i18n": {
    "net_1": {"cs": "Adresace", "en": "Addressing"},
    "net_exam": {"cs": "Maturitní ZADÁNÍ: síť", "en": "Exam task"},
    "hw_1": {"cs": "Paměti", "en": "Memory"}
  },
  "net": {"lessons": [
    {"id": 1, "titleKey": "net_1", "key": "net-one", "slides": [{"title": "IP"}, {"title": "Maska"}],
     "quiz": [
       {"prompt": "  Kolik bitů má IPv4?\n", "options": ["32", "64"], "correct": 0, "expl": "4 × 8"},
       {"prompt": "čtyřiXY", "options": ["a", "b"], "correct": 0},
       {"prompt": "čtyřiXYZ", "options": ["a", "b"], "correct": 1},
       {"prompt": "Co dělá maska v této lekci?", "options": ["a", "b"], "correct": 0},
       {"prompt": "WHAT DOES THE ROUTER DO IN THIS VIEW", "options": ["a", "b"], "correct": 0},
       {"prompt": "Correct equals the count", "options": ["a", "b"], "correct": 2},
       {"prompt": "Correct is missing here", "options": ["a", "b"]},
       {"prompt": "A single option only", "options": ["a"], "correct": 0},
       {"prompt": "Empty option dropped first", "options": ["a", "", "c"], "correct": 2},
       {"prompt": "Correct given as a text", "options": ["a", "b", "c"], "correct": "2"},
       {"prompt": "Negative correct index", "options": ["a", "b"], "correct": -1},
       "not an object",
       {"prompt": "   ", "options": ["a", "b"], "correct": 0}
     ],
     "problems": [
       {"prompt": "Kolik je 6 × 6?", "answer": " num:36 ", "hint": "násobilka"},
       {"prompt": "Nakresli úsečku", "answer": "draw:line"},
       {"prompt": "Velké písmeno", "answer": "Draw:it"},
       {"prompt": "Střed úsečky", "answer": "mid:1,1;7,5"},
       {"prompt": "Čtverec", "answer": "square:3,1;6,1"},
       {"prompt": "Pravý úhel", "answer": "right:1,2;7,2"},
       {"prompt": "Rovnoběžník", "answer": "para:1,1;5,1;2,4"},
       {"prompt": "Body", "answer": "points:fix:1,1;5,3"},
       {"prompt": "Bez odpovědi", "answer": "  "},
       {"prompt": "", "answer": "5"}
     ]},
    {"id": 2, "titleKey": "net_exam", "quiz": [{"prompt": "Whole lesson is left out", "options": ["a", "b"], "correct": 0}],
     "problems": [{"prompt": "Also left out", "answer": "1"}]},
    {"id": 3, "key": "fallback-topic", "quiz": [{"prompt": "Topic comes from the key", "options": ["a", "b"], "correct": 1}]},
    {"id": 4, "titleKey": "untranslated_key", "quiz": [{"prompt": "Topic is the untranslated key", "options": ["a", "b"], "correct": 1}]}
  ]},
  "net2": [{"id": 1, "titleKey": "net_1", "quiz": [{"prompt": "Kolik bitů má IPv4?", "options": ["32", "16"], "correct": 0}]}],
  "hw": [{"id": 1, "titleKey": "hw_1", "slides": [{"title": "RAM"}], "quiz": [{"prompt": "Co je operační paměť?", "options": ["RAM", "ROM"], "correct": 0}]}],
  "cs": [{"id": 1, "titleKey": "cs_1", "slides": [{"title": "Třídy"}], "quiz": [{"prompt": "Co je to třída v C#?", "options": ["a", "b"], "correct": 0}]}],
  "lit": [{"id": 1, "key": "obrozeni", "slides": [{"title": "Obrození"}], "quiz": [{"prompt": "Kdo napsal Máj?", "options": ["Mácha", "Erben"], "correct": 0}]}],
  "books": [
    {"id": "maj", "title": "Máj", "notes": [{"title": "Děj"}, "not an object"],
     "quiz": [
       {"prompt": "Kdo?", "options": ["Vilém", "Jarmila"], "correct": 0, "expl": "loupežník"},
       {"prompt": "Bez správné odpovědi", "options": ["a", "b"]}
     ]}
  ],
  "courses": [
    {"code": "it1", "icon": "wifi", "years": [{"lessons": [{"key": "course-net", "slides": [{"title": "Kurz"}], "quiz": [{"prompt": "Course question on networks", "options": ["a", "b"], "correct": 0}]}]}]},
    {"code": "art", "years": [{"lessons": [{"key": "art-lesson", "quiz": [{"prompt": "Course without an icon", "options": ["a", "b"], "correct": 0}]}]}, "not a year", {}]},
    {"code": "num", "icon": 7, "years": [{"lessons": [{"key": "numbered", "quiz": [{"prompt": "Icon given as a number", "options": ["a", "b"], "correct": 0}]}]}]}
  ]
})";

class StudyBankTest : public ::testing::Test {
protected:
    Content content{qb::test::object(bankContent)};

    std::vector<StudyQuestion> questions(std::set<std::string> keys, UiLang lang = UiLang::cs) {
        return StudyBank::questionsForSubjects(content, lang, keys);
    }
    static std::vector<std::string> prompts(const std::vector<StudyQuestion>& list) {
        std::vector<std::string> out;
        for (const auto& q : list)
            out.push_back(q.prompt);
        return out;
    }
    static const StudyQuestion* withPrompt(const std::vector<StudyQuestion>& list,
                                           std::string_view prompt) {
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const StudyQuestion& q) { return q.prompt == prompt; });
        return found == list.end() ? nullptr : &*found;
    }
};

TEST_F(StudyBankTest, LessonQuizAndProblemFiltersKeepOnlyQuestionsThatStandAlone) {
    const auto net = questions({"wifi"});
    struct Case {
        const char* prompt;
        bool kept;
    };
    const Case cases[] = {
        {"Kolik bitů má IPv4?", true},
        {"čtyřiXY", false}, // seven characters, though more bytes
        {"čtyřiXYZ", true}, // eight
        {"Co dělá maska v této lekci?", false},
        {"WHAT DOES THE ROUTER DO IN THIS VIEW", false},
        {"Correct equals the count", false},
        {"Correct is missing here", false},
        {"A single option only", false},
        {"Empty option dropped first", false},
        {"Correct given as a text", true},
        {"Negative correct index", false},
        {"Kolik je 6 × 6?", true},
        {"Nakresli úsečku", false},
        {"Velké písmeno", true},
        {"Střed úsečky", false},
        {"Čtverec", false},
        {"Pravý úhel", false},
        {"Rovnoběžník", false},
        {"Body", false},
        {"Bez odpovědi", false},
        {"Whole lesson is left out", false},
        {"Also left out", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withPrompt(net, c.prompt) != nullptr, c.kept) << c.prompt;
}

TEST_F(StudyBankTest, RecordsCarryTheirSubjectTopicIdAndLessonSlides) {
    const auto net = questions({"wifi"});
    const StudyQuestion* choice = withPrompt(net, "Kolik bitů má IPv4?");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->id, "wifi|Adresace|Kolik bitů má IPv4?");
    EXPECT_EQ(choice->subjectKey, "wifi");
    EXPECT_EQ(choice->topic, "Adresace");
    EXPECT_EQ(choice->options, (std::vector<std::string>{"32", "64"}));
    EXPECT_EQ(choice->correct, 0);
    EXPECT_EQ(choice->answer, "");
    EXPECT_EQ(choice->expl, "4 × 8");
    EXPECT_EQ(choice->slides.size(), 2u);
    EXPECT_TRUE(choice->notes.empty());
    EXPECT_TRUE(choice->isChoice());

    const StudyQuestion* typed = withPrompt(net, "Kolik je 6 × 6?");
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->options.empty());
    EXPECT_EQ(typed->correct, -1);
    EXPECT_EQ(typed->answer, "num:36");
    EXPECT_EQ(typed->expl, "násobilka");
    EXPECT_FALSE(typed->isChoice());

    EXPECT_EQ(withPrompt(net, "Correct given as a text")->correct, 2);
    EXPECT_EQ(withPrompt(net, "Topic comes from the key")->topic, "fallback-topic");
    EXPECT_EQ(withPrompt(net, "Topic is the untranslated key")->topic, "untranslated_key");
    EXPECT_EQ(questions({"wifi"}, UiLang::en).front().topic, "Addressing");
}

TEST_F(StudyBankTest, TheSameTopicAndPromptInTwoLessonsGiveTwoRecordsWithOneId) {
    const auto net = questions({"wifi"});
    const auto ids = std::count_if(net.begin(), net.end(), [](const StudyQuestion& q) {
        return q.id == "wifi|Adresace|Kolik bitů má IPv4?";
    });
    EXPECT_EQ(ids, 2);
}

TEST_F(StudyBankTest, KeySetsChooseSubjectsAndCourses) {
    struct Case {
        std::set<std::string> keys;
        std::vector<std::string> subjects; // subject key of each question, in order
    };
    const std::vector<std::string> wifi(8, "wifi");
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Case cases[] = {
        // Built-in lessons, then the course whose icon is the same key.
        {{"wifi"}, join({wifi, {"wifi"}})},
        {{"chip"}, {"chip"}},
        // Lessons first, then the book quiz item that has a right answer.
        {{"cz"}, {"cz", "cz"}},
        // Programming gives slides but no exam questions.
        {{"code"}, {}},
        {{"7"}, {"7"}},
        {{"nothing"}, {}},
        // Everything: built-in subjects in their order, then every course, the one without
        // an icon under the empty key.
        {{}, join({wifi, {"chip", "cz", "cz", "wifi", "", "7"}})},
    };
    for (const Case& c : cases) {
        std::vector<std::string> subjects;
        for (const auto& q : questions(c.keys))
            subjects.push_back(q.subjectKey);
        EXPECT_EQ(subjects, c.subjects) << ::testing::PrintToString(c.keys);
    }
}

TEST_F(StudyBankTest, BookQuizItemsSkipTheLengthTestAndCarryTheBooksNotes) {
    const auto cz = questions({"cz"});
    const StudyQuestion* book = withPrompt(cz, "Kdo?");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->id, "cz|Máj|Kdo?");
    EXPECT_EQ(book->topic, "Máj");
    EXPECT_EQ(book->expl, "loupežník");
    EXPECT_TRUE(book->slides.empty());
    EXPECT_EQ(book->notes.size(), 1u); // the element that is not an object is skipped
    EXPECT_EQ(withPrompt(cz, "Bez správné odpovědi"), nullptr);
}

TEST_F(StudyBankTest, AssignmentTopicsAreRecognisedInAnyCase) {
    EXPECT_FALSE(StudyBank::isExamTopic("  Maturitní ZADÁNÍ  "));
    EXPECT_FALSE(StudyBank::isExamTopic("Zadání: web"));
    EXPECT_FALSE(StudyBank::isExamTopic("The EXAM PROJECT"));
    EXPECT_FALSE(StudyBank::isExamTopic("Assignment: letter"));
    EXPECT_TRUE(StudyBank::isExamTopic("Zadávání adres"));
    EXPECT_TRUE(StudyBank::isExamTopic(""));
}

TEST_F(StudyBankTest, SlidesOfASubjectComeFromItsLessonsOrItsCourse) {
    struct Case {
        std::string key;
        std::vector<std::string> slideTitles;
        std::size_t notes;
    };
    const Case cases[] = {
        {"wifi", {"IP", "Maska"}, 0},
        {"chip", {"RAM"}, 0},
        {"code", {"Třídy"}, 0},
        {"cz", {"Obrození"}, 1},
        // Not built in: the first course whose icon or code is the key.
        {"it1", {"Kurz"}, 0},
        {"7", {}, 0},
        {"unknown", {}, 0},
    };
    for (const Case& c : cases) {
        auto [slides, notes] = StudyBank::slidesForSubject(content, c.key);
        std::vector<std::string> titles;
        for (const auto& slide : slides)
            titles.push_back(slide.str("title"));
        EXPECT_EQ(titles, c.slideTitles) << c.key;
        EXPECT_EQ(notes.size(), c.notes) << c.key;
    }
}

TEST_F(StudyBankTest, ThePoolBuiltOnceAnswersAsAFreshBankWould) {
    const qb::ExamQuestionPool pool(content, UiLang::en);
    auto summary = [](const StudyQuestion& q) {
        return ::testing::PrintToString(std::make_tuple(q.id, q.subjectKey, q.topic, q.prompt,
                                                        q.options, q.correct, q.answer, q.expl,
                                                        q.slides.size(), q.notes.size()));
    };
    const std::set<std::string> keySets[] = {
        {}, {"wifi"}, {"cz", "chip"}, {"code"}, {""}, {"nothing"}, {"7", "wifi"},
    };
    for (const auto& keys : keySets) {
        std::vector<std::string> fresh;
        for (const auto& q : questions(keys, UiLang::en))
            fresh.push_back(summary(q));
        std::vector<std::string> cached;
        for (const StudyQuestion* q : pool.questionsFor(keys))
            cached.push_back(summary(*q));
        EXPECT_EQ(cached, fresh) << ::testing::PrintToString(keys);
        EXPECT_EQ(pool.isEmpty(keys), fresh.empty()) << ::testing::PrintToString(keys);
    }
    for (const char* key : {"wifi", "chip", "cz", "code", "", "7", "nothing"})
        EXPECT_EQ(pool.hasQuestions(key), !questions({key}).empty()) << key;
}

TEST(StudyBankFilters, PromptsAreMeasuredInCharactersAfterLowerCasing) {
    struct Case {
        const char* prompt;
        bool standalone;
    };
    const Case cases[] = {
        {"1234567", false},
        {"12345678", true},
        // "e" and a combining acute are one character.
        {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", false},
        {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", true},
        // A carriage return and a line feed are one character.
        {"abc\r\ndef", false},
        {"čtyři\r\nxyz", true},
        {"Hotovo VE CVIČENÍ 3", false},
        {"Soubor WEB.TXT obsahuje", false},
        {"Školní Full HD video", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StudyBank::isStandalonePrompt(c.prompt), c.standalone) << c.prompt;
}

TEST(StudyBankFilters, IllFormedBytesCountAsOneCharacterPerReplacement) {
    // Eight characters stand alone and seven do not, with the bad bytes as the last ones.
    for (const auto& c : qb::test::utf8Cases()) {
        const std::size_t letters = 8 - c.spans.size();
        EXPECT_TRUE(StudyBank::isStandalonePrompt(std::string(letters, 'x') + c.bytes)) << c.what;
        EXPECT_FALSE(StudyBank::isStandalonePrompt(std::string(letters - 1, 'x') + c.bytes))
            << c.what;
    }
}

} // namespace
