/*
 * Renders the streak pill, card, hub and modal into a test host and checks their texts, colours,
 * taps and timing against Czech content. A test first prepares state, either as saved days or as a
 * modal set on a started model, then calls `show` and queries `host`. Taps are judged by what they
 * change in the model, such as `streakModal` or `leaderboardOpen`. Delays are stepped through with
 * `host.advance`, so expected values hold only at the summed time since `show` or the tap.
 */
#include "streaks/StreakCard.h"
#include "streaks/StreakHeaderPill.h"
#include "streaks/StreakHubView.h"
#include "streaks/StreakModalView.h"
#include "streaks/StreakRules.h"
#include "streaks/StreakViewsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qb;
using namespace qb::test;
using namespace qb::ui;

class StreakViews : public StreakViewsFixture {};

TEST_F(StreakViews, ThePillHasOneLookPerCase) {
    struct Case {
        const char* name;
        std::vector<int> done;
        Rgb number;
        Rgb fill;
        // Empty means that the capsule must have no border at all, not that the border goes
        // unchecked.
        std::optional<Color> border;
    };
    const Accent a = palette.accent;
    const std::vector<Case> cases = {
        {"no streak", {}, palette.ink, palette.surface, color(palette.line)},
        {"running, today open", {-2, -1}, a.text, a.soft, color(a.solid, 0.45)},
        {"done today", {-1, 0}, a.onSolid, a.solid, std::nullopt},
    };
    for (const auto& c : cases) {
        // The checks are shared by all cases, so the trace is what names the failing one.
        SCOPED_TRACE(c.name);
        setDays(c.done);
        show([](AppModel& vm) { return Node(StreakHeaderPill{&vm}); });
        const auto capsule = host.find(byIdentifier("streak-pill-capsule"));
        ASSERT_TRUE(capsule.exists());
        // Works because every list is an unbroken run ending today or yesterday, so its size is
        // the streak: 0, 2 and 2. A case with a gap would need its own expected number.
        const std::string count = std::to_string(c.done.size());
        EXPECT_EQ(host.find(byText(count)).foregroundColor(), color(c.number));
        EXPECT_EQ(capsule.backgroundColor(), color(c.fill));
        if (c.border) {
            ASSERT_TRUE(capsule.border().has_value());
            // Only the first part of the border pair, the colour, is compared.
            EXPECT_EQ(capsule.border()->first, *c.border);
        } else {
            EXPECT_FALSE(capsule.border().has_value());
        }
    }
}

TEST_F(StreakViews, TappingThePillOpensTheHubAndItsLabelSaysTheDays) {
    setDays({-2, -1});
    show([](AppModel& vm) { return Node(StreakHeaderPill{&vm}); });
    auto pill = host.find(byIdentifier("streak-pill"));
    // Two days take the Czech "few" form, "%s dny"; 1 and 5 would take other words.
    EXPECT_EQ(pill.label(), "2 dny");
    pill.tap();
    EXPECT_EQ(model->streakModal(), StreakModal::hub());
}

TEST_F(StreakViews, TheCardShowsAFreezeSavedStatusInTheFreezeColour) {
    // Yesterday frozen, the two days before done: a streak of 2 not yet extended today.
    setDays({-3, -2}, {-1});
    defaults->setInt(StreakStore::freezesKey, 1);
    show([](AppModel& vm) { return Node(StreakCard{&vm, false}); });
    // The expected colour is the dark one, so this check relies on the host showing views in dark
    // mode.
    const auto freeze = StreakFreezePalette::forMode(ColorMode::dark);
    EXPECT_EQ(host.find(byText("Zachráněno")).foregroundColor(), color(freeze.text));
    // The frozen day keeps the run alive but adds nothing to it: two done days and one frozen give
    // 2, not 3. That leaves 3 as the next goal, with progress 2 / 3.
    EXPECT_TRUE(host.contains(byText("2 dny")));
    EXPECT_TRUE(host.contains(byText("1/2")));
    EXPECT_TRUE(host.contains(byText("Cíl 3")));
    EXPECT_TRUE(host.contains(byText("2 / 3")));
    // The ribbon labels follow the language.
    EXPECT_TRUE(host.contains(byText("Po")));
    // The card is already on screen, so this also checks that a language change reaches a shown
    // view. Looking for the old label's absence proves that it was replaced.
    model->lang.set(UiLang::en);
    host.update();
    EXPECT_TRUE(host.contains(byText("Mo")));
    EXPECT_FALSE(host.contains(byText("Po")));
    host.find(byIdentifier("streak-card")).tap();
    EXPECT_EQ(model->streakModal(), StreakModal::hub());
}

