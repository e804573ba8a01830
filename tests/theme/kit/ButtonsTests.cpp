/*
 * Builds real buttons, chips and cards in a test host and reads the modifiers back from the
 * resulting nodes. This covers the step after the look functions: that colours, padding, shape and
 * press values reach the right node. Label styling is read from the text node, while opacity and
 * the press effect are read from the node with the button role. Each case gets a fresh host, so no
 * state carries over.
 */
#include "KitHost.h"
#include "theme/kit/Buttons.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;
using ui::byRole;
using ui::byText;
using ui::Role;

TEST(PrimaryButton, FilledAccentAcrossTheWidthAndTapsRunTheAction) {
    for (ColorMode mode : bothModes) {
        SCOPED_TRACE(modeName(mode));
        Palette p = themePalette(mode);
        ui::TestHost host;
        setMode(host, mode);
        int taps = 0;
        // The action captures the counter by reference, so taps has to stay in scope for as long
        // as the button can be tapped.
        host.show([&] { return PrimaryButton{"Zkontrolovat", [&] { ++taps; }}; });
        auto label = host.find(byText("Zkontrolovat"));
        EXPECT_EQ(label.foregroundColor(), uiColor(p.accent.onSolid));
        EXPECT_EQ(label.font().style(), ui::TextStyle::body);
        EXPECT_EQ(label.font().resolvedWeight(), ui::FontWeight::semibold);
        // With 15 and 20 alternating, the vertical padding is 15 and the horizontal 20, the same
        // numbers the solid button look gives.
        EXPECT_EQ(label.padding(), (ui::EdgeInsets{15, 20, 15, 20}));
        EXPECT_EQ(label.backgroundColor(), uiColor(p.accent.solid));
        EXPECT_EQ(label.backgroundShape(), ui::RoundedRectangle(14));
        EXPECT_FALSE(label.border());
        ASSERT_TRUE(label.frame());
        // An unlimited maximum width is what makes the button stretch across its container. The
        // hugging variants are recognised by having no frame at all.
        EXPECT_EQ(label.frame()->maxWidth, ui::infinity);

        auto button = host.find(byRole(Role::button));
        EXPECT_DOUBLE_EQ(button.opacity(), 1);
        // The node's own opacity is the value at rest; the press effect holds the values to use
        // while the button is held down. Both are checked, since either could be right without the
        // other.
        auto const* press = button.modifier<ui::modifier::PressEffect>();
        ASSERT_TRUE(press);
        EXPECT_DOUBLE_EQ(press->opacity, 0.86);
        EXPECT_DOUBLE_EQ(press->scale, 0.985);
        EXPECT_EQ(press->animation, ui::Animation::easeOut(0.16));
        button.tap();
        // The button is looked up again after the first tap, so the second tap goes to the tree as
        // it stands by then.
        button = host.find(byRole(Role::button));
        button.tap();
        EXPECT_EQ(taps, 2);
    }
}

TEST(SolidButtonStyle, QuietIsNeutralWithABorderAndHugsWithoutWide) {
    for (ColorMode mode : bothModes) {
        SCOPED_TRACE(modeName(mode));
        Palette p = themePalette(mode);
        ui::TestHost host;
        setMode(host, mode);
        host.show([&] {
            // Both options are set by name: wide off removes the stretching frame checked below,
            // and quiet swaps the accent colours for neutral ones and adds the border.
            return styledButton(
                ui::Text("Zpět"), [] {}, SolidButtonStyle{.wide = false, .quiet = true});
        });
        auto label = host.find(byText("Zpět"));
        EXPECT_EQ(label.foregroundColor(), uiColor(p.ink));
        EXPECT_EQ(label.backgroundColor(), uiColor(p.surface));
        EXPECT_EQ(label.border(), std::make_pair(uiColor(p.line), 1.0));
        EXPECT_FALSE(label.frame());
    }
}

