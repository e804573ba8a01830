#include "core/content/Content.h"
#include "model/AppModelFixture.h"
#include "routes/RoutePresentation.h"
#include "theme/Palette.h"
#include "theme/Subject.h"

#include <gtest/gtest.h>

namespace {

using qb::Accent;
using qb::ColorMode;
using qb::Content;
using qb::Route;
using qb::UiLang;

// Subject names in both languages, and a German subject whose name has no translation.
constexpr const char* subjectsContent = R"({
  "i18n": {
    "subj_net": {"cs": "Počítačové sítě", "en": "Networking"},
    "subj_cz": {"cs": "Český jazyk", "en": "Czech"},
    "subj_code": {"cs": "Programování", "en": "Programming"}
  },
  "subjects": [
    {"icon": "wifi", "key": "subj_net"},
    {"icon": "cz", "key": "subj_cz"},
    {"icon": "de", "key": "Němčina"},
    {"icon": "code", "key": "subj_code"}
  ]
})";

Accent styleAccent(std::string_view key, ColorMode mode) {
    return qb::makeAccent(qb::subjectStyle(key)->hex, qb::toneFor(mode));
}

class RoutePresentation : public qb::test::AppModelFixture {
protected:
    void SetUp() override {
        contentText = subjectsContent;
        start();
    }
};

struct PresentationCase {
    Route route;
    // The subject style the page takes; none for the palette's accent and no subject key.
    std::optional<std::string> subjectKey;
    std::optional<std::string> kickerCs;
    std::optional<std::string> kickerEn;
};

TEST_F(RoutePresentation, AccentKickerAndSubjectKeyFollowTheRoutesSubjectAndDepth) {
    const std::optional<std::string> none;
    const PresentationCase cases[] = {
        // A subject's first page: its accent and key, no kicker.
        {Route::netYears(), "wifi", none, none},
        {Route::czechMap(), "cz", none, none},
        // One level deeper and below: the content subject's name.
        {Route::netMap(), "wifi", "Počítačové sítě", "Networking"},
        {Route::netLesson(3), "wifi", "Počítačové sítě", "Networking"},
        {Route::litYears(), "cz", "Český jazyk", "Czech"},
        {Route::readingList(), "cz", "Český jazyk", "Czech"},
        {Route::book("capek-rur"), "cz", "Český jazyk", "Czech"},
        {Route::bookQuiz("capek-rur"), "cz", "Český jazyk", "Czech"},
        // A name without an entry in the table shows the key itself, in both languages.
        {Route::roadmap(), "de", "Němčina", "Němčina"},
        // A course takes the style its code names; an unknown code has none.
        {Route::courseYears("code"), "code", none, none},
        {Route::courseMap("code", 2), "code", "Programování", "Programming"},
        {Route::courseMap("it1", 2), none, none, none},
        // A style the content does not list: accent and key, no kicker.
        {Route::hwMap(), "chip", none, none},
        // Outside the subject trees.
        {Route::welcome(), none, none, none},
        {Route::subjects(), none, none, none},
        {Route::stats(), none, none, none},
        {Route::exam("wifi"), none, none, none},
        {Route::mistakes(), none, none, none},
        {Route::videos(), none, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route.page());
        for (const ColorMode mode : {ColorMode::dark, ColorMode::light}) {
            model->mode.set(mode);
            model->lang.set(UiLang::cs);
            const auto cs = qb::routePresentation(*model, c.route);
            const Accent expected =
                c.subjectKey ? styleAccent(*c.subjectKey, mode) : qb::themePalette(mode).accent;
            EXPECT_EQ(cs.accent, expected);
            EXPECT_EQ(cs.studySubjectKey, c.subjectKey);
            EXPECT_EQ(cs.kicker, c.kickerCs);
            model->lang.set(UiLang::en);
            EXPECT_EQ(qb::routePresentation(*model, c.route).kicker, c.kickerEn);
        }
    }
}

Content contentOf(const char* text) {
    return Content(*qb::J::parse(text));
}

struct KickerCase {
    const char* name;
    const char* content;
    std::optional<std::string> kicker;
};

TEST(RouteKicker, OddSubjectListsGiveTheResultsOfTheWalkWithoutFailing) {
    const KickerCase cases[] = {
        {"no subjects at all", R"({})", std::nullopt},
        {"subjects is not a list", R"({"subjects": {"icon": "wifi"}})", std::nullopt},
        {"the first of two subjects with the same icon",
         R"({"subjects": [{"icon": "wifi", "key": "first"}, {"icon": "wifi", "key": "second"}]})",
         "first"},
        {"a matching subject without key: the empty text, not none",
         R"({"subjects": [{"icon": "wifi"}]})", ""},
        {"a matching subject whose key is null", R"({"subjects": [{"icon": "wifi", "key": null}]})",
         ""},
        {"a numeric icon matches nothing and does not stop the walk",
         R"({"subjects": [{"icon": 7, "key": "seven"}, {"icon": "wifi", "key": "net"}]})", "net"},
        {"icons that are no text are skipped",
         R"({"subjects": [{"icon": null, "key": "a"}, {"icon": ["wifi"], "key": "b"},
                          {"icon": {"k": "wifi"}, "key": "c"}, {"key": "d"}]})",
         std::nullopt},
        {"an icon differing in case or spaces does not match",
         R"({"subjects": [{"icon": "WiFi", "key": "a"}, {"icon": " wifi", "key": "b"}]})",
         std::nullopt},
        {"elements that are no objects are skipped",
         R"({"subjects": ["wifi", 3, null, {"icon": "wifi", "key": "net"}]})", "net"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Content content = contentOf(c.content);
        EXPECT_EQ(qb::routeKicker(Route::netMap(), content, UiLang::cs), c.kicker);
        // A first page has no kicker whatever the content holds.
        EXPECT_EQ(qb::routeKicker(Route::netYears(), content, UiLang::cs), std::nullopt);
    }
}

TEST_F(RoutePresentation, NothingIsKeptBetweenEvaluations) {
    // The same route asked again after a switch answers for the new state at once.
    const Route route = Route::litMap();
    model->mode.set(ColorMode::light);
    model->lang.set(UiLang::cs);
    const auto before = qb::routePresentation(*model, route);
    model->mode.set(ColorMode::dark);
    model->lang.set(UiLang::en);
    const auto after = qb::routePresentation(*model, route);
    EXPECT_EQ(before.kicker, "Český jazyk");
    EXPECT_EQ(after.kicker, "Czech");
    EXPECT_EQ(before.accent, styleAccent("cz", ColorMode::light));
    EXPECT_EQ(after.accent, styleAccent("cz", ColorMode::dark));
    EXPECT_NE(before.accent, after.accent);
}

} // namespace
