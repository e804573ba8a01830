#include "core/routes/RouteSamples.h"
#include "model/AppModelFixture.h"
#include "routes/RouteDestination.h"
#include "routes/RoutePresentation.h"
#include "theme/Palette.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace qb::ui;
using qb::ColorMode;
using qb::Route;
using qb::UiLang;

constexpr const char* destinationContent = R"({
  "i18n": {"subj_net": {"cs": "Počítačové sítě", "en": "Networking"}},
  "subjects": [{"icon": "wifi", "key": "subj_net"}]
})";

class RouteDestinationView : public qb::test::AppModelFixture {
protected:
    TestHost host;
    qb::ObserverToken token;

    void SetUp() override {
        contentText = destinationContent;
        start();
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
    }

    void show(const Route& route) {
        qb::AppModel* m = model.get();
        host.setEnvironment<qb::PaletteKey>(qb::themePalette(model->mode()));
        // Keyed by the route, as the practice stack keys its pages: another route is another
        // page that comes into view.
        host.show([m, route] { return Node(qb::RouteDestination{m, route}).id(route.page()); });
    }

    // What the page hands down, as the screen inside it sees it.
    qb::RoutePresentation shown() {
        const TestNode page = host.root();
        return {page.environment<qb::AccentKey>(), page.environment<qb::PageKickerKey>(),
                page.environment<qb::StudySubjectKey>()};
    }
};

TEST_F(RouteDestinationView, ThePageHandsItsScreenTheRoutesPresentationOnPaper) {
    model->mode.set(ColorMode::light);
    show(Route::netMap());
    const auto expected = qb::routePresentation(*model, Route::netMap());
    ASSERT_EQ(expected.kicker, "Počítačové sítě");
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(host.root().tint(), qb::uiColor(expected.accent.text)) << "text, not solid";
    EXPECT_EQ(host.root().backgroundColor(), qb::uiColor(qb::themePalette(ColorMode::light).paper));
    EXPECT_EQ(model->activeRoute, Route::netMap()) << "set when the page comes into view";
}

TEST_F(RouteDestinationView, ALanguageOrColourModeSwitchRedrawsTheShownPage) {
    model->mode.set(ColorMode::dark);
    show(Route::netLesson(2));
    EXPECT_EQ(shown().kicker, "Počítačové sítě");
    const auto darkAccent = shown().accent;

    model->lang.set(UiLang::en);
    host.update();
    EXPECT_EQ(shown().kicker, "Networking");

    model->mode.set(ColorMode::light);
    host.update();
    EXPECT_NE(shown().accent, darkAccent);
    EXPECT_EQ(shown().accent, model->accent(Route::netLesson(2)));
    EXPECT_EQ(host.root().tint(), qb::uiColor(shown().accent.text));
}

TEST_F(RouteDestinationView, EveryRouteCaseGetsAPageWithItsPresentation) {
    // Whatever a branch builds (a screen or no view), the page around it carries
    // the route's presentation; payloads that name nothing in the content build too.
    for (const Route& route : qb::routesOfEveryCase({.number = 999,
                              .year = 7,
                              .unit = 999,
                              .bookId = "no-such-book",
                              .courseCode = "code",
                              .examSubject = "wifi"})) {
        SCOPED_TRACE(route.page());
        show(route);
        EXPECT_EQ(shown(), qb::routePresentation(*model, route));
        EXPECT_EQ(model->activeRoute, route);
    }
}

} // namespace
