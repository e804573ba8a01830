#include "platform/ManualMainQueue.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"
#include "platform/speech/SpeechRate.h"
#include "support/FakeSpeechSynthesizer.h"
#include "video/narration/CzechVoice.h"
#include "video/narration/VideoNarrator.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using Kind = MediaEvent::Kind;

class VideoNarratorTest : public ::testing::Test {
protected:
    ManualMainQueue queue;
    std::shared_ptr<test::FakeSpeechSynthesizer> synthesizer =
        std::make_shared<test::FakeSpeechSynthesizer>(queue);
    std::shared_ptr<MediaStore> media = std::make_shared<MediaStore>();
    VideoNarrator narrator{synthesizer, media, queue};
    int changes = 0;

    VideoNarratorTest() {
        narrator.setOnChange([this] { ++changes; });
    }

    // The page's audio element reports, having taken the narrator's latest request; the
    // narrator hears of it on the main queue.
    void pageReports(Kind kind, double position = 0) {
        auto& audio = *narrator.audio();
        audio.receive(MediaEvent{kind, position, 5, audio.element().command, {}});
    }
    void page(Kind kind, double position = 0) {
        pageReports(kind, position);
        queue.drain();
    }
    std::size_t requests() const { return synthesizer->requests().size(); }
};

TEST_F(VideoNarratorTest, SpeaksEachCueOnceUntilItIsReset) {
    narrator.speakIfNeeded("v|s0_intro|1.0", "Úvod do sítí", 1.0);
    narrator.speakIfNeeded("v|s0_intro|1.0", "Úvod do sítí", 1.0);
    queue.drain();
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(narrator.isSpeaking());
    narrator.stop(false);
    narrator.speakIfNeeded("v|s0_intro|1.0", "Úvod do sítí", 1.0);
    EXPECT_EQ(requests(), 1u);
    EXPECT_FALSE(narrator.isSpeaking());
    narrator.stop(true);
    narrator.speakIfNeeded("v|s0_intro|1.0", "Úvod do sítí", 1.0);
    queue.drain();
    EXPECT_EQ(requests(), 2u);
    EXPECT_TRUE(narrator.isSpeaking());
}

TEST_F(VideoNarratorTest, BlankTextSaysNothingAndChangesNothing) {
    narrator.speakIfNeeded("a", "Věta", 1.0);
    queue.drain();
    page(Kind::playing, 0);
    const auto spoken = narrator.spokenCharIndex();
    narrator.speakIfNeeded("b", " \n\t ", 1.0);
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(narrator.isSpeaking());
    EXPECT_EQ(narrator.spokenCharIndex(), spoken);
    narrator.speakIfNeeded("a", "Věta", 1.0); // "b" never became the last cue
    EXPECT_EQ(requests(), 1u);
}

TEST_F(VideoNarratorTest, ReadsArrowsAndDashesAsPausesAtTheSamePositions) {
    narrator.speakIfNeeded("a", "  A → B – C  ", 1.0);
    queue.drain();
    ASSERT_EQ(requests(), 1u);
    const auto& request = synthesizer->requests().back();
    EXPECT_EQ(request.text, "A , B , C");
    EXPECT_EQ(request.voice, "zlw/cs");
    EXPECT_DOUBLE_EQ(request.trailingSilence, 0.08);
    // Words each 0.3 s: "A" at 0, "," at 0.3, "B" at 0.6.
    page(Kind::playing, 0);
    page(Kind::position, 0.6);
    EXPECT_EQ(narrator.spokenCharIndex(), 5); // the end of "B" in "A → B – C" too
    page(Kind::ended, 1.6);
    EXPECT_FALSE(narrator.isSpeaking());
    EXPECT_EQ(narrator.spokenCharIndex(), 9);
    EXPECT_EQ(narrator.finishedCueKey(), "a");
    EXPECT_EQ(narrator.finishedAt(), queue.now());
    EXPECT_GT(changes, 0);
}

