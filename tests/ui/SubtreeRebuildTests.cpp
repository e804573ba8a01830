// A change of state below views that are kept rebuilds only the view whose state it is: the
// page must be the one a window that builds every view whole shows, whatever changed inside
// the rebuilt subtree (its children, lifecycle, transitions, fields, nested kept views) and
// whatever happened around it since.
#include "platform/ManualMainQueue.h"
#include "ui/Animation.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/Window.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/testing/TestHost.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace qb::ui;

namespace {

struct RebuildToneKey {
    using Value = std::string;
    static std::string defaultValue() { return "plain"; }
};

// What the test reaches into one window's views with: their state handles, how often each
// body ran, and the lifecycle hooks that ran.
struct RebuildProbe {
    std::map<std::string, State<int>> counters;
    std::map<std::string, State<std::string>> texts;
    std::map<std::string, int> builds;
    std::map<std::string, int> appeared;
    std::map<std::string, int> disappeared;
    std::map<std::string, qb::MainQueue*> queues;
    int taps = 0;
    int submits = 0;
};

// What the test changes as a model would: read by the root, so a change builds everything.
struct RebuildModel {
    std::string title = "Title";
    int keptInput = 1;
    std::string tone = "plain";
};

// A view with a counter of its own; what it shows follows the count.
struct RebuildCounter {
    std::string name;
    RebuildProbe* probe;
    Node body(ViewContext& ctx) const {
        auto count = ctx.state<int>(0);
        probe->counters.insert_or_assign(name, count);
        probe->queues[name] = &ctx.localQueue();
        ++probe->builds[name];
        RebuildProbe* p = probe;
        std::string const n = name;
        return HStack({},
                      Text(name + " " + std::to_string(*count) + " " + ctx.env<RebuildToneKey>()),
                      If(*count % 2 == 1, Text("odd")))
            .onAppear([p, n] { ++p->appeared[n]; })
            .onDisappear([p, n] { ++p->disappeared[n]; });
    }
};

// A row that declares its inputs, with a counter inside.
struct RebuildKeptBox {
    int input;
    RebuildProbe* probe;
    auto inputs() const { return std::tie(input); }
    Node body(ViewContext&) const {
        ++probe->builds["kept"];
        return VStack({}, Text("kept input " + std::to_string(input)),
                      Node(RebuildCounter{"insideKept", probe}).id("insideKept"));
    }
};

// A view that declares its inputs and holds state of its own, with an animation inside that
// runs after each change: while it runs, the view is not kept but may still be built alone.
struct RebuildAnimatedRow {
    int input;
    RebuildProbe* probe;
    auto inputs() const { return std::tie(input); }
    Node body(ViewContext& ctx) const {
        auto count = ctx.state<int>(0);
        probe->counters.insert_or_assign("animated", count);
        ++probe->builds["animated"];
        return VStack({}, Text("animated " + std::to_string(input) + " " + std::to_string(*count)))
            .animation(Animation::easeOut(0.3), *count);
    }
};

// The view whose state the test changes most: it grows and loses children, shows a view that
// enters and leaves with a transition under an animation, holds a field and a button, and can
// start presenting a sheet (which no view rebuilt alone may do).
struct RebuildBusy {
    RebuildProbe* probe;
    Node body(ViewContext& ctx) const {
        auto count = ctx.state<int>(0);
        auto text = ctx.state<std::string>("");
        probe->counters.insert_or_assign("busy", count);
        probe->texts.insert_or_assign("busy", text);
        ++probe->builds["busy"];
        RebuildProbe* p = probe;
        int const n = *count;
        std::vector<Node> rows;
        rows.push_back(Text("busy " + std::to_string(n)));
        for (int i = 0; i < n % 4; ++i)
            rows.push_back(Text("row " + std::to_string(i)).id("row" + std::to_string(i)));
        rows.push_back(If(n % 3 == 1, Node(RebuildCounter{"child", probe}).id("child")));
        rows.push_back(VStack({}, If(n % 5 == 2, Text("entering").transition(Transition::fade())))
                           .animation(Animation::easeOut(0.3), n % 5 == 2));
        rows.push_back(TextField("say", text.binding()).onSubmit([p] { ++p->submits; }));
        rows.push_back(Button("Tap " + std::to_string(n), [p] { ++p->taps; }));
        rows.push_back(Button("Next", [count] { count.set(*count + 1); }));
        rows.push_back(Text("typed: " + *text));
        Node column = VStack({.spacing = 2}, std::move(rows));
        if (n == 9)
            column.sheet(Binding<bool>::constant(true), [] { return Text("a sheet"); });
        return column;
    }
};

struct RebuildScreen {
    RebuildModel* model;
    RebuildProbe* probe;
    Node body(ViewContext&) const {
        ++probe->builds["root"];
        RebuildModel* m = model;
        return VStack({}, Text(model->title),
                      // Changes the model without a word, as a careless handler might.
                      Button("Rename", [m] { m->title = "Renamed"; }),
                      Node(RebuildKeptBox{model->keptInput, probe}).id("box"),
                      Node(RebuildAnimatedRow{model->keptInput, probe}).id("animated"),
                      Node(RebuildBusy{probe}).padding(6).id("busy"),
                      Node(RebuildCounter{"padded", probe}).padding(3).id("padded"),
                      Text("behind").background(Node(RebuildCounter{"behind", probe})),
                      VStack({}, Node(RebuildCounter{"toned", probe}))
                          .environment<RebuildToneKey>(model->tone),
                      TextField("outer", Binding<std::string>::constant("outer")))
            .onSubmit([] {});
    }
};

// Two windows on the same views: one keeps and rebuilds views alone, one builds every view
// whole. Every step is done to both.
struct RebuildPair {
    RebuildModel kept;
    RebuildModel whole;
    RebuildProbe keptProbe;
    RebuildProbe wholeProbe;
    TestHost keeping{Window::Options{.renderHtml = true, .reuseViews = true}};
    TestHost building{Window::Options{.renderHtml = true, .reuseViews = false}};

