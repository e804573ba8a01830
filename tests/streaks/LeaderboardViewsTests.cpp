#include "core/stores/LeaderboardStore.h"
#include "streaks/LeaderboardCard.h"
#include "streaks/LeaderboardModalView.h"
#include "streaks/LeaderboardRules.h"
#include "streaks/StreakViewsFixture.h"
#include "ui/Controls.h"
#include "ui/Layout.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace qb;
using namespace qb::test;
using namespace qb::ui;

// The nodes under `from` (itself included) that `match` takes.
std::vector<TestNode> nodesWhere(const TestNode& from,
                                 const std::function<bool(const TestNode&)>& match) {
    std::vector<TestNode> found;
    if (match(from))
        found.push_back(from);
    for (const TestNode& child : from.children()) {
        auto below = nodesWhere(child, match);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

class LeaderboardViews : public StreakViewsFixture {
protected:
    // Live rows, best first by XP; the learner (no progress) ends up last.
    void liveRows(const std::string& rows) {
        answer("POST", getLeaderboard, reply(200, rows));
        start().refreshLeaderboard();
        ASSERT_TRUE(drainUntil([&] { return !model->leaderboardLoading(); }));
        ASSERT_TRUE(model->leaderboardLive());
    }
    std::vector<std::string> rowTexts(const std::string& prefix) {
        std::vector<std::string> found;
        for (const auto& node : host.findAll(byTextContaining(prefix)))
            found.push_back(node.text());
        return found;
    }
};

TEST_F(LeaderboardViews, ThePodiumStandsSecondFirstThird) {
    liveRows(R"([{"user_id": "a", "display_name": "Ada", "xp": 900},
                 {"user_id": "b", "display_name": "Bob", "xp": 500},
                 {"user_id": "c", "display_name": "Cyril", "xp": 300}])");
    show([](AppModel& vm) { return Node(LeaderboardModalView{&vm}); });
    const auto podium = host.find(byIdentifier("lb-podium"));
    ASSERT_TRUE(podium.exists());
    const auto columns = podium.children();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_TRUE(columns[0].find(byText("Bob")).exists());
    EXPECT_TRUE(columns[1].find(byText("Ada")).exists());
    EXPECT_TRUE(columns[2].find(byText("Cyril")).exists());
    EXPECT_TRUE(columns[1].find(byText("#1")).exists());
    EXPECT_EQ(columns[1].find(byText("#1")).foregroundColor(),
              color(lbMedalColor(1, ColorMode::dark)));
    EXPECT_TRUE(host.contains(byIdentifier("lb-live")));
    EXPECT_FALSE(host.contains(byText("lb_demo_hint")));

    // Sorting by streak re-sorts without asking the backend again.
    const auto asked = calls(getLeaderboard).size();
    host.find(byIdentifier("lb-sort-streak")).tap();
    host.update();
    EXPECT_EQ(model->leaderboardSort(), LeaderboardSort::streak);
    EXPECT_EQ(calls(getLeaderboard).size(), asked);
}

TEST_F(LeaderboardViews, TwoRowsHaveNoPodium) {
    liveRows(R"([{"user_id": "a", "display_name": "Ada", "xp": 900}])");
    show([](AppModel& vm) { return Node(LeaderboardModalView{&vm}); });
    EXPECT_EQ(model->leaderboardEntries().size(), 2u);
    EXPECT_FALSE(host.contains(byIdentifier("lb-podium")));
}

TEST_F(LeaderboardViews, TheOwnRowAtRankFiveIsMarked) {
    liveRows(R"([{"user_id": "a", "display_name": "Ada", "xp": 900},
                 {"user_id": "b", "display_name": "Bob", "xp": 500},
                 {"user_id": "c", "display_name": "Cyril", "xp": 300},
                 {"user_id": "d", "display_name": "Dana", "xp": 200}])");
    show([](AppModel& vm) { return Node(LeaderboardModalView{&vm}); });
    const auto rows = host.findAll(byIdentifier("lb-row"));
    ASSERT_EQ(rows.size(), 5u);
    const auto own = rows[4];
    EXPECT_EQ(own.backgroundColor(), color(palette.accent.soft));
    const auto rank = own.find(byText("5"));
    EXPECT_EQ(rank.foregroundColor(), color(palette.ink3));
    EXPECT_EQ(rank.font().resolvedWeight(), FontWeight::bold);
    // Without a nickname the name is the "you" text: shown once, with no badge repeating it.
    EXPECT_EQ(own.findAll(byText("Ty")).size(), 1u);
    EXPECT_EQ(own.find(byText("0 XP")).foregroundColor(), color(palette.accent.text));
    EXPECT_FALSE(rows[3].backgroundColor().has_value() &&
                 rows[3].backgroundColor() == color(palette.accent.soft));
    EXPECT_TRUE(host.contains(byText("#5")));

    // With one, the name and the badge.
    model->leaderboard().setNickname("Kuba");
    host.window().setNeedsUpdate();
    host.update();
    const auto named = host.findAll(byIdentifier("lb-row"))[4];
    EXPECT_TRUE(named.find(byText("Kuba")).exists());
    EXPECT_EQ(named.findAll(byText("Ty")).size(), 1u);
}

TEST_F(LeaderboardViews, ARemoteNameWithMarkupIsShownAsText) {
    liveRows(R"([{"user_id": "x", "display_name": "<img src=x onerror=alert(1)>", "xp": 10}])");
    show([](AppModel& vm) { return Node(LeaderboardModalView{&vm}); });
    EXPECT_TRUE(host.contains(byText("<img src=x onerror=alert(1)>")));
    EXPECT_EQ(host.html().find("<img src=x"), std::string::npos);
}

