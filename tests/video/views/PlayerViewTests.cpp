#include "core/content/ColorMode.h"
#include "core/content/UiLang.h"
#include "core/stores/MistakeStore.h"
#include "core/video/VideoVisualTheme.h"
#include "model/ModelText.h"
#include "theme/kit/KitStyle.h"
#include "ui/Canvas.h"
#include "ui/Text.h"
#include "ui/render/HtmlRenderer.h"
#include "video/views/PlayerViewFixture.h"
#include "video/views/StageColors.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qb::test {
namespace {

// Scene 0: intro 0-2 s, two points 2-4 and 4-6 s, a tip 6-8 s; scene 1: intro 8-10 s.
InteractiveVideo stagedVideo() {
    InteractiveVideo video;
    video.id = "lesson_net_3";
    video.title = "Směrování";
    video.subjectKey = "wifi";
    video.subjectLabel = "Sítě";
    VideoScene first;
    first.index = 0;
    first.kicker = "Úvod";
    first.title = "Cesta paketu";
    first.beats = {"První bod", "Druhý bod"};
    first.tip = "Tip na konec";
    first.keywords = {"router", "brána"};
    first.timelineBeats = {{"s0_intro", "Čas běží", VideoBeatKind::intro, -1, 2, 0},
                           {"s0_b0", "bod jedna", VideoBeatKind::point, 0, 2, 2},
                           {"s0_b1", "bod dva", VideoBeatKind::point, 5, 2, 4},
                           {"s0_tip", "tip", VideoBeatKind::tip, -1, 2, 6}};
    first.durationSec = 8;
    VideoScene second = timedScene(1, 8, {2});
    video.scenes = {first, second};
    return video;
}

class PlayerView : public PlayerViewFixture {
protected:
    // Plays `staged` on the fixture's host and on a window that builds every view whole, and
    // compares their pages after every tick.
    void expectTicksAsWholeBuilds(InteractiveVideo staged);
};

TEST_F(PlayerView, EachBeatKindHasItsLayout) {
    show(stagedVideo());
    struct Case {
        double at;
        const char* stage;
        const char* shows;
    };
    for (const Case c :
         {Case{1, "stage-0_s0_intro", "Cesta paketu"}, Case{3, "stage-0_s0_b0", "První bod"},
          // A point index beyond the scene's lines shows the beat's own text.
          Case{5, "stage-0_s0_b1", "bod dva"}, Case{7, "stage-0_s0_tip", "Tip na konec"}}) {
        player->seekTo(c.at, false);
        refresh();
        const auto stage = byIdentifier(c.stage);
        ASSERT_TRUE(stage.exists()) << c.stage;
        EXPECT_TRUE(stage.find(ui::byText(c.shows)).exists()) << c.stage;
    }
    player->seekTo(3, false);
    refresh();
    EXPECT_TRUE(host.contains(ui::byText("1 / 2")));
    player->seekTo(5, false);
    refresh();
    EXPECT_TRUE(host.contains(ui::byText("6 / 2")));
}

// Both stage layouts that carry the scene's keywords show them as chips; on the point stage
// the chip of the point being narrated is lit (a point past the chips wraps round to them).
TEST_F(PlayerView, KeywordChipsShowAndTheLitOneFollowsThePoint) {
    show(stagedVideo());
    const ui::Color accent = uiColor(player->subjAccent().solid).opacity(0.32);
    struct Case {
        double at;
        const char* stage;
        const char* lit; // none on the title slate
    };
    for (const Case c : {Case{1, "stage-0_s0_intro", nullptr}, Case{3, "stage-0_s0_b0", "router"},
                         Case{5, "stage-0_s0_b1", "brána"}}) {
        player->seekTo(c.at, false);
        refresh();
        const auto stage = byIdentifier(c.stage);
        ASSERT_TRUE(stage.exists()) << c.stage;
        for (const char* keyword : {"router", "brána"}) {
            const auto chip = stage.find(ui::byText(keyword));
            ASSERT_TRUE(chip.exists()) << c.stage << ": " << keyword;
            const bool lit = c.lit && std::string(c.lit) == keyword;
            EXPECT_EQ(chip.backgroundColor() == accent, lit) << c.stage << ": " << keyword;
            if (c.lit) {
                EXPECT_EQ(chip.font().resolvedWeight(),
                          lit ? ui::FontWeight::bold : ui::FontWeight::medium)
                    << c.stage << ": " << keyword;
            }
        }
    }
}

// The sound and captions toggles are named first by the word they show, then by the state it
// stands for, in every state.
TEST_F(PlayerView, TheHudTogglesAreNamedByWhatTheyShow) {
    show(stagedVideo());
    const auto named = [&](const char* identifier, const std::string& shown, const char* stateKey) {
        const auto button = byIdentifier(identifier);
        ASSERT_TRUE(button.exists()) << identifier;
        EXPECT_TRUE(button.find(ui::byText(shown)).exists()) << identifier << ": " << shown;
        EXPECT_EQ(button.label(), shown + " – " + qb::tr(*model, stateKey)) << identifier;
    };
    named("video-sound", "Audio", "vid_sound_on");
    named("video-captions", "CC", "vid_cc_on");
    byIdentifier("video-sound").tap();
    byIdentifier("video-captions").tap();
    named("video-sound", "Mute", "vid_sound_off");
    named("video-captions", "CC", "vid_cc_off");
    byIdentifier("video-sound").tap();
    recording->becomeReady(10);
    refresh();
    named("video-sound", "Studio", "vid_sound_on");
}

std::vector<ui::TextRun> captionRuns(ui::TestHost& host) {
    const auto caption = host.find(ui::byIdentifier("video-caption"));
    if (!caption.exists())
        return {};
    return caption.data<ui::TextData>().runs;
}

TEST_F(PlayerView, TheCaptionBrightensAsItIsSpoken) {
    show(stagedVideo());
    const auto& stage = stageColors();
    // Playing, half through "Čas běží" before the voice reports a word: four units bright.
    player->seekTo(1, true);
    refresh();
    auto runs = captionRuns(host);
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].text, "Čas ");
    EXPECT_EQ(runs[0].color, stage.ink);
    EXPECT_EQ(runs[1].text, "běží");
    EXPECT_EQ(runs[1].color, stage.ink2.opacity(0.58));

    // Paused, the whole caption is bright, and the hint to play is shown.
    player->togglePlayback();
    refresh();
    runs = captionRuns(host);
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_EQ(runs[0].color, stage.ink);
    EXPECT_TRUE(byIdentifier("video-start").exists());

    // With captions off there is no caption bar.
    byIdentifier("video-captions").tap();
    EXPECT_FALSE(byIdentifier("video-caption").exists());
}

