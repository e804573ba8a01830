#include "ui/Audio.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/PageLanguage.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/RenderCache.h"
#include "ui/testing/TestHost.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace qb::ui;

namespace {

// Everything a step may change. Each knob reaches the page through a different road: a node's
// own text or modifier, a value inherited from an ancestor, a view held by a modifier, a
// sibling's presence.
struct Knobs {
    std::string title = "Title";
    Color ink = Color::rgb(0x222222);
    double pad = 8;
    double width = 120;
    double opacity = 1;
    bool bold = false;
    bool rollingNumber = false;
    std::optional<int> lineLimit;
    bool disabled = false;
    double minimumScale = 1;
    Color badgeFill = Color::rgb(0xFF8800);
    std::string overlayText = "3";
    bool extraRow = false;
    bool fixedWidth = false;
    Color rowBackground = Color::rgb(0xFFFFFF);
    std::string label = "Open";
    SubmitLabel submitLabel = SubmitLabel::automatic;
    std::string help = "Opens the lesson";
    int growUpTo = 4;
    std::string identifier = "first";
    qb::AudioElementState audio{"/media/a"};
    bool tapAt = false;
    bool radioGroup = false;
    bool picked = false;
    KeyboardType keyboard = KeyboardType::text;
    double level = 0.2;
    int headingLevel = 2;
};

Node screen(const Knobs& k) {
    std::vector<Node> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back(HStack({}, Text("row " + std::to_string(i)), Spacer(), Text("same")));
    rows.push_back(GrowingTextField("", Binding<std::string>::constant("input"), 1, k.growUpTo));
    if (k.extraRow)
        rows.push_back(Text("extra"));
    auto title = Text(k.title).foregroundColor(k.ink).opacity(k.opacity);
    if (k.bold)
        title = std::move(title).bold();
    if (k.rollingNumber)
        title = std::move(title).contentTransitionNumeric();
    auto badge = Circle()
                     .fill(k.badgeFill)
                     .frame(k.width / 4, k.width / 4)
                     .overlay(Text(k.overlayText).font(Font::system(TextStyle::caption)))
                     .help(k.help)
                     .accessibilityAdjustable({.value = k.level, .step = 0.1});
    auto sized = Text("A long line that may be cut or shrunk").frame(FrameSpec{.width = k.width});
    sized = k.tapAt ? std::move(sized).onTapGestureAt([](Point) {})
                    : std::move(sized).onTapGesture([] {});
    if (k.fixedWidth)
        sized = std::move(sized).fixedSize(true, false);
    auto field = TextField("answer", Binding<std::string>::constant("typed"), k.submitLabel)
                     .keyboardType(k.keyboard);
    return VStack({},
                  // Inherited values: the texts below are unchanged nodes whose page depends on
                  // what their ancestors pass down.
                  VStack({}, std::move(title).accessibilityHeading(k.headingLevel),
                         Text("subtitle"), Button(k.label, [] {}).accessibilityToggle(k.picked),
                         field)
                      .accessibilityAddTraits(k.radioGroup ? AccessibilityTrait::radioGroup
                                                           : AccessibilityTrait{})
                      .lineLimit(k.lineLimit)
                      .minimumScaleFactor(k.minimumScale)
                      .disabled(k.disabled)
                      .padding(k.pad),
                  HStack({}, badge, std::move(sized)).accessibilityIdentifier(k.identifier),
                  List(ListStyle::insetGrouped,
                       Section(Text("Header"), Text("first").listRowBackground(k.rowBackground),
                               Text("second"))),
                  VStack({}, std::move(rows)), Audio(k.audio, {}));
}

// Makes each change to `model` in turn and, after each, renders the frame through `cache` and
// afresh: the two must be the same page.
template <typename Model>
struct Step {
    const char* name;
    std::function<void(Model&)> change;
};

template <typename Model>
void expectEachStepRendersAsFresh(TestHost& host, RenderCache& cache, Model& model,
                                  const std::vector<Step<Model>>& steps) {
    HtmlRenderer(host.frame(), &cache).render();
    for (auto const& step : steps) {
        step.change(model);
        host.window().setNeedsUpdate();
        host.update();
        EXPECT_EQ(HtmlRenderer(host.frame(), &cache).render()->html(),
                  HtmlRenderer(host.frame()).render()->html())
            << "after " << step.name;
    }
}

} // namespace

