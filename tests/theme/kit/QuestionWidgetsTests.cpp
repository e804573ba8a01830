/*
 * Renders question cards, answer chips, word fields, word slots and small chip buttons in a test
 * host and checks the node tree that results: colours, borders, padding, fonts, icons, animations
 * and taps. Several tests walk a table of cases in both colour modes and build a new host for each
 * case, so focus and environment do not carry over from one to the next. The mode is set before
 * the view is shown. Expected colours come from the same palette the host receives, so a test pins
 * which palette role a widget uses and not the colour value behind it.
 */
#include "KitHost.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;
using ui::byText;

// The node that carries the widget's rounded background.
ui::TestNode boxOf(ui::TestHost& host, double radius) {
    // The radius is the one thing that identifies the box, and the first match in tree order wins,
    // so an outer box with the same radius would be returned before an inner one. No match gives a
    // default node, which is what the ASSERT_TRUE after a lookup is there to catch.
    auto found = findWhere(host.root(), [&](const ui::TestNode& n) {
        return n.backgroundShape() == ui::RoundedRectangle(radius);
    });
    return found.empty() ? ui::TestNode{} : found.front();
}

// An empty prompt counts as no prompt, but the number 0 is a real number: {nullopt, ""} gives no
// header row, while {0, nullopt} gives one with the text "0".
TEST(QuestionCard, HeaderOnlyWithANumberOrPrompt) {
    struct Case {
        std::optional<long long> number;
        std::optional<std::string> prompt;
        std::vector<std::string> header; // texts of the header row
    } cases[] = {
        {std::nullopt, std::nullopt, {}},
        {std::nullopt, "", {}},
        {0, std::nullopt, {"0"}},
        {7, "Kolik je 2 + 2?", {"7", "Kolik je 2 + 2?"}},
        {std::nullopt, "Kolik je 2 + 2?", {"Kolik je 2 + 2?"}},
    };
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        for (const Case& c : cases) {
            // In the trace, -1 and "-" stand for a missing number and prompt, so a failure with an
            // empty prompt reads differently from one with none.
            SCOPED_TRACE(testing::Message() << modeName(mode) << " " << c.number.value_or(-1) << " "
                                            << c.prompt.value_or("-"));
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] {
                return QuestionCard{c.number, c.prompt, std::nullopt,
                                    [] { return ui::Text("answers"); }};
            });
            // Looking the card up by radius 18 also pins that radius: with another one there is no
            // match and the assertion below stops the test.
            auto card = boxOf(host, 18);
            ASSERT_TRUE(card);
            EXPECT_EQ(card.backgroundColor(), uiColor(p.surface));
            EXPECT_EQ(card.border(), std::make_pair(uiColor(p.line), 1.0));
            EXPECT_EQ(card.padding(), ui::EdgeInsets::all(16));
            EXPECT_EQ(card.frame()->maxWidth, ui::infinity);
            std::vector<ui::TestNode> rows;
            for (auto& child : card.children()) {
                if (child.kind() != ui::NodeKind::shape) { // not the card's own fill and border
                    rows.push_back(child);
                }
            }
            // The answers are the last row in every case, and a header adds one row above them.
            // This has to be an ASSERT, because rows.back() and rows[0] below need the elements to
            // exist.
            ASSERT_EQ(rows.size(), c.header.empty() ? 1u : 2u);
            EXPECT_EQ(rows.back().text(), "answers");
            // The card's defaults reach content that sets none.
            EXPECT_EQ(rows.back().foregroundColor(), uiColor(p.ink));
            EXPECT_EQ(rows.back().font().style(), ui::TextStyle::body);
            if (c.header.empty()) {
                continue;
            }
            EXPECT_EQ(rows[0].data<ui::StackData>().alignment.vertical,
                      ui::VerticalAlignment::firstTextBaseline);
            auto texts = rows[0].children();
            // Stops the test before the loop and the texts[0] and texts.back() lookups could index
            // past the end of either list.
            ASSERT_EQ(texts.size(), c.header.size());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                EXPECT_EQ(texts[i].text(), c.header[i]);
            }
            // The number comes first and the prompt last. For {7, "Kolik je 2 + 2?"} these are two
            // nodes; with just one of the two given, texts[0] and texts.back() are the same node.
            if (c.number) {
                EXPECT_EQ(texts[0].foregroundColor(), uiColor(p.accent.text));
                EXPECT_EQ(texts[0].font(),
                          displayFont(sharedDisplayFonts(), 19, ui::TextStyle::headline, false));
                EXPECT_EQ(texts[0].frame()->minWidth, 20);
            }
            if (c.prompt) {
                EXPECT_EQ(texts.back().font().resolvedWeight(), ui::FontWeight::semibold);
                EXPECT_EQ(texts.back().foregroundColor(), uiColor(p.ink));
            }
        }
    }
}

