#include "practice/listen/EnSpeaker.h"
#include "practice/listen/PlayerSpeakerEngine.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qb {
namespace {

// An engine that records what it is asked and lets the test deliver its reports, as the main
// queue would, in the order they were caused.
class FakeEngine final : public SpeakerEngine {
public:
    struct Spoken {
        std::string text;
        std::string language;
        double rate = 0;
        double volume = 0;
    };
    struct State {
        std::vector<Spoken> spoken;
        std::deque<UtteranceId> pendingCancels;
        std::optional<UtteranceId> current;
        bool paused = false;
        int pauses = 0;
        int resumes = 0;
        Events events;
    };
    explicit FakeEngine(State& s) : m_s(s) {}

    void setEvents(Events events) override { m_s.events = std::move(events); }
    UtteranceId speak(std::string utf8, const std::string& language, double rate,
                      double volume) override {
        m_s.spoken.push_back({std::move(utf8), language, rate, volume});
        m_s.current = ++m_next;
        m_s.paused = false;
        return *m_s.current;
    }
    void stop() override {
        if (m_s.current)
            m_s.pendingCancels.push_back(*m_s.current);
        m_s.current.reset();
        m_s.paused = false;
    }
    void pause() override {
        m_s.paused = true;
        ++m_s.pauses;
    }
    void resume() override {
        m_s.paused = false;
        ++m_s.resumes;
    }
    bool isSpeaking() const override { return m_s.current.has_value(); }
    bool isPaused() const override { return m_s.current && m_s.paused; }

private:
    State& m_s;
    UtteranceId m_next = 0;
};

class EnSpeakerTest : public testing::Test {
protected:
    EnSpeakerTest() : speaker(std::make_unique<FakeEngine>(engine)) {}

    void deliverCancels() {
        while (!engine.pendingCancels.empty()) {
            const UtteranceId id = engine.pendingCancels.front();
            engine.pendingCancels.pop_front();
            engine.events.cancelled(id);
        }
    }
    void word(std::size_t location) { engine.events.willSpeak(*engine.current, location); }

    FakeEngine::State engine;
    EnSpeaker speaker;
};

const std::string spoken = "Hello there. How are you?";

TEST_F(EnSpeakerTest, PlaysPausesAndResumes) {
    speaker.toggle(spoken);
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::playing);
    ASSERT_EQ(engine.spoken.size(), 1U);
    EXPECT_EQ(engine.spoken[0].text, spoken);
    EXPECT_FLOAT_EQ(static_cast<float>(engine.spoken[0].rate), 0.9F);
    word(6);
    EXPECT_EQ(speaker.cursor(), 6U);
    speaker.toggle(spoken);
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::paused);
    speaker.toggle(spoken);
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::playing);
    EXPECT_EQ(engine.resumes, 1);
    EXPECT_EQ(engine.spoken.size(), 1U);
}

TEST_F(EnSpeakerTest, SeekSpeaksFromTheOffsetAndAbsorbsItsOwnCancel) {
    speaker.toggle(spoken);
    speaker.seek(13, spoken);
    ASSERT_EQ(engine.spoken.size(), 2U);
    EXPECT_EQ(engine.spoken[1].text, "How are you?");
    EXPECT_EQ(speaker.base(), 13U);
    deliverCancels();
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::playing);
    word(4);
    EXPECT_EQ(speaker.cursor(), 17U);
}

TEST_F(EnSpeakerTest, SeekToTheEndSpeaksTheWholeText) {
    speaker.seek(spoken.size() + 10, spoken);
    EXPECT_EQ(engine.spoken.back().text, spoken);
    EXPECT_EQ(speaker.base(), 0U);
}

TEST_F(EnSpeakerTest, RateChangeWhilePlayingRestartsFromTheCursor) {
    speaker.toggle(spoken);
    word(13);
    speaker.setRate(0.9005F);
    EXPECT_EQ(engine.spoken.size(), 1U);
    speaker.setRate(0.75F);
    ASSERT_EQ(engine.spoken.size(), 2U);
    EXPECT_EQ(engine.spoken[1].text, "How are you?");
    EXPECT_DOUBLE_EQ(engine.spoken[1].rate, 0.75);
    deliverCancels();
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::playing);
    EXPECT_FALSE(speaker.settingsDirty());
}

TEST_F(EnSpeakerTest, SettingsChangedWhilePausedSpeakAnewOnResume) {
    speaker.toggle(spoken);
    word(13);
    speaker.toggle(spoken);
    speaker.setVolume(0.5F);
    speaker.applySettings();
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::paused);
    EXPECT_EQ(engine.spoken.size(), 1U);
    speaker.toggle(spoken);
    ASSERT_EQ(engine.spoken.size(), 2U);
    EXPECT_EQ(engine.spoken[1].text, "How are you?");
    EXPECT_DOUBLE_EQ(engine.spoken[1].volume, 0.5);
    EXPECT_FALSE(speaker.settingsDirty());
    // Speaking over the paused utterance replaces it without a cancel.
    EXPECT_TRUE(engine.pendingCancels.empty());
}