TEST(RenderCache, ACachedFrameRendersExactlyAsAFreshOne) {
    std::vector<Step<Knobs>> const steps{
        {"nothing", [](Knobs&) {}},
        {"a text", [](Knobs& k) { k.title = "Another title"; }},
        {"a colour", [](Knobs& k) { k.ink = Color::rgb(0x0055AA); }},
        {"padding around unchanged children", [](Knobs& k) { k.pad = 20; }},
        {"opacity", [](Knobs& k) { k.opacity = 0.5; }},
        {"a font weight", [](Knobs& k) { k.bold = true; }},
        {"an inherited line limit", [](Knobs& k) { k.lineLimit = 1; }},
        {"an inherited minimum scale", [](Knobs& k) { k.minimumScale = 0.5; }},
        {"inherited disabling", [](Knobs& k) { k.disabled = true; }},
        {"enabled again", [](Knobs& k) { k.disabled = false; }},
        {"a shape's fill", [](Knobs& k) { k.badgeFill = Color::rgb(0x00AA55); }},
        {"a frame", [](Knobs& k) { k.width = 200; }},
        {"a view held by an overlay", [](Knobs& k) { k.overlayText = "4"; }},
        {"a sibling appears", [](Knobs& k) { k.extraRow = true; }},
        {"a fixed size", [](Knobs& k) { k.fixedWidth = true; }},
        {"a list row's background", [](Knobs& k) { k.rowBackground = Color::rgb(0xEEEEFF); }},
        {"a button's title", [](Knobs& k) { k.label = "Close"; }},
        {"a field's return key", [](Knobs& k) { k.submitLabel = SubmitLabel::done; }},
        {"an accessibility identifier", [](Knobs& k) { k.identifier = "second"; }},
        {"a number that rolls", [](Knobs& k) { k.rollingNumber = true; }},
        {"the sibling goes", [](Knobs& k) { k.extraRow = false; }},
        {"the number stops rolling", [](Knobs& k) { k.rollingNumber = false; }},
        {"the line limit goes", [](Knobs& k) { k.lineLimit.reset(); }},
        {"a help text", [](Knobs& k) { k.help = "Opens the next lesson"; }},
        {"how far a field grows", [](Knobs& k) { k.growUpTo = 6; }},
        {"audio starts playing",
         [](Knobs& k) {
             k.audio.playing = true;
             ++k.audio.command;
         }},
        {"the audio's volume", [](Knobs& k) { k.audio.volume = 0.5; }},
        {"a seek in the audio",
         [](Knobs& k) {
             k.audio.seek = 3;
             k.audio.seekCommand = ++k.audio.command;
         }},
        {"other audio", [](Knobs& k) { k.audio.source = "/media/b"; }},
        {"a tap that reads its place", [](Knobs& k) { k.tapAt = true; }},
        {"a radio group around an unchanged toggle", [](Knobs& k) { k.radioGroup = true; }},
        {"a toggle turned on", [](Knobs& k) { k.picked = true; }},
        {"a field's keyboard", [](Knobs& k) { k.keyboard = KeyboardType::decimalPad; }},
        {"an adjustable value", [](Knobs& k) { k.level = 0.4; }},
        {"a heading's level", [](Knobs& k) { k.headingLevel = 1; }},
    };

    Knobs knobs;
    TestHost host;
    host.show([&] { return screen(knobs); });
    RenderCache cache;
    expectEachStepRendersAsFresh(host, cache, knobs, steps);
    // The nodes of subtrees taken whole stay cached, however many frames took them, so the
    // next change inside one re-renders only the path to it.
    std::vector<std::uint64_t> uncached;
    std::function<void(const Node&)> walk = [&](const Node& node) {
        bool const rendered = node.kind() != NodeKind::empty &&
                              node.kind() != NodeKind::component &&
                              node.kind() != NodeKind::scrollReader &&
                              !(node.kind() == NodeKind::group && node.modifiers().empty());
        if (rendered && !cache.find(node.identity()))
            uncached.push_back(node.identity());
        for (auto const& child : node.children())
            walk(child);
    };
    walk(host.frame().root);
    EXPECT_TRUE(uncached.empty()) << uncached.size() << " nodes not cached";
}

