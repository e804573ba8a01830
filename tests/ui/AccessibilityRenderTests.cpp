/*
 * Renders small view trees to HTML and checks what assistive technology and the keyboard depend
 * on: roles, ARIA attributes, focus, landmarks, language and title fonts. The helpers cut tags out
 * by plain text search instead of parsing, and the first match wins, so a marker has to be unique
 * in the page or come first. State sits in local variables that the views read, and a test changes
 * it and calls show again to get new markup. The back button's name, the page language and the
 * title fonts are shared by all hosts, so tests that set them also set them back.
 */
#include "ui/Color.h"
#include "ui/Controls.h"
#include "ui/Font.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/NavigationBarAppearance.h"
#include "ui/PageLanguage.h"
#include "ui/Shape.h"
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
    // Finds the marker, goes back to the nearest "<" and forward to the next ">". In <p><i
    // id="b">, the marker id="b" gives <i id="b">. An unknown marker gives an empty string, so a
    // later search in the result finds nothing.
    size_t const at = html.find(marker);
    if (at == std::string::npos)
        return {};
    size_t const open = html.rfind('<', at);
    return html.substr(open, html.find('>', at) - open + 1);
}

// The markup between the first `<button` and its end tag (buttons do not nest).
std::string firstButton(const std::string& html) {
    size_t const open = html.find("<button");
    if (open == std::string::npos)
        return {};
    return html.substr(open, html.find("</button>", open) - open);
}

// A value of an attribute in an opening tag, or nothing.
std::string attributeOf(const std::string& tag, const std::string& name) {
    // The space in front keeps a name from matching the end of a longer one: "id" does not match
    // inside data-testid="card". A missing attribute and an empty one both give an empty string,
    // which is how the tests below check that an attribute is absent.
    std::string const marker = " " + name + "=\"";
    size_t const at = tag.find(marker);
    if (at == std::string::npos)
        return {};
    size_t const from = at + marker.size();
    return tag.substr(from, tag.find('"', from) - from);
}

struct Stack {
    std::string tab = "home";
    std::vector<std::string> path;
    std::string rootTitle = "Subjects";
};

// Two tabs; the first a stack whose pushed pages are titled after their route.
Node stackApp(Stack& app) {
    // The bindings refer to the caller's object and do not copy it, so a test navigates by
    // assigning app.path and showing the view again.
    auto path = Binding<std::vector<std::string>>(
        [&app] { return app.path; },
        [&app](std::vector<std::string> p) { app.path = std::move(p); });
    Node home = VStack({}, Text("home"));
    // With an empty title the modifier is left out altogether, which gives a root page that has no
    // title, not one with a blank title.
    if (!app.rootTitle.empty())
        home = std::move(home).navigationTitle(app.rootTitle);
    return TabView(
        Binding<std::string>([&app] { return app.tab; },
                             [&app](std::string t) { app.tab = std::move(t); }),
        {Tab{"home", "Subjects", "ph-squares-four",
             NavigationStack<std::string>(
                 path, std::move(home),
                 [](const std::string& r) {
                     return VStack({}, Text(r)).navigationTitle(r).navigationTitleInline();
                 },
                 [](const std::string& r) { return r; })},
         Tab{"other", "Stats", "ph-chart-bar", Text("stats")}});
}

// Empty when there is no back button as well as when it has no label.
std::string backName(TestHost& host) {
    return attributeOf(tagWith(host.html(), "nb-back"), "aria-label");
}

} // namespace

TEST(AccessibilityMarkup, ABoxInsideAButtonIsAPhrasingSpanLaidOutAsABlock) {
    TestHost host;
    host.show([] {
        // A stack, a wrapper for the outer padding and a view over it: three boxes.
        return Button(VStack({}, Text("Title"), Text("Detail"))
                          .padding(8)
                          .background(Color::rgb(0xFF0000))
                          .padding(4)
                          .overlay(Text("!")),
                      [] {});
    });
    std::string const button = firstButton(host.html());
    ASSERT_FALSE(button.empty());
    // HTML allows only phrasing content inside a button, so a div there would be invalid markup;
    // the boxes have to be spans that are styled as blocks.
    EXPECT_EQ(button.find("<div"), std::string::npos) << button;
    size_t blocks = 0;
    // Counts each occurrence, resuming one character after the last hit. At least three are
    // expected because the view makes three boxes; the markup may hold more.
    for (size_t at = button.find("blk"); at != std::string::npos; at = button.find("blk", at + 1))
        ++blocks;
    EXPECT_GE(blocks, 3u) << button;
}

