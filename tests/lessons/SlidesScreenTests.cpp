#include "LessonScreensFixture.h"
#include "lessons/slides/LessonVideo.h"
#include "lessons/slides/SlidesScreen.h"
#include "platform/TemporaryFolder.h"
#include "theme/PhIcon.h"
#include "theme/kit/KitHost.h"
#include "video/player/FakeNarration.h"
#include "video/player/VideoPlayer.h"
#include "video/views/InteractiveVideoPlayerView.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace qb {
namespace {

using ui::byLabel;
using ui::byText;

class SlidesScreenTest : public lessons_test::LessonScreens {
protected:
    void showLesson(std::vector<J> slides) {
        const J lesson = model->content().hw.front();
        show([this, slides, lesson] {
            return SlidesScreen{model.get(), "Základní deska", "Sub",
                                slides,      lesson,           Route::hwEx(1)};
        });
    }
    std::vector<J> lessonSlides() { return model->content().hw.front().arr("slides"); }

    // The slide shown, from the pager's selection.
    int shownSlide() {
        const ui::TestNode found = pager();
        return found.exists() ? found.data<ui::PagerData>().selection.get() : -1;
    }
    ui::TestNode pager() { return firstOfKind(ui::NodeKind::pager); }
    // The widths of the slide marks, in order.
    std::vector<double> markWidths() {
        std::vector<double> widths;
        for (const ui::TestNode& node : allNodes()) {
            auto const frame = node.frame();
            if (node.kind() == ui::NodeKind::shape && frame && frame->height == 6.0 && frame->width)
                widths.push_back(*frame->width);
        }
        return widths;
    }
};

TEST_F(SlidesScreenTest, ButtonsAndMarksFollowTheSlide) {
    showLesson(lessonSlides());
    EXPECT_EQ(chrome().title, "Základní deska");
    EXPECT_EQ(chrome().subtitle, "Sub");
    EXPECT_FALSE(host.contains(byLabel("Zpět")));
    EXPECT_EQ(markWidths(), (std::vector<double>{22, 6, 6}));

    ASSERT_TRUE(host.find(byText("Další")).tap());
    EXPECT_EQ(shownSlide(), 1);
    EXPECT_TRUE(host.contains(byLabel("Zpět")));
    EXPECT_EQ(markWidths(), (std::vector<double>{6, 22, 6}));

    ASSERT_TRUE(host.find(byText("Další")).tap());
    EXPECT_EQ(shownSlide(), 2);
    EXPECT_TRUE(host.contains(byText("Na cvičení")));
    EXPECT_FALSE(host.contains(byText("Další")));

    ASSERT_TRUE(host.find(byLabel("Zpět")).tap());
    EXPECT_EQ(shownSlide(), 1);

    // Swiping to the last page turns the button without a tap.
    ASSERT_TRUE(pager().select(2));
    EXPECT_EQ(markWidths(), (std::vector<double>{6, 6, 22}));
    EXPECT_TRUE(host.contains(byText("Na cvičení")));
    // A swipe past the pages stays on the last one.
    pager().select(7);
    EXPECT_EQ(shownSlide(), 2);
}

TEST_F(SlidesScreenTest, TheLastButtonOpensTheExerciseAndMarksNothing) {
    showLesson(lessonSlides());
    pager().select(2);
    const size_t saved = defaults->size();
    ASSERT_TRUE(host.find(byText("Na cvičení")).tap());
    refresh();
    EXPECT_EQ(model->practicePath(), Route::hwEx(1).stack());
    EXPECT_FALSE(model->progress().done("hw.1"));
    EXPECT_EQ(defaults->size(), saved);
}

TEST_F(SlidesScreenTest, OneSlideOrNone) {
    showLesson({lessonSlides().front()});
    EXPECT_TRUE(host.contains(byText("Na cvičení")));
    EXPECT_FALSE(host.contains(byLabel("Zpět")));

    showLesson({});
    EXPECT_TRUE(host.contains(byText("Na cvičení")));
    EXPECT_TRUE(markWidths().empty());
    ASSERT_TRUE(host.find(byText("Na cvičení")).tap());
    refresh();
    EXPECT_EQ(model->practicePath(), Route::hwEx(1).stack());
}

TEST_F(SlidesScreenTest, TheVideoChipShowsTheLengthAndTheWatchedMark) {
    showLesson(lessonSlides());
    const J lesson = model->content().hw.front();
    const InteractiveVideo video = lessonVideo(
        model->content(), model->lang(),
        LessonVideoRequest{"Základní deska", "Sub", lessonSlides(), lesson, Route::hwEx(1), {}});
    const auto chip = [&] { return host.find(byText(videoChipText("vid_tab_video", video))); };
    // The chip's icon: the only play or check icon of the screen.
    const auto chipIcon = [&] {
        std::vector<ui::TestNode> found;
        for (const ui::TestNode& icon : kit_test::icons(host.root())) {
            const std::string asset = kit_test::assetOf(icon);
            if (asset == rawValue(PhIcon::play) || asset == rawValue(PhIcon::check))
                found.push_back(icon);
        }
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? ui::TestNode() : found.front();
    };
    ASSERT_TRUE(chip().exists());
    EXPECT_EQ(kit_test::assetOf(chipIcon()), rawValue(PhIcon::play));
    const Palette palette = themePalette(ColorMode::light);
    EXPECT_EQ(chipIcon().foregroundColor(), uiColor(palette.accent.solid));

    model->markVideoWatched("lesson_hwex1");
    refresh();
    EXPECT_EQ(kit_test::assetOf(chipIcon()), rawValue(PhIcon::check));
    EXPECT_EQ(chipIcon().foregroundColor(), uiColor(palette.success));
}

// The video tab with a player that speaks through a fake voice; the test keeps every player
// the tab made.
class SlidesVideoTabTest : public SlidesScreenTest {
protected:
    std::shared_ptr<test::FakeSpeechNarration> speech =
        std::make_shared<test::FakeSpeechNarration>();
    std::shared_ptr<test::FakeRecordedNarration> recording =
        std::make_shared<test::FakeRecordedNarration>();
    std::vector<std::shared_ptr<VideoPlayer>> players;