TEST_F(PlayerView, TheScrubberSeeksAndResumesOnlyWhatWasPlaying) {
    show(stagedVideo());
    auto bar = byIdentifier("video-scrubber");
    ASSERT_TRUE(bar.exists());
    bar.resize({200, 26});
    refresh();
    // Paused before the drag: still paused after it, at the release point.
    byIdentifier("video-scrubber").drag({10, 13}, {100, 13});
    EXPECT_FALSE(player->state().isPlaying);
    EXPECT_NEAR(player->state().currentTimeSec, 5, 1e-9);
    // Playing before the drag: playing again after it.
    player->togglePlayback();
    refresh();
    byIdentifier("video-scrubber").drag({100, 13}, {150, 13});
    EXPECT_TRUE(player->state().isPlaying);
    EXPECT_NEAR(player->state().currentTimeSec, 7.5, 1e-9);
}

TEST_F(PlayerView, ABeatMarkerPlaysFromJustAfterItsStart) {
    show(stagedVideo());
    player->seekTo(3, false);
    refresh();
    ASSERT_TRUE(byIdentifier("beat-s0_tip").tap());
    EXPECT_NEAR(player->state().currentTimeSec, 6.02, 1e-9);
    EXPECT_TRUE(player->state().isPlaying);
}

TEST_F(PlayerView, AWrongPickIsStoredOnceFromTheCard) {
    InteractiveVideo video = checkpointVideo();
    show(video);
    player->toggleSound(); // the clock does not wait for the voice
    player->seekTo(9.95, true);
    player->advanceClock();
    refresh();
    ASSERT_TRUE(player->state().activeCheckpoint);
    const auto tickBefore = model->tick();
    ASSERT_TRUE(byIdentifier("checkpoint-option-0").tap());
    EXPECT_EQ(model->tick(), tickBefore + 1);
    // A second tap on another option changes nothing.
    byIdentifier("checkpoint-option-2").tap();
    EXPECT_EQ(model->tick(), tickBefore + 1);
    const auto stored = model->mistakes().items();
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_EQ(stored[0].subjectKey, "wifi");
    EXPECT_EQ(stored[0].topic, "Adresace");
    EXPECT_EQ(stored[0].answer, "");
    EXPECT_TRUE(byIdentifier("checkpoint-continue").exists());
    EXPECT_FALSE(byIdentifier("checkpoint-skip").exists());
}

