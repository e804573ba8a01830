/*
 * Checks that a window which keeps views with unchanged inputs shows the same page as one that
 * builds every view. ReusePair runs one ReuseScreen on both windows from shared ReuseKnobs, and
 * counters reached through pointers record how often rows and the header are built. A test changes
 * the knobs and calls refresh, or acts on the controls, then compares the HTML or the counts. The
 * knobs are plain fields, so a change to them shows only after an update is asked for.
 */
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/testing/TestHost.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <tuple>

using namespace qb::ui;

namespace {

struct ReuseShadeKey {
    using Value = std::string;
    static std::string defaultValue() { return "plain"; }
};

// A counter with state of its own, below views that declare inputs.
struct ReuseCounter {
    std::string name;
    Node body(ViewContext& ctx) const {
        // The button's action copies this handle, not the number, so the count is read at the
        // moment of the tap.
        auto count = ctx.state<int>(0);
        return HStack({}, Text(name + ": " + std::to_string(*count)),
                      Button("Add " + name, [count] { count.set(*count + 1); }));
    }
};

// A row that declares its inputs; `builds` counts how often its body runs.
struct ReuseRow {
    std::string title;
    bool done = false;
    // Left out of inputs(): it is there for counting and has no effect on what the row shows.
    int* builds = nullptr;

    // Each field that body shows must be listed here, or a kept row would go on showing its old
    // value. The shade and the note are read through the context instead, and changes to them must
    // reach a kept row too.
    auto inputs() const { return std::tie(title, done); }
    Node body(ViewContext& ctx) const {
        ++*builds;
        auto note = ctx.state<std::string>("");
        return VStack({}, Text(title + (done ? " (done)" : "") + " " + ctx.env<ReuseShadeKey>()),
                      TextField("note", note.binding()).id("note-" + title), Text("note: " + *note),
                      ReuseCounter{title + "-count"});
    }
};

struct ReuseKnobs {
    std::vector<std::string> titles{"a", "b", "c"};
    bool bDone = false;
    std::string clock = "0:00";
    std::string shade = "plain";
    std::string header = "Header";
    bool disabled = false;
    bool fails = false;
    int layout = 0;
};

// Declares no inputs itself; the rows and the Memo below it are what can be kept. It holds
// pointers so that each build reads the current knobs and adds to counters that outlive it.
struct ReuseScreen {
    ReuseKnobs* knobs;
    int* rowBuilds;
    int* headerBuilds;
    int* appearances;
    int* disappearances;

    Node body(ViewContext&) const {
        auto const& k = *knobs;
        // Thrown before any row or header is made, so a failing frame leaves the build counts
        // alone.
        if (k.fails)
            throw std::runtime_error("a view failed to build");
        std::vector<Node> rows;
        // The title serves as the id, which ties a row's state to its title instead of its
        // position when rows are reordered. Only "b" can ever be done.
        for (auto const& t : k.titles)
            rows.push_back(Node(ReuseRow{t, t == "b" && k.bDone, rowBuilds}).id(t));
        // Copied to locals so the closures below capture the pointers themselves. Naming the
        // members there would capture `this`, and a kept closure may outlive this screen value.
        int* builds = headerBuilds;
        int* appear = appearances;
        int* disappear = disappearances;
        // The header text is the memo's value: while it stays equal the closure need not run, and
        // `builds` stands still.
        Node header =
            Memo{k.header, [header = k.header, builds, appear, disappear] {
                     ++*builds;
                     return Text(header).onAppear([appear] { ++*appear; }).onDisappear([disappear] {
                         ++*disappear;
                     });
                 }};
        // Disabling happens above the rows and is not among their inputs, so it has to take effect
        // on rows that are kept.
        Node list = VStack({}, std::move(rows)).disabled(k.disabled);
        Node clock = Text(k.clock);
        // Layout 1 puts the clock first, which moves the header from first to second place and the
        // list from second to third.
        if (k.layout == 1)
            return VStack({}, std::move(clock), std::move(header), std::move(list))
                .environment<ReuseShadeKey>(k.shade);
        return VStack({}, std::move(header), std::move(list), std::move(clock))
            .environment<ReuseShadeKey>(k.shade);
    }
};

struct ReuseCounts {
    int rows = 0;
    int header = 0;
    int appeared = 0;
    int disappeared = 0;
};

// The same screen on a window that keeps unchanged views and on one that builds everything.
struct ReusePair {
    // The knobs and counts are declared before the hosts, so they are destroyed after them; the
    // views hold pointers into these fields. The closures also capture `this`, so a pair must stay
    // where it was constructed.
    ReuseKnobs knobs;
    ReuseCounts kept;
    ReuseCounts fresh;
    TestHost keeping;
    TestHost building{Window::Options{.renderHtml = true, .reuseViews = false}};

