#include "platform/ManualMainQueue.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/Window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qb::ui;

namespace {

struct Recorder {
    std::vector<WindowUpdate> updates;
    void attach(Window& w) {
        w.onUpdate([this](const WindowUpdate& u) { updates.push_back(u); });
    }
};

Node list(int changed, const std::string& text) {
    std::vector<Node> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(HStack({}, Text("row " + std::to_string(i)), Spacer(),
                              Text(i == changed ? text : "same")));
    return VStack({}, std::move(rows));
}

} // namespace

TEST(FrameDiff, TheFirstFrameIsAResetAndAChangedTextSendsOnlyThatText) {
    qb::ManualMainQueue queue;
    std::string text = "before";
    Window window(queue, [&] { return list(117, text); });
    Recorder r;
    r.attach(window);
    window.update();
    ASSERT_EQ(r.updates.size(), 1u);
    EXPECT_TRUE(r.updates[0].reset);

    text = "after";
    window.update();
    ASSERT_EQ(r.updates.size(), 2u);
    auto const& u = r.updates[1];
    EXPECT_FALSE(u.reset);
    ASSERT_EQ(u.ops.size(), 1u);
    EXPECT_EQ(u.ops[0].kind, PatchOp::Kind::content);
    EXPECT_EQ(u.ops[0].html, "after");
}

// What the diff sends for one changed leaf or its parent, against what the page must end with.
TEST(FrameDiff, ALeafSendsItsNewContentAndOnlyTheStartTagsThatChanged) {
    struct Case {
        const char* name;
        Node before;
        Node after;
        std::vector<PatchOp::Kind> kinds;
    };
    const std::vector<Case> cases{
        {"text alone", Text("a < b"), Text("a > b"), {PatchOp::Kind::content}},
        {"text and colour",
         Text("one").foregroundColor(Color::rgb(0x112233)),
         Text("two").foregroundColor(Color::rgb(0x445566)),
         {PatchOp::Kind::attributes, PatchOp::Kind::content}},
        {"text emptied", Text("one"), Text(""), {PatchOp::Kind::content}},
        {"child added",
         HStack({}, Text("one")),
         HStack({}, Text("one"), Text("two")),
         {PatchOp::Kind::insertChild}},
    };
    for (const auto& c : cases) {
        qb::ManualMainQueue queue;
        bool second = false;
        Window window(queue, [&] { return VStack({}, Text("kept"), second ? c.after : c.before); });
        Recorder r;
        r.attach(window);
        window.update();
        const std::string full = [&] {
            qb::ManualMainQueue q;
            Window fresh(q, [&] { return VStack({}, Text("kept"), c.after); });
            Recorder fr;
            fr.attach(fresh);
            fresh.update();
            return fr.updates.at(0).html;
        }();
        second = true;
        window.update();
        ASSERT_EQ(r.updates.size(), 2u) << c.name;
        std::vector<PatchOp::Kind> kinds;
        for (const auto& op : r.updates[1].ops) {
            kinds.push_back(op.kind);
            // Each piece sent is a piece of the page a full render gives.
            EXPECT_NE(full.find(op.html), std::string::npos) << c.name << ": " << op.html;
            EXPECT_EQ(op.html.find("kept"), std::string::npos) << c.name;
        }
        EXPECT_EQ(kinds, c.kinds) << c.name;
    }
}

TEST(FrameDiff, NothingChangedSendsNothing) {
    qb::ManualMainQueue queue;
    Window window(queue, [&] { return list(3, "x"); });
    Recorder r;
    r.attach(window);
    window.update();
    window.update();
    EXPECT_EQ(r.updates.size(), 1u);
}

TEST(FrameDiff, AnAttributeChangeKeepsTheChildren) {
    qb::ManualMainQueue queue;
    double opacity = 1;
    Window window(queue, [&] { return list(3, "x").opacity(opacity); });
    Recorder r;
    r.attach(window);
    window.update();
    opacity = 0.5;
    window.update();
    ASSERT_EQ(r.updates.size(), 2u);
    ASSERT_EQ(r.updates[1].ops.size(), 1u);
    EXPECT_EQ(r.updates[1].ops[0].kind, PatchOp::Kind::attributes);
    EXPECT_NE(r.updates[1].ops[0].html.find("opacity:0.5"), std::string::npos);
    EXPECT_EQ(r.updates[1].ops[0].html.find("row 1"), std::string::npos);
}

TEST(FrameDiff, UnchangedSubtreesAreReusedButFollowWhatTheyInherit) {
    qb::ManualMainQueue queue;
    bool disabled = false;
    std::string title = "one";
    Window window(queue, [&] {
        return VStack({}, VStack({}, Button("Go", [] {}), Text(title)).disabled(disabled),
                      list(3, "x"));
    });
    Recorder r;
    r.attach(window);
    window.update();
    disabled = true; // only the outer modifier changes; the button below must still re-render
    window.update();
    ASSERT_EQ(r.updates.size(), 2u);
    std::string sent;
    for (auto const& op : r.updates[1].ops)
        sent += op.html;
    EXPECT_NE(sent.find(" disabled aria-disabled=\"true\">"), std::string::npos);
    EXPECT_EQ(sent.find("row 1"), std::string::npos);
    title = "two";
    window.update();
    ASSERT_EQ(r.updates.size(), 3u);
    ASSERT_EQ(r.updates[2].ops.size(), 1u);
    EXPECT_EQ(r.updates[2].ops[0].kind, PatchOp::Kind::content);
    EXPECT_EQ(r.updates[2].ops[0].html, "two");
}
