/*
 * Builds videos from small JSON lessons and checks the scenes that come out: their texts, timing,
 * code walkthrough and checkpoints. Each test goes through lessonVideo, which fixes the id, title
 * and subject, so a test states just the lesson body and, where it matters, the subtitle or
 * language. Expected texts such as "Část 2 z 5" come from the translation table of the shared
 * fixture, so a change there shows up here too.
 */
#include "video/InteractiveVideoBuilder.h"
#include "video/VideoContentFixture.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

namespace builder = InteractiveVideoBuilder;
using test::jsonObject;
using Texts = std::vector<std::string>;

InteractiveVideo lessonVideo(std::string_view lessonJson, std::string subtitle = "Podtitul",
                             UiLang lang = UiLang::cs) {
    // Built on the first call and shared by the later ones, which is fine because the content is
    // const. With no members passed, it holds nothing but the translation table.
    static const auto content = test::contentWith("");
    // The id becomes the prefix of checkpoint ids, and the title, subtitle and subject label serve
    // as fallbacks when a slide or the whole lesson has no text of its own.
    return builder::fromLesson({.id = "lesson_net_1",
                                .title = "Adresace",
                                .subtitle = std::move(subtitle),
                                .subjectKey = "wifi",
                                .subjectLabel = "Sítě",
                                .lesson = jsonObject(lessonJson),
                                .targetPage = "netex1"},
                               *content, lang);
}

TEST(LessonVideo, OneSceneForEachSlideEndToEnd) {
    // The second slide mixes the awkward lines: the blank, the empty and the numeric entry are
    // dropped, which leaves three of six. Missing and empty titles or kickers are both covered,
    // since both must lead to the fallback.
    const auto video = lessonVideo(R"({"slides": [
        {"kicker": "IPv4", "title": "Adresa", "lines": ["a", "b"], "tip": "  Pamatuj si masku.  "},
        {"title": "", "lines": ["1. Jedna", "2.Dva", "3.   ", "   ", "", 7], "tip": "   "},
        {"lines": []},
        {"kicker": "", "title": "Poslední"},
        {"title": "Pátý"}
    ]})");
    // Stops the test here on a wrong count, because the code below indexes scenes directly.
    ASSERT_EQ(video.scenes.size(), 5u);
    EXPECT_EQ(video.id, "lesson_net_1");
    EXPECT_EQ(video.visualTheme, VideoVisualTheme::network);
    EXPECT_EQ(video.targetPage, "netex1");
    EXPECT_FALSE(video.isBook);

    // Scenes must follow each other without gap or overlap, so the expected start of a scene is
    // the sum of the durations before it, and a scene lasts exactly as long as its beats together.
    double start = 0;
    for (std::size_t i = 0; i < video.scenes.size(); ++i) {
        const auto& scene = video.scenes[i];
        EXPECT_EQ(scene.index, static_cast<std::int64_t>(i));
        EXPECT_DOUBLE_EQ(scene.startSec, start);
        double beatTotal = 0;
        for (const auto& beat : scene.timelineBeats)
            beatTotal += beat.durationSec;
        EXPECT_DOUBLE_EQ(scene.durationSec, beatTotal);
        start += scene.durationSec;
    }

    EXPECT_EQ(video.scenes[0].kicker, "IPv4");
    EXPECT_EQ(video.scenes[0].tip, "Pamatuj si masku.");
    // The tip is spoken after the points, so its beat is the last one, and its id carries the
    // scene index.
    EXPECT_EQ(video.scenes[0].timelineBeats.back().id, "s0_tip");

    // A list number needs a blank after it; a lone number keeps its full stop.
    EXPECT_EQ(video.scenes[1].title, "Adresace");
    EXPECT_EQ(video.scenes[1].beats, (Texts{"Jedna", "2.Dva", "3."}));
    // A tip of blanks counts as no tip, so it is absent and not an empty string.
    EXPECT_EQ(video.scenes[1].tip, std::nullopt);
    // Without a kicker the scene is numbered from one, so index 1 of five scenes reads as part 2
    // of 5. An empty kicker, as in scene 3, is treated the same way.
    EXPECT_EQ(video.scenes[1].kicker, "Část 2 z 5");
    EXPECT_TRUE(video.scenes[2].beats.empty());
    EXPECT_EQ(video.scenes[3].kicker, "Část 4 z 5");
}

// The lines are bare numbers without a full stop, so no list number is stripped and the result
// shows exactly which six were kept.
TEST(LessonVideo, KeepsTheFirstSixPointsOfASlide) {
    const auto video = lessonVideo(
        R"({"slides": [{"title": "T", "lines": ["1", "2", "3", "4", "5", "6", "7", "8"]}]})");
    EXPECT_EQ(video.scenes[0].beats, (Texts{"1", "2", "3", "4", "5", "6"}));
}

TEST(LessonVideo, ASlideOfTenThousandLinesKeepsSix) {
    std::string lines;
    for (int i = 0; i < 10000; ++i)
        lines += (i ? ",\"" : "\"") + std::to_string(i) + " řádek\"";
    const auto video = lessonVideo(R"({"slides": [{"title": "T", "lines": [)" + lines + "]}]}");
    EXPECT_EQ(video.scenes[0].beats.size(), 6u);
    // Seven beats are the intro that speaks the title plus one for each of the six points kept.
    EXPECT_EQ(video.scenes[0].timelineBeats.size(), 7u);
}

