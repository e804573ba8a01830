#include "lessons/LessonScreensFixture.h"
#include "routes/RouteContent.h"

#include <gtest/gtest.h>

namespace {

using qb::Route;
using qb::ui::byText;

// Lesson lists and lessons of every kind the branches read.
constexpr const char* routesContent = R"({
  "i18n": {
    "net_slide_start": {"cs": "Na cvičení", "en": "To the exercise"},
    "net_slide_next": {"cs": "Další", "en": "Next"},
    "cs_run": {"cs": "Spustit", "en": "Run"},
    "hw_l2_title": {"cs": "Procesor", "en": "The processor"},
    "hw_year1": {"cs": "1. ročník", "en": "Year 1"},
    "Mluvnice": {"cs": "Mluvnice", "en": "Grammar"}
  },
  "hw": [{"id": 1}, {"id": 2, "titleKey": "hw_l2_title"}, {"id": 5}],
  "de": [{"id": 4, "titleKey": "de1_4"}, {"id": 5, "titleKey": "de1_5", "slides": [{"title": "Eins"}]}],
  "de3": [{"id": 4, "titleKey": "de3_4"}],
  "en2": [{"id": 1, "titleKey": "en2_1"}],
  "cs2": [{"id": 14, "titleKey": "cs2_14", "code": "Console.WriteLine();"}],
  "mluvnice": [{"id": 3, "name": "Shoda přísudku"}],
  "courses": [{"code": "ab", "years": [
    {"year": 1, "titleKey": "ab_y1", "lessons": [{"id": 5}]},
    {"year": 2, "lessons": [{"id": 5, "titleKey": "ab_2_5"}]},
    {"year": 3, "prefix": "xyz", "lessons": [{"id": 5}]}]}]
})";

class LessonRoutes : public qb::lessons_test::LessonScreens {
protected:
    void SetUp() override {
        contentText = routesContent;
        start();
        const qb::Palette palette = qb::themePalette(qb::ColorMode::light);
        host.setEnvironment<qb::PaletteKey>(palette);
        host.setEnvironment<qb::AccentKey>(palette.accent);
    }
    void showRoute(const Route& route) {
        qb::AppModel* m = model.get();
        show([m, route] { return qb::routeScreen(*m, route); });
    }
    // Taps the row titled `title` and gives the route it pushed.
    Route openRow(const std::string& title) {
        model->practicePath.set({});
        EXPECT_TRUE(host.find(byText(title)).tap()) << title;
        const auto path = model->practicePath();
        return path.empty() ? Route::welcome() : path.back();
    }
};

TEST_F(LessonRoutes, YearListsReadTheirKeysAndOpenTheirLessons) {
    model->progress().mark("hw.2");
    model->progress().mark("de.3.4");
    model->progress().mark("de.7.4");
    model->progress().mark("en.2.1");
    struct Case {
        const char* name;
        Route list;
        const char* title;
        const char* row;
        const char* count;
        Route opens;
    } const cases[] = {
        {"a subject year", Route::hwMap(), "1. ročník", "Procesor", "1 / 3", Route::hwLesson(2)},
        {"German year 3", Route::deMap(3), "de_year3", "de3_4", "1 / 1", Route::deLesson(3, 4)},
        {"an unknown German year lists year 1 under its own year", Route::deMap(7), "de_year7",
         "de1_4", "1 / 2", Route::deLesson(7, 4)},
        {"English year 2", Route::enMap(2), "en_year2", "en2_1", "1 / 1", Route::enLesson(2, 1)},
        {"a course year without its own prefix", Route::courseMap("ab", 2), "", "ab_2_5", "0 / 1",
         Route::courseLesson("ab", 2, 5)},
        {"grammar rows open their exercise", Route::mluvnice(), "Mluvnice", "Shoda přísudku",
         "0 / 1", Route::mluvEx(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showRoute(c.list);
        EXPECT_EQ(chrome().title, c.title);
        EXPECT_TRUE(host.contains(byText(c.count)));
        EXPECT_EQ(openRow(c.row), c.opens);
    }
    // Course keys: the code for year 1, the code and year for other years, else the prefix.
    model->progress().mark("ab.5");
    model->progress().mark("xyz.5");
    for (const auto& [year, count] : {std::pair{1, "1 / 1"}, {2, "0 / 1"}, {3, "1 / 1"}}) {
        showRoute(Route::courseMap("ab", year));
        EXPECT_TRUE(host.contains(byText(count))) << year;
    }
    // Grammar titles are the topics' own names in either language.
    model->lang.set(qb::UiLang::en);
    showRoute(Route::mluvnice());
    EXPECT_EQ(chrome().title, "Grammar");
    EXPECT_TRUE(host.contains(byText("Shoda přísudku")));
}

TEST_F(LessonRoutes, SlideLessonsLeaveForTheExerciseOfTheirPayload) {
    showRoute(Route::deLesson(7, 5));
    EXPECT_EQ(chrome().title, "de1_5");
    ASSERT_TRUE(host.find(byText("Na cvičení")).tap());
    refresh();
    EXPECT_EQ(model->practicePath(), Route::deEx(7, 5).stack());
    EXPECT_FALSE(model->progress().done("de.7.5"));

    // A lesson the content lacks leaves the page empty.
    showRoute(Route::hwLesson(99));
    EXPECT_FALSE(host.contains(byText("Na cvičení")));
    EXPECT_EQ(chrome().title, "");
}

TEST_F(LessonRoutes, EveryRunOfAProgrammingLessonMarksItsKey) {
    showRoute(Route::cs2Lesson(14));
    const auto before = model->tick();
    ASSERT_TRUE(host.find(byText("Spustit")).tap());
    ASSERT_TRUE(host.find(byText("Spustit")).tap());
    EXPECT_TRUE(model->progress().done("cs2.14"));
    EXPECT_EQ(model->tick(), before + 2);

    showRoute(Route::cs2Lesson(15));
    EXPECT_FALSE(host.contains(byText("Spustit")));
}

} // namespace
