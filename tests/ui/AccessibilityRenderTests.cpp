#include "ui/Font.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/NavigationBarAppearance.h"
#include "ui/PageLanguage.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qb::ui;

namespace {

// The opening tag of the first element carrying `marker` among its attributes.
std::string tagWith(const std::string& html, const std::string& marker) {
    size_t const at = html.find(marker);
    if (at == std::string::npos)
        return {};
    size_t const open = html.rfind('<', at);
    return html.substr(open, html.find('>', at) - open + 1);
}

} // namespace

TEST(AccessibilityMarkup, ANamedBoxIsAGroupButAControlKeepsItsRole) {
    TestHost host;
    host.show([] {
        return VStack({}, VStack({}, Text("a"), Text("b")).accessibilityLabel("Both letters"),
                      Text("Heading")
                          .accessibilityLabel("Named heading")
                          .accessibilityAddTraits(AccessibilityTrait::header));
    });
    std::string const html = host.html();
    EXPECT_NE(tagWith(html, "aria-label=\"Both letters\"").find("role=\"group\""),
              std::string::npos);
    std::string const heading = tagWith(html, "aria-label=\"Named heading\"");
    EXPECT_NE(heading.find("role=\"heading\""), std::string::npos) << heading;
    EXPECT_EQ(heading.find("role=\"group\""), std::string::npos) << heading;
}

TEST(AccessibilityMarkup, TheContentSitsInOneMainLandmarkAndNamesItsLanguage) {
    TestHost host;
    host.show([] { return Text("Ahoj"); });
    std::string const before = host.html();
    EXPECT_NE(before.find("<main "), std::string::npos);
    EXPECT_EQ(before.find("<main ", before.find("<main ") + 1), std::string::npos);
    EXPECT_EQ(before.find("data-lang="), std::string::npos);
    setPageLanguage("cs");
    host.show([] { return Text("Ahoj"); });
    std::string const after = host.html();
    setPageLanguage("");
    EXPECT_NE(after.find("data-lang=\"cs\""), std::string::npos);
}

TEST(NavigationBarTitles, TakeTheSharedFontsOnlyOnceSet) {
    std::vector<std::string> path;
    auto const page = [&path] {
        return NavigationStack<std::string>(
            Binding<std::vector<std::string>>::constant(path),
            VStack({}, Text("body")).navigationTitle("Předměty"),
            [](const std::string& route) { return Text(route); },
            [](const std::string& route) { return route; });
    };
    {
        TestHost host;
        host.show(page);
        EXPECT_EQ(tagWith(host.html(), "nb-title").find("font:"), std::string::npos);
    }
    Font const large = Font::custom("Display Face", 32, TextStyle::largeTitle);
    setNavigationBarTitleFonts(NavigationBarTitleFonts{large, Font::custom("Display Face", 18)});
    TestHost host;
    host.show(page);
    std::string const title = tagWith(host.html(), "nb-title");
    setNavigationBarTitleFonts(std::nullopt);
    EXPECT_NE(title.find("Display Face"), std::string::npos) << title;
    EXPECT_NE(title.find(" 32px/"), std::string::npos) << title;
}