    using Screen = std::function<Node(RebuildModel*, RebuildProbe*)>;
    explicit RebuildPair(const Screen& screen = [](RebuildModel* model, RebuildProbe* probe) {
        return Node(RebuildScreen{model, probe});
    }) {
        keeping.show([this, screen] { return screen(&kept, &keptProbe); });
        building.show([this, screen] { return screen(&whole, &wholeProbe); });
    }
    void both(const std::function<void(RebuildModel&, RebuildProbe&)>& act) {
        act(kept, keptProbe);
        act(whole, wholeProbe);
    }
    void modelChanged() {
        keeping.window().setNeedsUpdate();
        building.window().setNeedsUpdate();
    }
    void update() {
        keeping.update();
        building.update();
    }
    // The page the browser would hold: what the window sent, from its cached renderings.
    static std::string page(TestHost& host) { return host.window().snapshot().html; }
};

} // namespace

TEST(SubtreeRebuild, ATableOfChangesShowsWhatBuildingEverythingShows) {
    struct Step {
        const char* name;
        std::function<void(RebuildPair&)> act;
        bool alone; // only state changed: the root is not built again
    };
    auto const setCounter = [](std::string name, int value) {
        return [name, value](RebuildPair& pair) {
            pair.both(
                [&](RebuildModel&, RebuildProbe& probe) { probe.counters.at(name).set(value); });
        };
    };
    auto const addTo = [](std::string name) {
        return [name](RebuildPair& pair) {
            pair.both([&](RebuildModel&, RebuildProbe& probe) {
                auto counter = probe.counters.at(name);
                counter.set(*counter + 1);
            });
        };
    };
    std::vector<Step> const steps{
        {"a count", setCounter("busy", 3), true},
        {"a child with state and hooks appears", setCounter("busy", 4), true},
        {"the child's own state", addTo("child"), true},
        {"the child goes, its state and hooks with it", setCounter("busy", 5), true},
        {"the child comes back afresh", setCounter("busy", 7), true},
        {"a view enters under an animation", setCounter("busy", 12), true},
        {"it leaves again", setCounter("busy", 13), true},
        {"a field's text",
         [](RebuildPair& pair) {
             pair.both(
                 [](RebuildModel&, RebuildProbe& probe) { probe.texts.at("busy").set("hello"); });
         },
         true},
        {"a tap that changes only view state",
         [](RebuildPair& pair) {
             for (TestHost* host : {&pair.keeping, &pair.building})
                 ASSERT_TRUE(host->find(byText("Next")).tap());
         },
         true},
        {"a tap that changes what the window does not hear of",
         [](RebuildPair& pair) {
             for (TestHost* host : {&pair.keeping, &pair.building})
                 ASSERT_TRUE(host->find(byText("Rename")).tap());
         },
         false},
        {"a view given modifiers from outside", addTo("padded"), true},
        {"a view held by a background", addTo("behind"), true},
        {"a view under an environment value", addTo("toned"), true},
        {"a view inside a kept view", addTo("insideKept"), true},
        {"a kept view's own state starts an animation inside it", addTo("animated"), true},
        {"and changes again while the animation runs", addTo("animated"), true},
        {"the animation settles; the frame follows time",
         [](RebuildPair& pair) {
             for (TestHost* host : {&pair.keeping, &pair.building})
                 host->advance(std::chrono::seconds(1));
         },
         false},
        {"the model around the kept view",
         [](RebuildPair& pair) {
             pair.both([](RebuildModel& model, RebuildProbe&) { model.title = "Another title"; });
             pair.modelChanged();
         },
         false},
        {"the view inside the kept view again", addTo("insideKept"), true},
        {"the kept view's input",
         [](RebuildPair& pair) {
             pair.both([](RebuildModel& model, RebuildProbe&) { model.keptInput = 2; });
             pair.modelChanged();
         },
         false},
        {"two views in one turn",
         [](RebuildPair& pair) {
             pair.both([](RebuildModel&, RebuildProbe& probe) {
                 probe.counters.at("padded").set(*probe.counters.at("padded") + 1);
                 probe.counters.at("toned").set(*probe.counters.at("toned") + 1);
             });
         },
         true},
        {"an environment value from the model",
         [](RebuildPair& pair) {
             pair.both([](RebuildModel& model, RebuildProbe&) { model.tone = "dark"; });
             pair.modelChanged();
         },
         false},
        {"state and the model in one turn",
         [](RebuildPair& pair) {
             pair.both([](RebuildModel& model, RebuildProbe& probe) {
                 model.title = "Third title";
                 probe.counters.at("busy").set(8);
             });
             pair.modelChanged();
         },
         false},
        {"work of a view's own queue",
         [](RebuildPair& pair) {
             pair.both([](RebuildModel&, RebuildProbe& probe) {
                 auto counter = probe.counters.at("toned");
                 probe.queues.at("toned")->post([counter] { counter.set(*counter + 5); });
             });
         },
         true},
        {"a view starts presenting a sheet", setCounter("busy", 9), false},
        {"and stops", setCounter("busy", 10), false},
        {"the last of it", setCounter("busy", 11), true},
    };

    RebuildPair pair;
    std::string const first = RebuildPair::page(pair.keeping);
    ASSERT_EQ(first, RebuildPair::page(pair.building));
    for (auto const& step : steps) {
        int const rootBuilds = pair.keptProbe.builds["root"];
        step.act(pair);
        pair.update();
        std::string const kept = RebuildPair::page(pair.keeping);
        EXPECT_EQ(kept, RebuildPair::page(pair.building)) << "after " << step.name;
        // The window's cached page is the page its frame renders afresh.
        EXPECT_EQ(kept, HtmlRenderer(pair.keeping.frame()).render()->html())
            << "after " << step.name;
        EXPECT_EQ(pair.keptProbe.appeared, pair.wholeProbe.appeared) << "after " << step.name;
        EXPECT_EQ(pair.keptProbe.disappeared, pair.wholeProbe.disappeared) << "after " << step.name;
        if (step.alone)
            EXPECT_EQ(pair.keptProbe.builds["root"], rootBuilds) << step.name << " built the root";
        else
            EXPECT_GT(pair.keptProbe.builds["root"], rootBuilds) << step.name;
    }
    // The rebuilt views still answer the page: the button and the field of the busy view.
    for (TestHost* host : {&pair.keeping, &pair.building}) {
        ASSERT_TRUE(host->find(byText("Tap 11")).tap());
        ASSERT_TRUE(host->find(byRole(Role::textField).withRole(Role::textField)).exists());
    }
    EXPECT_EQ(pair.keptProbe.taps, 1);
    EXPECT_EQ(pair.wholeProbe.taps, 1);
}

