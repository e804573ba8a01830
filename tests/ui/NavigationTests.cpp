#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/render/Frame.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace qb::ui;

namespace {

struct Slides {
    std::string lesson;
    Node body(ViewContext& ctx) const {
        auto slide = ctx.state<int>(0);
        return VStack({}, Text(lesson + " slide " + std::to_string(*slide)),
                      Button("Next", [slide] { slide.set(*slide + 1); }))
            .navigationTitle(lesson)
            .navigationTitleInline()
            .tabBarHidden();
    }
};

struct App {
    std::string tab = "practice";
    std::vector<std::string> path;
    std::vector<std::string> otherPath;
};

Node root(App& app) {
    auto pathBinding = Binding<std::vector<std::string>>(
        [&app] { return app.path; },
        [&app](std::vector<std::string> p) { app.path = std::move(p); });
    auto otherBinding = Binding<std::vector<std::string>>(
        [&app] { return app.otherPath; },
        [&app](std::vector<std::string> p) { app.otherPath = std::move(p); });
    auto destination = std::function<Node(const std::string&)>(
        [](const std::string& r) { return Node(Slides{r}); });
    auto key =
        std::function<std::string(const std::string&)>([](const std::string& r) { return r; });
    return TabView(
        Binding<std::string>([&app] { return app.tab; },
                             [&app](std::string t) { app.tab = std::move(t); }),
        {Tab{"practice", "Subjects", "ph-squares-four",
             NavigationStack<std::string>(
                 pathBinding,
                 VStack({}, Text("Home"), Button("Open net", [&app] { app.path.push_back("net"); }))
                     .navigationTitle("Subjects"),
                 destination, key)},
         Tab{"stats", "Stats", "ph-chart-bar",
             NavigationStack<std::string>(otherBinding, Text("Stats home"), destination, key)}});
}

const TabViewData& tabData(TestHost& host) {
    return host.find(byRole(Role::tabView)).data<TabViewData>();
}

} // namespace

TEST(Navigation, PushedPagesShowTheirChromeAndTheBackButtonPops) {
    TestHost host;
    App app;
    host.show([&] { return root(app); });
    auto stack = host.find(byRole(Role::navigationStack));
    EXPECT_EQ(stack.data<NavigationStackData>().title, "Subjects");
    EXPECT_FALSE(tabData(host).barHidden);

    host.find(byText("Open net")).tap();
    stack = host.find(byRole(Role::navigationStack));
    EXPECT_EQ(stack.data<NavigationStackData>().title, "net");
    EXPECT_TRUE(stack.data<NavigationStackData>().inlineTitle);
    EXPECT_TRUE(tabData(host).barHidden);
    EXPECT_EQ(host.navigationDepth(), 1u);

    EXPECT_TRUE(stack.tapBack());
    EXPECT_TRUE(app.path.empty());
    EXPECT_FALSE(tabData(host).barHidden);
}

TEST(Navigation, TheBrowserBackButtonPopsTheTopRouteOnly) {
    TestHost host;
    App app;
    app.path = {"net", "hw"};
    host.show([&] { return root(app); });
    EXPECT_TRUE(host.contains(byText("hw slide 0")));
    EXPECT_TRUE(host.back());
    EXPECT_EQ(app.path, (std::vector<std::string>{"net"}));
    EXPECT_TRUE(host.contains(byText("net slide 0")));
}

TEST(Navigation, PagesBelowTheTopAndHiddenTabsKeepTheirState) {
    TestHost host;
    App app;
    host.show([&] { return root(app); });
    host.find(byText("Open net")).tap();
    host.find(byText("Next")).tap();
    ASSERT_TRUE(host.contains(byText("net slide 1")));

    app.path.push_back("hw"); // a page on top, then back
    host.window().setNeedsUpdate();
    host.update();
    host.back();
    EXPECT_TRUE(host.contains(byText("net slide 1")));

    host.find(byRole(Role::tabView)).tapTab(1);
    EXPECT_EQ(app.tab, "stats");
    EXPECT_TRUE(host.contains(byText("Stats home")));
    host.find(byRole(Role::tabView)).tapTab(0);
    EXPECT_TRUE(host.contains(byText("net slide 1")));
    EXPECT_EQ(app.path, (std::vector<std::string>{"net"}));

    host.back(); // popped for real: coming back starts fresh
    app.path.push_back("net");
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_TRUE(host.contains(byText("net slide 0")));
}