TEST(RenderCache, EntriesAreReplacedByIdentityAndDroppedOnlyWhenAsked) {
    RenderCache cache;
    auto element = std::make_shared<Element>();
    for (std::uint64_t id = 1; id <= 3000; ++id)
        cache.put({id, id * 7, element});
    EXPECT_EQ(cache.size(), 3000u);
    cache.put({42, 1, element});
    EXPECT_EQ(cache.size(), 3000u);
    ASSERT_NE(cache.find(42), nullptr);
    EXPECT_EQ(cache.find(42)->key, 1u);
    EXPECT_EQ(cache.find(9999), nullptr);

    cache.keepOnly([](std::uint64_t id) { return id % 2 == 0; });
    EXPECT_EQ(cache.size(), 1500u);
    EXPECT_EQ(cache.find(41), nullptr);
    ASSERT_NE(cache.find(42), nullptr);
    EXPECT_EQ(cache.find(42)->key, 1u);
    EXPECT_EQ(cache.find(2998)->key, 2998u * 7);

    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.find(42), nullptr);
    cache.put({42, 5, element});
    EXPECT_EQ(cache.find(42)->key, 5u);
    EXPECT_EQ(cache.find(44), nullptr);
}

// A replaced entry is found by its identity and key while it is among the last replaced; the
// current entry stays the one found by identity alone.
TEST(RenderCache, ReplacedEntriesAreFoundByTheirKeyWhileKept) {
    RenderCache cache;
    auto const first = std::make_shared<Element>();
    auto const second = std::make_shared<Element>();
    cache.put({1, 10, first});
    cache.put({1, 11, second});
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find(1)->key, 11u);
    ASSERT_NE(cache.find(1, 10), nullptr);
    EXPECT_EQ(cache.find(1, 10)->element, first);
    EXPECT_EQ(cache.find(1, 11)->element, second);
    // An unknown key finds the current entry, which the caller compares; another identity none.
    EXPECT_EQ(cache.find(1, 12)->key, 11u);
    EXPECT_EQ(cache.find(2, 10), nullptr);

    // Put again under the same key, an entry replaces nothing worth keeping.
    cache.put({1, 11, second});
    EXPECT_EQ(cache.find(1, 10)->element, first);

    // The oldest replaced go first.
    auto const other = std::make_shared<Element>();
    for (std::uint64_t i = 0; i < RenderCache::keptVersions; ++i) {
        cache.put({100 + i, 1, other});
        cache.put({100 + i, 2, other});
    }
    EXPECT_EQ(cache.find(1, 10)->key, 11u);
    EXPECT_EQ(cache.find(100, 1)->key, 1u);
    cache.put({99, 1, other});
    cache.put({99, 2, other});
    EXPECT_EQ(cache.find(100, 1)->key, 2u);
    EXPECT_EQ(cache.find(99, 1)->key, 1u);

    cache.put({1, 12, first});
    cache.clear();
    EXPECT_EQ(cache.find(1, 11), nullptr);
}

