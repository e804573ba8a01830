#include "platform/ManualMainQueue.h"
#include "platform/audio/AudioPlayer.h"

#include <gtest/gtest.h>
#include <limits>

using namespace qb;
using Kind = MediaEvent::Kind;
using namespace std::chrono_literals;

TEST(AudioPlayer, EveryRequestIsACommandTheElementTakesOnceAndSettingsFollowWithoutOne) {
    ManualMainQueue clock;
    AudioPlayer player(clock);
    player.play(); // nothing loaded: nothing to play
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.element().command, 0u);

    player.load("/media/a");
    auto const& e = player.element();
    EXPECT_EQ(e.source, "/media/a");
    EXPECT_FALSE(e.playing);
    player.play();
    auto const first = e.command;
    player.play();
    EXPECT_GT(e.command, first) << "a second play is a request of its own";
    player.seek(2.5);
    EXPECT_EQ(e.seek, 2.5);
    EXPECT_EQ(e.seekCommand, e.command);
    player.pause();
    EXPECT_LT(e.seekCommand, e.command) << "the seek is not asked for again";
    auto const paused = e.command;

    struct Setting {
        double asked;
        double rate;
        double volume;
    };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    for (auto const& s : std::initializer_list<Setting>{
             {1.5, 1.5, 1}, {0.1, 0.25, 0.1}, {9, 4, 1}, {-1, 0.25, 0}, {nan, 1, 1}}) {
        player.setRate(s.asked);
        player.setVolume(s.asked);
        EXPECT_DOUBLE_EQ(player.rate(), s.rate) << s.asked;
        EXPECT_DOUBLE_EQ(player.volume(), s.volume) << s.asked;
    }
    EXPECT_EQ(e.command, paused);
    player.seek(nan);
    EXPECT_EQ(e.command, paused);
}

TEST(AudioPlayer, ReportsAreTakenOnlyWhenTheyAreAboutWhatIsAskedNow) {
    struct Case {
        const char* name;
        Kind kind;
        // Which command the report names, counted back from the newest.
        int behind;
        bool taken;
        bool playingAfter;
        bool endedAfter;
    };
    // Before each report: "/media/b" loaded after "/media/a", played, then paused or not.
    std::vector<Case> const cases{
        {"the end of what plays", Kind::ended, 0, true, false, true},
        {"the end, with a pause asked for since", Kind::ended, 1, true, false, true},
        {"a position from before the newest request", Kind::position, 1, false, true, false},
        {"playing, from before the newest request", Kind::playing, 1, false, true, false},
        {"a pause the player did not ask for", Kind::paused, 0, true, true, false},
        {"an error of this source", Kind::error, 1, true, false, false},
        {"anything of the source before", Kind::ended, 4, false, true, false},
    };
    for (auto const& c : cases) {
        ManualMainQueue clock;
        AudioPlayer player(clock);
        int heard = 0;
        player.setListener([&](const MediaEvent&) { ++heard; });
        player.load("/media/a");
        player.load("/media/b");
        player.play();
        if (c.name == std::string("the end, with a pause asked for since")) {
            player.pause();
            player.play();
            player.pause();
        } else {
            player.seek(0.5);
            player.play();
        }
        std::uint64_t const named = player.element().command - static_cast<std::uint64_t>(c.behind);
        bool const askedToPlay = player.isPlaying();
        player.receive(MediaEvent{c.kind, 1, 2, named, "boom"});
        EXPECT_EQ(heard, c.taken ? 1 : 0) << c.name;
        EXPECT_EQ(player.isPlaying(), askedToPlay && c.playingAfter) << c.name;
        EXPECT_EQ(player.hasEnded(), c.endedAfter) << c.name;
        EXPECT_EQ(player.failure().empty(), c.kind != Kind::error || !c.taken) << c.name;
    }
}

TEST(AudioPlayer, TheTimeMovesOnWithTheClockAtTheRateWhileThePagePlays) {
    ManualMainQueue clock;
    AudioPlayer player(clock);
    player.load("/media/a");
    player.play();
    player.setRate(2);
    auto const command = player.element().command;
    player.receive(MediaEvent{Kind::loaded, 0, 3, command, {}});
    EXPECT_DOUBLE_EQ(player.duration(), 3);
    clock.advance(400ms);
    EXPECT_DOUBLE_EQ(player.currentTime(), 0) << "not playing on the page yet";
    player.receive(MediaEvent{Kind::playing, 1, 3, command, {}});
    clock.advance(500ms);
    EXPECT_NEAR(player.currentTime(), 2, 1e-9);
    clock.advance(2s);
    EXPECT_NEAR(player.currentTime(), 3, 1e-9) << "never past the end";
    player.pause();
    clock.advance(1s);
    EXPECT_NEAR(player.currentTime(), 3, 1e-9);
    player.seek(9);
    EXPECT_NEAR(player.currentTime(), 3, 1e-9) << "a seek stops at the end";
    player.seek(-4);
    EXPECT_NEAR(player.currentTime(), 0, 1e-9);
}
