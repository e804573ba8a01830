#include "ContentGenerator.h"
#include "content/ContentChecks.h"
#include "core/content/Content.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

// The benchmarks measure generated content; it is held to the checks of the shipped file, so
// what they measure is content the program can show.
namespace qb {
namespace {

using ::testing::IsEmpty;

constexpr std::size_t kTarget = 1500 * 1000;

const std::string& shippedText() {
    static const std::string text = [] {
        std::ifstream in(bench::shippedContentPath(), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    return text;
}

const std::string& generatedText() {
    static const std::string text = bench::generateContentJson(kTarget, 7);
    return text;
}

const Content& shippedTemplate() {
    static const Content content(J::parse(shippedText()).value_or(J()));
    return content;
}

const Content& generated() {
    static const Content content(J::parse(generatedText()).value_or(J()));
    return content;
}

TEST(GeneratedContent, GrowsToTheSizeAskedForAndRepeatsItself) {
    ASSERT_FALSE(shippedText().empty()) << bench::shippedContentPath();
    EXPECT_GE(generatedText().size(), kTarget);
    // Past the size by less than the largest record, a course.
    EXPECT_LT(generatedText().size(), kTarget + 20 * 1000);
    EXPECT_EQ(bench::generateContentJson(kTarget, 7), generatedText());
    EXPECT_NE(bench::generateContentJson(kTarget, 8), generatedText());
    // A size below the template's own gives the template.
    EXPECT_EQ(J::parse(bench::generateContentJson(1000))->arr("books").size(),
              shippedTemplate().books.size());
}

TEST(GeneratedContent, PassesTheContentValidator) {
    const Content& c = generated();
    ASSERT_FALSE(c.raw.isEmpty());
    const auto keys = contentcheck::readKeyList(std::string(QB_TEST_SOURCE_DIR) +
                                                "/tests/content/translation_keys.txt");
    EXPECT_THAT(contentcheck::untranslatedKeys(c, keys), IsEmpty());
    EXPECT_THAT(contentcheck::untranslatedContentKeys(c), IsEmpty());
    EXPECT_THAT(contentcheck::untrackedProgressKeys(c), IsEmpty());
    EXPECT_THAT(contentcheck::unfinishableExercises(c), IsEmpty());
    EXPECT_THAT(contentcheck::emptyReachableContent(c), IsEmpty());
}

std::size_t listeningLessons(const Content& c) {
    std::size_t count = 0;
    for (const JList* list : {&c.en, &c.en2, &c.en3, &c.en4, &c.de, &c.de2, &c.de3, &c.de4})
        for (const J& lesson : *list)
            count += lesson.strOrNull("listening") ? 1 : 0;
    return count;
}

std::set<std::string> mathsAnswerForms(const Content& c) {
    std::set<std::string> forms;
    for (const JList* list : {&c.mat0, &c.mat, &c.mat2, &c.mat3, &c.mat4})
        for (const J& lesson : *list)
            for (const J& problem : lesson.arr("problems")) {
                const std::string answer = problem.str("answer");
                const auto colon = answer.find(':');
                forms.insert(colon == std::string::npos ? "plain" : answer.substr(0, colon));
            }
    return forms;
}

TEST(GeneratedContent, EveryListTheScreensReadGrows) {
    const Content& s = shippedTemplate();
    const Content& g = generated();
    const struct {
        const char* name;
        std::size_t shipped, generated;
    } lists[] = {
        {"net lessons", s.netLessons.size(), g.netLessons.size()},
        {"net2", s.net2.size(), g.net2.size()},
        {"hw4", s.hw4.size(), g.hw4.size()},
        {"on3", s.on3.size(), g.on3.size()},
        {"en", s.en.size(), g.en.size()},
        {"de4", s.de4.size(), g.de4.size()},
        {"lit2", s.lit2.size(), g.lit2.size()},
        {"chem", s.chem.size(), g.chem.size()},
        {"bio", s.bio.size(), g.bio.size()},
        {"fyz", s.fyz.size(), g.fyz.size()},
        {"tg", s.tg.size(), g.tg.size()},
        {"pg", s.pg.size(), g.pg.size()},
        {"sw", s.sw.size(), g.sw.size()},
        {"cs", s.cs.size(), g.cs.size()},
        {"mat0", s.mat0.size(), g.mat0.size()},
        {"mat4", s.mat4.size(), g.mat4.size()},
        {"mluvnice", s.mluvnice.size(), g.mluvnice.size()},
        {"german units", s.german.size(), g.german.size()},
        {"books", s.books.size(), g.books.size()},
        {"courses", s.courses.size(), g.courses.size()},
        {"listening texts", listeningLessons(s), listeningLessons(g)},
    };
    for (const auto& list : lists)
        EXPECT_GT(list.generated, list.shipped) << list.name;
    EXPECT_EQ(g.subjects.size(), s.subjects.size()) << "the subject tiles stay as shipped";
    EXPECT_EQ(g.netTasks.size(), s.netTasks.size()) << "the subnetting tasks stay as shipped";
    EXPECT_EQ(mathsAnswerForms(g), mathsAnswerForms(s));
    EXPECT_THAT(mathsAnswerForms(g), ::testing::Contains("points"));
}

TEST(GeneratedContent, QuizItemsKeepTheShippedFields) {
    std::size_t questions = 0;
    for (const J& lesson : generated().hw3)
        for (const J& question : lesson.arr("quiz")) {
            ++questions;
            EXPECT_FALSE(question.str("prompt").empty());
            EXPECT_FALSE(question.str("expl").empty());
            EXPECT_GE(question.strs("options").size(), 2u);
        }
    EXPECT_GT(questions, 0u);
}

TEST(GeneratedContent, CopiesReadApartFromTheirOriginals) {
    // Titles are translated per lesson, so a list never shows two rows alike.
    for (const JList* list : {&generated().sw2, &generated().mat, &generated().de3}) {
        std::set<std::string> titles;
        for (const J& lesson : *list)
            EXPECT_TRUE(titles.insert(generated().tr(lesson.str("titleKey"), UiLang::en)).second)
                << lesson.str("titleKey");
    }
}

TEST(GeneratedContent, ATemplateWithoutRecordsStopsAndNoObjectGivesNothing) {
    EXPECT_EQ(bench::generateContentJson("[1, 2]", 100 * 1000), "");
    EXPECT_EQ(bench::generateContentJson("not json", 100 * 1000), "");
    const auto bare = J::parse(bench::generateContentJson(R"({"subjects": []})", 100 * 1000));
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->arr("books").empty());
}

} // namespace
} // namespace qb