// A part of the page that shows again what it showed a few changes ago takes the elements it
// had then, and the page is the one a fresh render makes.
TEST(RenderCache, APlaceShowingAgainWhatItShowedTakesItsKeptElements) {
    std::vector<std::string> labels{"alpha", "beta", "gamma"};
    std::size_t shown = 0;
    auto const rowsOf = [&](std::size_t at) {
        std::vector<Node> rows;
        for (int i = 0; i < 4; ++i)
            rows.push_back(HStack({}, Text(labels[at] + " " + std::to_string(i)), Spacer(),
                                  Circle().fill(Color::rgb(0x101010 * (at + 1)))));
        return VStack({}, std::move(rows));
    };
    TestHost host;
    host.show([&] { return VStack({}, Text("Heading"), rowsOf(shown)); });
    RenderCache cache;
    std::vector<ElementRef> pages;
    for (std::size_t step : {0, 1, 2, 0, 2, 1}) {
        shown = step;
        host.window().setNeedsUpdate();
        host.update();
        pages.push_back(HtmlRenderer(host.frame(), &cache).render());
        EXPECT_EQ(pages.back()->html(), HtmlRenderer(host.frame()).render()->html())
            << "showing " << labels[step];
    }

    // The list of rows (the element of four children), shown again, is the element made the
    // first time, not one made afresh.
    std::function<const Element*(const Element&)> listIn = [&](const Element& e) {
        if (e.children.size() == 4)
            return &e;
        for (auto const& child : e.children)
            if (auto const* found = listIn(*child))
                return found;
        return static_cast<const Element*>(nullptr);
    };
    auto const rows = [&](std::size_t page) {
        auto const* list = listIn(*pages[page]);
        EXPECT_NE(list, nullptr);
        return list;
    };
    EXPECT_EQ(rows(3), rows(0));
    EXPECT_EQ(rows(4), rows(2));
    EXPECT_EQ(rows(5), rows(1));
    EXPECT_NE(rows(1), rows(0));
}

namespace {

// What the bars above the content show: a tab view's tabs and a navigation stack's bar.
struct Chrome {
    std::string tab = "learn";
    std::string learnTitle = "Learn";
    std::string learnIcon = "ph-book";
    std::vector<std::string> path;
    std::string title = "Subjects";
    std::string subtitle;
    bool inlineTitle = false;
    bool backHidden = false;
    std::string toolbarText = "Edit";
    bool leadingItem = false;
    bool barHidden = false;
    std::string body = "Home";
};

Node chromeScreen(Chrome& c) {
    auto page = [&c](const std::string& title) {
        Node content = VStack({}, Text(c.body))
                           .navigationTitle(title)
                           .navigationSubtitle(c.subtitle)
                           .navigationTitleInline(c.inlineTitle)
                           .navigationBackButtonHidden(c.backHidden)
                           .toolbarItem(ToolbarPlacement::primaryAction, Text(c.toolbarText))
                           .tabBarHidden(c.barHidden);
        if (c.leadingItem)
            content =
                std::move(content).toolbarItem(ToolbarPlacement::cancellationAction, Text("Close"));
        return content;
    };
    return TabView(
        Binding<std::string>([&c] { return c.tab; }, [&c](std::string t) { c.tab = std::move(t); }),
        {Tab{"learn", c.learnTitle, c.learnIcon,
             NavigationStack<std::string>(
                 Binding<std::vector<std::string>>(
                     [&c] { return c.path; },
                     [&c](std::vector<std::string> p) { c.path = std::move(p); }),
                 page(c.title), [page](const std::string& r) { return page(r); },
                 [](const std::string& r) { return r; })},
         Tab{"stats", "Stats", "ph-chart-bar", Text("Stats")}});
}

} // namespace