TEST(AccessibilityMarkup, TheSelectedTabsContentIsItsPanel) {
    TestHost host;
    Stack app;
    host.show([&] { return stackApp(app); });
    std::string const html = host.html();
    std::string const panel = tagWith(html, "role=\"tabpanel\"");
    ASSERT_FALSE(panel.empty());
    std::string const selected = tagWith(html, "aria-selected=\"true\"");
    // The two elements refer to each other by id: the panel is named by its tab, and the tab says
    // which panel it controls. Both directions are checked, since either id could change alone.
    EXPECT_EQ(attributeOf(panel, "aria-labelledby"), attributeOf(selected, "id"));
    EXPECT_EQ(attributeOf(selected, "aria-controls"), attributeOf(panel, "id"));
}

TEST(AccessibilityMarkup, TheBackButtonIsNamedAfterThePageItReturnsTo) {
    TestHost host;
    Stack app;
    // The root is shown before anything is pushed, because the back button takes its name from a
    // page the host has already shown. The next step relies on "Networks" having been on show in
    // the same way.
    host.show([&] { return stackApp(app); });
    app.path = {"Networks"};
    host.show([&] { return stackApp(app); });
    EXPECT_EQ(backName(host), "Subjects");
    app.path = {"Networks", "Routers"};
    host.show([&] { return stackApp(app); });
    EXPECT_EQ(backName(host), "Networks");

    // Pages that were never shown, or have no title, leave the back button its own word.
    setBackButtonName("Zpět");
    // Starts two pages deep, so "Networks" lies below the visible page without ever having been
    // rendered.
    Stack deep{"home", {"Networks", "Routers"}};
    TestHost deepHost;
    deepHost.show([&] { return stackApp(deep); });
    EXPECT_EQ(backName(deepHost), "Zpět");
    Stack untitled{"home", {}, ""};
    TestHost untitledHost;
    untitledHost.show([&] { return stackApp(untitled); });
    untitled.path = {"Networks"};
    untitledHost.show([&] { return stackApp(untitled); });
    // The label is kept before the shared name changes to "Back". Showing the same host again then
    // tests the change of word, and leaves "Back" in place for the tests that follow.
    std::string const czech = backName(untitledHost);
    setBackButtonName("Back");
    untitledHost.show([&] { return stackApp(untitled); });
    EXPECT_EQ(czech, "Zpět");
    // The word of another language reaches a page already shown.
    EXPECT_EQ(backName(untitledHost), "Back");
}

TEST(AccessibilityMarkup, ALargeTitleCarriesTheInlineTitleItCollapsesTo) {
    TestHost host;
    Stack app;
    host.show([&] { return stackApp(app); });
    std::string const collapsed = tagWith(host.html(), "nb-inl");
    ASSERT_FALSE(collapsed.empty());
    // The large title already says the same words, so the collapsed copy is hidden from screen
    // readers, which would otherwise read the title twice.
    EXPECT_NE(collapsed.find("aria-hidden=\"true\""), std::string::npos) << collapsed;
    app.path = {"Networks"};
    host.show([&] { return stackApp(app); });
    // An inline title has nothing to collapse to.
    EXPECT_EQ(host.html().find("nb-inl"), std::string::npos);
}

TEST(AccessibilityMarkup, ANamedBoxIsAGroupButAControlKeepsItsRole) {
    TestHost host;
    host.show([] {
        return VStack({}, VStack({}, Text("a"), Text("b")).accessibilityLabel("Both letters"),
                      Text("Heading")
                          .accessibilityLabel("Named heading")
                          .accessibilityAddTraits(AccessibilityTrait::header));
    });
    std::string const html = host.html();
    // ARIA does not let a generic element carry a name, so a labelled box needs a role for its
    // label to count.
    EXPECT_NE(tagWith(html, "aria-label=\"Both letters\"").find("role=\"group\""),
              std::string::npos);
    std::string const heading = tagWith(html, "aria-label=\"Named heading\"");
    EXPECT_NE(heading.find("role=\"heading\""), std::string::npos) << heading;
    // The heading already has a role that can carry a name; group in its place would take it out
    // of the list of headings.
    EXPECT_EQ(heading.find("role=\"group\""), std::string::npos) << heading;
}

