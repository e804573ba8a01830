#include "LessonsContent.h"
#include "lessons/slides/LessonVideo.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using lessons_test::ContentAndProgress;

constexpr const char* videoContent = R"({
  "i18n": {"Technické vybavení": {"cs": "Hardware CZ", "en": "Hardware"}},
  "subjects": [{"icon": "wifi", "key": "Sítě"}, {"icon": "chip", "key": "Technické vybavení"}],
  "hw": [{"id": 1, "slides": [{"title": "Deska", "tip": "Baterie na desce drží nastavení."}],
          "quiz": [{"prompt": "Co drží nastavení?", "options": ["Baterie", "Myš"], "correct": 0}]}]
})";

class LessonVideoTest : public ::testing::Test {
protected:
    LessonVideoRequest request(Route next = Route::hwEx(1)) const {
        const J lesson = data.content.hw.front();
        return LessonVideoRequest{"Deska", "Sub",           lesson.arr("slides"),
                                  lesson,  std::move(next), std::nullopt};
    }
    ContentAndProgress data{videoContent};
};

TEST_F(LessonVideoTest, TakesItsIdAndSubjectFromTheExerciseRoute) {
    const InteractiveVideo video = lessonVideo(data.content, UiLang::en, request());
    EXPECT_EQ(video.id, "lesson_hwex1");
    EXPECT_EQ(video.subjectKey, "chip");
    EXPECT_EQ(video.subjectLabel, "Hardware");
    EXPECT_EQ(video.title, "Deska");
    EXPECT_FALSE(video.isBook);
    EXPECT_FALSE(video.targetPage);
    // Two lessons leading to one exercise share one video id, and so one watched mark.
    LessonVideoRequest other = request();
    other.title = "Jiná";
    EXPECT_EQ(lessonVideo(data.content, UiLang::en, other).id, video.id);
}

TEST_F(LessonVideoTest, SubjectLabelFallsBackToThePageKicker) {
    struct Case {
        std::string subjectKey;
        std::optional<std::string> kicker;
        std::string label;
    };
    for (const Case& c : std::vector<Case>{{"chip", "Kicker", "Hardware CZ"},
                                           {"brush", "Kicker", "Kicker"},
                                           {"brush", std::nullopt, ""},
                                           {"", std::nullopt, ""}}) {
        EXPECT_EQ(lessonVideoSubjectLabel(data.content, UiLang::cs, c.subjectKey, c.kicker),
                  c.label)
            << c.subjectKey;
    }
    // A route outside the subject trees has no subject key.
    LessonVideoRequest outside = request(Route::mistakes());
    outside.pageKicker = "Stránka";
    const InteractiveVideo video = lessonVideo(data.content, UiLang::cs, outside);
    EXPECT_EQ(video.subjectKey, "");
    EXPECT_EQ(video.subjectLabel, "Stránka");
}

TEST_F(LessonVideoTest, CourseSlidesWithoutALessonGiveTheVideoOfTheirSlidesAlone) {
    LessonVideoRequest course = request();
    course.lesson.reset();
    const InteractiveVideo fromSlides = lessonVideo(data.content, UiLang::cs, course);
    // The same slides in a lesson object of their own give the same video: the quiz the full
    // lesson has gives no checkpoint here.
    LessonVideoRequest slidesOnly = request();
    slidesOnly.lesson = J::parse(R"({"slides": [{"title": "Deska",
        "tip": "Baterie na desce drží nastavení."}]})");
    EXPECT_EQ(fromSlides, lessonVideo(data.content, UiLang::cs, slidesOnly));
    EXPECT_EQ(fromSlides.scenes.size(), 1u);
    const InteractiveVideo whole = lessonVideo(data.content, UiLang::cs, request());
    ASSERT_EQ(whole.scenes.size(), 1u);
    ASSERT_TRUE(whole.scenes[0].checkpoint);
    EXPECT_EQ(whole.scenes[0].checkpoint->prompt, "Co drží nastavení?");
    // Without the quiz only a recall question about the slides can be asked.
    ASSERT_TRUE(fromSlides.scenes[0].checkpoint);
    EXPECT_NE(fromSlides.scenes[0].checkpoint->prompt, "Co drží nastavení?");
}

TEST_F(LessonVideoTest, ChipTextShowsTheLengthOfAtLeastOneSecond) {
    struct Case {
        std::vector<double> scenes;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{{}, "Video · 0:01"},
                                           {{0.4}, "Video · 0:01"},
                                           {{30.2, 34.9}, "Video · 1:05"},
                                           {{600}, "Video · 10:00"}}) {
        InteractiveVideo video;
        for (double seconds : c.scenes)
            video.scenes.push_back(VideoScene{.durationSec = seconds});
        EXPECT_EQ(videoChipText("Video", video), c.text);
    }
}

TEST_F(LessonVideoTest, CacheBuildsAgainOnlyWhenTheLessonOrLanguageChanges) {
    const auto content = std::make_shared<const Content>(data.content);
    LessonVideoCache cache;
    const auto first = cache.video(content, UiLang::cs, request());
    EXPECT_EQ(cache.video(content, UiLang::cs, request()), first);

    const auto english = cache.video(content, UiLang::en, request());
    EXPECT_NE(english, first);
    EXPECT_EQ(english->subjectLabel, "Hardware");

    LessonVideoRequest renamed = request();
    renamed.title = "Nový";
    EXPECT_EQ(cache.video(content, UiLang::en, renamed)->title, "Nový");
    const auto elsewhere = cache.video(content, UiLang::en, request(Route::hwEx(2)));
    EXPECT_EQ(elsewhere->id, "lesson_hwex2");
    // An equal lesson read from another document is another lesson, and so is new content.
    const Content reparsed(J::parse(videoContent).value_or(J()));
    LessonVideoRequest copy = request(Route::hwEx(2));
    copy.lesson = reparsed.hw.front();
    copy.slides = reparsed.hw.front().arr("slides");
    const auto again = cache.video(content, UiLang::en, copy);
    EXPECT_NE(again, elsewhere);
    EXPECT_EQ(*again, *elsewhere);
    EXPECT_EQ(cache.video(content, UiLang::en, copy), again);
    EXPECT_NE(cache.video(std::make_shared<const Content>(reparsed), UiLang::en, copy), again);
}

} // namespace
} // namespace qb
