#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/PageEvent.h"
#include "ui/PageLanguage.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/render/Frame.h"
#include "ui/testing/TestHost.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace qb::ui;

namespace {

using Routes = std::vector<std::string>;

// Two tabs with a stack each, a sheet with a stack of its own (a picker's title bar) and an
// alert; titles in the app's language, as a translated app gives them.
struct TabsWithSheet {
    std::string tab = "practice";
    Routes path;
    Routes otherPath;
    bool sheetOpen = false;
    Routes sheetPath;
    bool alertOpen = false;
    int alertCancels = 0;
    std::string language = "cs";
};

Binding<Routes> routesOf(Routes& path) {
    return Binding<Routes>([&path] { return path; }, [&path](Routes p) { path = std::move(p); });
}

std::string routeTitle(const TabsWithSheet& app, const std::string& route) {
    return app.language == "cs" ? "Stránka " + route : "Page " + route;
}

// A view of a page with state of its own: a tap on it changes nothing else.
struct TapCounter {
    Node body(ViewContext& context) const {
        auto taps = context.state<int>(0);
        return Button("Tapped " + std::to_string(*taps), [taps] { taps.set(*taps + 1); });
    }
};

Node tabsWithSheet(TabsWithSheet& app) {
    setPageLanguage(app.language);
    auto destination = std::function<Node(const std::string&)>([&app](const std::string& r) {
        return Node(VStack({}, Text("page " + r), Node(TapCounter{}).id("counter"))
                        .navigationTitle(routeTitle(app, r)));
    });
    auto key =
        std::function<std::string(const std::string&)>([](const std::string& r) { return r; });
    Node home = VStack({}, Text("Home"), Button("Open sheet", [&app] { app.sheetOpen = true; }),
                       Button("Ask", [&app] { app.alertOpen = true; }))
                    .navigationTitle(app.language == "cs" ? "Domů" : "Home");
    return TabView(Binding<std::string>([&app] { return app.tab; },
                                        [&app](std::string t) { app.tab = std::move(t); }),
                   {Tab{"practice", "Practice", "ph-squares-four",
                        NavigationStack<std::string>(routesOf(app.path), std::move(home),
                                                     destination, key)},
                    Tab{"stats", "Stats", "ph-chart-bar",
                        NavigationStack<std::string>(routesOf(app.otherPath), Text("Stats home"),
                                                     destination, key)}})
        .sheet(Binding<bool>([&app] { return app.sheetOpen; },
                             [&app](bool open) { app.sheetOpen = open; }),
               [&app, destination, key] {
                   return NavigationStack<std::string>(
                       routesOf(app.sheetPath),
                       VStack({}, Text("Pick a word")).navigationTitle("Pick"), destination, key);
               })
        .alert("Really?",
               Binding<bool>([&app] { return app.alertOpen; },
                             [&app](bool open) { app.alertOpen = open; }),
               {AlertButton{"Keep", ButtonRole::cancel, [&app] { ++app.alertCancels; }}});
}

void rebuild(TestHost& host) {
    host.window().setNeedsUpdate();
    host.update();
}

// Whether the first node of `kind` (the content has one of each) comes back in this frame.
bool comesBack(const TestHost& host, NodeKind kind) {
    std::function<const Node*(const Node&)> first = [&](const Node& n) -> const Node* {
        if (n.kind() == kind)
            return &n;
        for (auto const& child : n.children())
            if (auto const* hit = first(child))
                return hit;
        return nullptr;
    };
    auto const& returning = host.frame().returning;
    auto const* hit = first(host.frame().root);
    return hit && std::find(returning.begin(), returning.end(), hit->identity()) != returning.end();
}

} // namespace

// The page keeps one history entry per Back step; each Back takes the top one: a page of the
// sheet's own stack, then the sheet, then the content's pages; at a root it does nothing.
TEST(History, BackTakesTheStepsThePageCounts) {
    TestHost host;
    TabsWithSheet app;
    app.path = {"net", "hw"};
    host.show([&] { return tabsWithSheet(app); });
    EXPECT_EQ(host.historyDepth(), 2u);

    app.sheetOpen = true;
    app.sheetPath = {"more"};
    rebuild(host);
    EXPECT_EQ(host.historyDepth(), 4u) << "two pages, the sheet, its page";

    struct Step {
        size_t depthAfter;
        bool sheetOpen;
        Routes path;
    };
    // Table: what each Back leaves.
    for (auto const& step : std::vector<Step>{{3, true, {"net", "hw"}},
                                              {2, false, {"net", "hw"}},
                                              {1, false, {"net"}},
                                              {0, false, {}}}) {
        SCOPED_TRACE(step.depthAfter);
        EXPECT_TRUE(host.back());
        EXPECT_EQ(host.historyDepth(), step.depthAfter);
        EXPECT_EQ(app.sheetOpen, step.sheetOpen);
        EXPECT_EQ(app.path, step.path);
    }
    EXPECT_TRUE(app.sheetPath.empty());

    // At the root of any tab, Back changes nothing: the window stays.
    EXPECT_FALSE(host.back());
    host.find(byRole(Role::tabView)).tapTab(1);
    EXPECT_FALSE(host.back());
    EXPECT_EQ(app.tab, "stats");
    EXPECT_EQ(host.historyDepth(), 0u);
}

