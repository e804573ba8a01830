#include "platform/CurlHttpClient.h"
#include "support/TestHttpServer.h"
#include "video/narration/RecordingDownload.h"
#include "video/narration/RecordingSamples.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::reply;
using test::TestHttpServer;

TEST(RecordingAddresses, TrimTheBackendAndKeepToHttps) {
    struct Case {
        const char* base;
        std::optional<std::string> timeline;
    };
    const Case cases[] = {
        {"https://p.example.co", "https://p.example.co" + test::sampleRecordingPath + ".json"},
        {"  https://p.example.co///\n",
         "https://p.example.co" + test::sampleRecordingPath + ".json"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080" + test::sampleRecordingPath + ".json"},
        {"http://p.example.co", std::nullopt}, // plain http leaves this machine
        {"p.example.co", std::nullopt},        // no address without a scheme
        {"", std::nullopt},
        {" /// ", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto addresses = recordingAddresses(c.base, test::sampleAudioKey);
        ASSERT_EQ(addresses.has_value(), c.timeline.has_value()) << c.base;
        if (addresses) {
            EXPECT_EQ(addresses->timeline, *c.timeline) << c.base;
            EXPECT_EQ(addresses->audio, c.timeline->substr(0, c.timeline->size() - 5) + ".mp3");
        }
    }
    EXPECT_EQ(recordingAddresses("https://p.example.co", "../x"), std::nullopt);
}

class RecordingDownloadTest : public ::testing::Test {
protected:
    TestHttpServer server;
    CurlHttpClient http{HttpTimeouts{std::chrono::seconds(10), std::chrono::seconds(18)}};

    std::optional<DownloadedRecording> download() {
        const auto addresses = recordingAddresses(server.baseUrl(), test::sampleAudioKey);
        EXPECT_TRUE(addresses);
        return addresses ? downloadRecording(http, *addresses) : std::nullopt;
    }
};

TEST_F(RecordingDownloadTest, FetchesTheTimelineAndTheAudio) {
    server.on("GET", test::sampleRecordingPath + ".json", reply(200, test::sampleTimeline));
    server.on("GET", test::sampleRecordingPath + ".mp3", reply(200, test::sampleMp3));
    const auto recording = download();
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->timelineBytes, test::sampleTimeline);
    EXPECT_DOUBLE_EQ(recording->timeline.durationSec, 3);
    EXPECT_EQ(recording->audio, test::sampleMp3);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(RecordingDownloadTest, RefusesAnythingButTwoGoodFiles) {
    struct Case {
        const char* what;
        test::ScriptedResponse timeline;
        test::ScriptedResponse audio;
    };
    const Case cases[] = {
        {"a missing MP3", reply(200, test::sampleTimeline), reply(404, "")},
        {"a missing timeline", reply(404, ""), reply(200, test::sampleMp3)},
        {"an unreadable timeline", reply(200, "{\"scenes\": 3}"), reply(200, test::sampleMp3)},
        {"an empty MP3", reply(200, test::sampleTimeline), reply(200, "")},
        {"a page instead of an MP3", reply(200, test::sampleTimeline), reply(200, "<html></html>")},
        {"a timeline over 1 MiB", reply(200, test::sampleTimeline + std::string(1u << 20, ' ')),
         reply(200, test::sampleMp3)},
        {"a redirect", reply(200, test::sampleTimeline),
         reply(302, "", {{"Location", "/elsewhere.mp3"}})},
    };
    server.on("GET", "/elsewhere.mp3", reply(200, test::sampleMp3));
    for (const auto& c : cases) {
        server.set("GET", test::sampleRecordingPath + ".json", {c.timeline});
        server.set("GET", test::sampleRecordingPath + ".mp3", {c.audio});
        EXPECT_EQ(download(), std::nullopt) << c.what;
    }
    EXPECT_TRUE(server.requestsTo("/elsewhere").empty());
}

} // namespace
} // namespace qb
