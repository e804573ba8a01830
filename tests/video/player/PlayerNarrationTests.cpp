#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"
#include "support/FakeSpeechSynthesizer.h"
#include "video/VideoAudioKey.h"
#include "video/VideoPlayerFactory.h"
#include "video/narration/RecordingCache.h"
#include "video/player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

using namespace std::chrono_literals;
using Kind = MediaEvent::Kind;

// The player with the real narrator and recorded narration: speech from a synthesizer of
// silence, recordings from a cache folder of the test's own, nothing from the network.
class PlayerNarration : public PlayerFixture {
protected:
    TemporaryFolder cacheRoot;
    std::shared_ptr<MediaStore> mediaStore = std::make_shared<MediaStore>();
    std::shared_ptr<FakeSpeechSynthesizer> synthesizer =
        std::make_shared<FakeSpeechSynthesizer>(queue);
    std::shared_ptr<VideoPlayer> realPlayer;

    InteractiveVideo twoScenes() {
        InteractiveVideo video;
        video.id = "lesson_x";
        video.scenes = {timedScene(0, 0, {3}), timedScene(1, 3, {3})};
        video.scenes[0].timelineBeats[0].text = "Jedna dva";
        video.scenes[1].timelineBeats[0].text = "Tři čtyři";
        return video;
    }

    VideoPlayer& openReal(InteractiveVideo video) {
        start();
        realPlayer = makeVideoPlayer(
            *model, queue,
            VideoNarrationServices{synthesizer, {mediaStore, offline, cacheRoot.path() / "v1"}},
            std::make_shared<const InteractiveVideo>(std::move(video)), true);
        realPlayer->appear();
        return *realPlayer;
    }

    // The page's audio element reports, having taken the latest request.
    static void report(AudioPlayer& audio, Kind kind, double position, double duration) {
        audio.receive(MediaEvent{kind, position, duration, audio.element().command, {}});
    }
};

TEST_F(PlayerNarration, SpeechNarratesBeatByBeatToTheEnd) {
    auto& real = openReal(twoScenes());
    for (int step = 0; step < 1000 && !real.state().completed; ++step) {
        queue.advance(40ms);
        // The page plays whatever speech it is given, and it is short.
        auto& audio = *real.speechAudio();
        if (audio.isPlaying())
            report(audio, Kind::ended, 1, 1);
    }
    EXPECT_EQ(real.narrationState(), StudioAudioState::unavailable);
    EXPECT_TRUE(real.state().completed);
    EXPECT_TRUE(watched("lesson_x"));
    ASSERT_EQ(synthesizer->requests().size(), 2u);
    EXPECT_EQ(synthesizer->requests()[0].text, "Jedna dva");
    EXPECT_EQ(synthesizer->requests()[1].text, "Tři čtyři");
    EXPECT_TRUE(offline->urls().empty()); // the shipped content names no backend
}

TEST_F(PlayerNarration, ARecordingDrivesTheClockToTheEnd) {
    const auto video = twoScenes();
    RecordingCache(cacheRoot.path() / "v1")
        .store(audioKey(video),
               R"({"duration": 5, "scenes": [{"i": 0, "start": 0, "end": 2.5},
                                             {"i": 1, "start": 2.5, "end": 5}]})",
               "ID3 recording");
    auto& real = openReal(video);
    ASSERT_EQ(real.narrationState(), StudioAudioState::ready);
    EXPECT_DOUBLE_EQ(real.endTime(), 5); // retimed to the recording
    auto& audio = *real.recordingAudio();
    report(audio, Kind::loaded, 0, 5);
    double heard = 0;
    for (int step = 0; step < 500 && !real.state().completed; ++step) {
        queue.advance(40ms);
        if (audio.isPlaying()) {
            heard = std::min(heard + 0.04, 5.0);
            report(audio, heard < 5 ? Kind::position : Kind::ended, heard, 5);
        }
    }
    EXPECT_TRUE(real.state().completed);
    EXPECT_EQ(real.state().currentTimeSec, 5);
    EXPECT_TRUE(watched("lesson_x"));
    EXPECT_TRUE(synthesizer->requests().empty()); // the recording speaks, not the synthesizer
}

// The first play of a recording: the page starts it before it has reported its length (the
// player reads 0 for it until then). The video's time follows the recording from its start.
TEST_F(PlayerNarration, ARecordingPlaysFromItsStartBeforeThePageKnowsItsLength) {
    const auto video = twoScenes();
    RecordingCache(cacheRoot.path() / "v1")
        .store(audioKey(video), R"({"duration": 6, "scenes": [{"i": 0, "start": 0, "end": 3},
                                                                {"i": 1, "start": 3, "end": 6}]})",
               "ID3 recording");
    auto& real = openReal(video);
    ASSERT_EQ(real.narrationState(), StudioAudioState::ready);
    auto& audio = *real.recordingAudio();
    queue.advance(200ms);
    ASSERT_TRUE(audio.isPlaying());
    report(audio, Kind::playing, 0, 0);
    double heard = 0;
    for (int step = 0; step < 50; ++step) {
        queue.advance(40ms);
        heard += 0.04;
        report(audio, Kind::position, heard, step < 25 ? 0 : 6);
    }
    EXPECT_FALSE(real.state().completed);
    EXPECT_FALSE(watched("lesson_x"));
    EXPECT_NEAR(real.state().currentTimeSec, 2, 0.05);
}

// The page reports an error for the recording (it cannot decode it): speech narrates on from
// the current time, nothing ends, and the cached copy is not tried again.
TEST_F(PlayerNarration, ThePageReportingAnErrorForTheRecordingHandsOverToSpeech) {
    const auto video = twoScenes();
    RecordingCache cache(cacheRoot.path() / "v1");
    cache.store(audioKey(video), R"({"duration": 6, "scenes": [{"i": 0, "start": 0, "end": 3},
                                                               {"i": 1, "start": 3, "end": 6}]})",
                "ID3 but nothing the page can decode");
    auto& real = openReal(video);
    ASSERT_EQ(real.narrationState(), StudioAudioState::ready);
    auto& audio = *real.recordingAudio();
    double heard = 0;
    for (int step = 0; step < 100 && real.state().currentTimeSec < 3.5; ++step) {
        queue.advance(40ms);
        heard += 0.04;
        report(audio, Kind::position, heard, 6);
    }
    const double reached = real.state().currentTimeSec;
    ASSERT_GT(reached, 3);
    report(audio, Kind::error, heard, 6);
    EXPECT_EQ(real.narrationState(), StudioAudioState::unavailable);
    queue.advance(40ms);
    EXPECT_FALSE(real.state().completed);
    EXPECT_FALSE(watched("lesson_x"));
    EXPECT_GE(real.state().currentTimeSec, reached);
    EXPECT_LT(real.state().currentTimeSec, reached + 0.1);
    ASSERT_EQ(synthesizer->requests().size(), 1u);
    EXPECT_EQ(synthesizer->requests()[0].text, "Tři čtyři"); // the second scene's beat
    EXPECT_FALSE(cache.load(audioKey(video)));
}

} // namespace
} // namespace qb::test