// The tab bar and the navigation bar are taken from the cache while what they show is
// unchanged; each change to them must still reach the page.
TEST(RenderCache, BarsRenderExactlyAsFreshOnes) {
    std::vector<Step<Chrome>> const steps{
        {"only the page's content", [](Chrome& c) { c.body = "Home again"; }},
        {"the title", [](Chrome& c) { c.title = "Topics"; }},
        {"a subtitle", [](Chrome& c) { c.subtitle = "3 of 5"; }},
        {"an inline title", [](Chrome& c) { c.inlineTitle = true; }},
        {"a toolbar item's text", [](Chrome& c) { c.toolbarText = "Done"; }},
        {"a leading toolbar item", [](Chrome& c) { c.leadingItem = true; }},
        {"a page pushed: a back button", [](Chrome& c) { c.path = {"net"}; }},
        {"the back button hidden", [](Chrome& c) { c.backHidden = true; }},
        {"the back button again", [](Chrome& c) { c.backHidden = false; }},
        {"another page pushed",
         [](Chrome& c) {
             c.path = {"net", "lan"};
         }},
        {"a tab's title", [](Chrome& c) { c.learnTitle = "Study"; }},
        {"a tab's icon", [](Chrome& c) { c.learnIcon = "ph-books"; }},
        {"the tab bar hidden", [](Chrome& c) { c.barHidden = true; }},
        {"the tab bar shown", [](Chrome& c) { c.barHidden = false; }},
        {"back to the root", [](Chrome& c) { c.path.clear(); }},
        {"another tab selected", [](Chrome& c) { c.tab = "stats"; }},
        {"the first tab again", [](Chrome& c) { c.tab = "learn"; }},
        {"the title after the tab came back", [](Chrome& c) { c.title = "Subjects"; }},
    };

    Chrome chrome;
    TestHost host;
    host.show([&] { return chromeScreen(chrome); });
    RenderCache cache;
    expectEachStepRendersAsFresh(host, cache, chrome, steps);
    auto render = [&] { return HtmlRenderer(host.frame(), &cache).render()->html(); };
    // Below a page without a title, the back button takes the word for back of the page's
    // language, which may change while nothing in the frame does.
    chrome.title.clear();
    host.window().setNeedsUpdate();
    host.update();
    chrome.path = {"net"};
    host.window().setNeedsUpdate();
    host.update();
    render();
    std::string const before = backButtonName();
    setBackButtonName("Zpět");
    host.window().setNeedsUpdate();
    host.update();
    std::string const named = render();
    std::string const fresh = HtmlRenderer(host.frame()).render()->html();
    setBackButtonName(before);
    EXPECT_EQ(named, fresh);
    EXPECT_NE(named.find("Zpět"), std::string::npos);
}

namespace {

// A page whose containers are rendered again around a change below them many times over: the
// tick changes a text deep inside each of them; the other knobs change the containers
// themselves, their children's own content, or their children's list.
struct Around {
    int tick = 0;
    double pad = 4;
    Color fill = Color::rgb(0xFFFFFF);
    std::string overlay = "o";
    bool disabled = false;
    std::string leaf = "leaf";
    bool reversed = false;
    bool spacer = false;
    bool deepButton = false;
    int grouped = 2;
    bool hidden = false;
    std::string label = "Title";
    int page = 0;
    bool bold = false;
    Color rowFill = Color::rgb(0xFFFFFF);
    bool rowDisabled = false;
};

Node aroundScreen(Around& a) {
    auto tick = [&a](const char* where) {
        return Text(std::string(where) + " " + std::to_string(a.tick));
    };
    std::vector<Node> ordered;
    for (int i = 0; i < 3; ++i) {
        int const at = a.reversed ? 2 - i : i;
        ordered.push_back(Text("item " + std::to_string(at)).id("item" + std::to_string(at)));
    }
    ordered.push_back(tick("ordered"));
    std::vector<Node> grouped;
    for (int i = 0; i < a.grouped; ++i)
        grouped.push_back(Text("grouped " + std::to_string(i)));
    Node title = Text(a.label);
    if (a.bold)
        title = std::move(title).bold();
    // The pager is outside the scroll view: as a control it would hide one appearing inside.
    return VStack(
        {},
        ScrollView(
            VStack(
                {},
                HStack({}, VStack({}, HStack({}, tick("deep")), If(a.spacer, Spacer()))).padding(2),
                VStack({}, std::move(ordered)), Group(std::move(grouped)),
                If(!a.hidden, Text("maybe")), std::move(title),
                VStack({}, VStack({}, Text(a.leaf), tick("beside"),
                                  If(a.deepButton, Button("deep", [] {})))),
                List(ListStyle::insetGrouped,
                     Section(Text("Header"), tick("row"),
                             Text("row 2").listRowBackground(a.rowFill).disabled(a.rowDisabled))),
                Grid({GridItem::flexible(), GridItem::flexible()}, {}, {tick("cell"), Text("b")}))
                .padding(a.pad)
                .background(a.fill)
                .overlay(Text(a.overlay))
                .disabled(a.disabled)),
        PagedView(Binding<int>([&a] { return a.page; }, [&a](int p) { a.page = p; }),
                  {VStack({}, tick("page")), Text("second page")}));
}

} // namespace