// A sheet whose stack is at its root (a word picker with its title bar) is still a step: Back
// closes it as Escape does and leaves the page under it.
TEST(History, BackClosesASheetOrAlertAsEscapeDoes) {
    TestHost host;
    TabsWithSheet app;
    app.path = {"ex"};
    host.show([&] { return tabsWithSheet(app); });
    host.back();
    host.find(byText("Open sheet")).tap();
    ASSERT_TRUE(app.sheetOpen);
    EXPECT_EQ(host.historyDepth(), 1u);
    EXPECT_TRUE(host.back());
    EXPECT_FALSE(app.sheetOpen);

    host.find(byText("Ask")).tap();
    ASSERT_TRUE(app.alertOpen);
    EXPECT_EQ(host.historyDepth(), 1u);
    EXPECT_TRUE(host.back());
    EXPECT_FALSE(app.alertOpen);
    EXPECT_EQ(app.alertCancels, 1) << "the cancel button's action runs, as with Escape";
}

TEST(History, EscapePopsAPushedPageWhenNoSheetIsOpenAndNoFieldHasTheKey) {
    TestHost host;
    TabsWithSheet app;
    app.path = {"net", "hw"};
    host.show([&] { return tabsWithSheet(app); });
    host.pressKey("Escape");
    EXPECT_EQ(app.path, Routes{"net"});

    app.sheetOpen = true;
    rebuild(host);
    host.pressKey("Escape");
    EXPECT_FALSE(app.sheetOpen);
    EXPECT_EQ(app.path, Routes{"net"}) << "Escape closed the sheet only";

    // Pressed in a text field, it leaves the page and what was typed on it.
    PageEvent inField;
    inField.type = PageEvent::Type::key;
    inField.key = "Escape";
    inField.flag = true;
    host.stamp(inField);
    host.window().dispatch(inField);
    host.update();
    EXPECT_EQ(app.path, Routes{"net"});

    host.pressKey("Escape");
    EXPECT_TRUE(app.path.empty());
}

// A page popped back to, or a tab selected again, is named in the frame so that the page can
// give it back its scroll offsets; a page pushed afresh is not.
TEST(History, PagesAndTabsThatComeBackAreNamed) {
    TestHost host;
    TabsWithSheet app;
    app.path = {"net"};
    host.show([&] { return tabsWithSheet(app); });
    app.path.push_back("hw");
    rebuild(host);
    EXPECT_FALSE(comesBack(host, NodeKind::navigationStack)) << "pushed afresh";
    host.back();
    EXPECT_TRUE(comesBack(host, NodeKind::navigationStack)) << "popped back to";
    // A view of the page rebuilt alone does not bring the page back once more.
    ASSERT_TRUE(host.find(byText("Tapped 0")).tap());
    ASSERT_TRUE(host.contains(byText("Tapped 1")));
    EXPECT_FALSE(comesBack(host, NodeKind::navigationStack)) << "a view of it rebuilt";
    host.back();
    app.path.push_back("hw");
    rebuild(host);
    host.back();
    EXPECT_TRUE(comesBack(host, NodeKind::navigationStack)) << "popped back to again";
    rebuild(host);
    EXPECT_FALSE(comesBack(host, NodeKind::navigationStack)) << "only in the frame it comes back";

    host.find(byRole(Role::tabView)).tapTab(1);
    host.find(byRole(Role::tabView)).tapTab(0);
    EXPECT_TRUE(comesBack(host, NodeKind::tabView));
    EXPECT_TRUE(comesBack(host, NodeKind::navigationStack))
        << "the tab's top page comes back with it";

    host.back();
    app.path.push_back("net");
    rebuild(host);
    EXPECT_FALSE(comesBack(host, NodeKind::navigationStack)) << "popped for real, pushed again";
}

// The back button is named after the page it returns to while that name is in the interface's
// language; after switching the language it says the word for back in the new one.
TEST(History, TheBackButtonsNameFollowsTheInterfaceLanguage) {
    TestHost host;
    TabsWithSheet app;
    app.path = {"net", "hw"};
    host.show([&] { return tabsWithSheet(app); });
    auto backTitle = [&] {
        return host.find(byRole(Role::navigationStack)).data<NavigationStackData>().backTitle;
    };
    // Only the top page was built: the page under it has no title yet.
    EXPECT_EQ(backTitle(), "");
    host.back();
    app.path.push_back("hw");
    rebuild(host);
    EXPECT_EQ(backTitle(), "Stránka net");

    app.language = "en";
    rebuild(host);
    EXPECT_EQ(backTitle(), "") << "the renderer names it with the word for back";
    host.back();
    app.path.push_back("hw");
    rebuild(host);
    EXPECT_EQ(backTitle(), "Page net");
    setPageLanguage("");
}
