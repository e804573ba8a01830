/*
 * Builds small view trees in a TestHost and checks what the page resolves and how it answers
 * input: inherited text attributes, typing, focus, taps, drags, bound controls and drawing on a
 * canvas. Where a test needs state, it keeps it in locals that the closure passed to show captures
 * by reference. It then finds a node by text, role or id, acts on it, and checks the locals or
 * looks up the rebuilt page.
 */
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/View.h"
#include "ui/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace qb::ui;

TEST(TestHost, ReadsAttributesAsThePageResolvesThem) {
    TestHost host;
    host.show([] {
        return VStack({}, Text("title").font(Font::system(TextStyle::headline)),
                      VStack({}, Text("body").fontWeight(FontWeight::bold)).opacity(0.5),
                      Text("card")
                          .padding(Edges::horizontal, 14)
                          .padding(Edges::vertical, 10)
                          .background(RoundedRectangle(12).fill(Color::rgb(0xDDF1E3)))
                          .overlay(RoundedRectangle(12).strokeBorder(Color::rgb(0x1E8A4C), 1.5)),
                      Text("sel").accessibilityAddTraits(AccessibilityTrait::selected |
                                                         AccessibilityTrait::header))
            .font(Font::system(TextStyle::body).monospacedDigit())
            .foregroundColor(Color::rgb(0x17130F))
            .opacity(0.8);
    });
    auto title = host.find(byText("title"));
    // The headline font on the text itself wins over the body font of the outer stack. The colour,
    // which the text leaves unset, still comes from that stack.
    EXPECT_EQ(title.font().resolvedWeight(), FontWeight::semibold);
    EXPECT_DOUBLE_EQ(title.font().size(), 17);
    EXPECT_EQ(title.foregroundColor(), Color::rgb(0x17130F));

    auto body = host.find(byText("body"));
    // fontWeight replaces the weight alone, so the monospaced digits set on the outer stack's font
    // must survive it.
    EXPECT_EQ(body.font().resolvedWeight(), FontWeight::bold);
    EXPECT_TRUE(body.font().hasMonospacedDigits());
    // Opacities multiply down the tree instead of replacing each other: 0.8 on the outer stack
    // times 0.5 on the inner one is 0.4.
    EXPECT_DOUBLE_EQ(body.opacity(), 0.4);

    auto card = host.find(byText("card"));
    // The two padding calls touch different edges and add up: 10 above and below, 14 at either
    // side.
    EXPECT_EQ(card.padding(), (EdgeInsets{10, 14, 10, 14}));
    EXPECT_EQ(card.backgroundColor(), Color::rgb(0xDDF1E3));
    EXPECT_EQ(card.backgroundShape(), RoundedRectangle(12));
    auto const border = card.border();
    // Stops the test here when there is no border, since the lines below dereference it.
    ASSERT_TRUE(border);
    EXPECT_EQ(border->first, Color::rgb(0x1E8A4C));
    EXPECT_DOUBLE_EQ(border->second, 1.5);

    auto sel = host.find(byText("sel"));
    EXPECT_TRUE(sel.isSelected());
    EXPECT_TRUE(sel.isHeader());
    // The header trait alone makes this text findable as a heading; the larger headline font of
    // "title" does not.
    EXPECT_EQ(host.find(byRole(Role::heading)).text(), "sel");
}

TEST(TestHost, TypesIntoFieldsAndSubmits) {
    TestHost host;
    std::string typed;
    bool focused = false;
    std::vector<std::string> submitted;
    host.show([&] {
        return VStack(
            {},
            TextField("Answer", Binding<std::string>([&] { return typed; },
                                                     [&](std::string v) { typed = v; }))
                .focused(Binding<bool>([&] { return focused; }, [&](bool v) { focused = v; }))
                .onSubmit([&] { submitted.push_back(typed); }),
            Text("You typed " + typed));
    });
    auto field = host.find(byRole(Role::textField));
    // Focus set on the page has to arrive through the setter of the bool binding.
    field.setFocused(true);
    EXPECT_TRUE(focused);
    host.find(byRole(Role::textField)).type("Praha");
    // Shows the whole round trip: the setter stores the text in `typed`, and the tree is rebuilt
    // with a label made from it.
    EXPECT_TRUE(host.contains(byText("You typed Praha")));
    host.find(byRole(Role::textField)).submit();
    // The submit handler reads `typed` when it runs, so the typed value must have reached the
    // binding before it.
    EXPECT_EQ(submitted, (std::vector<std::string>{"Praha"}));
}

