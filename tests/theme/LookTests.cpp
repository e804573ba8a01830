/*
 * Checks the functions that turn a palette, an accent and a few state flags into plain look
 * values: colours, border, padding, icon, opacity and scale. Expected values are mostly written as
 * palette fields instead of raw colours, so a palette can be retuned without touching these tests,
 * while a wrong choice of field still fails. Many tests loop over the light and dark palettes; the
 * press, chip and badge tests use the light one alone because the rule they check does not turn on
 * the mode. Several tests exist to pin precedence, where two inputs compete and one has to win.
 */
#include "theme/AnswerLooks.h"
#include "theme/BadgeLook.h"
#include "theme/ButtonLooks.h"
#include "theme/SubjectIconLook.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Both palettes are built once and only read by the tests. The subject icon test builds its own,
// because the function under test also takes the mode the palette came from.
const Palette light = themePalette(ColorMode::light);
const Palette dark = themePalette(ColorMode::dark);

TEST(SolidButtonLook, PlainAndQuiet) {
    for (const Palette& p : {light, dark}) {
        // The empty braces pass a default button state. Nothing that depends on the state is
        // checked here; opacity, scale and animation belong to the press table below.
        ButtonLook plain = solidButtonLook(false, p, p.accent, {});
        EXPECT_EQ(plain.text, p.accent.onSolid);
        EXPECT_EQ(plain.fill, p.accent.solid);
        // The border is optional: the plain button must have none at all, which is different from
        // a border of width zero or one in the fill colour.
        EXPECT_FALSE(plain.border);
        ButtonLook quiet = solidButtonLook(true, p, p.accent, {});
        EXPECT_EQ(quiet.text, p.ink);
        EXPECT_EQ(quiet.fill, p.surface);
        EXPECT_EQ(quiet.border, p.line);
        EXPECT_EQ(quiet.borderWidth, 1);
        // Quiet changes colours only. Both variants must keep the same padding and radius, so
        // swapping one for the other does not move the layout.
        for (const ButtonLook& look : {plain, quiet}) {
            EXPECT_EQ(look.paddingH, 20);
            EXPECT_EQ(look.paddingV, 15);
            EXPECT_EQ(look.cornerRadius, 14);
        }
    }
}

// Each row gives the state as enabled, pressed, reduceMotion, then the expected numbers for the
// solid button and the chip. A pressed, enabled solid button goes to 0.86 and 0.985; with
// reduceMotion added it keeps 0.86 but its scale returns to 1. The array is declared together with
// the type, so a new field needs a value in every row.
struct PressCase {
    ButtonState state;
    double solidOpacity, solidScale, chipOpacity, chipScale;
    bool animated;
} const pressCases[] = {
    {{true, false, false}, 1, 1, 1, 1, true},
    {{true, true, false}, 0.86, 0.985, 0.7, 0.97, true},
    // Disabled: dimmed, and no further dimming while pressed.
    {{false, false, false}, 0.45, 1, 0.5, 1, true},
    {{false, true, false}, 0.45, 0.985, 0.5, 0.97, true},
    // Reduce Motion keeps the opacity change, drops the scale and the animation.
    {{true, true, true}, 0.86, 1, 0.7, 1, false},
    {{false, true, true}, 0.45, 1, 0.5, 1, false},
};

TEST(ButtonLooks, PressedDisabledAndReduceMotion) {
    for (const PressCase& c : pressCases) {
        // Both looks get the same state, so one row shows that the two styles follow the same
        // rules with different amounts.
        ButtonLook solid = solidButtonLook(false, light, light.accent, c.state);
        ButtonLook chip = chipLook(false, false, std::nullopt, light, light.accent, c.state);
        SCOPED_TRACE(testing::Message() << "enabled=" << c.state.enabled << " pressed="
                                        << c.state.pressed << " reduce=" << c.state.reduceMotion);
        EXPECT_DOUBLE_EQ(solid.opacity, c.solidOpacity);
        EXPECT_DOUBLE_EQ(solid.scale, c.solidScale);
        EXPECT_DOUBLE_EQ(chip.opacity, c.chipOpacity);
        EXPECT_DOUBLE_EQ(chip.scale, c.chipScale);
        EXPECT_EQ(solid.pressAnimation.has_value(), c.animated);
        EXPECT_EQ(chip.pressAnimation.has_value(), c.animated);
        // The animation is empty under reduceMotion, and dereferencing an empty optional is
        // undefined, so its value is compared only where one is expected.
        if (c.animated) {
            EXPECT_EQ(*solid.pressAnimation, Motion::press);
        }
        // Called without a scale of its own, pressScale falls back to 0.98, which is neither the
        // solid button's 0.985 nor the chip's 0.97. It shrinks only when pressed and reduceMotion
        // is off.
        EXPECT_DOUBLE_EQ(pressScale(c.state.pressed, c.state.reduceMotion),
                         c.state.pressed && !c.state.reduceMotion ? 0.98 : 1.0);
    }
}