TEST_F(PlayerView, SkippingStoresNoResult) {
    InteractiveVideo video = checkpointVideo();
    video.scenes[0].checkpoint->options = {"jen jedna"}; // one option: asked as recall
    show(video);
    player->toggleSound(); // the clock does not wait for the voice
    player->seekTo(9.95, true);
    player->advanceClock();
    refresh();
    ASSERT_TRUE(byIdentifier("checkpoint-reveal").exists());
    byIdentifier("checkpoint-skip").tap();
    EXPECT_TRUE(player->state().checkpointResults.empty());
    EXPECT_FALSE(player->state().activeCheckpoint);
    EXPECT_TRUE(player->state().isPlaying);
}

TEST_F(PlayerView, TheEndCardOffersWhatTheHostGives) {
    struct Case {
        bool exercise;
        bool close;
        const char* primary;
    };
    for (const Case c : {Case{true, true, "vid_done_cta_exercise"},
                         Case{false, true, "vid_done_cta_close"}, Case{false, false, nullptr}}) {
        int exercised = 0;
        int closed = 0;
        std::optional<std::function<void()>> toExercise;
        std::optional<std::function<void()>> toClose;
        if (c.exercise)
            toExercise = [&exercised] { ++exercised; };
        if (c.close)
            toClose = [&closed] { ++closed; };
        show(stagedVideo(), false, toExercise, toClose);
        player->toggleSound();
        player->seekTo(9.99, true);
        for (int i = 0; i < 3 && !player->state().completed; ++i)
            player->advanceClock();
        refresh();
        ASSERT_TRUE(player->state().completed);
        EXPECT_TRUE(byIdentifier("video-done-replay").exists());
        auto primary = byIdentifier("video-done-primary");
        EXPECT_EQ(primary.exists(), c.primary != nullptr);
        if (c.primary) {
            EXPECT_TRUE(primary.find(ui::byText(c.primary)).exists());
            primary.tap();
            EXPECT_EQ(exercised + closed, 1);
            EXPECT_EQ(exercised, c.exercise ? 1 : 0);
        }
        EXPECT_TRUE(watched("lesson_net_3"));
    }
}

TEST_F(PlayerView, TheScoreCountsRightAnswersOfAll) {
    InteractiveVideo video = checkpointVideo();
    video.scenes[1] = timedScene(1, 10, {2}, "cp1");
    video.scenes.push_back(timedScene(2, 12, {2}, "cp2"));
    show(video);
    player->toggleSound(); // the clock does not wait for the voice
    player->seekTo(9.95, true);
    player->advanceClock();
    player->pickOption(1);
    player->resumeAfterCheckpoint();
    refresh();
    const auto score = byIdentifier("video-score");
    ASSERT_TRUE(score.exists());
    EXPECT_EQ(score.text(), "vid_checkpoint_score_fmt");
    EXPECT_EQ(player->correctCheckpoints(), 1);
    EXPECT_EQ(player->checkpointCount(), 3);
}