// An update asked for directly builds what the one already queued would have: the queued one
// then builds nothing again.
TEST(SubtreeRebuild, AnUpdateAskedForDirectlyLeavesNothingForTheQueuedOne) {
    RebuildPair pair;
    auto counter = pair.keptProbe.counters.at("padded");
    counter.set(*counter + 1);
    pair.keeping.window().update();
    EXPECT_TRUE(pair.keeping.contains(byText("padded 1 plain")));
    int const rootBuilds = pair.keptProbe.builds["root"];
    int const paddedBuilds = pair.keptProbe.builds["padded"];
    pair.keeping.update();
    EXPECT_EQ(pair.keptProbe.builds["root"], rootBuilds);
    EXPECT_EQ(pair.keptProbe.builds["padded"], paddedBuilds);
    // A change after it is still built by the queue.
    counter.set(*counter + 1);
    pair.keeping.update();
    EXPECT_TRUE(pair.keeping.contains(byText("padded 2 plain")));
}

// A change inside a view kept whole is never lost: not by a rebuild of the view around it,
// not by a frame that keeps the view again, not after many of both.
TEST(SubtreeRebuild, AChangeInsideAKeptViewIsNeverMissed) {
    RebuildPair pair;
    auto const shows = [](TestHost& host, const std::string& text) {
        return host.contains(byText(text));
    };
    for (int round = 1; round <= 6; ++round) {
        int const keptBuilds = pair.keptProbe.builds["kept"];
        pair.both([&](RebuildModel&, RebuildProbe& probe) {
            probe.counters.at("insideKept").set(round);
        });
        pair.update();
        std::string const expected = "insideKept " + std::to_string(round) + " plain";
        EXPECT_TRUE(shows(pair.keeping, expected)) << "round " << round;
        // Only the counter was built again, not the kept view around it.
        EXPECT_EQ(pair.keptProbe.builds["kept"], keptBuilds) << "round " << round;
        // A frame built from the root keeps the view and with it the new count.
        pair.both([&](RebuildModel& model, RebuildProbe&) {
            model.title = "Title " + std::to_string(round);
        });
        pair.modelChanged();
        pair.update();
        EXPECT_EQ(pair.keptProbe.builds["kept"], keptBuilds) << "round " << round;
        EXPECT_TRUE(shows(pair.keeping, expected)) << "round " << round;
        EXPECT_EQ(RebuildPair::page(pair.keeping), RebuildPair::page(pair.building))
            << "round " << round;
    }
}