TEST(ChipLook, SelectionToneAndCompact) {
    Rgb tone{0x12908A};
    // The rows separate three independent choices. A tone takes over border and text whether or
    // not the chip is selected, while the fill follows selection alone: toned and selected gives
    // tone, tone, accent.soft. The border is 1.5 if the chip is selected or toned, otherwise 1.
    // Compact touches only the padding, from 16 by 10 to 12 by 7.
    struct Case {
        bool selected, compact;
        std::optional<Rgb> tone;
        Rgb border, text, fill;
        double borderWidth, padH, padV;
    } cases[] = {
        {false, false, std::nullopt, light.line, light.ink, light.surface, 1, 16, 10},
        {true, false, std::nullopt, light.accent.solid, light.accent.text, light.accent.soft, 1.5,
         16, 10},
        {true, true, std::nullopt, light.accent.solid, light.accent.text, light.accent.soft, 1.5,
         12, 7},
        {false, false, tone, tone, tone, light.surface, 1.5, 16, 10},
        {true, false, tone, tone, tone, light.accent.soft, 1.5, 16, 10},
    };
    for (const Case& c : cases) {
        ButtonLook look = chipLook(c.selected, c.compact, c.tone, light, light.accent, {});
        SCOPED_TRACE(testing::Message() << "selected=" << c.selected << " compact=" << c.compact
                                        << " tone=" << c.tone.has_value());
        EXPECT_EQ(look.border, c.border);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.fill, c.fill);
        EXPECT_EQ(look.borderWidth, c.borderWidth);
        EXPECT_EQ(look.paddingH, c.padH);
        EXPECT_EQ(look.paddingV, c.padV);
        EXPECT_EQ(look.cornerRadius, 11);
    }
}

// The second argument is an optional verdict: empty means not marked yet, true means right, false
// means wrong. Once it is set, the selected flag no longer matters, which is why both values of
// that flag are tried with each verdict.
TEST(OptionChipLook, MarkDecidesOverSelection) {
    for (const Palette& p : {light, dark}) {
        const Accent& a = p.accent;
        // The nested braces hold fill, border colour and border width, in that order. The
        // unselected chip has the thin 1 point border; the other three use 1.5.
        OptionChipLook plain{PhIcon::circle, p.ink3, {p.paper, p.line, 1}};
        OptionChipLook picked{PhIcon::radioButton, a.solid, {a.soft, a.solid, 1.5}};
        OptionChipLook right{PhIcon::checkCircle, p.success, {p.successSoft, p.success, 1.5}};
        OptionChipLook wrong{PhIcon::xCircle, p.error, {p.errorSoft, p.error, 1.5}};
        EXPECT_EQ(optionChipLook(false, std::nullopt, p, a), plain);
        EXPECT_EQ(optionChipLook(true, std::nullopt, p, a), picked);
        EXPECT_EQ(optionChipLook(false, true, p, a), right);
        EXPECT_EQ(optionChipLook(true, true, p, a), right);
        // A wrong mark must give the same look for a picked and an unpicked option; falling back
        // to the plain look for the unpicked one would fail on the next line.
        EXPECT_EQ(optionChipLook(true, false, p, a), wrong);
        EXPECT_EQ(optionChipLook(false, false, p, a), wrong);
    }
}

// Focus plays the part that selection plays for option chips: it counts only while there is no
// mark. The mark icon and the card border are checked in the same loop because they read the same
// optional verdict.
TEST(WordFieldLook, MarkDecidesOverFocus) {
    for (const Palette& p : {light, dark}) {
        const Accent& a = p.accent;
        EXPECT_EQ(wordFieldLook(false, std::nullopt, p, a), (AnswerLook{p.paper, p.line, 1}));
        EXPECT_EQ(wordFieldLook(true, std::nullopt, p, a), (AnswerLook{p.paper, a.solid, 1.5}));
        EXPECT_EQ(wordFieldLook(true, true, p, a), (AnswerLook{p.successSoft, p.success, 1.5}));
        EXPECT_EQ(wordFieldLook(true, false, p, a), (AnswerLook{p.errorSoft, p.error, 1.5}));
        EXPECT_EQ(wordFieldLook(false, false, p, a), (AnswerLook{p.errorSoft, p.error, 1.5}));
        // No mark means no icon at all, so callers have to handle an empty result here. The card
        // border differs: it always has a value and falls back to the thin neutral line.
        EXPECT_FALSE(markIcon(std::nullopt, p));
        EXPECT_EQ(markIcon(true, p), (MarkIcon{PhIcon::checkCircle, p.success}));
        EXPECT_EQ(markIcon(false, p), (MarkIcon{PhIcon::xCircle, p.error}));
        EXPECT_EQ(questionCardBorder(std::nullopt, p), (Border{p.line, 1}));
        EXPECT_EQ(questionCardBorder(true, p), (Border{p.success, 1.5}));
        EXPECT_EQ(questionCardBorder(false, p), (Border{p.error, 1.5}));
    }
}

