// How the renderer marks what the style sheet needs to lay a view out as it was meant: the
// words a view keeps in a row, figures and long words, icons on their shapes, overlapping
// stacks.
#include "ui/Controls.h"
#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/State.h"
#include "ui/Text.h"
#include "ui/testing/TestHost.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qb::ui;

namespace {

// The start tag of the first element after `from` in `html`, without its id.
std::string startTagAfter(const std::string& html, size_t from) {
    auto const open = html.find('<', from);
    std::string tag = html.substr(open, html.find('>', open) + 1 - open);
    if (auto const id = tag.find(" id=\""); id != std::string::npos)
        tag.erase(id, tag.find('"', id + 5) + 1 - id);
    return tag;
}

// The start tag of the element of class `cls` whose text is `text`.
std::string elementWithText(const std::string& html, const std::string& text) {
    auto const at = html.find(">" + text + "<");
    if (at == std::string::npos)
        return {};
    return startTagAfter(html, html.rfind('<', at));
}

bool hasClass(const std::string& tag, const std::string& name) {
    auto const at = tag.find("class=\"");
    if (at == std::string::npos)
        return false;
    std::string const names = " " + tag.substr(at + 7, tag.find('"', at + 7) - at - 7) + " ";
    return names.find(" " + name + " ") != std::string::npos;
}

} // namespace

TEST(TextLayout, AViewKeepsItsWordsInARowUnlessSomethingInItGivesWay) {
    // kw keeps a view at least as wide as its longest word; a view that holds something that
    // may narrow below its content (a text cut with an ellipsis, a field) gives way instead.
    struct Case {
        const char* label;
        std::function<Node()> view;
        bool keepsWords;
    };
    std::vector<Case> const cases{
        {"a button's label", [] { return Button(Text("Pokračovat"), [] {}); }, true},
        {"a wrapping label", [] { return Text("Jazyk rozhraní"); }, true},
        {"a text cut to one line", [] { return Text("Dagmar L.").lineLimit(1); }, false},
        {"a column holding a text cut to one line",
         [] { return VStack({}, Text("Adresace IPv4").lineLimit(1), Text("12")); }, false},
        {"a fixed width around a text cut to one line",
         [] { return Text("Program.cs").lineLimit(1).frame(120, 20); }, true},
        {"a field", [] { return TextField("Zpráva", Binding<std::string>::constant("")); }, false},
        {"a shape", [] { return Circle().fill(Color::black); }, false},
    };
    for (auto const& c : cases) {
        TestHost host;
        host.show([&] { return HStack({}, c.view()); });
        std::string const html = host.html();
        auto const row = html.find("class=\"h");
        ASSERT_NE(row, std::string::npos) << c.label;
        std::string const child = startTagAfter(html, html.find('>', row) + 1);
        EXPECT_EQ(hasClass(child, "kw"), c.keepsWords) << c.label << ": " << child;
    }
}

TEST(TextLayout, FiguresStayOnOneLineAndOnlyLongWordsBreakAnywhere) {
    struct Case {
        const char* text;
        bool figure;
        bool breaksAnywhere;
    };
    std::vector<Case> const cases{
        {"0 / 20", true, false},
        {"Předmětů: 12", true, false},
        {"špatně 3×", true, false},
        {"Vysvětlit", false, false},
        {"Ve 2025 přibyly lekce pro všechny čtyři ročníky", false, false},
        {"Viz https://example.org/docs/networking/subnets", false, true},
        {"Nejneobhospodařovávatelnější", false, true},
        // Counted in characters, not bytes: twenty characters in 26 bytes are a figure,
        // and a word of 23 letters, each of two bytes, is still a word.
        {"Úspěšnost žáků: 12 %", true, false},
        {"ěščřžýáíéěščřžýáíéěščřž", false, false},
    };
    TestHost host;
    host.show([&] {
        std::vector<Node> texts;
        for (auto const& c : cases)
            texts.push_back(Text(c.text));
        return VStack({}, std::move(texts));
    });
    std::string const html = host.html();
    for (auto const& c : cases) {
        std::string const tag = elementWithText(html, c.text);
        ASSERT_FALSE(tag.empty()) << c.text;
        EXPECT_EQ(hasClass(tag, "fig"), c.figure) << c.text;
        EXPECT_EQ(hasClass(tag, "brk"), c.breaksAnywhere) << c.text;
    }
}