TEST_F(LeaderboardViews, SavingTheNicknameStoresRefreshesAndCloses) {
    answer("POST", getLeaderboard, reply(200, "[]"));
    start();
    show([](AppModel& vm) { return Node(LeaderboardModalView{&vm}); });
    host.find(byIdentifier("lb-name-button")).tap();
    host.update();
    const auto field = host.find(byIdentifier("lb-name-field"));
    ASSERT_TRUE(field.exists());
    // The editor starts from the saved nickname, empty here: never the default "Ty".
    EXPECT_EQ(field.data<TextFieldData>().text.get(), "");
    host.find(byIdentifier("lb-name-field")).type("  Kája  ");
    const auto tickBefore = model->tick();
    host.find(byIdentifier("lb-name-save")).tap();
    host.update();
    EXPECT_EQ(model->leaderboard().nickname(), "Kája");
    EXPECT_EQ(model->tick(), tickBefore + 1);
    EXPECT_TRUE(model->leaderboardLoading());
    EXPECT_FALSE(host.contains(byIdentifier("lb-name-field")));
    ASSERT_TRUE(settleUntil([&] { return !model->leaderboardLoading(); }));
    EXPECT_TRUE(host.contains(byTextContaining("Kája · ")));
}

TEST_F(LeaderboardViews, TheCardListsTheTopRowsAndOpensTheSheet) {
    answer("POST", getLeaderboard, reply(200, "[]"));
    start();
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact);
        show([compact](AppModel& vm) { return Node(LeaderboardCard{&vm, compact}); });
        // The practice board: the learner with no XP stands last of eleven.
        EXPECT_TRUE(host.contains(byText("Pořadí 11. · 0 XP")));
        EXPECT_EQ(host.findAll(byTextContaining("#")).size(), compact ? 2u : 3u);
        EXPECT_EQ(host.find(byText("lb_league_bronze")).foregroundColor(),
                  color(lbLeagueColor(LeaderboardLeague::bronze, ColorMode::dark)));
    }
    host.find(byIdentifier("leaderboard-card-compact")).tap();
    EXPECT_TRUE(model->leaderboardOpen());
    ASSERT_TRUE(drainUntil([&] { return !model->leaderboardLoading(); }));
}

// A row of the card: the figure keeps its size and the name gives way, on one line; in the
// half-width compact card the name first shrinks, and only the spacer parts it from the figure.
TEST_F(LeaderboardViews, TheCardsNameGivesWayToItsFigure) {
    answer("POST", getLeaderboard, reply(200, "[]"));
    start();
    struct Case {
        bool compact;
        std::optional<double> nameScale;
        double gapBeforeFigure;
    };
    for (const Case& c : {Case{false, std::nullopt, 5}, Case{true, 0.8, 0}}) {
        SCOPED_TRACE(c.compact);
        show([&c](AppModel& vm) { return Node(LeaderboardCard{&vm, c.compact}); });
        const auto name = host.find(byText("Dagmar L."));
        ASSERT_TRUE(name.exists());
        EXPECT_EQ(name.lineLimit(), std::optional<std::optional<int>>(1));
        const auto* scale = name.modifier<modifier::MinimumScaleFactor>();
        EXPECT_EQ(scale ? std::optional(scale->factor) : std::nullopt, c.nameScale);
        const auto figure = host.find(byText("1780 XP"));
        ASSERT_TRUE(figure.exists());
        ASSERT_NE(figure.modifier<modifier::FixedSize>(), nullptr);
        EXPECT_TRUE(figure.modifier<modifier::FixedSize>()->horizontal);
        EXPECT_EQ(figure.modifier<modifier::MinimumScaleFactor>(), nullptr);
        // The name, the spacer and the figure share one stack.
        const auto stacks = nodesWhere(host.root(), [](const TestNode& n) {
            const auto kids = n.children();
            return n.kind() == NodeKind::hstack && kids.size() == 3 &&
                   kids[0].text() == "Dagmar L." && kids[1].kind() == NodeKind::spacer &&
                   kids[2].text() == "1780 XP";
        });
        ASSERT_EQ(stacks.size(), 1u);
        EXPECT_EQ(stacks[0].data<StackData>().spacing, c.gapBeforeFigure);
    }
}

// Counts in the millions in the sheet: the podium's figure stays on one line and shrinks to
// fit its third of the width; a row's counters wrap rather than being cut.
TEST_F(LeaderboardViews, LargeCountsShrinkOnThePodiumAndWrapInTheList) {
    liveRows(R"([{"user_id": "a", "display_name": "Ada", "xp": 12345678, "streak": 12345678,
                  "exercises_done": 12345678},
                 {"user_id": "b", "display_name": "Bob", "xp": 500},
                 {"user_id": "c", "display_name": "Cyril", "xp": 300}])");
    show([](AppModel& vm) { return Node(LeaderboardModalView{&vm}); });
    const auto podiumFigure =
        host.find(byIdentifier("lb-podium-1")).find(byTextContaining("12345678"));
    ASSERT_TRUE(podiumFigure.exists());
    EXPECT_EQ(podiumFigure.lineLimit(), std::optional<std::optional<int>>(1));
    ASSERT_NE(podiumFigure.modifier<modifier::MinimumScaleFactor>(), nullptr);
    EXPECT_LT(podiumFigure.modifier<modifier::MinimumScaleFactor>()->factor, 1);
    const auto counters =
        host.find(byIdentifier("lb-list")).find(byTextContaining("série 12345678"));
    ASSERT_TRUE(counters.exists());
    EXPECT_EQ(counters.lineLimit(), std::nullopt);
}

} // namespace