TEST(FeedbackLook, OnlyOkAndWarnHaveTheirOwnLook) {
    for (const Palette& p : {light, dark}) {
        FeedbackLook error{PhIcon::xCircle, p.error, p.errorSoft};
        EXPECT_EQ(feedbackLook("ok", p),
                  (FeedbackLook{PhIcon::checkCircle, p.success, p.successSoft}));
        EXPECT_EQ(feedbackLook("warn", p),
                  (FeedbackLook{PhIcon::warning, p.warning, p.warningSoft}));
        // Kinds are matched exactly. Another case, a trailing space, an empty string or an unknown
        // word all end in the error look, so a misspelt "ok" shows as an error and not as a
        // success.
        for (const char* kind : {"err", "bad", "", "OK", "Warn", "ok "}) {
            EXPECT_EQ(feedbackLook(kind, p), error) << kind;
        }
    }
}

TEST(BadgeLook, IconWinsOverTextAndFilledIsStrong) {
    const Accent& a = light.accent;
    // The inputs are text, icon and the filled flag. With both text and icon present the icon
    // stays and the text is dropped, so the two never compete for the badge.
    EXPECT_EQ(badgeLook({"7", PhIcon::check, true}, a),
              (BadgeLook{PhIcon::check, std::nullopt, a.onSolid, a.solid}));
    EXPECT_EQ(badgeLook({"7", std::nullopt, false}, a),
              (BadgeLook{std::nullopt, "7", a.text, a.soft}));
    // With neither text nor icon the badge is still drawn in its colours, just empty.
    EXPECT_EQ(badgeLook({std::nullopt, std::nullopt, true}, a),
              (BadgeLook{std::nullopt, std::nullopt, a.onSolid, a.solid}));
}

TEST(StepRowBadge, ByRowState) {
    // The rows fix the order of precedence: locked beats done, and done beats the given symbol. A
    // locked row also loses its number and its fill. A done row keeps both number and check, as in
    // {"3", check, true}; badgeLook then shows only the icon. An unlocked row is filled when it is
    // done or current.
    struct Case {
        std::optional<long long> index;
        bool done, current, locked;
        std::optional<PhIcon> symbol;
        BadgeInputs expected;
    } cases[] = {
        {3, false, false, true, PhIcon::play, {std::nullopt, PhIcon::lock, false}},
        {3, true, true, true, std::nullopt, {std::nullopt, PhIcon::lock, false}}, // locked wins
                                                                                  // over done
        {3, true, false, false, PhIcon::play, {"3", PhIcon::check, true}},
        {std::nullopt, true, false, false, std::nullopt, {std::nullopt, PhIcon::check, true}},
        {12, false, true, false, PhIcon::play, {"12", PhIcon::play, true}},
        {12, false, false, false, std::nullopt, {"12", std::nullopt, false}},
        {std::nullopt, false, false, false, std::nullopt, {std::nullopt, std::nullopt, false}},
        {std::nullopt, false, true, false, std::nullopt, {std::nullopt, std::nullopt, true}},
    };
    for (const Case& c : cases) {
        // The -1 appears only in the failure message, to stand for a missing index; it is not
        // passed to the function.
        EXPECT_EQ(stepRowBadge(c.index, c.done, c.current, c.locked, c.symbol), c.expected)
            << c.index.value_or(-1) << c.done << c.current << c.locked;
    }
}

TEST(SubjectIconLook, OpenKnownLockedAndUnknown) {
    for (ColorMode mode : {ColorMode::light, ColorMode::dark}) {
        Palette p = themePalette(mode);
        // This has to be the same base colour as the "wifi" row of the subject table, and it goes
        // through the tone of the current mode, so the expected accent differs between light and
        // dark.
        Accent wifi = makeAccent(Rgb{0x2E74DE}, toneFor(mode));
        EXPECT_EQ(subjectIconLook("wifi", true, mode, p),
                  (SubjectIconLook{PhIcon::wifiHigh, wifi.onSolid, wifi.solid}));
        EXPECT_EQ(subjectIconLook("wifi", false, mode, p),
                  (SubjectIconLook{PhIcon::lock, p.ink3, p.sunken}));
        // An unknown key gets the lock even when open, but in the stronger ink instead of ink3.
        // When it is not open it looks the same as a known locked subject.
        EXPECT_EQ(subjectIconLook("nope", true, mode, p),
                  (SubjectIconLook{PhIcon::lock, p.ink, p.sunken}));
        EXPECT_EQ(subjectIconLook("nope", false, mode, p),
                  (SubjectIconLook{PhIcon::lock, p.ink3, p.sunken}));
    }
    // The "de" colour is bright: dark glyph on it.
    EXPECT_EQ(subjectIconLook("de", true, ColorMode::dark, dark).glyphColor, Rgb{0x1F1503});
}

} // namespace
} // namespace qb