    void SetUp() override {
        SlidesScreenTest::SetUp();
        host.setEnvironment<VideoPlayerMakerKey>(
            [this](AppModel& vm, ui::ViewContext& context,
                   std::shared_ptr<const InteractiveVideo> video, bool autoPlay) {
                recording->becomeUnavailable();
                players.push_back(std::make_shared<VideoPlayer>(
                    vm, context.queue(), std::move(video), autoPlay, speech, recording));
                return players.back();
            });
    }
    InteractiveVideo expectedVideo() {
        return lessonVideo(model->content(), model->lang(),
                           LessonVideoRequest{"Základní deska",
                                              "Sub",
                                              lessonSlides(),
                                              model->content().hw.front(),
                                              Route::hwEx(1),
                                              {}});
    }
    bool tapChip(const std::string& text) {
        const bool tapped = host.find(byText(text)).tap();
        refresh();
        return tapped;
    }
};

TEST_F(SlidesVideoTabTest, TheVideoChipSwapsThePagerForThePlayerOfTheLesson) {
    showLesson(lessonSlides());
    pager().select(1);
    const InteractiveVideo video = expectedVideo();
    const std::string chip = videoChipText("vid_tab_video", video);

    ASSERT_TRUE(tapChip(chip));
    EXPECT_FALSE(pager().exists());
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->video().id, "lesson_hwex1");
    EXPECT_EQ(players[0]->video().scenes.size(), video.scenes.size());
    EXPECT_TRUE(players[0]->state().isPlaying);
    // The chapter list names the lesson's slides.
    const auto lastChapter = [&] {
        return host.find(ui::byIdentifier("chapter-" + std::to_string(video.scenes.size() - 1)));
    };
    ASSERT_TRUE(lastChapter().exists());
    EXPECT_TRUE(lastChapter().find(byText(video.scenes.back().title)).exists());
    // The bottom bar offers only the way to the exercise.
    EXPECT_TRUE(host.contains(byText("Na cvičení")));
    EXPECT_FALSE(host.contains(byText("Další")));

    // Back on the slides: the same slide, and the player is gone.
    ASSERT_TRUE(tapChip("vid_tab_slides"));
    EXPECT_EQ(shownSlide(), 1);
    EXPECT_FALSE(lastChapter().exists());

    // Opening the tab again starts a new player from the beginning.
    ASSERT_TRUE(tapChip(chip));
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[1]->state().currentTimeSec, 0);
}