TEST_F(VideoNarratorTest, SpeedsBecomeRatesWithinWhatTheEngineCanDo) {
    const std::pair<double, double> cases[] = {
        {1.0, 0.94},
        {1.5, 1.15},
        {0.8, 0.856},
        {100, static_cast<double>(fastestWordsPerMinute) / normalWordsPerMinute},
        {-5, static_cast<double>(slowestWordsPerMinute) / normalWordsPerMinute},
    };
    for (const auto& [speed, rate] : cases) {
        narrator.speakIfNeeded("cue " + std::to_string(speed), "Rychlost", speed);
        EXPECT_NEAR(synthesizer->requests().back().rate, rate, 1e-12) << speed;
    }
}

TEST_F(VideoNarratorTest, ReportsOfAReplacedOrStoppedCueChangeNothing) {
    narrator.speakIfNeeded("old", "Stará věta", 1.0);
    queue.drain();
    pageReports(Kind::playing, 0);
    pageReports(Kind::ended, 0.7); // its words and its finish are on their way
    narrator.speakIfNeeded("new", "Nová věta", 1.0);
    queue.drain();
    EXPECT_TRUE(narrator.isSpeaking());
    EXPECT_EQ(narrator.finishedCueKey(), "");
    EXPECT_EQ(narrator.spokenCharIndex(), 0);

    narrator.stop(true); // its cancel report is on its way
    narrator.speakIfNeeded("newer", "Ještě novější", 1.0);
    queue.drain();
    EXPECT_TRUE(narrator.isSpeaking());
}

TEST_F(VideoNarratorTest, AFailedUtteranceStopsWithoutFinishing) {
    synthesizer->failWith = SpeechError::engineFailed;
    narrator.speakIfNeeded("a", "Věta", 1.0);
    queue.drain();
    EXPECT_FALSE(narrator.isSpeaking());
    EXPECT_EQ(narrator.finishedCueKey(), "");
    EXPECT_EQ(narrator.finishedAt(), std::nullopt);
}

TEST_F(VideoNarratorTest, WithoutACzechVoiceItAsksForCzech) {
    auto english = std::make_shared<test::FakeSpeechSynthesizer>(
        queue,
        std::vector<SpeechVoice>{{"gmw/en", "English", {{"en-gb", 2}}, VoiceQuality::standard}});
    VideoNarrator narrow(english, media, queue);
    narrow.speakIfNeeded("a", "Věta", 1.0);
    ASSERT_EQ(english->requests().size(), 1u);
    EXPECT_EQ(english->requests()[0].voice, "");
    EXPECT_EQ(english->requests()[0].language, "cs-CZ");
}

TEST(CzechVoice, RanksQualityThenPreferredNamesThenTheEnginesOrder) {
    using Q = VoiceQuality;
    const auto voice = [](std::string id, std::string name, std::string language, Q quality) {
        return SpeechVoice{std::move(id), std::move(name), {{std::move(language), 5}}, quality};
    };
    struct Case {
        const char* what;
        std::vector<SpeechVoice> voices;
        std::optional<std::string> chosen;
    };
    const Case cases[] = {
        {"the engine's order among equals",
         {voice("a", "Czech", "cs", Q::standard), voice("b", "Czech 2", "cs-cz", Q::standard)},
         "a"},
        {"a preferred name among equals",
         {voice("a", "Czech", "cs", Q::standard), voice("b", "Iveta", "cs", Q::standard)},
         "b"},
        {"quality before a preferred name",
         {voice("a", "Zuzana", "cs", Q::standard), voice("b", "Czech", "CS-CZ", Q::enhanced)},
         "b"},
        {"other languages never",
         {voice("a", "Zuzana", "sk", Q::premium), voice("b", "Czech", "cs", Q::standard)},
         "b"},
        {"a voice that also speaks Czech",
         {voice("a", "English", "en", Q::standard),
          SpeechVoice{"s", "Slovak", {{"sk", 1}, {"cs", 3}}, Q::standard}},
         "s"},
        {"no Czech at all", {voice("a", "English", "en", Q::premium)}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto chosen = bestCzechVoice(c.voices);
        EXPECT_EQ(chosen ? std::optional(chosen->identifier) : std::nullopt, c.chosen) << c.what;
    }
}

} // namespace
} // namespace qb
