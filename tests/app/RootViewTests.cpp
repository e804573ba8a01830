#include "account/AccountKeys.h"
#include "app/root/NativeRoot.h"
#include "model/AppModelFixture.h"
#include "platform/Url.h"
#include "theme/Palette.h"
#include "ui/Navigation.h"
#include "ui/View.h"
#include "ui/testing/TestHost.h"
#include "video/player/FakeNarration.h"
#include "video/player/VideoPlayer.h"
#include "video/views/InteractiveVideoPlayerView.h"

#include <gtest/gtest.h>

namespace {

using namespace qb::ui;
using qb::AppTab;
using qb::Route;
using qb::StreakModal;
using qb::UiLang;
using qb::UpdateState;

// The fixture content, plus the texts of the tabs, the sheets and the update bar.
constexpr const char* rootTexts = R"({"i18n": {
    "subjects_title": {"cs": "Předměty", "en": "Subjects"},
    "stats": {"cs": "Pokrok", "en": "Progress"},
    "settings": {"cs": "Nastavení", "en": "Settings"},
    "search": {"cs": "Hledat", "en": "Search"},
    "update_install": {"cs": "Nainstalovat", "en": "Install"},
    "update_downloading": {"cs": "Stahuji novou verzi…", "en": "Downloading…"},
    "update_available": {"cs": "Je k dispozici nová verze.", "en": "A new version is out."},
    "streak_hub_title": {"cs": "Tvoje série", "en": "Your streak"},
    "streak_ignite_title": {"cs": "Série roste!", "en": "Your streak is growing!"},
    "streak_ignite_cta": {"cs": "Pokračovat", "en": "Continue"},
    "lb_title": {"cs": "Žebříček", "en": "Leaderboard"},
    "quillai_title": {"cs": "Quill AI", "en": "Quill AI"},
    "school_picker_title": {"cs": "Typ školy", "en": "School type"},
    "school_done": {"cs": "Hotovo", "en": "Done"},
    "tut_kicker": {"cs": "Průvodce aplikací", "en": "App tour"},
    "tut_skip": {"cs": "Přeskočit", "en": "Skip"},
    "vid_title": {"cs": "Videa", "en": "Videos"},
    "vid_done_cta_close": {"cs": "Zavřít", "en": "Close"},
    "back": {"cs": "Zpět", "en": "Back"},
    "save_failed": {"cs": "Změny se neukládají", "en": "Changes are not being saved"},
    "save_failed_hint": {"cs": "Soubor nejde zapsat.", "en": "The file cannot be written."},
    "save_failed_ok": {"cs": "Rozumím", "en": "OK"}
  },
  "subjects": [{"icon": "wifi", "key": "Sítě", "target": "netyears"}],
  "supabase": {"url": "https://backend.example", "anonKey": "anon-key"}
})";

class RootView : public qb::test::AppModelFixture {
protected:
    TestHost host;
    qb::ObserverToken token;

    void SetUp() override {
        contentText = rootTexts;
        // A development build: the update check at first appearance answers at once, so it
        // does not race the states the tests set.
        buildCommit = "dev";
        defaults->setBool(qb::ProgressStore::tutorialSeenKey, true);
        start();
        // Players narrate with fakes: no speech engine, no download.
        host.setEnvironment<qb::VideoPlayerMakerKey>(
            [this](qb::AppModel& vm, qb::ui::ViewContext& context,
                   std::shared_ptr<const qb::InteractiveVideo> video, bool autoPlay) {
                auto recording = std::make_shared<qb::test::FakeRecordedNarration>();
                recording->becomeUnavailable();
                player = std::make_shared<qb::VideoPlayer>(
                    vm, context.localQueue(), std::move(video), autoPlay,
                    std::make_shared<qb::test::FakeSpeechNarration>(), std::move(recording));
                return player;
            });
        showRoot();
    }

    std::shared_ptr<qb::VideoPlayer> player;

    // Shows the root view of the current model.
    void showRoot() {
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
        qb::AppModel* m = model.get();
        host.show([m] { return Node(qb::NativeRoot{m}); });
        settle();
    }

    // Runs the model's queued blocks and the window's updates until both are idle.
    void settle() {
        for (int round = 0; round < 10; ++round) {
            const bool ran = queue.drain() > 0;
            host.update();
            if (!ran && queue.drain() == 0)
                return;
        }
    }