TEST_F(EnSpeakerTest, RateChangeWhileIdleStaysDirtyUntilAResume) {
    speaker.setRate(1.25F);
    EXPECT_TRUE(speaker.settingsDirty());
    speaker.toggle(spoken);
    EXPECT_TRUE(speaker.settingsDirty());
    word(6);
    speaker.toggle(spoken);
    speaker.toggle(spoken);
    EXPECT_EQ(engine.resumes, 0);
    EXPECT_EQ(engine.spoken.size(), 2U);
    EXPECT_FALSE(speaker.settingsDirty());
}

TEST_F(EnSpeakerTest, FinishAndForeignCancelEndIdle) {
    int finishes = 0;
    speaker.onFinish = [&] { ++finishes; };
    speaker.toggle(spoken);
    word(13);
    engine.events.finished(*engine.current);
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::idle);
    EXPECT_EQ(speaker.cursor(), 0U);
    EXPECT_EQ(finishes, 1);

    speaker.toggle(spoken);
    engine.events.cancelled(*engine.current);
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::idle);
}

TEST_F(EnSpeakerTest, FailureEndsIdleInsteadOfPlayingSilence) {
    std::vector<bool> failures;
    speaker.onFailure = [&](bool heardAnything) { failures.push_back(heardAnything); };
    speaker.toggle(spoken);
    engine.events.failed(*engine.current);
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::idle);

    // Once a word was heard, a later failure says so.
    speaker.toggle(spoken);
    word(6);
    engine.events.failed(*engine.current);
    // A failure of an utterance the speaker no longer speaks is not its to report.
    speaker.toggle(spoken);
    const UtteranceId replaced = *engine.current;
    speaker.seek(13, spoken);
    engine.events.failed(replaced);
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::playing);
    EXPECT_EQ(failures, (std::vector<bool>{false, true}));
}

TEST_F(EnSpeakerTest, ReportsOfAReplacedUtteranceAreDropped) {
    speaker.toggle(spoken);
    const UtteranceId first = *engine.current;
    speaker.seek(13, spoken);
    engine.events.willSpeak(first, 0);
    engine.events.finished(first);
    EXPECT_EQ(speaker.cursor(), 13U);
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::playing);
}

TEST_F(EnSpeakerTest, StopForgetsThePositionAndItsCancelChangesNothingLater) {
    speaker.toggle(spoken);
    word(13);
    speaker.stop();
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::idle);
    EXPECT_EQ(speaker.cursor(), 0U);
    speaker.toggle(spoken);
    deliverCancels();
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::playing);
}

TEST_F(EnSpeakerTest, ANewTextStartsOver) {
    speaker.toggle(spoken);
    word(13);
    speaker.toggle("Other words.");
    EXPECT_EQ(speaker.phase(), EnSpeaker::Phase::playing);
    EXPECT_EQ(engine.spoken.back().text, "Other words.");
    EXPECT_EQ(speaker.totalLength(), 12U);
}

TEST_F(EnSpeakerTest, OffsetsAreUtf16AndAPairIsNeverSplit) {
    const std::string emoji = "\U0001F600 Grüße aus Köln.";
    speaker.seek(1, emoji); // inside the pair: speaks from its start
    EXPECT_EQ(speaker.base(), 0U);
    speaker.seek(3, emoji);
    EXPECT_EQ(engine.spoken.back().text, "Grüße aus Köln.");
    word(6);
    EXPECT_EQ(speaker.cursor(), 9U);
    EXPECT_EQ(speaker.totalLength(), 18U);
}

TEST_F(EnSpeakerTest, ProgressStaysWithinZeroAndOne) {
    EXPECT_EQ(speaker.progress(), 0);
    speaker.toggle(spoken);
    word(1000);
    EXPECT_EQ(speaker.progress(), 1);
}

TEST(SpeakerVoice, FallsBackByLanguageFamily) {
    const std::vector<SpeechVoice> voices{{"en-us", "English (America)", {{"en-us", 5}}},
                                          {"de", "German", {{"de", 5}}}};
    EXPECT_EQ(speakerVoice(voices, "de-AT"), "de");
    EXPECT_EQ(speakerVoice(voices, "de-CH"), "de");
    EXPECT_EQ(speakerVoice(voices, "fr-FR"), "en-us");
    EXPECT_EQ(speakerVoice({}, "en-GB"), "");
}

} // namespace
} // namespace qb
