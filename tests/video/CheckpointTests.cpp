#include "video/InteractiveVideoBuilder.h"
#include "video/VideoContentFixture.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

namespace builder = InteractiveVideoBuilder;
using test::jsonObjects;
using Texts = std::vector<std::string>;

TEST(QuizCheckpoints, SkipItemsThatCannotBeAskedAndKeepTheirPositionsInIds) {
    const auto quiz = jsonObjects(R"([
        {"prompt": "Co platí v této lekci?", "options": ["a", "b"], "correct": 0},
        {"prompt": "  Kolik bitů má IPv4?  ", "options": ["16", "  ", "32", "64"], "correct": 1,
         "expl": " Čtyři oktety. "},
        {"prompt": "V TOMTO CVIČENÍ vyber", "options": ["a", "b"], "correct": 0},
        {"prompt": "Dvě možnosti, špatný index", "options": ["a", "b"], "correct": 2},
        {"prompt": "Bez indexu", "options": ["a", "b"]},
        {"prompt": "   ", "options": ["a", "b"], "correct": 0},
        {"prompt": "Jediná možnost", "options": ["a", ""], "correct": 0},
        {"prompt": "Který port má HTTP?", "options": ["80", "443"], "correct": "0"},
        {"prompt": "Na tuto se už nedostane", "options": ["a", "b"], "correct": 0}
    ])");
    const auto checkpoints = builder::extractQuizCheckpoints("lesson_net_1", quiz, 2);
    ASSERT_EQ(checkpoints.size(), 2u);

    // The blank option goes before the index is read, so 1 now means "32".
    EXPECT_EQ(checkpoints[0].id, "lesson_net_1_cp_1");
    EXPECT_EQ(checkpoints[0].prompt, "Kolik bitů má IPv4?");
    EXPECT_EQ(checkpoints[0].options, (Texts{"16", "32", "64"}));
    EXPECT_EQ(checkpoints[0].correctIndex, 1);
    EXPECT_EQ(checkpoints[0].revealAnswer, "32");
    EXPECT_EQ(checkpoints[0].explanation, "Čtyři oktety.");

    EXPECT_EQ(checkpoints[1].id, "lesson_net_1_cp_7");
    EXPECT_EQ(checkpoints[1].revealAnswer, "80");
    EXPECT_EQ(checkpoints[1].explanation, "");
}

TEST(QuizCheckpoints, AskNothingWithoutRoom) {
    const auto quiz = jsonObjects(R"([{"prompt": "Otázka", "options": ["a", "b"], "correct": 0}])");
    EXPECT_TRUE(builder::extractQuizCheckpoints("x", quiz, 0).empty());
    EXPECT_TRUE(builder::extractQuizCheckpoints("x", quiz, -1).empty());
}

TEST(ProblemCheckpoints, WholeNumbersHideAmongTheirNeighbours) {
    struct Case {
        const char* answer;
        std::size_t position;
        Texts options;
        std::int64_t correct;
        std::string reveal;
    };
    // The id prefix "p" and the position fold to the rotation: "p1" gives 3521.
    const Case cases[] = {
        {"num:12", 1, {"14", "10", "24", "12"}, 3, "12"},
        {"1", 1, {"0", "1", "2"}, 1, "1"},
        {"0", 1, {"1", "-1", "2", "0"}, 3, "0"},
        {"+5", 1, {"6", "4", "10", "5"}, 3, "5"},
        {"num:  -7 ", 0, {"-7", "-5", "-9", "-14"}, 0, "-7"},
        {"250", 2, {"225", "500", "250", "275"}, 2, "250"},
    };
    for (const auto& c : cases) {
        std::string items = "[";
        for (std::size_t i = 0; i <= c.position; ++i)
            items += std::string(i ? "," : "") + R"({"prompt": "Kolik?", "answer": ")" +
                     (i == c.position ? c.answer : "") + R"(", "hint": " nápověda "})";
        items += "]";
        const auto checkpoints = builder::extractProblemCheckpoints("p", jsonObjects(items), 2);
        ASSERT_EQ(checkpoints.size(), 1u) << c.answer;
        const auto& checkpoint = checkpoints[0];
        EXPECT_EQ(checkpoint.id, "p_prob_" + std::to_string(c.position)) << c.answer;
        EXPECT_EQ(checkpoint.options, c.options) << c.answer;
        EXPECT_EQ(checkpoint.correctIndex, c.correct) << c.answer;
        EXPECT_EQ(checkpoint.revealAnswer, c.reveal) << c.answer;
        EXPECT_EQ(checkpoint.explanation, "nápověda") << c.answer;
        EXPECT_TRUE(checkpoint.isMultipleChoice()) << c.answer;
    }
}

TEST(ProblemCheckpoints, OtherAnswersAndNumbersWithoutNeighboursAreRecalled) {
    const char* answers[] = {
        "3,5",
        "1/2",
        "num: 12 m",
        "١٢",                   // Arabic-Indic digits are no ASCII number
        "9223372036854775807",  // v + step overflows
        "-9223372036854775808", // |v| has no int64 form
        "4611686018427387904",  // 2v overflows
        "99999999999999999999", // beyond int64 altogether
    };
    for (const char* answer : answers) {
        const auto items =
            jsonObjects(std::string(R"([{"prompt": "Kolik?", "answer": ")") + answer + "\"}]");
        const auto checkpoints = builder::extractProblemCheckpoints("p", items, 2);
        ASSERT_EQ(checkpoints.size(), 1u) << answer;
        EXPECT_TRUE(checkpoints[0].options.empty()) << answer;
        EXPECT_EQ(checkpoints[0].correctIndex, -1) << answer;
        EXPECT_EQ(checkpoints[0].revealAnswer,
                  std::string_view(answer).starts_with("num:") ? "12 m" : answer);
    }
}

