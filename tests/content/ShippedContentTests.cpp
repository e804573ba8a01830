#include "content/ContentChecks.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace qb {
namespace {

using contentcheck::Problems;
using ::testing::IsEmpty;

const std::string kSourceDir = QB_TEST_SOURCE_DIR;

// The file the program ships and loads at start-up, read once for all tests.
const Content& shipped() {
    static const std::shared_ptr<const Content> content =
        Content::load(kSourceDir + "/resources/content.json");
    return *content;
}

TEST(ShippedContent, LoadsWithEveryContainer) {
    const Content& c = shipped();
    ASSERT_FALSE(c.raw.isEmpty()) << "resources/content.json did not load";
    const struct {
        const char* name;
        std::size_t size;
    } containers[] = {
        {"subjects", c.subjects.size()},          {"courses", c.courses.size()},
        {"net lessons", c.netLessons.size()},     {"net tasks", c.netTasks.size()},
        {"net answers", c.netAnswers.size()},     {"changelog", c.changelog.size()},
        {"progress keys", c.progressKeys.size()}, {"i18n", c.i18n.size()},
    };
    for (const auto& container : containers)
        EXPECT_GT(container.size, 0u) << container.name;
    EXPECT_GE(c.schoolTypes.size(), 3u);
    EXPECT_GE(c.books.size(), 8u);
    EXPECT_TRUE(std::any_of(c.courses.begin(), c.courses.end(), [](const J& course) {
        return course.arr("years").size() >= 2;
    })) << "a course with two years";
    const auto unlocked = std::count_if(c.german.begin(), c.german.end(),
                                        [](const J& unit) { return unit.boolean("unlocked"); });
    EXPECT_GE(unlocked, 2);
    EXPECT_GE(static_cast<std::ptrdiff_t>(c.german.size()) - unlocked, 1) << "a locked unit";
    EXPECT_TRUE(c.raw.obj("progress") && c.raw.obj("progress")->obj("legacy"))
        << "\"progress\" \"legacy\" is present";
    // The learner or the environment supplies a backend; the content names none.
    ASSERT_TRUE(c.raw.obj("supabase").has_value());
    EXPECT_EQ(c.supabaseUrl, "");
    EXPECT_EQ(c.supabaseAnonKey, "");
}

TEST(ShippedContent, EveryKeyTheScreensNameHasCzechAndEnglishText) {
    const auto keys = contentcheck::readKeyList(kSourceDir + "/tests/content/translation_keys.txt");
    ASSERT_FALSE(keys.empty()) << "tests/content/translation_keys.txt could not be read";
    EXPECT_THAT(contentcheck::untranslatedKeys(shipped(), keys), IsEmpty());
}

TEST(ShippedContent, EveryKeyTheContentNamesHasCzechAndEnglishText) {
    EXPECT_THAT(contentcheck::untranslatedContentKeys(shipped()), IsEmpty());
}

TEST(ShippedContent, EveryProgressKeyItProducesIsTracked) {
    EXPECT_THAT(contentcheck::untrackedProgressKeys(shipped()), IsEmpty());
}

TEST(ShippedContent, EveryExerciseCanBeFinished) {
    EXPECT_THAT(contentcheck::unfinishableExercises(shipped()), IsEmpty());
}

TEST(ShippedContent, EveryListBookAndUnitARouteOpensHasContent) {
    EXPECT_THAT(contentcheck::emptyReachableContent(shipped()), IsEmpty());
}

TEST(ShippedContent, UsesEveryExerciseKindAndEveryViewTwice) {
    const auto use = contentcheck::exerciseTypeUse(shipped());
    // The type strings of one row are aliases shown by the same exercise view.
    const std::vector<std::vector<std::string>> views = {
        {"choice"},
        {"assembly"},
        {"typed", "kw"},
        {"free", "profile"},
        {"assign"},
        {"hangman"},
        {"vocab"},
        {"dialog"},
        {"number", "count", "seq", "verb", "verbclue", "verb_sections", "ordne", "fill"},
        {"ex2"},
        {"letters", "letters_gap"},
        {"table"},
        {"reveal"},
    };
    for (const auto& types : views) {
        std::size_t specs = 0;
        for (const std::string& type : types) {
            const auto found = use.find(type);
            const std::size_t count = found == use.end() ? 0 : found->second;
            EXPECT_GE(count, 1u) << "no exercise of type \"" << type << "\"";
            specs += count;
        }
        EXPECT_GE(specs, 2u) << "the view of \"" << types.front() << "\" is used once";
    }
}

TEST(ShippedContent, MathsProblemsUseEveryAnswerForm) {
    const Content& c = shipped();
    std::set<std::string> forms;
    for (const JList* list : {&c.mat0, &c.mat, &c.mat2, &c.mat3, &c.mat4})
        for (const J& lesson : *list)
            for (const J& problem : lesson.arr("problems")) {
                const std::string answer = problem.str("answer");
                const auto colon = answer.find(':');
                const std::string prefix =
                    colon == std::string::npos ? "" : answer.substr(0, colon);
                const bool known = prefix == "word" || prefix == "set" || prefix == "pair" ||
                                   prefix == "num" || prefix == "square" || prefix == "mid" ||
                                   prefix == "right" || prefix == "para" || prefix == "points";
                forms.insert(known ? prefix : "plain");
            }
    for (const char* form :
         {"plain", "word", "set", "pair", "num", "square", "mid", "right", "para", "points"})
        EXPECT_TRUE(forms.contains(form)) << "no maths answer in the form " << form;
}

} // namespace
} // namespace qb