    ReusePair() {
        keeping.show([this] {
            return Node(
                ReuseScreen{&knobs, &kept.rows, &kept.header, &kept.appeared, &kept.disappeared});
        });
        building.show([this] {
            return Node(ReuseScreen{&knobs, &fresh.rows, &fresh.header, &fresh.appeared,
                                    &fresh.disappeared});
        });
    }
    void refresh() {
        for (auto* host : {&keeping, &building}) {
            // Nothing watches the knobs, so the window has to be told that its page is out of date
            // before update.
            host->window().setNeedsUpdate();
            host->update();
        }
    }
    // Does the same to both pages.
    void act(const std::function<void(TestHost&)>& action) {
        action(keeping);
        action(building);
    }
};

} // namespace

TEST(ViewReuse, KeptViewsRenderExactlyAsFreshlyBuiltOnes) {
    struct Step {
        const char* name;
        std::function<void(ReusePair&)> change;
    };
    // Wraps a change to the knobs, which needs a refresh to show. The `act` steps below do without
    // one, since a tap or typing must update the page by itself.
    auto knob = [](std::function<void(ReuseKnobs&)> change) {
        return [change](ReusePair& p) {
            change(p.knobs);
            p.refresh();
        };
    };
    auto act = [](std::function<void(TestHost&)> action) {
        return [action](ReusePair& p) { p.act(action); };
    };
    // The steps build on each other: each starts from the page, state and knobs the ones before it
    // left behind.
    std::vector<Step> const steps{
        {"nothing", knob([](ReuseKnobs&) {})},
        {"the clock beside the rows ticks", knob([](ReuseKnobs& k) { k.clock = "0:01"; })},
        {"one row's input", knob([](ReuseKnobs& k) { k.bDone = true; })},
        {"a row's counter inside a kept row",
         act([](TestHost& h) { EXPECT_TRUE(h.find(byText("Add a-count")).tap()); })},
        {"typing into a kept row's field",
         act([](TestHost& h) { EXPECT_TRUE(h.find(byId("note-c")).type("hello")); })},
        {"the environment above the rows", knob([](ReuseKnobs& k) { k.shade = "dark"; })},
        {"the clock again", knob([](ReuseKnobs& k) { k.clock = "0:02"; })},
        {"rows disabled from above", knob([](ReuseKnobs& k) { k.disabled = true; })},
        {"rows enabled again", knob([](ReuseKnobs& k) { k.disabled = false; })},
        {"a row goes", knob([](ReuseKnobs& k) {
             k.titles = {"a", "c"};
         })},
        {"a row comes back fresh", knob([](ReuseKnobs& k) {
             // bDone is still true from an earlier step, so "b" returns as done, though its note
             // and counter must start afresh.
             k.titles = {"a", "b", "c"};
         })},
        {"rows reordered", knob([](ReuseKnobs& k) {
             // By now "a" has a count of 1 and "c" the note "hello"; both must travel with their
             // rows.
             k.titles = {"c", "a", "b"};
         })},
        {"the memo's value", knob([](ReuseKnobs& k) { k.header = "Another header"; })},
        {"the kept views move to another position", knob([](ReuseKnobs& k) { k.layout = 1; })},
        {"a counter after the move",
         act([](TestHost& h) { EXPECT_TRUE(h.find(byText("Add c-count")).tap()); })},
    };

    ReusePair pair;
    ASSERT_EQ(pair.keeping.html(), pair.building.html());
    for (auto const& step : steps) {
        step.change(pair);
        EXPECT_EQ(pair.keeping.html(), pair.building.html()) << "after " << step.name;
    }
    // The hooks saw the same lives: the header appeared, left with the move and came back.
    EXPECT_EQ(pair.kept.appeared, pair.fresh.appeared);
    EXPECT_EQ(pair.kept.disappeared, pair.fresh.disappeared);
    // And the keeping window did not build what it kept.
    EXPECT_LT(pair.kept.rows, pair.fresh.rows);
    EXPECT_LT(pair.kept.header, pair.fresh.header);
}

