#include "platform/ManualMainQueue.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(u.ops[0].kind, PatchOp::Kind::replace);
    EXPECT_NE(u.ops[0].html.find(">after</span>"), std::string::npos);
    EXPECT_LT(u.ops[0].html.size(), 80u);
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
    EXPECT_NE(r.updates[2].ops[0].html.find(">two</span>"), std::string::npos);
}