TEST_F(PlayerView, LeavingStopsNarrationAndTheDownload) {
    show(stagedVideo(), true);
    EXPECT_TRUE(player->state().isPlaying);
    ASSERT_FALSE(recording->prepared.empty());
    host.show([] { return ui::Node(ui::Text("elsewhere")); });
    refresh();
    EXPECT_FALSE(player->state().isPlaying);
    EXPECT_GE(recording->cancels, 1);
}

// The clock's steps build only the parts whose part of the page they moved (the time, the
// caption's spoken part, the stepper, the progress lines), and the view around them when a step
// changes what else it shows; the page is the one a window that builds every view whole shows,
// tick after tick, through every beat kind, the spoken words, the toggles between them, a seek
// back by a beat marker and by the time bar, a jump to the next scene and back, the colour mode
// and language changing under it, and the question a step stops for. The diagram themes whose
// layers are kept between ticks on what they show (the timeline's reached milestones, the code
// theme's lit block), the themes whose moving views lie between layers (the wave's sliding
// strips, the chart's bars) and a scene whose points walk through code (kept while the lit line
// stays) each take a run.
TEST_F(PlayerView, EveryTickShowsAsAWholeBuildShowsIt) {
    struct Run {
        VideoVisualTheme theme;
        std::optional<std::string> codeSnippet;
    };
    for (const Run& run :
         {Run{VideoVisualTheme::timeline, std::nullopt},
          Run{VideoVisualTheme::code, "int a = 1;\nint b = a + 1;\nint c = b * 2;\n\nif (c > a) "
                                      "{\n    c -= a;\n}\nreturn c;"},
          Run{VideoVisualTheme::network, std::nullopt}, Run{VideoVisualTheme::wave, std::nullopt},
          Run{VideoVisualTheme::dataChart, std::nullopt}}) {
        SCOPED_TRACE(static_cast<int>(run.theme.value));
        model->mode.set(ColorMode::dark);
        model->lang.set(UiLang::cs);
        InteractiveVideo staged = stagedVideo();
        staged.visualTheme = run.theme;
        staged.scenes[0].codeSnippet = run.codeSnippet;
        expectTicksAsWholeBuilds(std::move(staged));
    }
}