TEST(ProblemCheckpoints, ProblemsWithoutPromptOrAnswerAreSkipped) {
    const auto problems = jsonObjects(R"([
        {"prompt": "Bez odpovědi", "answer": "  "},
        {"answer": "5"},
        {"prompt": "Kolik?", "answer": 7}
    ])");
    const auto checkpoints = builder::extractProblemCheckpoints("p", problems, 2);
    ASSERT_EQ(checkpoints.size(), 1u);
    EXPECT_EQ(checkpoints[0].id, "p_prob_2");
    EXPECT_EQ(checkpoints[0].revealAnswer, "7");
}

TEST(RecallCheckpoint, AsksAboutTheFirstLongTipElseALongLineOfTheFirstSlide) {
    const auto content = test::contentWith("");
    struct Case {
        const char* what;
        const char* slides;
        std::optional<std::string> prompt;
        std::string answer;
    };
    const Case cases[] = {
        {"a tip of 11 characters is too short, the next slide's 12 will do",
         R"([{"title": "A", "tip": "jedenáct zn"}, {"title": "Síť", "tip": "dvanáct znak"}])",
         "Co víš o tématu Síť?", "dvanáct znak"},
        {"the prefix Tip: goes before measuring, in any case",
         R"([{"title": "", "tip": "  TIP:  krátký tip "}, {"tip": "tip: jen dlouhý text"}])",
         "Co víš o tématu Téma?", "jen dlouhý text"},
        {"tips that are not texts are not read; lines lose their list numbers",
         R"([{"tip": 123456789012345, "lines": ["Krátký", "1. Protokol TCP zajišťuje spolehlivý přenos"]},
             {"tip": "null"}])",
         "Co víš o tématu Téma?", "Protokol TCP zajišťuje spolehlivý přenos"},
        {"only the first slide's lines count",
         R"([{"lines": ["krátké"]}, {"lines": ["Dlouhý řádek druhého snímku"]}])", std::nullopt,
         ""},
        {"no slides", "[]", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto recall = builder::recallCheckpoint("lesson_x", "Téma", jsonObjects(c.slides),
                                                      *content, UiLang::cs);
        ASSERT_EQ(recall.has_value(), c.prompt.has_value()) << c.what;
        if (!recall)
            continue;
        EXPECT_EQ(recall->id, "lesson_x_recall") << c.what;
        EXPECT_EQ(recall->prompt, *c.prompt) << c.what;
        EXPECT_EQ(recall->revealAnswer, c.answer) << c.what;
        EXPECT_EQ(recall->explanation, "Řekni to nahlas.") << c.what;
        EXPECT_FALSE(recall->isMultipleChoice()) << c.what;
    }
}

TEST(RecallCheckpoint, AnUnnamedTopicIsCalledQuillbrook) {
    const auto content = test::contentWith("");
    const auto recall = builder::recallCheckpoint(
        "v", "", jsonObjects(R"([{"tip": "dost dlouhý tip na otázku"}])"), *content, UiLang::en);
    ASSERT_TRUE(recall);
    EXPECT_EQ(recall->prompt, "What do you know about Quillbrook?");
}

TEST(AttachCheckpoints, HangsOnANearMiddleSceneAndTheLast) {
    const std::pair<std::size_t, std::vector<std::int64_t>> twoCheckpointSlots[] = {
        {1, {0}},    {2, {0, 1}}, {3, {0, 2}}, {4, {1, 3}},  {5, {1, 4}},
        {6, {2, 5}}, {7, {2, 6}}, {8, {3, 7}}, {10, {4, 9}},
    };
    const std::vector<VideoCheckpoint> two = {{.id = "first"}, {.id = "second"}};
    for (const auto& [sceneCount, slots] : twoCheckpointSlots) {
        std::vector<VideoScene> scenes(sceneCount);
        for (std::size_t i = 0; i < sceneCount; ++i)
            scenes[i].index = static_cast<std::int64_t>(i);
        const auto hung = builder::attachCheckpoints(scenes, two);
        std::vector<std::int64_t> found;
        for (const auto& scene : hung)
            if (scene.checkpoint)
                found.push_back(scene.index);
        EXPECT_EQ(found, slots) << sceneCount << " scenes";
        EXPECT_EQ(hung[static_cast<std::size_t>(slots[0])].checkpoint->id, "first");
    }
}

TEST(AttachCheckpoints, OneCheckpointGoesToTheLastScene) {
    std::vector<VideoScene> scenes(5);
    for (std::size_t i = 0; i < scenes.size(); ++i)
        scenes[i].index = static_cast<std::int64_t>(i);
    const auto hung = builder::attachCheckpoints(scenes, {{.id = "only"}});
    EXPECT_EQ(hung[4].checkpoint->id, "only");
    EXPECT_EQ(hung[0].checkpoint, std::nullopt);
    EXPECT_TRUE(builder::attachCheckpoints({}, {{.id = "only"}}).empty());
}

} // namespace
} // namespace qb