    TestNode tabView() { return host.find(byRole(Role::tabView)); }
    // The title in the practice stack's bar: its top page's.
    std::string practiceTitle() {
        return host.find(byRole(Role::navigationStack)).data<NavigationStackData>().title;
    }
    std::vector<std::string> tabTitles() {
        std::vector<std::string> titles;
        for (const auto& item : tabView().data<TabViewData>().tabs)
            titles.push_back(item.title);
        return titles;
    }
};

TEST_F(RootView, FourTabsInOrderWithIconsAndTitlesThatFollowTheLanguage) {
    const auto& tabs = tabView().data<TabViewData>().tabs;
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(tabs[0].icon, "ph-squares-four");
    EXPECT_EQ(tabs[1].icon, "ph-chart-bar");
    EXPECT_EQ(tabs[2].icon, "ph-gear-six");
    EXPECT_EQ(tabs[3].icon, "ph-magnifying-glass");
    EXPECT_EQ(tabTitles(), (std::vector<std::string>{"Předměty", "Pokrok", "Nastavení", "Hledat"}));
    model->lang.set(UiLang::en);
    settle();
    EXPECT_EQ(tabTitles(),
              (std::vector<std::string>{"Subjects", "Progress", "Settings", "Search"}));
}

TEST_F(RootView, TappingATabSelectsItInTheModelAndTheModelSelectsTabs) {
    const std::pair<size_t, AppTab> order[] = {
        {1, AppTab::progress}, {2, AppTab::settings}, {3, AppTab::search}, {0, AppTab::practice}};
    for (const auto& [index, tab] : order) {
        ASSERT_TRUE(tabView().tapTab(index));
        settle();
        EXPECT_EQ(model->tab(), tab);
        EXPECT_EQ(tabView().data<TabViewData>().selected, index);
    }
    model->tab.set(AppTab::search);
    settle();
    EXPECT_EQ(tabView().data<TabViewData>().selected, 3u);
}

TEST_F(RootView, AnotherTabLeavesThePracticeStackAsItWas) {
    model->openFromSearch("netyears");
    settle();
    const auto path = model->practicePath();
    ASSERT_EQ(path, Route::netYears().stack());
    // The networking years page, titled by its key (the fixture has no text for it).
    EXPECT_EQ(practiceTitle(), "net_years_title");
    tabView().tapTab(1);
    settle();
    EXPECT_EQ(model->practicePath(), path);
    tabView().tapTab(0);
    settle();
    EXPECT_EQ(model->practicePath(), path);
    EXPECT_EQ(practiceTitle(), "net_years_title");
}

TEST_F(RootView, TheBrowsersBackButtonPopsThePracticePath) {
    model->schedulePracticePath({Route::netYears(), Route::netMap(), Route::netLesson(5)});
    settle();
    EXPECT_EQ(host.navigationDepth(), 3u);
    ASSERT_TRUE(host.back());
    settle();
    EXPECT_EQ(model->practicePath(), (std::vector<Route>{Route::netYears(), Route::netMap()}));
    EXPECT_EQ(model->activeRoute, Route::netMap()) << "the page that comes into view";
    host.back();
    host.back();
    settle();
    EXPECT_TRUE(model->practicePath().empty());
}

TEST_F(RootView, TheUpdateBarShowsOnlyWhileAnInstallIsOfferedOrUnderWay) {
    EXPECT_FALSE(host.contains(byText("Nainstalovat")));
    EXPECT_FALSE(host.contains(byRole(Role::progress)));

    model->update.set({"downloading", std::nullopt, "update_downloading", std::nullopt, false});
    settle();

    EXPECT_TRUE(host.contains(byText("Stahuji novou verzi…")));
    EXPECT_TRUE(host.contains(byRole(Role::progress))) << "the spinner";
    EXPECT_FALSE(host.contains(byText("Nainstalovat")));

    model->update.set({"available", "abc1234", "update_available", std::nullopt, true});
    settle();
    EXPECT_TRUE(host.contains(byText("Je k dispozici nová verze.")));
    EXPECT_FALSE(host.contains(byRole(Role::progress)));
    auto install = host.find(byText("Nainstalovat"));
    ASSERT_TRUE(install.exists());
    const auto before = offline->urls().size();
    install.tap();
    // The install resolves the newest build afresh on the release host.
    ASSERT_TRUE(drainUntil([&] { return offline->urls().size() > before; }));

    model->update.set(UpdateState::idle("1.6"));
    settle();
    EXPECT_FALSE(host.contains(byText("Je k dispozici nová verze.")));
}