TEST(ButtonStyles, DisabledDimsAndKeepsNoPressEffect) {
    struct Case {
        const char* name;
        // A factory instead of a finished node, so that the content is built inside the host's own
        // show call.
        std::function<ui::Node()> make;
        double disabledOpacity;
    } cases[] = {
        {"solid",
         [] {
             return PrimaryButton{"A", [] {}};
         },
         0.45},
        {"chip",
         [] {
             return PillButton{"A", [] {}};
         },
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestHost host;
        // Disabled is set on the surrounding stack, not on the button, so the test also proves
        // that the state is inherited by what is inside.
        host.show([&] { return ui::VStack({}, c.make()).disabled(true); });
        auto button = host.find(byRole(Role::button));
        EXPECT_FALSE(button.isEnabled());
        EXPECT_DOUBLE_EQ(button.opacity(), c.disabledOpacity);
        // The effect is still attached to a disabled button. What changes is its opacity, which
        // equals the value at rest, 0.45 or 0.5, so holding the button down shows no further
        // dimming.
        auto const* press = button.modifier<ui::modifier::PressEffect>();
        ASSERT_TRUE(press);
        // Pressing a disabled button does not dim it further.
        EXPECT_DOUBLE_EQ(press->opacity, c.disabledOpacity);
    }
}

TEST(ButtonStyles, ReduceMotionKeepsTheOpacityChangeOnly) {
    struct Case {
        const char* name;
        std::function<ui::Node()> make;
        double pressedOpacity;
    } cases[] = {
        {"solid",
         [] {
             return PrimaryButton{"A", [] {}};
         },
         0.86},
        {"chip",
         [] {
             return PillButton{"A", [] {}};
         },
         0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestHost host;
        // Set on the host, not passed to the button, so the styles have to pick the setting up
        // from their surroundings.
        host.setReduceMotion(true);
        host.show(c.make);
        auto const* press = host.find(byRole(Role::button)).modifier<ui::modifier::PressEffect>();
        ASSERT_TRUE(press);
        EXPECT_DOUBLE_EQ(press->opacity, c.pressedOpacity);
        // A scale of 1 means no shrinking, and the empty animation means the opacity changes at
        // once instead of easing. The opacities stay the same as without the setting.
        EXPECT_DOUBLE_EQ(press->scale, 1);
        EXPECT_FALSE(press->animation);
    }
}

TEST(ChipStyle, SelectedCompactAndToneInBothModes) {
    Rgb tone{0x12908A};
    for (ColorMode mode : bothModes) {
        SCOPED_TRACE(modeName(mode));
        Palette p = themePalette(mode);
        // The table sits inside the mode loop because its expected colours come from that mode's
        // palette. The style braces are selected, compact and tone. The text serves both as the
        // button's label and as the string used to find it, so it has to differ from any other
        // text on screen.
        struct Case {
            const char* text;
            ChipStyle style;
            Rgb edge, ink, fill;
            double width;
            ui::EdgeInsets padding;
            ui::TextStyle font;
        } cases[] = {
            {"plain",
             {false, false, std::nullopt},
             p.line,
             p.ink,
             p.surface,
             1,
             {10, 16, 10, 16},
             ui::TextStyle::body},
            {"selected",
             {true, false, std::nullopt},
             p.accent.solid,
             p.accent.text,
             p.accent.soft,
             1.5,
             {10, 16, 10, 16},
             ui::TextStyle::body},
            {"compact selected",
             {true, true, std::nullopt},
             p.accent.solid,
             p.accent.text,
             p.accent.soft,
             1.5,
             {7, 12, 7, 12},
             ui::TextStyle::subheadline},
            {"toned",
             {false, false, tone},
             tone,
             tone,
             p.surface,
             1.5,
             {10, 16, 10, 16},
             ui::TextStyle::body},
            {"toned selected",
             {true, false, tone},
             tone,
             tone,
             p.accent.soft,
             1.5,
             {10, 16, 10, 16},
             ui::TextStyle::body},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            ui::TestHost host;
            setMode(host, mode);
            host.show([&] {
                return styledButton(
                    ui::Text(c.text), [] {}, c.style);
            });
            auto label = host.find(byText(c.text));
            EXPECT_EQ(label.foregroundColor(), uiColor(c.ink));
            EXPECT_EQ(label.backgroundColor(), uiColor(c.fill));
            EXPECT_EQ(label.backgroundShape(), ui::RoundedRectangle(11));
            // Colour and width are compared as a pair. For "toned selected" that is the tone at
            // 1.5, although its fill is the accent's soft colour.
            EXPECT_EQ(label.border(), std::make_pair(uiColor(c.edge), c.width));
            EXPECT_EQ(label.padding(), c.padding);
            EXPECT_EQ(label.font().style(), c.font);
            EXPECT_EQ(label.font().resolvedWeight(), ui::FontWeight::medium);
            EXPECT_FALSE(label.frame()); // hugs its label
            // The press values are the same for every row: selection, size and tone have no
            // influence on how a chip reacts to being held.
            auto const* press =
                host.find(byRole(Role::button)).modifier<ui::modifier::PressEffect>();
            ASSERT_TRUE(press);
            EXPECT_DOUBLE_EQ(press->opacity, 0.7);
            EXPECT_DOUBLE_EQ(press->scale, 0.97);
        }
    }
}

TEST(GlassCard, PaddedFullWidthCardOnTheSurface) {
    for (ColorMode mode : bothModes) {
        SCOPED_TRACE(modeName(mode));
        Palette p = themePalette(mode);
        ui::TestHost host;
        setMode(host, mode);
        host.show([] { return GlassCard{ui::Text("Obsah")}; });
        auto content = host.find(byText("Obsah"));
        // The card puts its modifiers on the content itself, so padding, frame, fill and border
        // are all read from the text node.
        EXPECT_EQ(content.padding(), ui::EdgeInsets::all(16));
        ASSERT_TRUE(content.frame());
        EXPECT_EQ(content.frame()->maxWidth, ui::infinity);
        // Because the frame stretches, narrow content needs an alignment; leading keeps it at the
        // start of the card instead of its centre.
        EXPECT_EQ(content.frame()->alignment, ui::Alignment::leading);
        EXPECT_EQ(content.backgroundColor(), uiColor(p.surface));
        EXPECT_EQ(content.backgroundShape(), ui::RoundedRectangle(20));
        EXPECT_EQ(content.border(), std::make_pair(uiColor(p.line), 1.0));
    }
}

} // namespace
} // namespace qb
