#include "video/InteractiveVideoBuilder.h"
#include "video/VideoContentFixture.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

namespace builder = InteractiveVideoBuilder;
using test::jsonObject;
using Texts = std::vector<std::string>;

const auto& bookContent() {
    static const auto content =
        test::contentWith("", R"("book_x_sub": {"cs": "Román o čase", "en": "A novel"})");
    return *content;
}

std::string notes(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "," : "") + std::string(R"({"title": "Poznámka )") + std::to_string(i) +
                R"(", "lines": ["1. a", "b", "c", "d", "e", "f"]})";
    return text;
}

TEST(BookVideo, UsesTheFirstFiveNotesCountedOutOfFive) {
    const auto video = builder::fromBook(
        jsonObject(R"({"id": "x", "title": "Válka s mloky", "genre": "román", "page": "cetba_x",
                       "notes": [)" +
                   notes(7) + "]}"),
        bookContent(), UiLang::cs);
    EXPECT_EQ(video.id, "book_x");
    EXPECT_EQ(video.subtitle, "román");
    EXPECT_EQ(video.subjectKey, "cz");
    EXPECT_EQ(video.subjectLabel, "Maturitní četba");
    EXPECT_EQ(video.visualTheme, VideoVisualTheme::timeline);
    EXPECT_EQ(video.targetPage, "cetba_x");
    EXPECT_TRUE(video.isBook);
    ASSERT_EQ(video.scenes.size(), 5u);
    EXPECT_EQ(video.scenes[0].kicker, "1 / 5 · Četba");
    EXPECT_EQ(video.scenes[4].kicker, "5 / 5 · Četba");
    EXPECT_EQ(video.scenes[0].beats, (Texts{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(video.scenes[0].tip, std::nullopt);
    EXPECT_DOUBLE_EQ(video.scenes[1].startSec, video.scenes[0].durationSec);
}

TEST(BookVideo, WithoutNotesOrGenreFallsBackToOneScene) {
    const auto video =
        builder::fromBook(jsonObject(R"({"id": "x", "title": "Kniha", "subKey": "book_x_sub",
                                         "quiz": [{"prompt": "Kdo?", "options": ["A", "B"],
                                                   "correct": 0}]})"),
                          bookContent(), UiLang::cs);
    EXPECT_EQ(video.subtitle, "Román o čase");
    EXPECT_EQ(video.targetPage, ""); // present, even when the book names no page
    ASSERT_EQ(video.scenes.size(), 1u);
    EXPECT_EQ(video.scenes[0].kicker, "Četba");
    EXPECT_EQ(video.scenes[0].beats, (Texts{"Román o čase"}));
    ASSERT_TRUE(video.scenes[0].checkpoint);
    EXPECT_EQ(video.scenes[0].checkpoint->id, "book_x_cp_0");
}

TEST(BookVideo, AskNoRecallOrProblems) {
    const auto video = builder::fromBook(
        jsonObject(R"({"id": "y", "title": "Kniha", "notes": [{"title": "", "lines": []}],
                       "problems": [{"prompt": "Kolik?", "answer": "3"}]})"),
        bookContent(), UiLang::cs);
    EXPECT_EQ(video.checkpointCount(), 0);
    EXPECT_EQ(video.scenes[0].title, "Kniha");
}

} // namespace
} // namespace qb