// A mark has three states: unset keeps the line colour at width 1, true gives success and false
// gives error, both at 1.5. Reduce motion is on for every case here, so the 0.28 animation must
// bring its own permission to run or it would be dropped.
TEST(QuestionCard, MarkSetsTheBorderAndAnimatesEvenWithReduceMotion) {
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        struct Case {
            Mark mark;
            Rgb border;
            double width;
        } cases[] = {{std::nullopt, p.line, 1}, {true, p.success, 1.5}, {false, p.error, 1.5}};
        for (const Case& c : cases) {
            ui::TestHost host;
            host.setReduceMotion(true);
            setMode(host, mode);
            // No answers are passed: the card takes a null content builder and still draws its
            // box.
            host.show([&] { return QuestionCard{1, "Q", c.mark, nullptr}; });
            auto card = boxOf(host, 18);
            EXPECT_EQ(card.border(), std::make_pair(uiColor(c.border), c.width));
            auto animation = animationOf(card);
            ASSERT_TRUE(animation);
            EXPECT_EQ(animation->duration(), 0.28);
            EXPECT_TRUE(animation->runsWithReduceMotion());
        }
    }
}

// The mark outranks the selection. "selected right" looks the same as "right" and "selected wrong"
// the same as "wrong"; the selection decides between the accent look and the plain one only while
// the mark is unset.
TEST(OptionChip, EveryStateInBothModes) {
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        const Accent& a = p.accent;
        struct Case {
            const char* name;
            bool selected;
            Mark mark;
            const char* asset;
            Rgb edge, fill, border;
            double width;
        } cases[] = {
            {"unchecked", false, std::nullopt, "ph-circle", p.ink3, p.paper, p.line, 1},
            {"selected", true, std::nullopt, "ph-radio-button", a.solid, a.soft, a.solid, 1.5},
            {"right", false, true, "ph-check-circle", p.success, p.successSoft, p.success, 1.5},
            {"selected right", true, true, "ph-check-circle", p.success, p.successSoft, p.success,
             1.5},
            {"selected wrong", true, false, "ph-x-circle", p.error, p.errorSoft, p.error, 1.5},
            {"wrong", false, false, "ph-x-circle", p.error, p.errorSoft, p.error, 1.5},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << modeName(mode) << " " << c.name);
            ui::TestHost host;
            setMode(host, mode);
            int taps = 0;
            host.show([&] { return OptionChip{"Praha", c.selected, c.mark, [&] { ++taps; }}; });
            auto chip = boxOf(host, 14);
            ASSERT_TRUE(chip);
            EXPECT_EQ(chip.backgroundColor(), uiColor(c.fill));
            // Icon and border share the edge colour except on the unchecked chip, whose icon is
            // ink3 while its border is the fainter line. So an edge of ink3 is exchanged for line
            // here, and any other edge is expected as it stands.
            EXPECT_EQ(chip.border(),
                      std::make_pair(uiColor(c.edge == p.ink3 ? p.line : c.edge), c.width));
            EXPECT_EQ(chip.padding(), (ui::EdgeInsets{13, 14, 13, 14}));
            auto icon = icons(host.root());
            ASSERT_EQ(icon.size(), 1u);
            EXPECT_EQ(assetOf(icon[0]), c.asset);
            // The colour is read from the stack around the glyph, since that is where the icon's
            // user sets it; the size below comes from the glyph's own frame.
            EXPECT_EQ(icon[0].foregroundColor(), uiColor(c.edge));
            EXPECT_EQ(iconSize(icon[0]), 20);
            auto text = host.find(byText("Praha"));
            EXPECT_EQ(text.foregroundColor(), uiColor(p.ink));
            EXPECT_EQ(text.font().style(), ui::TextStyle::body);
            // Taps count in every state, checked ones included.
            auto button = host.find(ui::byRole(ui::Role::button));
            // The modifier comes back as a pointer, so it is asserted before the scale is read
            // through it.
            auto const* press = button.modifier<ui::modifier::PressEffect>();
            ASSERT_TRUE(press);
            EXPECT_DOUBLE_EQ(press->scale, 0.98);
            button.tap();
            EXPECT_EQ(taps, 1);
        }
    }
}

