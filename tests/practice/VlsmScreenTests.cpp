#include "model/AppModelFixture.h"
#include "practice/vlsm/VlsmEx.h"
#include "theme/Palette.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/testing/TestHost.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qb::ui;

// Two tasks of two subnets each (the first row of the second /30), and one that cannot be laid
// out.
constexpr const char* netContent = R"({
  "net": {
    "tasks": [{"prompt": "Split 10.0.0.0/24", "solution": "A /25, B /26"},
              {"prompt": "Split 10.1.0.0/29", "solution": "A /30, B /30"},
              {"prompt": "Impossible", "solution": "Too many hosts"}],
    "answers": [
      [{"pfx": 25, "net": "10.0.0.0", "bcast": "10.0.0.127", "lo": "10.0.0.1", "hi": "10.0.0.126"},
       {"pfx": 26, "net": "10.0.0.128", "bcast": "10.0.0.191", "lo": "10.0.0.129",
        "hi": "10.0.0.190"}],
      [{"pfx": 30, "net": "10.1.0.0", "bcast": "10.1.0.3", "lo": "10.1.0.1", "hi": "10.1.0.2"},
       {"pfx": 30, "net": "10.1.0.4", "bcast": "10.1.0.7", "lo": "10.1.0.5", "hi": "10.1.0.6"}],
      [{"pfx": 0}]
    ]
  }
})";

// The page on a window that keeps unchanged views and on one that builds everything, driven
// alike.
class VlsmPage : public qb::test::AppModelFixture {
protected:
    TestHost keeping;
    TestHost building{Window::Options{.renderHtml = true, .reuseViews = false}};
    qb::ObserverToken token;

    void SetUp() override {
        contentText = netContent;
        start();
        token = model->observers().subscribe([this] {
            keeping.window().setNeedsUpdate();
            building.window().setNeedsUpdate();
        });
        qb::AppModel* m = model.get();
        for (TestHost* host : {&keeping, &building}) {
            host->setEnvironment<qb::PaletteKey>(qb::themePalette(qb::ColorMode::light));
            host->show([m] { return Node(qb::VlsmEx{m, qb::J()}); });
        }
    }

    // The row `row` of task `task` as the window holds it.
    static TestNode rowOf(TestHost& host, std::size_t task, std::size_t row) {
        return host.find(byId("task" + std::to_string(task))).find(byId(std::to_string(row)));
    }
    static TestNode field(TestHost& host, const std::string& name, std::size_t task = 0) {
        return host.find(byId("task" + std::to_string(task))).find(byLabel(name));
    }
    // What the field shows as typed.
    static std::string typedIn(const TestNode& field) {
        const TestNode input = field.find(byRole(Role::textField));
        return input ? input.data<TextFieldData>().text.get() : "(no field)";
    }
};

TEST_F(VlsmPage, EveryChangeShowsAsAFreshBuildShowsIt) {
    struct Step {
        const char* name;
        std::function<bool(TestHost&)> act;
        // The rows it changes, as (task, row); every other row must stay as it was.
        std::vector<std::pair<std::size_t, std::size_t>> changes;
    };
    const std::vector<Step> steps{
        {"a keystroke in row A",
         [](TestHost& h) { return field(h, "Podsíť A: síť").type("1"); },
         {{0, 0}}},
        {"the next keystroke",
         [](TestHost& h) { return field(h, "Podsíť A: síť").type("10"); },
         {{0, 0}}},
        {"a keystroke in row A's broadcast",
         [](TestHost& h) { return field(h, "Podsíť A: broadcast").type("1"); },
         {{0, 0}}},
        {"a keystroke in row A's first host",
         [](TestHost& h) { return field(h, "Podsíť A: první uzel").type("2"); },
         {{0, 0}}},
        {"a keystroke in row A's last host",
         [](TestHost& h) { return field(h, "Podsíť A: poslední uzel").type("3"); },
         {{0, 0}}},
        {"row A's network cleared",
         [](TestHost& h) { return field(h, "Podsíť A: síť").type(""); },
         {{0, 0}}},
        {"row A's network typed again",
         [](TestHost& h) { return field(h, "Podsíť A: síť").type("10"); },
         {{0, 0}}},
        {"a keystroke in row B",
         [](TestHost& h) { return field(h, "Podsíť B: broadcast").type("10.0.0.191"); },
         {{0, 1}}},
        {"the same row of the next task",
         [](TestHost& h) { return field(h, "Podsíť B: broadcast", 1).type("10.1"); },
         {{1, 1}}},
        {"the prefix of row B picked",
         [](TestHost& h) {
             if (!rowOf(h, 0, 1).find(byRole(Role::button)).tap())
                 return false;
             h.update();
             return h.sheet().find(byText("/26")).tap();
         },
         {{0, 1}}},
        {"a check with rows missing",
         [](TestHost& h) { return h.find(byText("check")).tap(); },
         {}},
        {"the second task's solution",
         [](TestHost& h) { return h.find(byId("task1")).find(byText("net_solution")).tap(); },
         {{1, 0}, {1, 1}}},
        {"the dark colours",
         [](TestHost& h) {
             h.setEnvironment<qb::PaletteKey>(qb::themePalette(qb::ColorMode::dark));
             return true;
         },
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"a keystroke in the dark",
         [](TestHost& h) { return field(h, "Podsíť A: poslední uzel").type("34"); },
         {{0, 0}}},
    };
    const auto rowHashes = [](TestHost& host) {
        std::vector<std::uint64_t> hashes;
        for (std::size_t task = 0; task < 2; ++task)
            for (std::size_t row = 0; row < 2; ++row)
                hashes.push_back(rowOf(host, task, row).node().contentHash());
        return hashes;
    };
    ASSERT_EQ(keeping.html(), building.html());
    for (const Step& step : steps) {
        const std::vector<std::uint64_t> before = rowHashes(keeping);
        for (TestHost* host : {&keeping, &building}) {
            ASSERT_TRUE(step.act(*host)) << step.name;
            host->update();
        }
        EXPECT_EQ(keeping.html(), building.html()) << "after " << step.name;
        EXPECT_EQ(keeping.html(), HtmlRenderer(keeping.frame()).render()->html())
            << "after " << step.name;
        const std::vector<std::uint64_t> after = rowHashes(keeping);
        for (std::size_t task = 0; task < 2; ++task) {
            for (std::size_t row = 0; row < 2; ++row) {
                const bool changed = std::find(step.changes.begin(), step.changes.end(),
                                               std::pair{task, row}) != step.changes.end();
                EXPECT_EQ(after[task * 2 + row] != before[task * 2 + row], changed)
                    << step.name << ": task " << task << " row " << row;
            }
        }
    }
    EXPECT_EQ(typedIn(field(keeping, "Podsíť A: síť")), "10");
    EXPECT_EQ(typedIn(field(keeping, "Podsíť A: broadcast")), "1");
    EXPECT_EQ(typedIn(field(keeping, "Podsíť A: první uzel")), "2");
    EXPECT_EQ(typedIn(field(keeping, "Podsíť A: poslední uzel")), "34");
    EXPECT_EQ(typedIn(field(keeping, "Podsíť B: broadcast")), "10.0.0.191");
    EXPECT_TRUE(rowOf(keeping, 0, 1).find(byText("/26")));
    EXPECT_EQ(typedIn(field(keeping, "Podsíť B: síť", 1)), "10.1.0.4");
}