TEST_F(SlidesVideoTabTest, TheEndOfTheVideoMarksItAndLeadsToTheExercise) {
    showLesson(lessonSlides());
    ASSERT_TRUE(tapChip(videoChipText("vid_tab_video", expectedVideo())));
    ASSERT_EQ(players.size(), 1u);
    VideoPlayer& player = *players[0];
    player.toggleSound();
    player.seekTo(player.endTime() - 0.01, true);
    // A checkpoint on the way is closed and the clock runs on.
    for (int i = 0; i < 50 && !player.state().completed; ++i) {
        if (player.state().activeCheckpoint) {
            player.resumeAfterCheckpoint();
            player.seekTo(player.endTime() - 0.01, true);
        }
        player.advanceClock();
    }
    refresh();
    ASSERT_TRUE(player.state().completed);
    EXPECT_TRUE(model->progress().isVideoWatched("lesson_hwex1"));
    // Once watched, the chip shows the check mark.
    EXPECT_TRUE(std::ranges::any_of(kit_test::icons(host.root()), [](const ui::TestNode& icon) {
        return kit_test::assetOf(icon) == rawValue(PhIcon::check);
    }));
    ASSERT_TRUE(host.find(ui::byIdentifier("video-done-primary")).tap());
    refresh();
    EXPECT_EQ(model->practicePath(), Route::hwEx(1).stack());
}

// Points the sheet folder somewhere for one test.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const std::filesystem::path& path) {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_old = old;
        ::setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    }
    ~RuntimeFolder() {
        if (m_old)
            ::setenv("XDG_RUNTIME_DIR", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> m_old;
};

TEST_F(SlidesScreenTest, AFailedExportShowsALineThatASuccessClears) {
    host.setEnvironment<PageKickerKey>(std::string("Technické vybavení"));
    showLesson(lessonSlides());
    const auto exportButton = [&] { return host.find(byLabel("Tahák do PDF")); };
    ASSERT_TRUE(exportButton().exists());
    TemporaryFolder runtimeRoot;
    pager().select(1);
    {
        // A file where the runtime folder should be: nothing can be written.
        std::ofstream(runtimeRoot.path() / "file") << "x";
        RuntimeFolder runtime(runtimeRoot.path() / "file");
        ASSERT_TRUE(exportButton().tap());
        ASSERT_TRUE(drainUntil([&] {
            refresh();
            return host.contains(byText("PDF se nepodařilo vytvořit."));
        }));
    }
    EXPECT_TRUE(host.takeDownloads().empty());
    // The pager is where it was.
    EXPECT_EQ(shownSlide(), 1);

    RuntimeFolder runtime(runtimeRoot.path());
    ASSERT_TRUE(exportButton().tap());
    // A second tap while the first export runs does nothing.
    exportButton().tap();
    std::vector<ui::PageCommand> downloads;
    ASSERT_TRUE(drainUntil([&] {
        refresh();
        for (auto& d : host.takeDownloads())
            downloads.push_back(std::move(d));
        return !downloads.empty();
    }));
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].target, "zakladni-deska.pdf");
    EXPECT_EQ(downloads[0].mimeType, "application/pdf");
    EXPECT_EQ(downloads[0].bytes.substr(0, 5), "%PDF-");
    EXPECT_FALSE(host.contains(byText("PDF se nepodařilo vytvořit.")));
    EXPECT_TRUE(std::filesystem::exists(runtimeRoot.path() / "quillbrook" / "sheets" /
                                        "zakladni-deska.pdf"));
    // Nothing more arrives from the ignored tap.
    queue.drain();
    refresh();
    EXPECT_TRUE(host.takeDownloads().empty());
}

TEST_F(SlidesScreenTest, AnExportShowsItIsWorkingAndArrivesAfterTheScreenIsLeft) {
    TemporaryFolder runtimeRoot;
    RuntimeFolder runtime(runtimeRoot.path());
    showLesson(lessonSlides());
    ASSERT_TRUE(host.find(byLabel("Tahák do PDF")).tap());
    // A spinner in place of the icon while the sheet is made.
    EXPECT_TRUE(host.contains(byLabel("Vytvářím PDF…")));
    EXPECT_TRUE(firstOfKind(ui::NodeKind::progress).exists());
    EXPECT_FALSE(host.contains(byLabel("Tahák do PDF")));

    // The learner leaves before it is done: the sheet is still handed to the browser.
    host.show([] { return ui::Node(ui::Text("Jinde")); });
    std::vector<ui::PageCommand> downloads;
    ASSERT_TRUE(drainUntil([&] {
        host.update();
        for (auto& d : host.takeDownloads())
            downloads.push_back(std::move(d));
        return !downloads.empty();
    }));
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].target, "zakladni-deska.pdf");
    EXPECT_EQ(downloads[0].bytes.substr(0, 5), "%PDF-");
}

} // namespace
} // namespace qb