namespace {

// A view whose ticker runs on the view's own queue, as the video player's clock does; what
// it reads changes with no state of its own.
struct RebuildTicking {
    std::shared_ptr<int> steps;
    Node body(ViewContext& ctx) const {
        (void)ctx.stateWith<std::shared_ptr<qb::TimerHandle>>([&] {
            auto counted = steps;
            return std::make_shared<qb::TimerHandle>(ctx.localQueue().scheduleRepeating(
                std::chrono::milliseconds(40), [counted] { ++*counted; }));
        });
        return Text("step " + std::to_string(*steps)).padding(2);
    }
};

} // namespace

TEST(SubtreeRebuild, WorkOfAViewsOwnQueueRebuildsTheViewAtEveryStep) {
    auto keptSteps = std::make_shared<int>(0);
    auto wholeSteps = std::make_shared<int>(0);
    int keptRoots = 0;
    int wholeRoots = 0;
    TestHost keeping{Window::Options{.renderHtml = true, .reuseViews = true}};
    TestHost building{Window::Options{.renderHtml = true, .reuseViews = false}};
    auto const root = [](std::shared_ptr<int> steps, int* roots) {
        ++*roots;
        return VStack({}, Text("root"), Node(RebuildTicking{steps}).padding(4));
    };
    keeping.show([&] { return root(keptSteps, &keptRoots); });
    building.show([&] { return root(wholeSteps, &wholeRoots); });
    int const shown = keptRoots;
    for (int step = 1; step <= 5; ++step) {
        keeping.advance(std::chrono::milliseconds(40));
        building.advance(std::chrono::milliseconds(40));
        EXPECT_TRUE(keeping.contains(byText("step " + std::to_string(step)))) << step;
        EXPECT_EQ(keeping.window().snapshot().html, building.window().snapshot().html) << step;
    }
    EXPECT_EQ(keptRoots, shown);
    EXPECT_GT(wholeRoots, 5);
}

