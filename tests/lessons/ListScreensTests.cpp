#include "LessonScreensFixture.h"
#include "lessons/books/BookListScreen.h"
#include "lessons/browse/IndexScreen.h"
#include "lessons/browse/LessonListScreen.h"
#include "lessons/german/RoadmapScreen.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using lessons_test::LessonScreens;
using ui::byText;

TEST_F(LessonScreens, LessonListMarksTheFirstOpenRowAndOpensRows) {
    const std::vector<LessonRow> rows{
        {"h1", "First", true, Route::hwLesson(1)},
        {"h2", "Second", false, Route::hwLesson(2)},
        {"h3", "Third", true, Route::hwLesson(3)},
    };
    show([&] { return LessonListScreen{model.get(), "Year", "", rows}; });
    EXPECT_EQ(chrome().title, "Year");
    EXPECT_TRUE(host.contains(byText("2 / 3")));
    EXPECT_EQ(host.find(byText("Second")).font().resolvedWeight(), ui::FontWeight::semibold);
    EXPECT_EQ(host.find(byText("First")).font().resolvedWeight(), ui::FontWeight::regular);
    EXPECT_EQ(host.find(byText("Third")).font().resolvedWeight(), ui::FontWeight::regular);

    ASSERT_TRUE(host.find(byText("Third")).tap());
    EXPECT_EQ(model->practicePath(), std::vector<Route>{Route::hwLesson(3)});
}

TEST_F(LessonScreens, LessonListEdgeCases) {
    struct Case {
        const char* name;
        std::vector<LessonRow> rows;
        const char* count;
        std::vector<const char*> shown;
        const char* current; // none when null
    } const cases[] = {
        {"no rows", {}, "0 / 0", {}, nullptr},
        {"all done: none is current",
         {{"a", "A", true, Route::netLesson(1)}, {"b", "B", true, Route::netLesson(2)}},
         "2 / 2",
         {"A", "B"},
         nullptr},
        {"two rows with one id both show, only the first is current",
         {{"same", "One", false, Route::netLesson(1)}, {"same", "Two", false, Route::netLesson(2)}},
         "0 / 2",
         {"One", "Two"},
         "One"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show([&] { return LessonListScreen{model.get(), "T", "S", c.rows}; });
        EXPECT_TRUE(host.contains(byText(c.count)));
        for (const char* title : c.shown) {
            EXPECT_TRUE(host.contains(byText(title)));
            const bool current = c.current && std::string_view(c.current) == title;
            EXPECT_EQ(host.find(byText(title)).font().resolvedWeight() == ui::FontWeight::semibold,
                      current)
                << title;
        }
    }
    // The second row with a shared id still opens its own destination.
    show([&] { return LessonListScreen{model.get(), "T", "S", cases[2].rows}; });
    ASSERT_TRUE(host.find(byText("Two")).tap());
    EXPECT_EQ(model->practicePath(), std::vector<Route>{Route::netLesson(2)});
}

TEST_F(LessonScreens, IndexCardsCountAndOpen) {
    model->progress().mark("net.2");
    show([&] { return NetYearsScreen{model.get()}; });
    EXPECT_EQ(chrome().title, "net_years_title");
    EXPECT_TRUE(host.contains(byText("1. ročník")));
    EXPECT_TRUE(host.contains(byText("1 / 2")));
    ASSERT_TRUE(host.find(byText("1. ročník")).tap());
    EXPECT_EQ(model->practicePath(), std::vector<Route>{Route::netMap()});

    // A language switch retitles the cards.
    model->lang.set(UiLang::en);
    refresh();
    EXPECT_TRUE(host.contains(byText("Year 1")));

    // The reading list card has no count; the others have none either without lessons.
    show([&] { return CzechMapScreen{model.get()}; });
    EXPECT_FALSE(host.contains(ui::byTextContaining(" / ")));
    show([&] { return CourseYearsScreen{model.get(), "none"}; });
    EXPECT_FALSE(host.contains(byText("none")));
    EXPECT_EQ(chrome().title, "");
}

TEST_F(LessonScreens, LockedUnitsAreNotLinks) {
    show([&] { return RoadmapScreen{model.get()}; });
    EXPECT_FALSE(host.find(byText("Zweite")).tap());
    EXPECT_TRUE(model->practicePath().empty());
    ASSERT_TRUE(host.find(byText("Erste")).tap());
    EXPECT_EQ(model->practicePath(), std::vector<Route>{Route::unitMap(1)});

    show([&] { return UnitMapScreen{model.get(), 99}; });
    EXPECT_EQ(chrome().title, "");
    EXPECT_FALSE(host.contains(byText("eins")));
}

TEST_F(LessonScreens, ReadingListSplitsTitlesAndCountsBooks) {
    model->progress().mark("book.quiz.quiz");
    show([&] { return BookListScreen{model.get()}; });
    EXPECT_TRUE(host.contains(byText("R.U.R.")));
    EXPECT_TRUE(host.contains(byText("Karel Čapek")));
    EXPECT_TRUE(host.contains(byText("1 / 3")));
    ASSERT_TRUE(host.find(byText("Nic")).tap());
    EXPECT_EQ(model->practicePath(), std::vector<Route>{Route::book("bare")});
}

} // namespace
} // namespace qb