TEST(OptionChip, MarkSettlesAndSelectionPressesUnlessReduceMotion) {
    for (bool reduce : {false, true}) {
        ui::TestHost host;
        host.setReduceMotion(reduce);
        host.show([&] { return OptionChip{"A", false, std::nullopt, [] {}}; });
        auto button = host.find(ui::byRole(ui::Role::button));
        // Two under reduce motion as well: the animation modifiers stay on the button and hold no
        // animation, so the indexes below remain valid.
        ASSERT_EQ(animationCount(button), 2u);
        EXPECT_EQ(animationOf(button, 0),
                  reduce ? std::nullopt : std::optional(ui::Animation::easeOut(0.28)));
        EXPECT_EQ(animationOf(button, 1),
                  reduce ? std::nullopt : std::optional(ui::Animation::easeOut(0.16)));
        // A scale of 1 means the chip no longer shrinks under the finger, though the press effect
        // itself is still attached.
        EXPECT_DOUBLE_EQ(button.modifier<ui::modifier::PressEffect>()->scale, reduce ? 1 : 0.98);
    }
}

// A mark sets fill and border even on a focused field: "focused wrong" is errorSoft and error, not
// the accent. Focus without a mark changes just the border and leaves the paper fill. The compact
// look drops both the leading icon and the mark's icon, centres its text and uses a smaller radius
// and padding.
TEST(WordField, FocusMarkAndCompactLooksInBothModes) {
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        struct Case {
            const char* name;
            bool focus;
            Mark mark;
            bool compact;
            Rgb fill, border;
            double width;
            std::vector<std::string> icons;
        } cases[] = {
            {"plain", false, std::nullopt, false, p.paper, p.line, 1, {"ph-pencil"}},
            {"focused", true, std::nullopt, false, p.paper, p.accent.solid, 1.5, {"ph-pencil"}},
            {"right",
             false,
             true,
             false,
             p.successSoft,
             p.success,
             1.5,
             {"ph-pencil", "ph-check-circle"}},
            {"focused wrong",
             true,
             false,
             false,
             p.errorSoft,
             p.error,
             1.5,
             {"ph-pencil", "ph-x-circle"}},
            {"compact wrong", false, false, true, p.errorSoft, p.error, 1.5, {}},
            {"compact focused", true, std::nullopt, true, p.paper, p.accent.solid, 1.5, {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << modeName(mode) << " " << c.name);
            ui::TestHost host;
            setMode(host, mode);
            std::string value;
            host.show([&] {
                return WordField{ui::Binding<std::string>([&] { return value; },
                                                          [&](std::string v) { value = v; }),
                                 "odpověď",
                                 c.mark,
                                 std::nullopt,
                                 c.compact,
                                 false,
                                 PhIcon::textAa};
            });
            // Focus goes to a field that is already on show, so this comes after show and before
            // the box is looked up; read earlier, the border would still be the unfocused one.
            if (c.focus) {
                host.find(ui::byRole(ui::Role::textField)).setFocused(true);
            }
            // The two looks differ in radius, 9 for compact and 12 otherwise, so a field drawn in
            // the wrong look is not found at all.
            auto box = boxOf(host, c.compact ? 9 : 12);
            ASSERT_TRUE(box);
            EXPECT_EQ(box.backgroundColor(), uiColor(c.fill));
            EXPECT_EQ(box.border(), std::make_pair(uiColor(c.border), c.width));
            EXPECT_EQ(box.padding(), c.compact ? ui::EdgeInsets::symmetric(8, 7)
                                               : ui::EdgeInsets::symmetric(14, 12));
            std::vector<std::string> assets;
            for (auto& icon : icons(host.root())) {
                // The field is created with the textAa icon while the table lists the leading icon
                // as ph-pencil, so that asset is renamed before the comparison. For "right",
                // {ph-text-aa, ph-check-circle} becomes {ph-pencil, ph-check-circle}.
                assets.push_back(assetOf(icon) == "ph-text-aa" ? "ph-pencil" : assetOf(icon));
            }
            // Icons are collected in tree order, so this also checks that the leading icon comes
            // before the mark's icon, and that a compact field has neither.
            EXPECT_EQ(assets, c.icons);
            auto field = host.find(ui::byRole(ui::Role::textField));
            EXPECT_EQ(field.modifier<ui::modifier::MultilineTextAlignment>()->value,
                      c.compact ? ui::HorizontalAlignment::center
                                : ui::HorizontalAlignment::leading);
        }
    }
}

// Typing runs through the binding's setter into the local string. The secure flag changes how the
// field shows its text, not what it hands over, so the value is the plain text in both passes.
TEST(WordField, EditsReachTheValueAndSecureHidesThem) {
    for (bool secure : {false, true}) {
        ui::TestHost host;
        std::string value;
        host.show([&] {
            return WordField{
                ui::Binding<std::string>([&] { return value; }, [&](std::string v) { value = v; }),
                "heslo",
                std::nullopt,
                std::nullopt,
                false,
                secure,
                std::nullopt};
        });
        auto field = host.find(ui::byRole(ui::Role::textField));
        EXPECT_EQ(field.data<ui::TextFieldData>().secure, secure);
        EXPECT_EQ(field.data<ui::TextFieldData>().placeholder, "heslo");
        field.type("tajne");
        EXPECT_EQ(value, "tajne");
        // Focus comes and goes with the learner; only the border follows it.
        host.find(ui::byRole(ui::Role::textField)).setFocused(true);
        // The border is a pair of colour and width, and second is the width. The box is looked up
        // again after each change of focus, so that the width read belongs to the current tree.
        EXPECT_EQ(boxOf(host, 12).border()->second, 1.5);
        host.find(ui::byRole(ui::Role::textField)).setFocused(false);
        EXPECT_EQ(boxOf(host, 12).border()->second, 1);
    }
}

