/*
 * Checks what the player reports about a single moment: the active beat, its caption and how much
 * of it has been spoken. The tests seek to a chosen time, let the fake voice or the recording's
 * timeline say how far the narration is, and then read moment(). Others check that a recording's
 * timeline replaces the planned times, and which accent and voice state the player gives.
 */
#include "theme/Palette.h"
#include "theme/Subject.h"
#include "video/player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

class PlayerMoment : public PlayerFixture {};

// One scene of 10 s: a 4 s intro, then a point of 6 s whose caption has 40 UTF-16 units.
InteractiveVideo captionVideo() {
    InteractiveVideo video;
    video.id = "cap";
    video.subjectKey = "wifi";
    video.scenes = {timedScene(0, 0, {4, 6})};
    // Plain ASCII, so UTF-16 units and bytes agree and one expected number serves both.
    video.scenes[0].timelineBeats[1].text = std::string(40, 'a');
    return video;
}

TEST_F(PlayerMoment, TheCaptionIsSpokenAsFarAsTheNarrationHasGot) {
    struct Case {
        const char* what;
        bool playing;
        bool sound;
        std::int64_t narratorReached;
        std::int64_t expected;
    };
    // At 7 s the point beat is half through.
    const Case cases[] = {
        {"paused: all of it", false, true, 0, 40},
        {"sound off: all of it", true, false, 0, 40},
        {"before the first word: the beat's progress", true, true, 0, 20},
        {"the voice's word", true, true, 12, 12},
        {"never beyond the caption", true, true, 99, 40},
    };
    for (const auto& c : cases) {
        // A new player for each case starts with sound on, so one toggle below turns it off.
        openWithSpeech(captionVideo());
        player->seekTo(7, c.playing);
        if (!c.sound)
            player->toggleSound();
        // The voice's report counts while playing with sound. At 0 the beat's progress stands in:
        // (7 - 4) / 6 is one half, and half of 40 units is 20.
        speech->reachCharacter(c.narratorReached);
        const auto moment = player->moment();
        EXPECT_EQ(moment.captionLength, 40) << c.what;
        EXPECT_EQ(moment.spokenUnits, c.expected) << c.what;
        EXPECT_EQ(moment.spokenBytes, static_cast<std::size_t>(c.expected)) << c.what;
        EXPECT_DOUBLE_EQ(moment.beatProgress, 0.5) << c.what;
        EXPECT_DOUBLE_EQ(moment.sceneProgress, 0.7) << c.what;
    }
}

TEST_F(PlayerMoment, ARecordingsWordsDecideWhatIsSpoken) {
    auto timeline = std::make_shared<VideoAudioTimeline>();
    // The point beat has two word cues: character 9 is reached at 5 s and character 30 at 6.5 s.
    timeline->scenes = {{0, 0, 10, {{"s0_b0", 4, 10, {{5.0, 9}, {6.5, 30}}}}}};
    open(captionVideo());
    recording->becomeReady(10, timeline);
    player->seekTo(7, true);
    auto moment = player->moment();
    // At 7 s the latest cue passed is the one at 6.5 s. It wins over the beat's progress, which
    // would give 20.
    EXPECT_EQ(moment.studioSpokenChar, 30);
    EXPECT_EQ(moment.spokenUnits, 30);
    player->seekTo(4.5, true); // no word reached yet: nothing is bright
    moment = player->moment();
    // Zero differs from no value: the beat has cues but none is reached yet, so progress must not
    // fill in.
    EXPECT_EQ(moment.studioSpokenChar, 0);
    EXPECT_EQ(moment.spokenUnits, 0);
    player->seekTo(1, true); // the intro has no word cues: the beat's progress counts
    moment = player->moment();
    EXPECT_EQ(moment.studioSpokenChar, std::nullopt);
    EXPECT_EQ(moment.caption, "0.0");
    // 1 s of 4 s gives 0.75 units, which is cut down to 0, not rounded up.
    EXPECT_EQ(moment.spokenUnits, 0); // a quarter of three units
}

TEST_F(PlayerMoment, CharactersBeyondTheBasicPlaneCountTwice) {
    auto video = captionVideo();
    video.scenes[0].timelineBeats[1].text = "Čas běží 😀 dál";
    openWithSpeech(video);
    player->seekTo(7, true);
    // The emoji takes units 9 and 10, a surrogate pair. Character 10 would split it, so the spoken
    // part ends before it, after 9 units or 13 bytes of UTF-8.
    speech->reachCharacter(10); // inside the emoji: it stays dim
    const auto moment = player->moment();
    EXPECT_EQ(moment.captionLength, 15);
    EXPECT_EQ(moment.caption.substr(0, moment.spokenBytes), "Čas běží ");
}

TEST_F(PlayerMoment, TheRecordingsTimelineRetimesThePlayingVideoOnce) {
    auto timeline = std::make_shared<VideoAudioTimeline>();
    timeline->scenes = {{0, 0, 8, {{"s0_intro", 0, 3, {}}, {"s0_b0", 3, 8, {}}}}};
    open(captionVideo());
    // With no timeline there is no copy: both calls give the very same object.
    EXPECT_EQ(&player->playingVideo(), &player->video());
    recording->becomeReady(8, timeline);
    const InteractiveVideo* retimed = &player->playingVideo();
    // The same address again shows that the retimed copy is kept, not rebuilt on each call.
    EXPECT_EQ(retimed, &player->playingVideo());
    EXPECT_DOUBLE_EQ(player->endTime(), 8);
    EXPECT_DOUBLE_EQ(retimed->scenes[0].timelineBeats[1].startInSceneSec, 3);
    // 3.5 s is still in the intro as planned, up to 4 s, but in the point beat as recorded, from 3
    // s.
    player->seekTo(3.5, false);
    EXPECT_EQ(player->moment().activeBeat->id, "s0_b0");
    // With the recording gone, the planned times count again.
    recording->stopAndCancel();
    EXPECT_DOUBLE_EQ(player->endTime(), 10);
}

TEST_F(PlayerMoment, TheAccentFollowsTheSubject) {
    open(captionVideo());
    const auto style = subjectStyle("wifi");
    ASSERT_TRUE(style);
    EXPECT_EQ(player->subjAccent(), makeAccent(style->hex, toneFor(model->mode())));
    auto unknown = captionVideo();
    unknown.subjectKey = "no-such-subject";
    open(unknown);
    // A subject without a style falls back to the accent of the theme.
    EXPECT_EQ(player->subjAccent(), themePalette(model->mode()).accent);
}

TEST_F(PlayerMoment, TheVoiceIsActiveOnlyWhilePlayingAudibly) {
    openWithSpeech(captionVideo());
    // The player is already playing, but the first beat is not spoken until the clock fires.
    EXPECT_FALSE(player->isVoiceActive());
    tick();
    EXPECT_TRUE(player->isVoiceActive());
    player->toggleSound();
    EXPECT_FALSE(player->isVoiceActive());
}

} // namespace
} // namespace qb::test