TEST(ViewReuse, AViewWithEqualInputsIsNotBuiltAgain) {
    ReusePair pair;
    // The first build has already happened in the constructor, so the counts are compared with
    // this starting point, not with zero.
    int const rows = pair.kept.rows;
    int const header = pair.kept.header;
    pair.knobs.clock = "0:05";
    pair.refresh();
    EXPECT_EQ(pair.kept.rows, rows);
    EXPECT_EQ(pair.kept.header, header);
    EXPECT_TRUE(pair.keeping.contains(byText("0:05")));

    // One row's input changes: that row alone is built.
    pair.knobs.bDone = true;
    pair.refresh();
    // Exactly one more: "b" is the only row whose `done` changed, while "a" and "c" compare equal.
    EXPECT_EQ(pair.kept.rows, rows + 1);
    EXPECT_TRUE(pair.keeping.contains(byText("b (done) plain")));
}

TEST(ViewReuse, AChangeOfStateInsideAKeptViewIsNeverMissed) {
    ReusePair pair;
    auto& host = pair.keeping;
    // The counter sits two views deep inside a kept row; its row's inputs never change.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(host.find(byText("Add b-count")).tap());
        // Checked twice in each round: here after the tap's own update, and below after a refresh
        // from above that may keep the row. The second would fail if the row were put back as it
        // stood before the tap.
        EXPECT_TRUE(host.contains(byText("b-count: " + std::to_string(i)))) << i;
        pair.knobs.clock = "0:1" + std::to_string(i);
        pair.refresh();
        EXPECT_TRUE(host.contains(byText("b-count: " + std::to_string(i)))) << i;
    }
    // The row's own state, typed into its field.
    ASSERT_TRUE(host.find(byId("note-a")).type("x"));
    EXPECT_TRUE(host.contains(byText("note: x")));
    // Typing replaces the field's content, so "xy" after "x" gives "xy" and not "xxy".
    ASSERT_TRUE(host.find(byId("note-a")).type("xy"));
    EXPECT_TRUE(host.contains(byText("note: xy")));
    // The other rows kept their own.
    EXPECT_TRUE(host.contains(byText("note: ")));
    EXPECT_TRUE(host.contains(byText("b-count: 3")));
}

TEST(ViewReuse, KeptControlsStillAnswerAndDisabledOnesDoNot) {
    ReusePair pair;
    auto& host = pair.keeping;
    pair.knobs.clock = "0:01";
    // This refresh leaves the rows' inputs alone, so the button tapped next belongs to a kept row.
    pair.refresh();
    EXPECT_TRUE(host.find(byText("Add c-count")).tap());
    EXPECT_TRUE(host.contains(byText("c-count: 1")));

    pair.knobs.disabled = true;
    pair.refresh();
    // A tap on a disabled button reports false, and the count has to stay at 1.
    EXPECT_FALSE(host.find(byText("Add c-count")).tap());
    EXPECT_TRUE(host.contains(byText("c-count: 1")));
}

TEST(ViewReuse, AFailedFrameLeavesTheLastOneWhole) {
    ReusePair pair;
    auto& host = pair.keeping;
    pair.knobs.clock = "0:01";
    pair.refresh();
    std::string const before = host.html();

    pair.knobs.fails = true;
    // The exception from the screen's body must not escape update; the page keeps the last frame
    // that was built.
    pair.refresh();
    EXPECT_EQ(host.html(), before);
    // The last frame's controls, kept subtrees included, still work once building succeeds.
    pair.knobs.fails = false;
    // The knob is reset first because the tap makes the page build again, which would fail once
    // more with it set. Both hosts are tapped so that their pages can be compared at the end.
    pair.act([](TestHost& h) { EXPECT_TRUE(h.find(byText("Add a-count")).tap()); });
    EXPECT_TRUE(host.contains(byText("a-count: 1")));
    pair.knobs.clock = "0:02";
    pair.refresh();
    EXPECT_EQ(host.html(), pair.building.html());
}

TEST(ViewReuse, AMeasuredSizeInsideAKeptViewReachesIt) {
    // Its input is 0 in every frame, so equal inputs alone would keep it for good; only the
    // measured size gives it a reason to change.
    struct ReuseSized {
        int version = 0;
        auto inputs() const { return version; }
        Node body(ViewContext&) const {
            return GeometryReader([](Size size) {
                       return Text("width " + std::to_string(static_cast<int>(size.width)));
                   })
                .id("reader");
        }
    };
    TestHost host;
    std::string clock = "0";
    host.show([&] { return VStack({}, Text(clock), ReuseSized{}); });
    // Before any measurement the reader is given a width of 0.
    ASSERT_TRUE(host.contains(byText("width 0")));
    ASSERT_TRUE(host.find(byId("reader")).resize({320, 200}));
    host.update();
    EXPECT_TRUE(host.contains(byText("width 320")));
    clock = "1";
    // The clock is a plain local, so this asks for the frame. ReuseSized can be kept in it, and
    // must show the measured 320 and not fall back to 0.
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_TRUE(host.contains(byText("width 320")));
}