// A container rendered again around a changed child keeps what it made itself only while that
// is what it would make afresh: each change to it, to its children's own content, to their
// list or to what they make must reach the page.
TEST(RenderCache, ContainersRenderedAroundTheirChangedChildrenRenderAsFreshOnes) {
    std::vector<Step<Around>> const steps{
        {"only the texts deep inside", [](Around&) {}},
        {"a container's padding around changed children", [](Around& a) { a.pad = 9; }},
        {"a container's background wrapper", [](Around& a) { a.fill = Color::rgb(0xEEEEEE); }},
        {"a view its modifier holds", [](Around& a) { a.overlay = "p"; }},
        {"what it passes down", [](Around& a) { a.disabled = true; }},
        {"a child's own text", [](Around& a) { a.leaf = "another leaf"; }},
        {"a child's own modifier", [](Around& a) { a.bold = true; }},
        {"its children reordered", [](Around& a) { a.reversed = true; }},
        {"a child that takes the free space", [](Around& a) { a.spacer = true; }},
        {"and gives it back", [](Around& a) { a.spacer = false; }},
        {"a control deep inside the scroll view", [](Around& a) { a.deepButton = true; }},
        {"and gone again", [](Around& a) { a.deepButton = false; }},
        {"a group that lays out more children", [](Around& a) { a.grouped = 4; }},
        {"and none", [](Around& a) { a.grouped = 0; }},
        {"a child that leaves", [](Around& a) { a.hidden = true; }},
        {"and comes back", [](Around& a) { a.hidden = false; }},
        {"another page shown", [](Around& a) { a.page = 1; }},
        {"a list row's own background", [](Around& a) { a.rowFill = Color::rgb(0xDDEEFF); }},
        {"a list row disabled", [](Around& a) { a.rowDisabled = true; }},
        {"everything back", [](Around& a) { a = Around{.tick = a.tick}; }},
    };
    // Each change is made after the texts deep inside changed twice, so every container around
    // them was rendered again with what it made kept; and the ticks after it go through the
    // containers as they are now.
    std::vector<Step<Around>> ticked;
    for (auto const& step : steps) {
        ticked.push_back({"a tick", [](Around& a) { ++a.tick; }});
        ticked.push_back({"another tick", [](Around& a) { ++a.tick; }});
        ticked.push_back(step);
        ticked.push_back({step.name, [](Around& a) { ++a.tick; }}); // named by its change
    }

    Around around;
    TestHost host;
    host.show([&] { return aroundScreen(around); });
    RenderCache cache;
    expectEachStepRendersAsFresh(host, cache, around, ticked);
}

