#include "model/AppModelFixture.h"
#include "practice/english/ListenSpeech.h"
#include "routes/RouteDestination.h"
#include "support/FakeSpeechSynthesizer.h"
#include "theme/Palette.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace qb::ui;
using qb::Route;

// A slide lesson of three slides and a German listening unit.
constexpr const char* pageStateContent = R"({
  "i18n": {"net_slide_next": {"cs": "Další", "en": "Next"}},
  "hw": [{"id": 1, "titleKey": "hw_l1", "slides": [
    {"title": "První snímek"}, {"title": "Druhý snímek"}, {"title": "Třetí snímek"}]}],
  "de": [{"id": 3, "titleKey": "de_l3", "listening": "Guten Tag. Wie geht es dir?",
          "gaps": [{"before": "Guten", "answer": "Tag"}]}]
})";

// The practice tab as the root builds it: a navigation stack over the model's practice path
// whose pages are route destinations, identified by their route.
class RoutePageState : public qb::test::AppModelFixture {
protected:
    TestHost host;
    qb::ObserverToken token;
    int synthesizersMade = 0;
    std::shared_ptr<qb::test::FakeSpeechSynthesizer> synthesizer;

    void SetUp() override {
        contentText = pageStateContent;
        start();
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
        host.setEnvironment<qb::PaletteKey>(qb::themePalette(qb::ColorMode::light));
        host.setEnvironment<qb::ListenSynthesizerKey>([this](qb::MainQueue& mainQueue) {
            ++synthesizersMade;
            synthesizer = std::make_shared<qb::test::FakeSpeechSynthesizer>(mainQueue);
            return synthesizer;
        });
        qb::AppModel* m = model.get();
        host.show([m] {
            Binding<std::vector<Route>> path(
                [m] { return m->practicePath(); },
                [m](std::vector<Route> p) { m->practicePath.set(std::move(p)); });
            return NavigationStack<Route>(
                path, qb::ui::Empty(),
                [m](const Route& route) {
                    return Node(qb::RouteDestination{m, route});
                },
                [](const Route& route) { return route.page(); });
        });
    }

    void go(std::vector<Route> path) {
        model->practicePath.set(std::move(path));
        host.update();
    }
    void republish() {
        model->bumpTick();
        host.update();
    }
};

TEST_F(RoutePageState, APageKeepsItsScreensStateWhileOnThePathAndStartsAfreshWhenPushedAgain) {
    go({Route::hwYears(), Route::hwMap(), Route::hwLesson(1)});
    ASSERT_TRUE(host.contains(byText("První snímek")));
    ASSERT_TRUE(host.find(byText("Další")).tap());
    ASSERT_TRUE(host.contains(byText("Druhý snímek")));

    // Published changes rebuild the page's screen value but keep its state.
    republish();
    model->lang.set(qb::UiLang::en);
    host.update();
    EXPECT_TRUE(host.contains(byText("Druhý snímek")));

    // A page pushed above it and popped again leaves it as it was.
    go({Route::hwYears(), Route::hwMap(), Route::hwLesson(1), Route::hwEx(1)});
    EXPECT_FALSE(host.contains(byText("Druhý snímek")));
    republish();
    go({Route::hwYears(), Route::hwMap(), Route::hwLesson(1)});
    EXPECT_TRUE(host.contains(byText("Druhý snímek")));

    // Left, then pushed again: a fresh screen.
    go({Route::hwYears(), Route::hwMap()});
    go({Route::hwYears(), Route::hwMap(), Route::hwLesson(1)});
    EXPECT_TRUE(host.contains(byText("První snímek")));
}

TEST_F(RoutePageState, AListeningUnitMakesOneSpeakerAndNoSpeechEngineBeforeItSpeaks) {
    go({Route::deHome(), Route::deMap(1), Route::deEx(1, 3)});
    ASSERT_TRUE(host.contains(byIdentifier("listen-play")));
    for (int i = 0; i < 3; ++i)
        republish();
    EXPECT_EQ(synthesizersMade, 0) << "showing and rebuilding the unit starts no speech";

    ASSERT_TRUE(host.find(byIdentifier("listen-play")).tap());
    EXPECT_EQ(synthesizersMade, 1);
    ASSERT_NE(synthesizer, nullptr);
    ASSERT_FALSE(synthesizer->requests().empty());
    EXPECT_EQ(synthesizer->requests().front().language, "de-DE");

    // Later evaluations keep the speaker and the engine it made.
    for (int i = 0; i < 3; ++i)
        republish();
    ASSERT_TRUE(host.find(byIdentifier("listen-play")).tap());
    ASSERT_TRUE(host.find(byIdentifier("listen-play")).tap());
    EXPECT_EQ(synthesizersMade, 1);

    // The unit pushed again is a new screen with a new speaker, again idle until played.
    go({Route::deHome(), Route::deMap(1)});
    go({Route::deHome(), Route::deMap(1), Route::deEx(1, 3)});
    EXPECT_EQ(synthesizersMade, 1);
    ASSERT_TRUE(host.find(byIdentifier("listen-play")).tap());
    EXPECT_EQ(synthesizersMade, 2);
}

} // namespace