TEST(AccessibilityMarkup, TheContentSitsInOneMainLandmarkAndNamesItsLanguage) {
    TestHost host;
    host.show([] { return Text("Ahoj"); });
    std::string const before = host.html();
    EXPECT_NE(before.find("<main "), std::string::npos);
    // The second search starts one character after the first hit, so finding nothing means there
    // is exactly one main element.
    EXPECT_EQ(before.find("<main ", before.find("<main ") + 1), std::string::npos);
    // Closed as a main element: a stray end tag would leave the rest of the page inside it.
    EXPECT_NE(before.find("</main>"), std::string::npos);
    EXPECT_EQ(before.find("data-lang="), std::string::npos);
    setPageLanguage("cs");
    host.show([] { return Text("Ahoj"); });
    std::string const after = host.html();
    // The markup is already stored, so the shared language can be cleared at once and later tests
    // render without it.
    setPageLanguage("");
    EXPECT_NE(after.find("data-lang=\"cs\""), std::string::npos);
}

TEST(NavigationBarTitles, TakeTheSharedFontsOnlyOnceSet) {
    std::vector<std::string> path;
    // Builds the same page for both hosts, so the fonts are the one thing that differs between the
    // two renderings.
    auto const page = [&path] {
        return NavigationStack<std::string>(
            Binding<std::vector<std::string>>::constant(path),
            VStack({}, Text("body")).navigationTitle("Předměty"),
            [](const std::string& route) { return Text(route); },
            [](const std::string& route) { return route; });
    };
    {
        // Rendered before any fonts are set: the title tag must then carry no inline font and
        // leave the choice to the style sheet.
        TestHost host;
        host.show(page);
        EXPECT_EQ(tagWith(host.html(), "nb-title").find("font:"), std::string::npos);
    }
    Font const large = Font::custom("Display Face", 32, TextStyle::largeTitle);
    setNavigationBarTitleFonts(NavigationBarTitleFonts{large, Font::custom("Display Face", 18)});
    TestHost host;
    host.show(page);
    std::string const title = tagWith(host.html(), "nb-title");
    // Cleared once the title tag is stored and before it is checked, so the fonts do not reach
    // other tests.
    setNavigationBarTitleFonts(std::nullopt);
    EXPECT_NE(title.find("Display Face"), std::string::npos) << title;
    // In the CSS font shorthand the size stands before a slash and the line height after it. The
    // space in front keeps a size such as 132px from matching.
    EXPECT_NE(title.find(" 32px/"), std::string::npos) << title;
}

// In ARIA a radio belongs to a radio group and reports aria-checked, while a toggle button
// standing alone reports aria-pressed. The same toggle call therefore gives different markup
// depending on the container, and a plain button in the group gets neither.
TEST(AccessibilityMarkup, AToggleIsARadioInsideARadioGroupAndAPressedButtonElsewhere) {
    TestHost host;
    host.show([] {
        return VStack({},
                      HStack({}, Button("Light", [] {}).accessibilityToggle(true),
                             Button("Dark", [] {}).accessibilityToggle(false),
                             // Not a choice, though inside the group.
                             Button("Help", [] {}))
                          .accessibilityRadioGroup("Colour mode"),
                      Button("Physics", [] {}).accessibilityToggle(true),
                      Button("History", [] {}).accessibilityToggle(false));
    });
    std::string const html = host.html();
    EXPECT_EQ(attributeOf(tagWith(html, "aria-label=\"Colour mode\""), "role"), "radiogroup");
    struct Case {
        const char* text;
        const char* role;
        const char* checked;
        const char* pressed;
    };
    // The angle brackets tie each marker to the text of an element, so the same word inside an
    // attribute does not match. An empty string in the table means the attribute must be absent.
    for (Case const& c : {Case{">Light<", "radio", "true", ""},
                          Case{">Dark<", "radio", "false", ""}, Case{">Help<", "", "", ""},
                          Case{">Physics<", "", "", "true"}, Case{">History<", "", "", "false"}}) {
        // The button's own start tag: the last one before its text.
        size_t const at = html.find(c.text);
        ASSERT_NE(at, std::string::npos) << c.text;
        // Searches back for the button itself, because the text may sit in an inner element whose
        // tag tagWith would return instead.
        size_t const open = html.rfind("<button", at);
        std::string const tag = html.substr(open, html.find('>', open) - open + 1);
        EXPECT_EQ(attributeOf(tag, "role"), c.role) << tag;
        EXPECT_EQ(attributeOf(tag, "aria-checked"), c.checked) << tag;
        EXPECT_EQ(attributeOf(tag, "aria-pressed"), c.pressed) << tag;
    }
}