// A video of one scene of two seconds.
qb::InteractiveVideo oneSceneVideo(std::string id, std::string title) {
    qb::InteractiveVideo video{.id = std::move(id), .title = std::move(title)};
    qb::VideoScene scene;
    scene.title = "Úvod";
    scene.timelineBeats = {{"s0_intro", "Úvod", qb::VideoBeatKind::intro, -1, 2, 0}};
    scene.durationSec = 2;
    video.scenes = {scene};
    return video;
}

struct SheetCase {
    const char* name;
    std::function<void(qb::AppModel&)> open;
    std::function<bool(qb::AppModel&)> isOpen;
    const char* title;
    const char* closeLabel;
};

const SheetCase sheetCases[] = {
    {"streak overview", [](auto& m) { m.streakModal.set(StreakModal::hub()); },
     [](auto& m) { return m.streakModal().has_value(); }, "Tvoje série", "Pokračovat"},
    {"streak celebration", [](auto& m) { m.streakModal.set(StreakModal::ignited(2, 3, false)); },
     [](auto& m) { return m.streakModal().has_value(); }, "Série roste!", "Pokračovat"},
    {"leaderboard", [](auto& m) { m.leaderboardOpen.set(true); },
     [](auto& m) { return m.leaderboardOpen(); }, "Žebříček", "Zpět"},
    {"assistant", [](auto& m) { m.quillAiOpen.set(true); }, [](auto& m) { return m.quillAiOpen(); },
     "Quill AI", "Zpět"},
    {"school picker", [](auto& m) { m.schoolPickerOpen.set(true); },
     [](auto& m) { return m.schoolPickerOpen(); }, "Typ školy", "Hotovo"},
    {"tutorial", [](auto& m) { m.tutorialOpen.set(true); },
     [](auto& m) { return m.tutorialOpen(); }, "Průvodce aplikací", "Přeskočit"},
    {"video", [](auto& m) { m.openVideo(oneSceneVideo("net-3", "Adresace")); },
     [](auto& m) { return m.activeVideo() != nullptr; }, "Adresace", "Zavřít"},
};

TEST_F(RootView, EverySheetOpensFromItsFieldAndEveryDismissalClearsIt) {
    const std::pair<const char*, std::function<void(TestHost&, const char*)>> dismissals[] = {
        {"close button",
         [](TestHost& h, const char* label) {
             // A text button, or an icon button that carries the text as its label.
             auto control = h.sheet().find(byText(label));
             if (!control)
                 control = h.sheet().find(byLabel(label));
             control.tap();
         }},
        {"Escape", [](TestHost& h, const char*) { h.pressKey("Escape"); }},
        {"click outside or swipe down", [](TestHost& h, const char*) { h.dismissTopmost(); }},
    };
    for (const auto& c : sheetCases) {
        for (const auto& [how, dismiss] : dismissals) {
            SCOPED_TRACE(std::string(c.name) + ", " + how);
            defaults->remove(qb::ProgressStore::tutorialSeenKey);
            c.open(*model);
            settle();
            ASSERT_EQ(host.presentationCount(), 1u);
            EXPECT_TRUE(host.sheet().find(byText(c.title)).exists());
            dismiss(host, c.closeLabel);
            settle();
            EXPECT_FALSE(c.isOpen(*model));
            EXPECT_EQ(host.presentationCount(), 0u);
            if (std::string(c.name) == "tutorial") {
                EXPECT_TRUE(defaults->getBool(qb::ProgressStore::tutorialSeenKey));
            }
        }
    }
}

TEST_F(RootView, ADismissedTutorialDoesNotOpenAtTheNextStart) {
    defaults->remove(qb::ProgressStore::tutorialSeenKey);
    ASSERT_TRUE(start().tutorialOpen());
    showRoot();
    host.pressKey("Escape");
    settle();
    EXPECT_FALSE(model->tutorialOpen());
    EXPECT_FALSE(start().tutorialOpen());
}