TEST_F(StreakViews, TheCelebrationRollsTheCountAndAimsAtTheNextMilestone) {
    // Old streak 6, new streak 7, freeze earned. Having just reached 7, the view must aim at the
    // milestone after it, 14.
    start().streakModal.set(StreakModal::ignited(6, 7, true));
    show([](AppModel& vm) { return Node(StreakModalView{&vm}); });
    EXPECT_TRUE(host.contains(byText("Série roste")));
    EXPECT_TRUE(host.contains(byText("Cíl 14")));
    EXPECT_TRUE(host.contains(byText("7 / 14")));
    EXPECT_TRUE(host.contains(byIdentifier("ignite-freeze")));
    // The count starts at the old streak and rolls to the new one 0.34 s later.
    EXPECT_EQ(host.find(byIdentifier("ignite-count")).text(), "6 dní");
    EXPECT_DOUBLE_EQ(host.find(byIdentifier("ignite-flame")).opacity(), 1);
    // Stops at 300 ms, before the roll at 340 ms; the next step of 60 ms reaches 360 ms, just past
    // it.
    host.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(host.find(byIdentifier("ignite-count")).text(), "6 dní");
    host.advance(std::chrono::milliseconds(60));
    EXPECT_EQ(host.find(byIdentifier("ignite-count")).text(), "7 dní");

    host.find(byText("Pokračovat")).tap();
    EXPECT_FALSE(model->streakModal().has_value());
}

TEST_F(StreakViews, AFirstStreakSaysSoAndEarnsNoFreezeNote) {
    start().streakModal.set(StreakModal::ignited(0, 1, false));
    show([](AppModel& vm) { return Node(StreakModalView{&vm}); });
    EXPECT_TRUE(host.contains(byText("Série začala")));
    EXPECT_FALSE(host.contains(byIdentifier("ignite-freeze")));
    // Zero takes the "many" form and one the singular, so the word changes along with the number.
    EXPECT_EQ(host.find(byIdentifier("ignite-count")).text(), "0 dní");
    host.advance(std::chrono::milliseconds(400));
    EXPECT_EQ(host.find(byIdentifier("ignite-count")).text(), "1 den");
    // Switching to the hub swaps the content in place.
    model->streakModal.set(StreakModal::hub());
    host.update();
    EXPECT_TRUE(host.contains(byIdentifier("streak-hub")));
    EXPECT_FALSE(host.contains(byIdentifier("streak-ignited")));
}

TEST_F(StreakViews, TheHubOpensTheLeaderboardAfterItsSheetStartsClosing) {
    // Registered before the tap, because opening the leaderboard sends this request.
    answer("POST", getLeaderboard, reply(200, "[]"));
    start().streakModal.set(StreakModal::hub());
    show([](AppModel& vm) { return Node(StreakModalView{&vm}); });
    host.find(byIdentifier("hub-leaderboard")).tap();
    EXPECT_FALSE(model->streakModal().has_value());
    EXPECT_FALSE(model->leaderboardOpen());
    // The two steps bracket the delay: still closed at 140 ms, open by 160 ms. Changing the delay
    // in the view means moving both.
    host.advance(std::chrono::milliseconds(140));
    EXPECT_FALSE(model->leaderboardOpen());
    host.advance(std::chrono::milliseconds(20));
    EXPECT_TRUE(model->leaderboardOpen());
    EXPECT_TRUE(model->leaderboardLoading());
    // Lets the load finish within the test that started it.
    ASSERT_TRUE(drainUntil([&] { return !model->leaderboardLoading(); }));
}

TEST_F(StreakViews, TheHubsCloseControlsOpenNothingElse) {
    setDays({-5, -4, -3, -2, -1, 0});
    // Deliberately one below the six days saved above, so a hub showing the stored best would say
    // 5 and only one "6 dní" would be found.
    defaults->setInt(StreakStore::bestKey, 5);
    start().streakModal.set(StreakModal::hub());
    show([](AppModel& vm) { return Node(StreakHubView{&vm}); });
    // The best streak is never shown below the running one.
    EXPECT_EQ(host.findAll(byText("6 dní")).size(), 2u);
    EXPECT_TRUE(host.contains(byText("Hotovo")));
    EXPECT_TRUE(host.contains(byText("Zamrazení 2 z 2")));
    host.find(byLabel("Zpět")).tap();
    EXPECT_FALSE(model->streakModal().has_value());
    // Far longer than the 160 ms within which the leaderboard button takes effect, so an opening
    // wrongly scheduled by the back button would show up here.
    host.advance(std::chrono::seconds(1));
    EXPECT_FALSE(model->leaderboardOpen());
}

} // namespace