namespace {

// A view whose ticker runs on the quiet queue: every step counts, and every second one sets
// the view's state, which is all it shows.
struct RebuildQuietTicking {
    std::shared_ptr<int> steps;
    std::shared_ptr<int> builds;
    Node body(ViewContext& ctx) const {
        ++*builds;
        auto const half = ctx.state<int>(0);
        (void)ctx.stateWith<std::shared_ptr<qb::TimerHandle>>([&] {
            auto counted = steps;
            return std::make_shared<qb::TimerHandle>(
                ctx.quietQueue().scheduleRepeating(std::chrono::milliseconds(40), [counted, half] {
                    if (++*counted % 2 == 0)
                        half.set(*counted / 2);
                }));
        });
        return Text("half " + std::to_string(*half)).padding(2);
    }
};

} // namespace

// A step of the quiet queue that set no state builds nothing; one that set the view's state
// builds that view alone, and the page is a whole build's.
TEST(SubtreeRebuild, WorkOfTheQuietQueueBuildsOnlyTheViewsWhoseStateItSet) {
    struct Side {
        TestHost host;
        std::shared_ptr<int> steps = std::make_shared<int>(0);
        std::shared_ptr<int> builds = std::make_shared<int>(0);
        int roots = 0;
    };
    Side keeping{TestHost{Window::Options{.renderHtml = true, .reuseViews = true}}};
    Side building{TestHost{Window::Options{.renderHtml = true, .reuseViews = false}}};
    for (Side* side : {&keeping, &building}) {
        side->host.show([side] {
            ++side->roots;
            return VStack({}, Text("root"),
                          Node(RebuildQuietTicking{side->steps, side->builds}).padding(4));
        });
    }
    int const roots = keeping.roots;
    for (int step = 1; step <= 6; ++step) {
        int const builds = *keeping.builds;
        keeping.host.advance(std::chrono::milliseconds(40));
        building.host.advance(std::chrono::milliseconds(40));
        ASSERT_EQ(*keeping.steps, step);
        EXPECT_TRUE(keeping.host.contains(byText("half " + std::to_string(step / 2)))) << step;
        EXPECT_EQ(*keeping.builds, builds + (step % 2 == 0 ? 1 : 0)) << step;
        EXPECT_EQ(keeping.host.window().snapshot().html, building.host.window().snapshot().html)
            << step;
    }
    EXPECT_EQ(keeping.roots, roots);
    EXPECT_GT(building.roots, roots);
}

namespace {

// A label that declares its inputs: a frame built from the root keeps it while its text stays.
struct RebuildLabel {
    std::string text;
    RebuildProbe* probe;
    auto inputs() const { return std::tie(text); }
    Node body(ViewContext&) const {
        ++probe->builds[text];
        return Text(text).padding(1);
    }
};

// A list with a count of its own: the count decides how many labels, and how many counters
// (each with state of its own) stand before a label that is always there, so a change moves
// the views and slots after it, or leaves them where they were.
struct RebuildList {
    RebuildProbe* probe;
    Node body(ViewContext& ctx) const {
        auto count = ctx.state<int>(0);
        probe->counters.insert_or_assign("list", count);
        int const n = *count;
        // From seven on the rows take other identities: new views in the same places.
        std::string const prefix = n >= 7 ? "again " : "";
        std::vector<Node> rows;
        for (int i = 0; i < n % 3; ++i) {
            std::string const at = prefix + std::to_string(i);
            rows.push_back(Node(RebuildLabel{"label " + std::to_string(i), probe}).id("l" + at));
            rows.push_back(Node(RebuildCounter{"item " + std::to_string(i), probe}).id("c" + at));
        }
        rows.push_back(Node(RebuildLabel{"steady", probe}).id("steady"));
        return VStack({}, std::move(rows));
    }
};

} // namespace