TEST_F(RootView, SheetsWearTheThemeOfTheMode) {
    for (auto mode : {qb::ColorMode::dark, qb::ColorMode::light}) {
        model->mode.set(mode);
        model->leaderboardOpen.set(true);
        settle();
        const auto palette = qb::themePalette(mode);
        // A practice rival's row of the leaderboard, in the palette's ink.
        EXPECT_EQ(host.sheet().find(byText("Dagmar L.")).foregroundColor(),
                  Color::rgb(palette.ink.hex));
        EXPECT_EQ(tabView().foregroundColor(), Color::rgb(palette.ink.hex));
        EXPECT_EQ(tabView().backgroundColor(), Color::rgb(palette.paper.hex));
        model->leaderboardOpen.set(false);
    }
}

TEST_F(RootView, AnotherVideoReplacesThePlayerSheet) {
    model->openVideo(oneSceneVideo("net-3", "Adresace"));
    settle();
    EXPECT_TRUE(host.sheet().find(byText("Adresace")).exists());
    model->openVideo(oneSceneVideo("book-krakatit", "Krakatit"));
    settle();
    EXPECT_EQ(host.presentationCount(), 1u);
    EXPECT_TRUE(host.sheet().find(byText("Krakatit")).exists());
    EXPECT_FALSE(host.sheet().find(byText("Adresace")).exists());
}

TEST_F(RootView, TheDaysCelebrationWaitsBeneathThePlayer) {
    model->openVideo(oneSceneVideo("net-3", "Adresace"));
    settle();
    ASSERT_TRUE(player);
    // Played to its end (without sound, so the clock never waits for the voice): the first
    // activity of the day opens the celebration.
    player->toggleSound();
    for (int i = 0; i < 80 && !player->state().completed; ++i)
        player->advanceClock();
    settle();
    ASSERT_TRUE(player->state().completed);
    ASSERT_TRUE(model->streakModal().has_value());
    ASSERT_EQ(host.presentationCount(), 2u);
    // The player stays on top and usable; closing it uncovers the celebration.
    EXPECT_TRUE(host.sheet(1).find(byText("Adresace")).exists());
    EXPECT_TRUE(host.sheet(1).find(byLabel("Zavřít")).tap());
    settle();
    EXPECT_EQ(model->activeVideo(), nullptr);
    EXPECT_EQ(host.presentationCount(), 1u);
    EXPECT_TRUE(host.sheet().find(byIdentifier("streak-ignited")).exists());
}

TEST_F(RootView, AChangeThatCannotBeSavedIsShownWhicheverThreadTriedToSaveIt) {
    const std::pair<const char*, std::function<void(qb::AppModel&)>> writers[] = {
        {"a setting on the main thread", [](auto& m) { m.applyMode(qb::ColorMode::light); }},
        {"signing out on the account queue", [](auto& m) { m.signOutAccount(); }},
    };
    for (const auto& [label, write] : writers) {
        SCOPED_TRACE(label);
        defaults->refuseWrites(true);
        write(*model);
        ASSERT_TRUE(drainUntil([&] { return model->saveFailed(); }));
        settle();
        EXPECT_EQ(host.alertTexts(), (std::vector<std::string>{"Změny se neukládají",
                                                               "Soubor nejde zapsat.", "Rozumím"}));
        defaults->refuseWrites(false);
        EXPECT_TRUE(host.tapAlertButton("Rozumím"));
        settle();
        EXPECT_FALSE(model->saveFailed());
        EXPECT_TRUE(host.alertTexts().empty());
    }
}

class RootViewAppearance : public qb::test::AppModelFixture {};

TEST_F(RootViewAppearance, FirstAppearanceChecksForAnUpdateAndSyncsSilently) {
    contentText = rootTexts;
    credentials->write(qb::accountKeys::accessToken, "access-1");
    defaults->setText(qb::accountKeys::userId, "user-1");
    defaults->setText(qb::accountKeys::sessionOrigin,
                      qb::parseUrl("https://backend.example")->origin());
    start();
    TestHost host;
    qb::AppModel* m = model.get();
    host.show([m] { return Node(qb::NativeRoot{m}); });
    // Both reach the (offline) network: the release host, and the backend for the signed-in
    // learner's school profile and progress.
    const auto asked = [&](const std::string& prefix) {
        for (const auto& url : offline->urls())
            if (url.rfind(prefix, 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(drainUntil([&] { return asked("http://127.0.0.1:9/"); }));
    EXPECT_TRUE(drainUntil([&] {
        return asked("https://backend.example/rest/v1/rpc/get_school_profile") &&
               asked("https://backend.example/rest/v1/rpc/sync_progress");
    }));
}

} // namespace
