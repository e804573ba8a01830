/*
 * Calls the model's navigation methods and compares the tab, the practice path and the active
 * route before and after the queue is drained. A tab switch shows inside the call, while new
 * routes reach the path when the queue runs, which stands for the next turn. A typical test
 * settles a starting path, makes its calls without draining in between, then drains once and looks
 * at the result.
 */
#include "core/routes/Route.h"
#include "model/AppModelFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using qb::AppTab;
using qb::Route;
using Path = std::vector<Route>;

class Navigation : public qb::test::AppModelFixture {
protected:
    // Draining after start() leaves the queue empty, so a test that counts drained blocks counts
    // its own.
    void SetUp() override {
        start();
        queue.drain();
    }

    // Puts the practice path in place and lets it settle.
    void settlePath(Path path) {
        model->schedulePracticePath(std::move(path));
        queue.drain();
    }
};

TEST_F(Navigation, GoToTheHomeFromAnyTabEmptiesThePathAndDropsPendingAppends) {
    for (Route home : {Route::welcome(), Route::subjects()}) {
        for (AppTab from : {AppTab::practice, AppTab::progress, AppTab::settings, AppTab::search}) {
            settlePath(Route::netLesson(3).stack());
            // The practice tab has to be selected here, since go() from another tab replaces the
            // path and no append would be pending.
            model->tab.set(AppTab::practice);
            model->go(Route::netLesson(4)); // an append queued in the same turn
            model->tab.set(from);
            model->go(home);
            EXPECT_EQ(model->tab(), AppTab::practice);
            EXPECT_FALSE(model->activeRoute.has_value());
            queue.drain();
            EXPECT_EQ(model->practicePath(), Path{});
        }
    }
}

TEST_F(Navigation, GoToStatsSelectsTheProgressTabAndLeavesThePath) {
    const Path path = Route::netLesson(3).stack();
    settlePath(path);
    model->go(Route::stats());
    queue.drain();
    EXPECT_EQ(model->tab(), AppTab::progress);
    EXPECT_EQ(model->practicePath(), path);
    EXPECT_EQ(model->activeRoute, Route::stats());
}

TEST_F(Navigation, GoFromAnotherTabReplacesThePathWithTheRoutesStack) {
    const Route target = Route::netLesson(7);
    for (AppTab from : {AppTab::progress, AppTab::settings, AppTab::search}) {
        settlePath({Route::book("krakatit")});
        model->tab.set(from);
        model->go(target);
        EXPECT_EQ(model->tab(), AppTab::practice);
        EXPECT_EQ(model->practicePath(), Path{}) << "empty until the next turn";
        queue.drain();
        EXPECT_EQ(model->practicePath(), target.stack());
        EXPECT_EQ(model->activeRoute, target);
    }
}

TEST_F(Navigation, GoOnTheHomeBuildsTheWholeStackNotJustTheRoute) {
    const Route target = Route::netLesson(7);
    // With a stack of one route, the whole stack and the bare route would look the same and the
    // test would prove nothing.
    ASSERT_GT(target.stack().size(), 1u);
    model->go(target);
    queue.drain();
    EXPECT_EQ(model->practicePath(), target.stack());
}

TEST_F(Navigation, GoOnAPathAppendsOnTheNextTurnEvenTheSameRouteTwice) {
    const Path start = Route::netLesson(3).stack();
    settlePath(start);
    // Read once the starting path has settled, so a difference later can come from the three
    // appends alone.
    const auto generation = model->pathGeneration();
    model->go(Route::netLesson(4));
    model->go(Route::netLesson(4));
    model->go(Route::netLesson(5));
    EXPECT_EQ(model->practicePath(), start);
    queue.drain();
    Path expected = start;
    expected.push_back(Route::netLesson(4));
    expected.push_back(Route::netLesson(4));
    expected.push_back(Route::netLesson(5));
    EXPECT_EQ(model->practicePath(), expected);
    EXPECT_EQ(model->pathGeneration(), generation) << "appends do not replace";
}

TEST_F(Navigation, AReplacementQueuedAfterAnAppendWins) {
    settlePath(Route::netLesson(3).stack());
    model->go(Route::netLesson(4));
    model->schedulePracticePath({Route::readingList()});
    queue.drain();
    EXPECT_EQ(model->practicePath(), Path{Route::readingList()});
}

// Three replacements are queued before a single drain, and the path ends as the third one's stack,
// with nothing of the reading list or the stats left.
TEST_F(Navigation, TheLastOfTwoReplacementsInOneTurnStays) {
    model->schedulePracticePath({Route::readingList()});
    model->schedulePracticePath({Route::stats()});
    model->schedulePracticePath(Route::netLesson(2).stack());
    queue.drain();
    EXPECT_EQ(model->practicePath(), Route::netLesson(2).stack());
}

TEST_F(Navigation, ApplyPracticeRouteWithReplaceOnThePracticeTabReplaces) {
    settlePath(Route::netLesson(3).stack());
    // go() would append here, as the practice tab is selected and its path is not empty; passing
    // true forces the replacement.
    model->applyPracticeRoute(Route::readingList(), true);
    queue.drain();
    EXPECT_EQ(model->practicePath(), Route::readingList().stack());
}

TEST_F(Navigation, OpenFromSearchAlwaysReplacesThePath) {
    const Route target = Route::netLesson(9);
    settlePath({Route::readingList()});
    model->openFromSearch(target.page());
    queue.drain();
    EXPECT_EQ(model->tab(), AppTab::practice);
    EXPECT_EQ(model->practicePath(), target.stack());
    EXPECT_EQ(model->activeRoute, target);

    model->tab.set(AppTab::search);
    model->openFromSearch("stats");
    EXPECT_EQ(model->tab(), AppTab::progress);
    model->openFromSearch("welcome");
    queue.drain();
    EXPECT_EQ(model->tab(), AppTab::practice);
    EXPECT_EQ(model->practicePath(), Path{});
    EXPECT_FALSE(model->activeRoute.has_value());
}

TEST_F(Navigation, OpenFromSearchWithAnUnknownPageChangesNothing) {
    const Path path = Route::netLesson(3).stack();
    settlePath(path);
    model->tab.set(AppTab::search);
    // Set by hand to a route that is not in the path, so rewriting it from the path would be
    // noticed.
    model->activeRoute = Route::readingList();
    const auto generation = model->pathGeneration();
    // Capitals and a leading space are not folded or trimmed away: such a page counts as unknown,
    // like the empty one.
    for (const char* page : {"", "no-such-page", "NETYEARS", " netyears"}) {
        model->openFromSearch(page);
        queue.drain();
        EXPECT_EQ(model->tab(), AppTab::search) << page;
        EXPECT_EQ(model->practicePath(), path) << page;
        EXPECT_EQ(model->activeRoute, Route::readingList()) << page;
        EXPECT_EQ(model->pathGeneration(), generation) << page;
    }
}

TEST_F(Navigation, BlocksQueuedForAModelThatIsGoneDoNothing) {
    settlePath(Route::netLesson(3).stack());
    model->go(Route::netLesson(4));
    model->schedulePracticePath({Route::readingList()});
    // The queue outlives the model. The two blocks counted next are the append and the
    // replacement, as settlePath() has drained its own.
    model.reset();
    EXPECT_EQ(queue.drain(), 2u); // they run, and touch nothing freed (the sanitizer build checks)
}

} // namespace
