/*
 * Exercises how view state is kept, moved and dropped between frames. Each host test gives
 * TestHost a closure that builds the tree, then taps a button or changes a captured variable and
 * looks for the text of the next frame. A tap brings that frame by itself; a variable changed from
 * outside needs setNeedsUpdate and then update. The last test needs no host and inspects a Node
 * directly.
 */
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace qb::ui;

namespace {

struct Counter {
    std::string name;
    Node body(ViewContext& ctx) const {
        // Zero applies only when no state is held for this view yet; later frames get the kept
        // value. The button captures the handle by copy, so it still works after body returns.
        auto count = ctx.state<int>(0);
        return VStack({}, Text(name + ": " + std::to_string(*count)),
                      Button("Add", [count] { count.set(*count + 1); }).id("add-" + name));
    }
};

} // namespace

TEST(ViewState, ATapChangesStateAndTheNextFrameShowsIt) {
    TestHost host;
    host.show([] { return Node(Counter{"a"}); });
    ASSERT_TRUE(host.contains(byText("a: 0")));
    EXPECT_TRUE(host.find(byText("Add")).tap());
    EXPECT_TRUE(host.contains(byText("a: 1")));
    // Looked up again, by id this time, because the first tap has led to a new frame.
    host.find(byId("add-a")).tap();
    EXPECT_TRUE(host.contains(byText("a: 2")));
}

TEST(ViewState, StateFollowsExplicitIdsNotPositions) {
    TestHost host;
    std::vector<std::string> names{"a", "b"};
    host.show([&] {
        return VStack({}, ForEach(
                              names, [](const std::string& n) { return Counter{n}; },
                              [](const std::string& n) { return n; }));
    });
    // Only b is raised, so the counts differ. Were state tied to position, the swap would show "b:
    // 0" and "a: 1".
    host.find(byId("add-b")).tap();
    ASSERT_TRUE(host.contains(byText("b: 1")));
    names = {"b", "a"}; // reorder: b keeps its count in its new position
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_TRUE(host.contains(byText("b: 1")));
    EXPECT_TRUE(host.contains(byText("a: 0")));
}

TEST(ViewState, AViewThatLeavesTheScreenComesBackFresh) {
    TestHost host;
    bool shown = true;
    host.show([&] {
        return VStack({}, If(shown, Node(Counter{"a"})), Button("Toggle", [&] { shown = !shown; }));
    });
    host.find(byText("Add")).tap();
    ASSERT_TRUE(host.contains(byText("a: 1")));
    // Hiding the counter discards its state, so the second toggle starts it from 0 and not from 1.
    host.find(byText("Toggle")).tap();
    EXPECT_FALSE(host.contains(byText("a: 1")));
    host.find(byText("Toggle")).tap();
    EXPECT_TRUE(host.contains(byText("a: 0")));
}

TEST(ViewState, ADifferentViewTypeAtTheSamePositionStartsFresh) {
    struct Other {
        Node body(ViewContext& ctx) const {
            // Sits where Counter kept its int, so reusing that state would bring a value of the
            // wrong type.
            auto text = ctx.state<std::string>("fresh");
            return Text(*text);
        }
    };
    TestHost host;
    bool first = true;
    host.show([&] { return first ? Node(Counter{"a"}) : Node(Other{}); });
    host.find(byText("Add")).tap();
    first = false;
    host.window().setNeedsUpdate();
    host.update();
    EXPECT_TRUE(host.contains(byText("fresh")));
}

TEST(Nodes, AModifierAddedConditionallyKeepsTheNode) {
    Node node = Text("kept");
    // The node is moved into padding and the result assigned back, which lets a modifier be added
    // inside an if. It joins the node's own list, so text() still answers.
    node = std::move(node).padding(4);
    EXPECT_EQ(node.text(), "kept");
    EXPECT_EQ(node.modifiers().size(), 1u);
}