TEST(AccessibilityMarkup, ABoxThatActsAsAButtonTakesTheFocusWhileEnabled) {
    bool disabled = false;
    TestHost host;
    // Reads the flag by reference each time it runs, so showing the same function again renders
    // the disabled state.
    auto const card = [&] {
        return VStack({}, Text("Nouns"))
            .onTapGesture([] {})
            .accessibilityAddTraits(AccessibilityTrait::button)
            .accessibilityToggle(true)
            .accessibilityIdentifier("card")
            .disabled(disabled);
    };
    host.show(card);
    std::string const enabled = tagWith(host.html(), "data-testid=\"card\"");
    EXPECT_EQ(attributeOf(enabled, "role"), "button") << enabled;
    EXPECT_EQ(attributeOf(enabled, "tabindex"), "0") << enabled;
    // A box never says selected: a button is pressed.
    EXPECT_EQ(attributeOf(enabled, "aria-pressed"), "true") << enabled;
    EXPECT_EQ(enabled.find("aria-selected"), std::string::npos) << enabled;
    disabled = true;
    host.show(card);
    std::string const off = tagWith(host.html(), "data-testid=\"card\"");
    // The disabled box leaves the tab order but still reports that it is disabled, so a screen
    // reader can explain why it does not react.
    EXPECT_EQ(attributeOf(off, "tabindex"), "") << off;
    EXPECT_EQ(attributeOf(off, "aria-disabled"), "true") << off;
}

TEST(AccessibilityMarkup, AnAdjustableViewIsASliderThatTakesItsValueWithinItsRange) {
    double volume = 0.5;
    std::vector<double> set;
    TestHost host;
    host.show([&] {
        // No minimum or maximum is given, so the markup below shows the default range of 0 to 1,
        // the same range that incoming values are held to.
        return Capsule()
            .fill(Color::rgb(0x888888))
            .frame(96, 6)
            .accessibilityAdjustable({.value = volume,
                                      .step = 0.05,
                                      .valueText = "50 %",
                                      .onSet = [&](double v) { set.push_back(v); }})
            .accessibilityLabel("Volume")
            .accessibilityIdentifier("volume");
    });
    std::string const tag = tagWith(host.html(), "data-testid=\"volume\"");
    EXPECT_EQ(attributeOf(tag, "role"), "slider") << tag;
    EXPECT_EQ(attributeOf(tag, "aria-label"), "Volume") << tag;
    EXPECT_EQ(attributeOf(tag, "aria-valuemin"), "0") << tag;
    EXPECT_EQ(attributeOf(tag, "aria-valuemax"), "1") << tag;
    EXPECT_EQ(attributeOf(tag, "aria-valuenow"), "0.5") << tag;
    EXPECT_EQ(attributeOf(tag, "aria-valuetext"), "50 %") << tag;
    EXPECT_EQ(attributeOf(tag, "tabindex"), "0") << tag;
    EXPECT_EQ(attributeOf(tag, "data-step"), "0.05") << tag;
    EXPECT_FALSE(attributeOf(tag, "data-adj").empty()) << tag;
    // What the page's keys send lands in the view, held to the range.
    EXPECT_EQ(host.find(byIdentifier("volume")).role(), Role::slider);
    // 0.55 arrives unchanged, 3.0 becomes 1 and -1.0 becomes 0. Each call reports success even
    // when the value had to be limited. The handler only records what it gets, so volume itself
    // stays at 0.5.
    for (double sent : {0.55, 3.0, -1.0})
        EXPECT_TRUE(host.find(byIdentifier("volume")).slide(sent));
    EXPECT_EQ(set, (std::vector<double>{0.55, 1, 0}));
}

