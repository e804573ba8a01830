#include "platform/CurlHttpClient.h"
#include "platform/ManualMainQueue.h"
#include "platform/TemporaryFolder.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"
#include "support/TestHttpServer.h"
#include "video/narration/RecordingCache.h"
#include "video/narration/RecordingSamples.h"
#include "video/narration/VideoStudioAudio.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace qb {
namespace {

namespace fs = std::filesystem;
using Kind = MediaEvent::Kind;
using test::reply;
using test::sampleAudioKey;
using test::sampleMp3;
using test::sampleRecordingPath;
using test::sampleTimeline;
using namespace std::chrono_literals;

const std::string kOtherKey = "ffffffffffffffffffffffff";
const std::string kOtherPath = "/storage/v1/object/public/video-audio/v1/" + kOtherKey;

class StudioAudioTest : public ::testing::Test {
protected:
    ManualMainQueue queue;
    test::TestHttpServer server;
    TemporaryFolder folder;
    std::shared_ptr<MediaStore> media = std::make_shared<MediaStore>();
    RecordingCache cache{folder.path() / "QuillbrookVideoAudio" / "v1"};
    std::unique_ptr<VideoStudioAudio> studio;
    int changes = 0;

    StudioAudioTest() {
        studio = std::make_unique<VideoStudioAudio>(
            StudioAudioServices{media, std::make_shared<CurlHttpClient>(HttpTimeouts{10s, 18s}),
                                cache.folder()},
            queue);
        studio->setOnChange([this] { ++changes; });
    }

    void serveRecording(const std::string& path = sampleRecordingPath,
                        std::chrono::milliseconds delay = 0ms) {
        server.on("GET", path + ".json", reply(200, sampleTimeline, {}, delay));
        server.on("GET", path + ".mp3", reply(200, sampleMp3, {}, delay));
    }

    // Runs the main queue until the state is settled (not loading), for at most 10 s.
    void settle() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (studio->state() == StudioAudioState::loading &&
               std::chrono::steady_clock::now() < deadline) {
            if (queue.drain() == 0)
                std::this_thread::sleep_for(2ms);
        }
    }

    // The page's audio element reports, having taken the latest request.
    void page(Kind kind, double position, double duration = 20, std::string message = {}) {
        auto& audio = *studio->audio();
        audio.receive(MediaEvent{kind, position, duration, audio.element().command, message});
        queue.drain();
    }

    bool cached(const std::string& key) const {
        return fs::exists(cache.folder() / (key + ".json")) ||
               fs::exists(cache.folder() / (key + ".mp3"));
    }
};