// Where a changed state lies and which kept view a key names are remembered from frame to frame
// and corrected by each rebuild. Every step below changes what they point at: views and slots
// that move, states that leave with their views, a state changed again once its view was
// replaced. The page must equal a whole build's after each, and a frame built from the root must
// still keep the views with inputs that a rebuild left in place.
TEST(SubtreeRebuild, ChangesAfterViewsAndSlotsMovedAreNeverMissed) {
    RebuildPair pair([](RebuildModel* model, RebuildProbe* probe) {
        return VStack({}, Text(model->title), Node(RebuildList{probe}).id("list"),
                      Node(RebuildCounter{"after", probe}).id("after"));
    });
    RebuildProbe& kept = pair.keptProbe;
    TestHost& keeping = pair.keeping;

    enum class Then { nothing, buildFromRoot };
    struct Step {
        const char* name;
        std::function<void(RebuildProbe&)> change;
        Then then;
    };
    auto const set = [](std::string name, int value) {
        return [name, value](RebuildProbe& probe) { probe.counters.at(name).set(value); };
    };
    std::vector<Step> const steps{
        {"the view after the list, found by a walk", set("after", 1), Then::nothing},
        {"and again, where it was found", set("after", 2), Then::nothing},
        {"the list grows: views and slots after it move", set("list", 1), Then::buildFromRoot},
        {"the view after the list, whose slot moved", set("after", 3), Then::nothing},
        {"a counter inside the list", set("item 0", 1), Then::nothing},
        {"the list changes and nothing in it moves", set("list", 4), Then::buildFromRoot},
        {"the counter inside, whose view was replaced", set("item 0", 2), Then::nothing},
        {"the list's rows take new identities and nothing moves", set("list", 7),
         Then::buildFromRoot},
        {"the new counter", set("item 0", 5), Then::nothing},
        {"the list grows again", set("list", 8), Then::buildFromRoot},
        {"the second counter", set("item 1", 1), Then::nothing},
        {"both counters and the view after in one turn",
         [](RebuildProbe& probe) {
             probe.counters.at("item 0").set(7);
             probe.counters.at("item 1").set(8);
             probe.counters.at("after").set(9);
         },
         Then::nothing},
        {"the list empties: its counters leave with their state", set("list", 9),
         Then::buildFromRoot},
        // The probe still holds the handle of the counter that left.
        {"a state that left changes", set("item 1", 3), Then::nothing},
        {"the view after the list once more", set("after", 10), Then::nothing},
        {"the list comes back with fresh counters", set("list", 11), Then::buildFromRoot},
        {"the fresh second counter", set("item 1", 4), Then::nothing},
    };

    ASSERT_EQ(RebuildPair::page(keeping), RebuildPair::page(pair.building));
    for (auto const& step : steps) {
        pair.both([&](RebuildModel&, RebuildProbe& probe) { step.change(probe); });
        pair.update();
        EXPECT_EQ(RebuildPair::page(keeping), RebuildPair::page(pair.building))
            << "after " << step.name;
        EXPECT_EQ(keeping.window().snapshot().html, HtmlRenderer(keeping.frame()).render()->html())
            << "after " << step.name;
        if (step.then != Then::buildFromRoot)
            continue;
        // A frame built from the root keeps every label whose text stayed.
        std::map<std::string, int> const labelBuilds = kept.builds;
        pair.both([&](RebuildModel& model, RebuildProbe&) {
            model.title = std::string("after ") + step.name;
        });
        pair.modelChanged();
        pair.update();
        EXPECT_EQ(RebuildPair::page(keeping), RebuildPair::page(pair.building))
            << "built from the root after " << step.name;
        for (auto const& label : {"steady", "label 0", "label 1"})
            EXPECT_EQ(kept.builds[label], labelBuilds.contains(label) ? labelBuilds.at(label) : 0)
                << label << " was built again after " << step.name;
    }
}

namespace {

// A view with state of its own whose column animates after each change of its count.
struct RebuildPulse {
    RebuildProbe* probe;
    Node body(ViewContext& ctx) const {
        auto count = ctx.state<int>(0);
        probe->counters.insert_or_assign("pulse", count);
        return VStack({}, Text("pulse " + std::to_string(*count)))
            .animation(Animation::easeOut(0.3), *count);
    }
};

// A view with inputs around it: a rebuild of the pulse alone starts the animation inside it.
struct RebuildAroundPulse {
    int input;
    RebuildProbe* probe;
    auto inputs() const { return std::tie(input); }
    Node body(ViewContext&) const {
        return VStack({}, Text("around " + std::to_string(input)),
                      Node(RebuildPulse{probe}).id("pulse"));
    }
};

} // namespace

