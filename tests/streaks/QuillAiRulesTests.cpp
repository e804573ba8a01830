#include "core/stores/QuillAiStore.h"
#include "streaks/QuillAiRules.h"
#include "streaks/StreaksFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qb;
using namespace qb::test;

TEST(QuillAiRules, RemainingIsNeverNegativeNorAboveTheLimit) {
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {0, 25}, {1, 24}, {24, 1}, {25, 0}, {30, 0}, {-3, 25}, {INT64_MAX, 0}, {INT64_MIN, 25}};
    for (auto [used, left] : cases)
        EXPECT_EQ(quillAiRemaining(used), left) << used;
}

TEST(QuillAiRules, OnlyDoubleAsterisksAreRemoved) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a **word** b", "a word b"},
        {"***", "*"},
        {"****", ""},
        {"2 * 3", "2 * 3"},
        {"<b>bold</b> [link](http://x)", "<b>bold</b> [link](http://x)"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(quillAiDisplayText(text), shown) << text;
    const std::string large(100'000, 'a');
    EXPECT_EQ(quillAiDisplayText(large), large);
}

TEST(QuillAiRules, ContextDecidesTheLineAndTheSuggestions) {
    EXPECT_FALSE(quillAiShowsContextLine(std::nullopt));
    EXPECT_EQ(quillAiSuggestionKeys(std::nullopt)[0], "quillai_chip_1");

    QuillAiContext noQuestion;
    noQuestion.subjectLabel = "Sítě";
    EXPECT_FALSE(quillAiShowsContextLine(noQuestion));
    EXPECT_EQ(quillAiSuggestionKeys(noQuestion)[0], "quillai_chip_1");

    QuillAiContext emptyQuestion;
    emptyQuestion.question = "";
    EXPECT_FALSE(quillAiShowsContextLine(emptyQuestion));
    EXPECT_EQ(quillAiSuggestionKeys(emptyQuestion)[0], "quillai_ctx_chip_1");

    QuillAiContext asked;
    asked.topic = "";
    asked.question = "Proč?";
    EXPECT_TRUE(quillAiShowsContextLine(asked));
    EXPECT_EQ(quillAiContextLabel(asked, "Otázka"), "Otázka");
    asked.subjectLabel = "Sítě";
    asked.topic = "IP";
    EXPECT_EQ(quillAiContextLabel(asked, "Otázka"), "Otázka · Sítě · IP");
}

class QuillAiQuota : public StreaksFixture {};

TEST_F(QuillAiQuota, ANewDayStartsAFreshCount) {
    defaults->setText(QuillAiStore::dateKey, dayAt(-1));
    defaults->setInt(QuillAiStore::usedKey, 25);
    auto& m = start();
    EXPECT_EQ(quillAiRemainingToday(m), 25);
    defaults->setInt(QuillAiStore::usedKey, 30);
    EXPECT_EQ(quillAiRemainingToday(m), 0);
    defaults->setInt(QuillAiStore::usedKey, -3);
    EXPECT_EQ(quillAiRemainingToday(m), 25);
}

} // namespace