TEST(LessonVideo, CodeAddsAWalkthroughSceneOfTwelveLines) {
    // The doubled backslash puts the two characters \n into the JSON text, where the parser turns
    // them into a line break. A raw line break inside a JSON string would be invalid.
    std::string code = "\\n  \\n";
    for (int i = 1; i <= 20; ++i)
        code += (i == 3 ? "" : "line" + std::to_string(i)) + "\\n";
    const auto video = lessonVideo(R"({"code": ")" + code + R"(", "slides": [
        {"title": "a"}, {"title": "b"}, {"title": "c"}, {"title": "d"}]})");
    ASSERT_EQ(video.scenes.size(), 5u);
    // The walkthrough comes after the four slides, so it has index 4.
    const auto& scene = video.scenes[4];
    EXPECT_EQ(scene.index, 4);
    EXPECT_EQ(scene.kicker, "Kód");
    EXPECT_EQ(scene.title, "Projdi si program");
    EXPECT_EQ(scene.beats, (Texts{"Čti shora dolů.", "Sleduj proměnné."}));
    EXPECT_EQ(scene.tip, "Spusť si ho sám.");
    // The title has words long enough to be keywords, yet the code scene carries none.
    EXPECT_TRUE(scene.keywords.empty());
    // Trimmed first, then cut at the twelfth line; the blank third line counts.
    EXPECT_EQ(scene.codeSnippet, "line1\nline2\n\nline4\nline5\nline6\nline7\nline8\nline9\n"
                                 "line10\nline11\nline12");
    EXPECT_DOUBLE_EQ(scene.startSec, video.scenes[3].startSec + video.scenes[3].durationSec);
}

// With no slides and nothing but blanks for code, one scene is made from the subject label, title
// and subtitle. If the subtitle is empty too, the title is used as the point, so the scene still
// has something to say.
TEST(LessonVideo, AnEmptyLessonStillGetsOneScene) {
    const auto withSubtitle = lessonVideo(R"({"code": "  \n "})");
    ASSERT_EQ(withSubtitle.scenes.size(), 1u);
    EXPECT_EQ(withSubtitle.scenes[0].kicker, "Sítě");
    EXPECT_EQ(withSubtitle.scenes[0].title, "Adresace");
    EXPECT_EQ(withSubtitle.scenes[0].beats, (Texts{"Podtitul"}));
    EXPECT_EQ(withSubtitle.scenes[0].codeSnippet, std::nullopt);

    const auto withoutSubtitle = lessonVideo("{}", "");
    EXPECT_EQ(withoutSubtitle.scenes[0].beats, (Texts{"Adresace"}));
    EXPECT_EQ(withoutSubtitle.checkpointCount(), 0);
}

TEST(LessonVideo, CheckpointsComeFromTheFirstSourceThatHasAny) {
    const char* quizItem = R"({"prompt": "Otázka?", "options": ["a", "b"], "correct": 1})";
    const char* problem = R"({"prompt": "Kolik?", "answer": "4"})";
    const char* slides = R"([{"title": "A"}, {"title": "B", "tip": "Dlouhý tip k zapamatování"}])";
    struct Case {
        const char* what;
        std::string lesson;
        Texts ids;
    };
    // The sources are tried in order: quiz, readQuiz, problems, then a recall question. What
    // counts is whether a source yields a checkpoint, not whether it is there: the quiz item
    // without options in the third row gives none, so the problem is used and the id says prob
    // instead of cp.
    const Case cases[] = {
        {"quiz first, problems unread",
         "{\"quiz\": [" + std::string(quizItem) + "], \"problems\": [" + problem +
             "], \"slides\": " + slides + "}",
         {"lesson_net_1_cp_0"}},
        {"an empty quiz falls to the reading quiz",
         "{\"quiz\": [], \"readQuiz\": [" + std::string(quizItem) + "," + quizItem +
             "], \"slides\": " + slides + "}",
         {"lesson_net_1_cp_0", "lesson_net_1_cp_1"}},
        {"a quiz that yields nothing falls to the problems",
         R"({"quiz": [{"prompt": "v této lekci"}], "problems": [)" + std::string(problem) +
             "], \"slides\": " + slides + "}",
         {"lesson_net_1_prob_0"}},
        {"no quiz, no problems: one recall question",
         "{\"slides\": " + std::string(slides) + "}",
         {"lesson_net_1_recall"}},
    };
    for (const auto& c : cases) {
        const auto video = lessonVideo(c.lesson);
        Texts ids;
        // A scene holds at most one checkpoint, so walking the scenes gives the ids in playing
        // order. Two ids from a lesson of two slides mean one on each scene.
        for (const auto& scene : video.scenes)
            if (scene.checkpoint)
                ids.push_back(scene.checkpoint->id);
        EXPECT_EQ(ids, c.ids) << c.what;
        // A lone checkpoint sits on the last scene, after the material it asks about.
        EXPECT_TRUE(video.scenes.back().checkpoint) << c.what;
    }
}

// Two separate builds are compared as whole values, so anything that varies between runs, such as
// a random choice, would show up here.
TEST(LessonVideo, TheSameLessonGivesTheSameVideo) {
    const char* lesson = R"({"slides": [{"title": "IP: adresa", "lines": ["TCP a UDP"]}],
                             "problems": [{"prompt": "Kolik?", "answer": "12"}]})";
    EXPECT_EQ(lessonVideo(lesson), lessonVideo(lesson));
}

TEST(LessonVideo, ScenesAreCountedWithTheLanguagesTemplate) {
    // The English template uses %d where the Czech one uses %s, so both kinds of placeholder have
    // to be filled.
    const auto video =
        lessonVideo(R"({"slides": [{"title": "a"}, {"title": "b"}]})", "", UiLang::en);
    EXPECT_EQ(video.scenes[1].kicker, "Part 2 of 2");
}

} // namespace
} // namespace qb