// An animation started by a view rebuilt alone lies inside the views around it. A frame built
// from the root while it runs must build those views again rather than keep them: a kept view
// would lose the animation's timing and leave the next rebuild inside it pointing past the log.
TEST(SubtreeRebuild, AViewAroundAnAnimationStartedInsideItIsNotKeptWhileItRuns) {
    RebuildPair pair([](RebuildModel* model, RebuildProbe* probe) {
        return VStack({}, Text(model->title),
                      Node(RebuildAroundPulse{model->keptInput, probe}).id("around"));
    });
    for (int round = 1; round <= 3; ++round) {
        pair.both(
            [&](RebuildModel&, RebuildProbe& probe) { probe.counters.at("pulse").set(round); });
        pair.update();
        EXPECT_EQ(RebuildPair::page(pair.keeping), RebuildPair::page(pair.building))
            << "pulse rebuilt alone, round " << round;
        pair.both([&](RebuildModel& model, RebuildProbe&) {
            model.title = "Title " + std::to_string(round);
        });
        pair.modelChanged();
        pair.update();
        EXPECT_EQ(RebuildPair::page(pair.keeping), RebuildPair::page(pair.building))
            << "built from the root while the animation runs, round " << round;
        EXPECT_NE(RebuildPair::page(pair.keeping).find("--qb-tr"), std::string::npos)
            << "the running animation's timing, round " << round;
    }
}

namespace {

// A stage whose beat cross-fades: each beat's view enters with a transition under an animation
// of the beat, over a view with state of its own.
struct RebuildStage {
    RebuildProbe* probe;
    Node body(ViewContext& ctx) const {
        auto beat = ctx.state<int>(0);
        probe->counters.insert_or_assign("beat", beat);
        int const n = *beat;
        return VStack({}, If(n % 2 == 0, Text("even beat").transition(Transition::fade())),
                      If(n % 2 == 1, Text("odd beat").transition(Transition::fade())),
                      Node(RebuildCounter{"under", probe}).id("under"))
            .animation(Animation::easeOut(0.24), n);
    }
};

} // namespace

// A change of state outside a running animation or entering transition rebuilds only its view:
// the page keeps the animation's timing as a whole build writes it. A view under the animation
// is still built with the whole frame, and so is any change once the animation may have ended,
// so that it leaves the page as a whole build drops it.
TEST(SubtreeRebuild, AChangeBesideARunningAnimationShowsWhatBuildingEverythingShows) {
    using std::chrono::milliseconds;
    RebuildPair pair([](RebuildModel* model, RebuildProbe* probe) {
        ++probe->builds["root"];
        return VStack({}, Text(model->title), Node(RebuildCounter{"beside", probe}).id("beside"),
                      Node(RebuildStage{probe}).id("stage"));
    });
    enum class Built { alone, whole };
    struct Step {
        const char* name;
        milliseconds wait; // the time that passes before the change
        const char* counter;
        Built built;
        bool running; // the page holds the animation's timing
    };
    std::vector<Step> const steps{
        {"a beat starts the fade; its view enters", milliseconds(0), "beat", Built::alone, true},
        {"a view beside the running fade", milliseconds(0), "beside", Built::alone, true},
        {"a view under the running fade", milliseconds(0), "under", Built::whole, true},
        {"the view beside it later in the fade", milliseconds(100), "beside", Built::alone, true},
        {"the fade's own view while it runs", milliseconds(0), "beat", Built::alone, true},
        {"the view beside it as the fade ends, before it settles", milliseconds(240), "beside",
         Built::whole, false},
        {"the view beside it after the fade settled", milliseconds(1000), "beside", Built::alone,
         false},
    };
    ASSERT_EQ(RebuildPair::page(pair.keeping), RebuildPair::page(pair.building));
    for (auto const& step : steps) {
        for (TestHost* host : {&pair.keeping, &pair.building})
            host->advance(step.wait);
        int const rootBuilds = pair.keptProbe.builds["root"];
        pair.both([&](RebuildModel&, RebuildProbe& probe) {
            auto counter = probe.counters.at(step.counter);
            counter.set(*counter + 1);
        });
        pair.update();
        std::string const kept = RebuildPair::page(pair.keeping);
        EXPECT_EQ(kept, RebuildPair::page(pair.building)) << "after " << step.name;
        EXPECT_EQ(kept, HtmlRenderer(pair.keeping.frame()).render()->html())
            << "after " << step.name;
        EXPECT_EQ(pair.keptProbe.appeared, pair.wholeProbe.appeared) << "after " << step.name;
        EXPECT_EQ(pair.keptProbe.disappeared, pair.wholeProbe.disappeared) << "after " << step.name;
        EXPECT_EQ(kept.find("--qb-tr") != std::string::npos, step.running) << step.name;
        EXPECT_EQ(pair.keptProbe.builds["root"] == rootBuilds, step.built == Built::alone)
            << step.name;
    }
}