TEST_F(VlsmPage, RowsTypedAndPickedPassTheCheckAndTheSolutionsFinishTheLesson) {
    const std::vector<std::vector<std::string>> rows{
        {"10.0.0.0", "10.0.0.127", "10.0.0.1", "10.0.0.126"},
        {"10.0.0.128", "10.0.0.191", "10.0.0.129", "10.0.0.190"}};
    const std::vector<std::string> prefixes{"/25", "/26"};
    const std::vector<std::string> names{"síť", "broadcast", "první uzel", "poslední uzel"};
    ASSERT_TRUE(keeping.find(byText("check")).tap());
    keeping.update();
    EXPECT_TRUE(keeping.contains(byText("feedback_retry"))) << "empty rows";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string letter(1, static_cast<char>('A' + r));
        for (std::size_t f = 0; f < names.size(); ++f)
            ASSERT_TRUE(field(keeping, "Podsíť " + letter + ": " + names[f]).type(rows[r][f]));
        ASSERT_TRUE(rowOf(keeping, 0, r).find(byRole(Role::button)).tap());
        keeping.update();
        ASSERT_TRUE(keeping.sheet().find(byText(prefixes[r])).tap());
        keeping.update();
        EXPECT_EQ(keeping.presentationCount(), 0U) << "a pick closes the picker";
    }
    ASSERT_TRUE(keeping.find(byText("check")).tap());
    keeping.update();
    EXPECT_TRUE(keeping.contains(byText("feedback_ok")));
    EXPECT_FALSE(model->progress().done("net.1"));
    for (const char* task : {"task1", "task2"}) {
        ASSERT_TRUE(keeping.find(byId(task)).find(byText("net_solution")).tap());
        keeping.update();
    }
    EXPECT_TRUE(model->progress().done("net.1"));
}

// A field focused, typed in and left at a person's pace: each focus animates the field and
// settles before the next step, and the page stays the one a fresh build shows, whichever row
// the next change lands in.
TEST_F(VlsmPage, FocusAndKeystrokesAtAPersonsPaceShowAsAFreshBuild) {
    const auto input = [](const std::string& name) {
        return [name](TestHost& h) { return field(h, name).find(byRole(Role::textField)); };
    };
    const auto aNet = input("Podsíť A: síť");
    const auto bBroadcast = input("Podsíť B: broadcast");
    struct Step {
        const char* name;
        std::function<bool(TestHost&)> act;
    };
    const std::vector<Step> steps{
        {"row A's network focused", [&](TestHost& h) { return aNet(h).setFocused(true); }},
        {"a keystroke there", [&](TestHost& h) { return aNet(h).type("1"); }},
        {"the field left", [&](TestHost& h) { return aNet(h).setFocused(false); }},
        {"row B's broadcast focused", [&](TestHost& h) { return bBroadcast(h).setFocused(true); }},
        {"a keystroke there", [&](TestHost& h) { return bBroadcast(h).type("10"); }},
        {"row A typed in again", [&](TestHost& h) { return aNet(h).type("10"); }},
        {"the prefix of row A picked",
         [](TestHost& h) {
             if (!rowOf(h, 0, 0).find(byRole(Role::button)).tap())
                 return false;
             h.update();
             return h.sheet().find(byText("/25")).tap();
         }},
        {"row B typed in after the pick", [&](TestHost& h) { return bBroadcast(h).type("10.0"); }},
    };
    for (const Step& step : steps) {
        for (TestHost* host : {&keeping, &building}) {
            ASSERT_TRUE(step.act(*host)) << step.name;
            host->advance(std::chrono::seconds(1));
        }
        EXPECT_EQ(keeping.html(), building.html()) << "after " << step.name;
    }
    EXPECT_EQ(typedIn(field(keeping, "Podsíť A: síť")), "10");
    EXPECT_EQ(typedIn(field(keeping, "Podsíť B: broadcast")), "10.0");
    EXPECT_TRUE(rowOf(keeping, 0, 0).find(byText("/25")));
}

} // namespace