// Whether an action is set decides both things at once: with one, the return key is labelled done
// and one submit makes one call; without one, the label stays automatic and a submit must do no
// harm.
TEST(WordField, ASubmitActionRunsOnReturnAndLabelsTheKeyDone) {
    for (bool withAction : {false, true}) {
        ui::TestHost host;
        std::string value = "Haus";
        int submitted = 0;
        host.show([&] {
            WordField field{
                ui::Binding<std::string>([&] { return value; }, [&](std::string v) { value = v; }),
                "",
                std::nullopt,
                std::nullopt,
                false,
                false,
                std::nullopt};
            // Assigned after the field is built, so the pass without an action tests the member's
            // default state.
            if (withAction)
                field.onSubmit = [&] { ++submitted; };
            return field;
        });
        auto field = host.find(ui::byRole(ui::Role::textField));
        EXPECT_EQ(field.data<ui::TextFieldData>().submitLabel,
                  withAction ? ui::SubmitLabel::done : ui::SubmitLabel::automatic);
        field.submit();
        EXPECT_EQ(submitted, withAction ? 1 : 0);
    }
}

// The dashes are an overlay on the slot. A filled slot has no overlay at all, not one that is
// merely transparent, which is why the count is checked and not a colour.
TEST(WordSlot, DashedBorderOnlyWhileEmpty) {
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        for (bool empty : {true, false}) {
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] { return WordSlot{empty, [] { return ui::Text("slovo"); }}; });
            auto slot = host.find(byText("slovo"));
            EXPECT_EQ(slot.backgroundColor(), uiColor(p.sunken));
            EXPECT_EQ(slot.backgroundShape(), ui::RoundedRectangle(14));
            EXPECT_EQ(slot.padding(), ui::EdgeInsets::all(8));
            EXPECT_EQ(slot.frame()->minHeight, 44);
            EXPECT_EQ(slot.frame()->maxWidth, ui::infinity);
            auto overlays = slot.modifiersOf<ui::modifier::Overlay>();
            ASSERT_EQ(overlays.size(), empty ? 1u : 0u);
            if (empty) {
                // In range only because the count was asserted above. The shape is reached through
                // the overlay's own view, since it is not part of the slot's text node.
                auto const& dash = overlays[0]->view->dataAs<ui::ShapeData>();
                EXPECT_TRUE(dash.strokeInside);
                EXPECT_EQ(dash.stroke, ui::ShapeStyle(uiColor(p.ink3, 0.6)));
                EXPECT_EQ(dash.strokeStyle.width, 1.5);
                EXPECT_EQ(dash.strokeStyle.dash, (std::vector<double>{5, 4}));
            }
        }
    }
}

// The three chips stand side by side in one host and are told apart by their text. The first
// button in tree order is "Rok 1", the one chip whose action counts taps, so the order in the
// stack matters for the tap at the end.
TEST(ChipButtons, SegmentWordAndPillLooks) {
    for (ColorMode mode : bothModes) {
        Palette p = themePalette(mode);
        ui::TestHost host;
        setMode(host, mode);
        int taps = 0;
        host.show([&] {
            return ui::HStack({}, SegChip{"Rok 1", true, [&] { ++taps; }},
                              SegChip{"Rok 2", false, [] {}}, WordChip{"pes", [] {}});
        });
        auto on = host.find(byText("Rok 1"));
        EXPECT_EQ(on.backgroundColor(), uiColor(p.accent.soft));
        EXPECT_EQ(on.foregroundColor(), uiColor(p.accent.text));
        auto off = host.find(byText("Rok 2"));
        EXPECT_EQ(off.backgroundColor(), uiColor(p.surface));
        EXPECT_EQ(off.foregroundColor(), uiColor(p.ink));
        auto word = host.find(byText("pes"));
        EXPECT_EQ(word.font().style(), ui::TextStyle::subheadline);
        EXPECT_EQ(word.padding(), ui::EdgeInsets::symmetric(12, 7));
        EXPECT_EQ(word.backgroundColor(), uiColor(p.surface));
        host.findAll(ui::byRole(ui::Role::button))[0].tap();
        EXPECT_EQ(taps, 1);
    }
}

} // namespace
} // namespace qb