TEST_F(StudioAudioTest, DownloadsARecordingKeepsItAndPlaysIt) {
    serveRecording();
    studio->prepare(sampleAudioKey, "  " + server.baseUrl() + "//");
    EXPECT_EQ(studio->state(), StudioAudioState::loading);
    settle();
    ASSERT_EQ(studio->state(), StudioAudioState::ready);
    EXPECT_GT(changes, 0);
    ASSERT_TRUE(studio->timeline());
    EXPECT_DOUBLE_EQ(studio->timeline()->durationSec, 3);
    EXPECT_TRUE(studio->hasPlayer());
    const auto served = media->find(studio->audio()->source());
    ASSERT_TRUE(served);
    EXPECT_EQ(served->contentType, "audio/mpeg");
    EXPECT_EQ(served->file, cache.folder() / (sampleAudioKey + ".mp3"));
    EXPECT_TRUE(cache.load(sampleAudioKey));
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(StudioAudioTest, ACachedRecordingIsReadyAtOnceWithoutARequest) {
    ASSERT_TRUE(cache.store(sampleAudioKey, sampleTimeline, sampleMp3));
    studio->prepare(sampleAudioKey, server.baseUrl());
    EXPECT_EQ(studio->state(), StudioAudioState::ready);
    EXPECT_TRUE(studio->timeline());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(StudioAudioTest, AMissingMp3LeavesNothingBehindAndIsTriedAgainLater) {
    server.on("GET", sampleRecordingPath + ".json", reply(200, sampleTimeline));
    server.on("GET", sampleRecordingPath + ".mp3", reply(404, "not found"));
    studio->prepare(sampleAudioKey, server.baseUrl());
    settle();
    EXPECT_EQ(studio->state(), StudioAudioState::unavailable);
    EXPECT_FALSE(cached(sampleAudioKey));
    EXPECT_FALSE(studio->hasPlayer());
    server.clearRequests();
    studio->prepare(sampleAudioKey, server.baseUrl());
    settle();
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(StudioAudioTest, ALoneCachedTimelineFetchesBothFilesAgain) {
    fs::create_directories(cache.folder());
    std::ofstream(cache.folder() / (sampleAudioKey + ".json")) << sampleTimeline;
    serveRecording();
    studio->prepare(sampleAudioKey, server.baseUrl());
    settle();
    EXPECT_EQ(studio->state(), StudioAudioState::ready);
    EXPECT_EQ(server.requestsTo(sampleRecordingPath).size(), 2u);
}

TEST_F(StudioAudioTest, PreparingTheLoadingKeyAgainSendsNothing) {
    serveRecording(sampleRecordingPath, 300ms);
    studio->prepare(sampleAudioKey, server.baseUrl());
    studio->prepare(sampleAudioKey, server.baseUrl());
    settle();
    EXPECT_EQ(studio->state(), StudioAudioState::ready);
    EXPECT_EQ(server.requests().size(), 2u);
    studio->prepare(sampleAudioKey, server.baseUrl()); // ready: nothing either
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(StudioAudioTest, ALateResultForAnEarlierKeyIsDropped) {
    serveRecording(sampleRecordingPath, 400ms);
    server.on("GET", kOtherPath + ".json", reply(404, ""));
    server.on("GET", kOtherPath + ".mp3", reply(404, ""));
    studio->prepare(sampleAudioKey, server.baseUrl());
    studio->prepare(kOtherKey, server.baseUrl());
    settle();
    EXPECT_EQ(studio->state(), StudioAudioState::unavailable);
    EXPECT_EQ(studio->loadedKey(), kOtherKey);
    // The first download may have gone on; whatever it brings changes nothing.
    std::this_thread::sleep_for(600ms);
    queue.drain();
    EXPECT_EQ(studio->state(), StudioAudioState::unavailable);
    EXPECT_FALSE(studio->timeline());
    EXPECT_EQ(studio->loadedKey(), kOtherKey);
}

TEST_F(StudioAudioTest, AddressesThatCannotCarryARecordingNeedNoRequest) {
    for (const std::string base : {"", "  /// ", "http://p.example.co", "p.example.co"}) {
        studio->prepare(sampleAudioKey, base);
        EXPECT_EQ(studio->state(), StudioAudioState::unavailable) << base;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(StudioAudioTest, AnOversizedTimelineIsUnavailable) {
    server.on("GET", sampleRecordingPath + ".json",
              reply(200, sampleTimeline + std::string(RecordingCache::maxTimelineBytes, ' ')));
    server.on("GET", sampleRecordingPath + ".mp3", reply(200, sampleMp3));
    studio->prepare(sampleAudioKey, server.baseUrl());
    settle();
    EXPECT_EQ(studio->state(), StudioAudioState::unavailable);
    EXPECT_FALSE(cached(sampleAudioKey));
}

TEST_F(StudioAudioTest, KeepsTheRecordingPlayingInStepWithTheClock) {
    ASSERT_TRUE(cache.store(sampleAudioKey, sampleTimeline, sampleMp3));
    studio->prepare(sampleAudioKey, server.baseUrl());
    auto& audio = *studio->audio();
    page(Kind::loaded, 0);
    studio->moveTo(12.10, 1.0, false, false);
    studio->ensurePlaying(12.00, 1.25, true);
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_DOUBLE_EQ(audio.currentTime(), 12.10); // close enough: no seek
    EXPECT_DOUBLE_EQ(audio.rate(), 1.25);
    EXPECT_DOUBLE_EQ(audio.volume(), 0);

    studio->moveTo(12.20, 1.0, false, false);
    studio->ensurePlaying(12.00, 1.0, false);
    EXPECT_DOUBLE_EQ(audio.currentTime(), 12.00);

    studio->pause();
    studio->ensurePlaying(99, 1.0, false); // past the end: just before it
    EXPECT_DOUBLE_EQ(audio.currentTime(), 19.98);

    // Playing already: only speed and volume change.
    const auto command = audio.element().seekCommand;
    studio->ensurePlaying(3, 1.5, true);
    EXPECT_EQ(audio.element().seekCommand, command);
    EXPECT_DOUBLE_EQ(audio.rate(), 1.5);
    EXPECT_DOUBLE_EQ(audio.volume(), 0);
}

TEST_F(StudioAudioTest, TheEndOfTheRecordingIsNotStartedAgainUntilItIsMoved) {
    ASSERT_TRUE(cache.store(sampleAudioKey, sampleTimeline, sampleMp3));
    studio->prepare(sampleAudioKey, server.baseUrl());
    page(Kind::loaded, 0);
    studio->ensurePlaying(0, 1, false);
    page(Kind::playing, 0);
    page(Kind::ended, 20);
    EXPECT_TRUE(studio->didFinishNaturally());
    studio->ensurePlaying(5, 1, false);
    EXPECT_FALSE(studio->audio()->isPlaying());
    studio->moveTo(5, 1, false, true);
    EXPECT_FALSE(studio->didFinishNaturally());
    EXPECT_TRUE(studio->audio()->isPlaying());
}

TEST_F(StudioAudioTest, ARecordingThatCannotPlayIsDroppedAndNotTriedAgain) {
    ASSERT_TRUE(cache.store(sampleAudioKey, sampleTimeline, sampleMp3));
    studio->prepare(sampleAudioKey, server.baseUrl());
    const std::string path = studio->audio()->source();
    page(Kind::error, 0, 0, "MEDIA_ERR_DECODE");
    EXPECT_EQ(studio->state(), StudioAudioState::unavailable);
    EXPECT_FALSE(studio->didFinishNaturally()); // an error is no finish
    EXPECT_FALSE(studio->timeline());
    EXPECT_FALSE(studio->hasPlayer());
    EXPECT_FALSE(media->find(path));
    EXPECT_FALSE(cached(sampleAudioKey));
}

TEST_F(StudioAudioTest, StoppingForgetsEverything) {
    ASSERT_TRUE(cache.store(sampleAudioKey, sampleTimeline, sampleMp3));
    studio->prepare(sampleAudioKey, server.baseUrl());
    const std::string path = studio->audio()->source();
    studio->stopAndCancel();
    EXPECT_EQ(studio->state(), StudioAudioState::idle);
    EXPECT_EQ(studio->loadedKey(), "");
    EXPECT_FALSE(studio->timeline());
    EXPECT_TRUE(studio->audio()->source().empty());
    EXPECT_FALSE(media->find(path));
    EXPECT_TRUE(cached(sampleAudioKey)); // kept for next time
}

TEST_F(StudioAudioTest, GoingAwayWhileLoadingWaitsForNothing) {
    serveRecording(sampleRecordingPath, 2000ms);
    studio->prepare(sampleAudioKey, server.baseUrl());
    const auto started = std::chrono::steady_clock::now();
    studio.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
    queue.drain();
}

} // namespace
} // namespace qb