TEST(TestHost, TapsCarryTheirLocationAndDragsReportStartMoveAndEnd) {
    TestHost host;
    Point tapped;
    std::vector<Point> moves;
    // Optional, so a drag whose end is never reported differs from one that ends without moving.
    std::optional<DragValue> ended;
    host.show([&] {
        return VStack({}, Text("grid").onTapGestureAt([&](Point p) { tapped = p; }),
                      Text("pad").onDrag([&](const DragValue& v) { moves.push_back(v.location); },
                                         [&](const DragValue& v) { ended = v; }));
    });
    host.find(byText("grid")).tap({12, 30});
    EXPECT_EQ(tapped, (Point{12, 30}));
    host.find(byText("pad")).drag({0, 0}, {40, 20}, 4);
    // The change callback is expected three times for a drag given 4 as its last argument; the end
    // arrives through the second callback.
    EXPECT_EQ(moves.size(), 3u);
    ASSERT_TRUE(ended);
    // The translation is the end point less the start point, here {40, 20} less {0, 0}.
    EXPECT_EQ(ended->translation(), (Point{40, 20}));
}

TEST(TestHost, ControlsWriteThroughTheirBindings) {
    TestHost host;
    bool on = false;
    double volume = 0.5;
    int choice = 0;
    host.show([&] {
        return VStack(
            {}, Toggle(Text("Sound"), Binding<bool>([&] { return on; }, [&](bool v) { on = v; })),
            Slider(Binding<double>([&] { return volume; }, [&](double v) { volume = v; }), 0, 1,
                   0.25),
            SegmentedPicker({"A", "B", "C"},
                            Binding<int>([&] { return choice; }, [&](int v) { choice = v; })));
    });
    host.find(byRole(Role::toggle)).tap();
    EXPECT_TRUE(on);
    EXPECT_TRUE(host.find(byRole(Role::toggle)).isSelected());
    // The steps from 0 to 1 are 0.25 apart, and 0.6 lies 0.1 from 0.5 but 0.15 from 0.75.
    host.find(byRole(Role::slider)).slide(0.6);
    EXPECT_DOUBLE_EQ(volume, 0.5); // snapped to the step
    host.find(byRole(Role::slider)).slide(7);
    EXPECT_DOUBLE_EQ(volume, 1); // kept in range
    host.find(byRole(Role::picker)).select(2);
    EXPECT_EQ(choice, 2);
    // Valid choices are 0 to 2, so 9 names no segment and the bound value must stay as it was.
    host.find(byRole(Role::picker)).select(9);
    EXPECT_EQ(choice, 2);
}

TEST(Canvas, DrawsForTheMeasuredSize) {
    TestHost host;
    host.show([] {
        return Canvas([](CanvasContext& ctx) {
                   // Until a size is reported the width is below 2, so the closure returns without
                   // a path and the page has none to show.
                   if (ctx.size().width < 2)
                       return;
                   Path bar;
                   // At 280 by 36 the line runs from x = 280 / 14 = 20 to x = 280 * 3 / 14 = 60,
                   // at y = 36 / 2 = 18, which gives the path text expected below.
                   bar.moveTo({ctx.size().width / 14, ctx.size().height / 2});
                   bar.lineTo({ctx.size().width * 3 / 14, ctx.size().height / 2});
                   StrokeStyle s;
                   s.width = 11;
                   s.cap = LineCap::round;
                   ctx.stroke(bar, Color::rgb(0xD9612A, 0.32), s);
               })
            .id("ribbon");
    });
    EXPECT_EQ(host.html().find("<path"), std::string::npos); // nothing until measured
    host.find(byId("ribbon")).resize({280, 36});
    std::string const html = host.html();
    EXPECT_NE(html.find("viewBox=\"0 0 280 36\""), std::string::npos);
    EXPECT_NE(html.find("d=\"M20 18L60 18\""), std::string::npos);
    EXPECT_NE(html.find("stroke-linecap:round"), std::string::npos);
}