void PlayerView::expectTicksAsWholeBuilds(InteractiveVideo staged) {
    ui::TestHost building{ui::Window::Options{.renderHtml = true, .reuseViews = false}};
    auto buildingSpeech = std::make_shared<FakeSpeechNarration>();
    auto buildingRecording = std::make_shared<FakeRecordedNarration>();
    std::shared_ptr<VideoPlayer> buildingPlayer;
    building.setEnvironment<VideoPlayerMakerKey>([&](AppModel& vm, ui::ViewContext& context,
                                                     std::shared_ptr<const InteractiveVideo> video,
                                                     bool autoPlay) {
        buildingPlayer = std::make_shared<VideoPlayer>(vm, context.localQueue(), std::move(video),
                                                       autoPlay, buildingSpeech, buildingRecording);
        return buildingPlayer;
    });
    staged.scenes[0].checkpoint = checkpointVideo().scenes[0].checkpoint;
    show(staged, true);
    const auto shared = std::make_shared<const InteractiveVideo>(staged);
    building.show([this, shared] {
        return ui::Node(InteractiveVideoPlayerView{model.get(), shared, true});
    });
    buildingRecording->becomeUnavailable();
    building.update();
    ASSERT_TRUE(player && buildingPlayer);

    struct Side {
        ui::TestHost& host;
        FakeSpeechNarration& speech;
    };
    const std::vector<Side> sides{{host, *speech}, {building, *buildingSpeech}};
    const auto tap = [](const char* id) {
        return [id](ui::TestHost& h) { return h.find(ui::byIdentifier(id)).tap(); };
    };
    // What happens besides the clock, by tick.
    const std::map<int, std::function<bool(ui::TestHost&)>> between{
        {40, tap("video-captions")},
        // Back to the start of the point it is in: the stepper, caption and time go back.
        {45, tap("beat-s0_b0")},
        {55, tap("video-captions")},
        {70, tap("video-speed")},
        {95, tap("video-play")},
        {100, tap("video-play")},
        {130, tap("video-sound")},
        {150, tap("video-sound")},
        {190, tap("chapter-1")},
        // Back to the start of the scene it is in.
        {200, tap("chapter-1")},
        // The time bar dragged back a little within the last scene.
        {215,
         [](ui::TestHost& h) {
             return h.find(ui::byIdentifier("video-scrubber")).drag({190, 13}, {175, 13});
         }},
    };
    // What changes under both sides at once, by tick; the windows hear of the model's changes
    // as the app's does.
    const ObserverToken hearing = model->observers().subscribe([this, &building] {
        host.window().setNeedsUpdate();
        building.window().setNeedsUpdate();
    });
    const std::map<int, std::function<void()>> around{
        {20, [this] { model->mode.set(ColorMode::light); }},
        {30, [this] { model->lang.set(UiLang::en); }},
        {110, [this] { model->mode.set(ColorMode::dark); }},
    };
    // The page reports a size for each geometry reader and canvas as it first shows (the intro's
    // progress line and the diagram's layers among them), so what the readers build and the
    // canvases draw follows the clock as on a real page.
    std::map<ui::TestHost*, std::set<std::uint64_t>> measured;
    // One reader at a time, found afresh: a resize builds the page again, and nodes found
    // before it belong to the frame it replaced.
    const auto measureReaders = [&measured](ui::TestHost& h) {
        for (;;) {
            std::optional<ui::TestNode> unmeasured;
            const std::function<void(const ui::TestNode&)> walk = [&](const ui::TestNode& node) {
                if (unmeasured)
                    return;
                if ((node.kind() == ui::NodeKind::geometry ||
                     node.kind() == ui::NodeKind::canvas) &&
                    !measured[&h].contains(node.node().identity())) {
                    unmeasured = node;
                    return;
                }
                for (const ui::TestNode& child : node.children())
                    walk(child);
            };
            walk(h.root());
            if (!unmeasured)
                return;
            measured[&h].insert(unmeasured->node().identity());
            unmeasured->resize({203, 26});
        }
    };
    // A canvas's drawing is sent apart from the page's markup: both are compared.
    const auto drawings = [](ui::TestHost& h) {
        std::vector<std::string> found;
        const std::function<void(const ui::TestNode&)> walk = [&](const ui::TestNode& node) {
            if (node.kind() == ui::NodeKind::canvas)
                found.push_back(node.node().dataAs<ui::CanvasData>().markup);
            for (const ui::TestNode& child : node.children())
                walk(child);
        };
        walk(h.root());
        return found;
    };
    ASSERT_EQ(host.html(), building.html());
    int asked = 0;
    for (int tick = 0; tick < 260; ++tick) {
        if (const auto change = around.find(tick); change != around.end())
            change->second();
        for (const Side& side : sides) {
            measureReaders(side.host);
            if (const auto action = between.find(tick); action != between.end()) {
                ASSERT_TRUE(action->second(side.host)) << "tick " << tick;
            }
            // The question the clock stopped for, shown the tick before, is skipped.
            if (auto skip = side.host.find(ui::byIdentifier("checkpoint-skip")); skip.exists()) {
                ++asked;
                ASSERT_TRUE(skip.tap()) << "tick " << tick;
            }
            // The voice reaches a word every few ticks and finishes its beat now and then.
            if (tick % 6 == 3)
                side.speech.reachCharacter(tick % 12);
            if (tick % 25 == 24)
                side.speech.finish(side.host.mainQueue().now());
            side.host.advance(std::chrono::milliseconds(40));
        }
        ASSERT_EQ(host.html(), building.html()) << "after tick " << tick;
        ASSERT_EQ(drawings(host), drawings(building)) << "after tick " << tick;
        ASSERT_EQ(host.html(), ui::HtmlRenderer(host.frame()).render()->html())
            << "after tick " << tick;
    }
    // The run went through the point and tip layouts, and the chapter jump into the second
    // scene, to the end.
    EXPECT_EQ(asked, 2) << "each side stops once for the question";
    EXPECT_TRUE(player->state().completed);
    EXPECT_EQ(player->state().completed, buildingPlayer->state().completed);
}

} // namespace
} // namespace qb::test