TEST(AccessibilityMarkup, ScrollingTextTakesTheFocusAndAPagerHidesThePagesNotShown) {
    // Pages count from 0, so this shows "second" and leaves one hidden page on either side of it.
    int page = 1;
    TestHost host;
    host.show([&] {
        return VStack({}, ScrollView(Text("Only words to read")).accessibilityIdentifier("reading"),
                      ScrollView(Button("Go", [] {})).accessibilityIdentifier("controls"),
                      PagedView(Binding<int>([&] { return page; }, [&](int p) { page = p; }),
                                {Text("first").accessibilityIdentifier("page0"),
                                 Text("second").accessibilityIdentifier("page1"),
                                 Text("third").accessibilityIdentifier("page2")}));
    });
    std::string const html = host.html();
    // Without anything focusable inside, the scroll area must take the focus itself, or the
    // keyboard could not scroll it.
    EXPECT_EQ(attributeOf(tagWith(html, "data-testid=\"reading\""), "tabindex"), "0");
    // A control inside already takes the focus, and the keys scroll to it.
    EXPECT_EQ(attributeOf(tagWith(html, "data-testid=\"controls\""), "tabindex"), "");
    EXPECT_EQ(attributeOf(tagWith(html, "data-pager"), "tabindex"), "0");
    // The pages not shown remain in the markup; inert keeps the focus and screen readers out of
    // them.
    EXPECT_NE(tagWith(html, "data-testid=\"page0\"").find(" inert"), std::string::npos);
    EXPECT_EQ(tagWith(html, "data-testid=\"page1\"").find(" inert"), std::string::npos);
    EXPECT_NE(tagWith(html, "data-testid=\"page2\"").find(" inert"), std::string::npos);
}

TEST(AccessibilityMarkup, APageHeadingAndAFieldsKeyboardReachThePage) {
    TestHost host;
    host.show([] {
        return VStack({}, Text("Quillbrook").accessibilityHeading(1),
                      TextField("", Binding<std::string>::constant(""))
                          .keyboardType(KeyboardType::decimalPad)
                          .accessibilityLabel("Subnet A: network"),
                      TextField("", Binding<std::string>::constant(""))
                          .keyboardType(KeyboardType::numberPad)
                          .accessibilityIdentifier("count"));
    });
    std::string const html = host.html();
    // The marker starts with the ">" that ends the start tag, so the tag returned is that of the
    // element directly around the text.
    std::string const heading = tagWith(html, ">Quillbrook");
    EXPECT_EQ(attributeOf(heading, "role"), "heading") << heading;
    EXPECT_EQ(attributeOf(heading, "aria-level"), "1") << heading;
    std::string const address = tagWith(html, "aria-label=\"Subnet A: network\"");
    // The inputmode attribute tells the browser which on-screen keyboard to offer: decimal
    // includes a decimal separator, while numeric, used for the second field, asks for digits.
    EXPECT_EQ(attributeOf(address, "inputmode"), "decimal") << address;
    EXPECT_EQ(attributeOf(tagWith(html, "data-testid=\"count\""), "inputmode"), "numeric");
}

TEST(AccessibilityMarkup, ASheetsMainControlIsMarkedToTakeTheFocusWhenItOpens) {
    TestHost host;
    host.show([] {
        return VStack({}, Button("Close", [] {}),
                      Button("Play", [] {})
                          .accessibilityIdentifier("play")
                          .accessibilityAddTraits(AccessibilityTrait::initialFocus));
    });
    std::string const html = host.html();
    EXPECT_NE(tagWith(html, "data-testid=\"play\"").find(" data-initial-focus"), std::string::npos)
        << html;
    // First and last occurrence are the same, so exactly one control is marked; with two, it would
    // be unclear which should take the focus.
    EXPECT_EQ(html.find(" data-initial-focus"), html.rfind(" data-initial-focus"));
}