namespace {

// What the page's frame around the content is made of: the content, the sheets and alerts over
// it, and the app's own settings.
struct FrameKnobs {
    std::string content = "Content";
    bool sheet = false;
    std::string sheetText = "In the sheet";
    SheetOptions sheetOptions{};
    bool darkSheet = false;
    bool alert = false;
    std::string alertTitle = "Delete?";
    std::string alertMessage = "";
    std::vector<std::string> alertButtons{"Cancel", "Delete"};
    bool dialog = false;
};

Node frameScreen(FrameKnobs& k) {
    std::vector<AlertButton> buttons;
    for (auto const& label : k.alertButtons)
        buttons.push_back(
            {label, label == "Cancel" ? ButtonRole::cancel : ButtonRole::destructive});
    FrameKnobs* knobs = &k;
    Node sheetContent = Text(k.sheetText);
    if (k.darkSheet)
        sheetContent.preferredColorScheme(ColorScheme::dark);
    return VStack({}, Text(k.content))
        .sheet(
            Binding<bool>([knobs] { return knobs->sheet; }, [knobs](bool v) { knobs->sheet = v; }),
            [sheetContent] { return sheetContent; }, k.sheetOptions)
        .alert(
            k.alertTitle,
            Binding<bool>([knobs] { return knobs->alert; }, [knobs](bool v) { knobs->alert = v; }),
            buttons, k.alertMessage)
        .confirmationDialog("Choose",
                            Binding<bool>([knobs] { return knobs->dialog; },
                                          [knobs](bool v) { knobs->dialog = v; }),
                            buttons);
}

} // namespace

// The app, the content's container, the layers and each presentation's wrappers are kept from
// the last frame while they are as they were: whatever changes in or around them, the page is
// the one rendered afresh.
TEST(RenderCache, ThePagesFrameAroundTheContentRendersAsAFreshOne) {
    std::vector<Step<FrameKnobs>> const steps{
        {"the content", [](FrameKnobs& k) { k.content = "Other content"; }},
        {"a sheet opens", [](FrameKnobs& k) { k.sheet = true; }},
        {"the sheet's content", [](FrameKnobs& k) { k.sheetText = "Changed in the sheet"; }},
        {"the content under the sheet", [](FrameKnobs& k) { k.content = "Under the sheet"; }},
        {"the sheet asks for the dark scheme", [](FrameKnobs& k) { k.darkSheet = true; }},
        {"the sheet gets a grabber and two detents",
         [](FrameKnobs& k) {
             k.sheetOptions = {{SheetDetent::medium, SheetDetent::large}, true};
         }},
        {"the sheet's content again", [](FrameKnobs& k) { k.sheetText = "Third"; }},
        {"an alert over the sheet covers it", [](FrameKnobs& k) { k.alert = true; }},
        {"the alert's message", [](FrameKnobs& k) { k.alertMessage = "It cannot be undone."; }},
        {"the alert's title", [](FrameKnobs& k) { k.alertTitle = "Remove?"; }},
        {"the alert's buttons",
         [](FrameKnobs& k) {
             k.alertButtons = {"Cancel", "Remove", "Keep"};
         }},
        {"the alert closes", [](FrameKnobs& k) { k.alert = false; }},
        {"a dialog opens", [](FrameKnobs& k) { k.dialog = true; }},
        {"the dialog closes and the sheet too",
         [](FrameKnobs& k) {
             k.dialog = false;
             k.sheet = false;
         }},
        {"the content alone", [](FrameKnobs& k) { k.content = "Last"; }},
        {"the page's language", [](FrameKnobs&) { setPageLanguage("de"); }},
    };

    std::string const language = pageLanguage();
    FrameKnobs knobs;
    TestHost host;
    host.show([&] { return frameScreen(knobs); });
    RenderCache cache;
    expectEachStepRendersAsFresh(host, cache, knobs, steps);
    // Motion reduced by the app changes the app's start tag alone.
    host.window().setAppReducesMotion(true);
    host.update();
    EXPECT_EQ(HtmlRenderer(host.frame(), &cache).render()->html(),
              HtmlRenderer(host.frame()).render()->html());
    setPageLanguage(language);
}
