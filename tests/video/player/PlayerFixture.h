/*
 * Builds small videos with known times and a player that tests can move step by step. timedScene()
 * lays out the beats, checkpointVideo() joins two such scenes, and PlayerFixture opens a player on
 * them with fake narration. A test opens a video, settles whether there is a recording, and then
 * calls tick() or seeks; openWithSpeech() does the first two and starts playing.
 */
#pragma once

#include "model/AppModelFixture.h"
#include "video/player/FakeNarration.h"
#include "video/player/VideoPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace qb::test {

// A scene of beats laid end to end; the beats say "<scene>.<beat>".
inline VideoScene timedScene(std::int64_t index, double start, std::vector<double> beatLengths,
                             std::optional<std::string> checkpointId = std::nullopt) {
    VideoScene scene;
    scene.index = index;
    scene.title = "Scéna " + std::to_string(index);
    scene.startSec = start;
    // Beats are timed from the start of their scene, not of the video. Lengths 2, 3 and 5 start at
    // 0, 2 and 5 and give a scene of 10 s.
    double at = 0;
    for (std::size_t i = 0; i < beatLengths.size(); ++i) {
        const auto kind = i == 0 ? VideoBeatKind::intro : VideoBeatKind::point;
        // The intro is not numbered as a point, so ids lag one behind the texts: beat 1 of scene 0
        // is "s0_b0" and says "0.1".
        const std::string id =
            "s" + std::to_string(index) + (i == 0 ? "_intro" : "_b" + std::to_string(i - 1));
        scene.timelineBeats.push_back({id, std::to_string(index) + "." + std::to_string(i), kind,
                                       i == 0 ? -1 : static_cast<std::int64_t>(i - 1),
                                       beatLengths[i], at});
        at += beatLengths[i];
    }
    scene.durationSec = at;
    if (checkpointId)
        scene.checkpoint = VideoCheckpoint{.id = *checkpointId,
                                           .prompt = "Kolik?",
                                           .options = {"1", "2", "3"},
                                           .correctIndex = 1,
                                           .revealAnswer = "2",
                                           .explanation = "Protože."};
    return scene;
}

// Scene 0 from 0 to 10 s (beats 0-2, 2-5, 5-10) asking "cp0" at its end, scene 1 from 10 to
// 12 s.
inline InteractiveVideo checkpointVideo() {
    InteractiveVideo video;
    video.id = "lesson_net_1";
    video.title = "Adresace";
    video.subjectKey = "wifi";
    // The start of a scene is not derived from the one before; 10 has to match the sum 2 + 3 + 5.
    video.scenes = {timedScene(0, 0, {2, 3, 5}, "cp0"), timedScene(1, 10, {2})};
    return video;
}

// A player over the model of AppModelFixture, with fake speech and recording.
class PlayerFixture : public AppModelFixture {
protected:
    std::shared_ptr<FakeSpeechNarration> speech = std::make_shared<FakeSpeechNarration>();
    std::shared_ptr<FakeRecordedNarration> recording = std::make_shared<FakeRecordedNarration>();
    // Declared last, so it is destroyed before the fakes and the model it was built with.
    std::unique_ptr<VideoPlayer> player;

    VideoPlayer& open(InteractiveVideo video, bool autoPlay = true) {
        // Opening a second video in a test keeps the model, with its mistakes and watched videos,
        // and the same two fakes.
        if (!model)
            start();
        player = std::make_unique<VideoPlayer>(
            *model, queue, std::make_shared<const InteractiveVideo>(std::move(video)), autoPlay,
            speech, recording);
        return *player;
    }

    // Opened and playing with speech narration (no recording to be had).
    VideoPlayer& openWithSpeech(InteractiveVideo video) {
        open(std::move(video));
        // Until the recording is known to be ready or unavailable, the clock waits at its start.
        recording->becomeUnavailable();
        player->play();
        return *player;
    }

    // Fires the clock directly: 0.04 s of video each at normal speed, with no time passing in the
    // queue.
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            player->advanceClock();
    }

    double time() const { return player->state().currentTimeSec; }
    bool watched(const std::string& id) { return model->progress().isVideoWatched(id); }
};

} // namespace qb::test