TEST(IconLayout, WhatHoldsAFixedFrameKeepsItsSizeInARow) {
    // A fixed frame never shrinks; nor does what holds it and nothing else (its padding, its
    // background, a stack of fixed views), or the frame would overflow a squeezed holder onto
    // the text beside it.
    struct Case {
        const char* label;
        std::function<Node()> view;
        bool keepsWidth;
        bool keepsHeight;
    };
    auto const icon = [](double size) {
        return ZStack({}, Icon("ph-lightbulb").frame(size, size));
    };
    std::vector<Case> const cases{
        {"an icon in a stack of its own", [&] { return icon(16); }, true, true},
        {"a padded icon", [&] { return icon(19).padding(Edges::top, 1); }, true, true},
        {"a disc and its icon",
         [&] { return ZStack({}, Circle().fill(Color::black).frame(64, 64), icon(34)); }, true,
         true},
        {"a button of an icon", [&] { return Button(icon(18).padding(6), [] {}); }, true, true},
        {"a fixed width only", [] { return Text("Program.cs").frame(FrameSpec{.width = 90}); },
         true, false},
        {"a fixed frame stretched across the row",
         [&] { return icon(16).frame(FrameSpec{.maxWidth = infinity}); }, false, true},
        {"an icon beside a text", [&] { return HStack({}, icon(16), Text("Nápověda")); }, false,
         false},
        {"an icon and a spacer", [&] { return HStack({}, icon(16), Spacer()); }, false, false},
        {"a shape that fills", [] { return Circle().fill(Color::black); }, false, false},
    };
    for (auto const& c : cases) {
        TestHost host;
        host.show([&] { return HStack({}, c.view(), Text("Otázka o dvou řádcích")); });
        std::string const html = host.html();
        auto const row = html.find("class=\"h");
        ASSERT_NE(row, std::string::npos) << c.label;
        std::string const child = startTagAfter(html, html.find('>', row) + 1);
        EXPECT_EQ(hasClass(child, "fxw") || hasClass(child, "idw"), c.keepsWidth)
            << c.label << ": " << child;
        EXPECT_EQ(hasClass(child, "fxh") || hasClass(child, "idh"), c.keepsHeight)
            << c.label << ": " << child;
    }
}

TEST(IconLayout, AShapeBehindAnIconIsDrawnBehindItsElement) {
    // A template icon draws its colour through a mask of its own element: a fill, a border or
    // padding there would be masked with it (or replace the colour the mask shows), so they go
    // on an element around it. An icon given a font is as large as the font, inside its frame.
    struct Case {
        const char* label;
        std::function<Node()> icon;
        const char* iconClasses;
    };
    std::vector<Case> const cases{
        {"filled circle behind a framed icon",
         [] {
             return Icon("ph-lock").frame(32, 32).background(Circle().fill(Color::rgb(0xFFFFFF)));
         },
         "img tpl fxw fxh"},
        {"bordered circle around an icon with a font",
         [] {
             return Icon("ph-lock")
                 .font(Font::system(12))
                 .frame(32, 32)
                 .background(Circle().fill(Color::rgb(0xFFFFFF)))
                 .overlay(Circle().strokeBorder(Color::rgb(0x000000), 1));
         },
         "img tpl em"},
        {"padded icon on a rounded square",
         [] {
             return Icon("ph-lock").frame(20, 20).padding(5).background(
                 RoundedRectangle(9).fill(Color::rgb(0xFFFFFF)));
         },
         "img tpl fxw fxh"},
    };
    for (auto const& c : cases) {
        TestHost host;
        host.show([&] { return VStack({}, c.icon()); });
        std::string const html = host.html();
        auto const at = html.find("class=\"img tpl");
        ASSERT_NE(at, std::string::npos) << c.label;
        std::string const icon = startTagAfter(html, html.rfind('<', at));
        EXPECT_NE(icon.find(std::string("class=\"") + c.iconClasses + "\""), std::string::npos)
            << c.label << ": " << icon;
        EXPECT_EQ(icon.find("background:"), std::string::npos) << c.label << ": " << icon;
        EXPECT_EQ(icon.find("padding:"), std::string::npos) << c.label << ": " << icon;
        EXPECT_FALSE(hasClass(icon, "bd")) << c.label << ": " << icon;
        // The shape is drawn by an element that holds the icon.
        std::string const around = startTagAfter(html, html.rfind('<', html.rfind('<', at) - 1));
        EXPECT_NE(around.find("background:#ffffff"), std::string::npos)
            << c.label << ": " << around;
    }
}

TEST(StackLayout, NegativeSpacingBecomesAnOverlapInsteadOfADroppedGap) {
    // Browsers drop a negative gap; the style sheet pulls the views of an ng stack together
    // by --ng and paints them in their order.
    struct Case {
        const char* label;
        std::function<Node()> stack;
        const char* tag;
    };
    std::vector<Case> const cases{
        {"column pulled together",
         [] { return VStack({.spacing = -10}, Text("Ahoj,"), Text("maturito!")); },
         "<div class=\"v ng kw\" style=\"gap:0;--ng:-10px;\">"},
        {"row pulled together", [] { return HStack({.spacing = -4}, Text("a"), Text("b")); },
         "<div class=\"h ng kw\" style=\"gap:0;--ng:-4px;\">"},
        {"column spaced apart", [] { return VStack({.spacing = 12}, Text("a"), Text("b")); },
         "<div class=\"v kw\" style=\"gap:12px;\">"},
    };
    for (auto const& c : cases) {
        TestHost host;
        host.show([&] { return VStack({}, c.stack()); });
        std::string const html = host.html();
        // The stack is the first element inside the root column.
        auto const root = html.find("class=\"v");
        ASSERT_NE(root, std::string::npos) << c.label;
        EXPECT_EQ(startTagAfter(html, html.find('>', root) + 1), c.tag) << c.label;
    }
}
