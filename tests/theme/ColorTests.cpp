#include "theme/Accent.h"
#include "theme/Palette.h"
#include "theme/Rgb.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(Rgb, ChannelsAndSrgbComponents) {
    Rgb c{0xD9612A};
    EXPECT_EQ(c.red(), 0xD9);
    EXPECT_EQ(c.green(), 0x61);
    EXPECT_EQ(c.blue(), 0x2A);
    Srgb s = toSrgb(c);
    EXPECT_DOUBLE_EQ(s.red, 217 / 255.0);
    EXPECT_DOUBLE_EQ(s.green, 97 / 255.0);
    EXPECT_DOUBLE_EQ(s.blue, 42 / 255.0);
    EXPECT_EQ(rgbOf(0xD9, 0x61, 0x2A), c);
}

TEST(Luminance, FollowsTheContrastRulesWithTheirThreshold) {
    EXPECT_DOUBLE_EQ(luminance(Rgb{0x000000}), 0.0);
    EXPECT_NEAR(luminance(Rgb{0xFFFFFF}), 1.0, 1e-12);
    EXPECT_NEAR(luminance(Rgb{0x808080}), 0.2158605, 1e-6);
    // 10 / 255 lies below 0.03928 and is divided by 12.92; 11 / 255 lies above it.
    EXPECT_NEAR(luminance(Rgb{0x0A0000}), 0.2126 * (10 / 255.0) / 12.92, 1e-12);
    EXPECT_NEAR(luminance(Rgb{0x000B00}), 0.7152 * 0.00334654, 1e-8);
}

TEST(Luminance, ContrastRatioIsSymmetric) {
    EXPECT_DOUBLE_EQ(contrastRatio(1, 0), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(0, 1), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(0.3, 0.3), 1.0);
}

TEST(Mix, BlendsChannelWiseAndRoundsHalvesAwayFromZero) {
    struct Case {
        Rgb a, b;
        double t;
        Rgb expected;
    } cases[] = {
        {Rgb{0xD9612A}, Rgb{0x17130F}, 0, Rgb{0xD9612A}},
        {Rgb{0xD9612A}, Rgb{0x17130F}, 1, Rgb{0x17130F}},
        {Rgb{0x000000}, Rgb{0x190000}, 0.5, Rgb{0x0D0000}}, // 12.5 becomes 13
        {Rgb{0x000000}, Rgb{0x000019}, 0.5, Rgb{0x00000D}},
        {Rgb{0x190000}, Rgb{0x000000}, 0.5, Rgb{0x0D0000}},
        {Rgb{0xD9612A}, Rgb{0x17130F}, 0.2, Rgb{0xB25125}},
        {Rgb{0xD9612A}, Rgb{0xFFFFFF}, 0.88, Rgb{0xFAECE5}},
        {Rgb{0xF0854A}, Rgb{0x1E1B18}, 0.78, Rgb{0x4C3223}},
        // Extrapolation beyond either end stays within the channel range.
        {Rgb{0x404040}, Rgb{0xC0C0C0}, 2, Rgb{0xFFFFFF}},
        {Rgb{0x404040}, Rgb{0xC0C0C0}, -1, Rgb{0x000000}},
        {Rgb{0x102030}, Rgb{0x203040}, 1.5, Rgb{0x283848}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mix(c.a, c.b, c.t).hex, c.expected.hex)
            << std::hex << c.a.hex << " " << c.b.hex << " t=" << c.t;
    }
}

TEST(Readable, ReturnsTheFirstBlendThatReachesFourAndAHalf) {
    struct Case {
        Rgb base;
        Tone tone;
        Rgb expected;
    } cases[] = {
        {Rgb{0xD9612A}, lightTone(), Rgb{0xB25125}}, // four steps: t = 0.2
        {Rgb{0xF0854A}, darkTone(), Rgb{0xF0854A}},  // already readable: the base itself
        {Rgb{0xE5A50A}, lightTone(), Rgb{0x88630C}}, // t = 0.45
        {Rgb{0xE5A50A}, darkTone(), Rgb{0xE5A50A}},
        {Rgb{0x2E74DE}, lightTone(), Rgb{0x2C6AC9}},
        // Even the background colour itself reaches the contrast short of the ink (t = 0.6).
        {Rgb{0xFAF5EC}, lightTone(), Rgb{0x726D67}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readable(c.base, c.tone).hex, c.expected.hex) << std::hex << c.base.hex;
    }
    // The step before the light palette's text does not reach the contrast.
    double background = luminance(lightTone().background);
    EXPECT_LT(contrastRatio(background, luminance(mix(Rgb{0xD9612A}, Rgb{0x17130F}, 0.15))), 4.5);
}

TEST(Readable, TheInkItselfIsTheLastResort) {
    // A tone whose ink never reaches the contrast: all twenty blends fail and the ink is returned.
    Tone murky{Rgb{0x808080}, Rgb{0x808080}, Rgb{0x8A8A8A}, false};
    EXPECT_EQ(readable(Rgb{0x7F7F7F}, murky), Rgb{0x8A8A8A});
}

TEST(MakeAccent, WorkedAccents) {
    struct Case {
        Rgb base;
        Tone tone;
        Accent expected;
    } cases[] = {
        {Rgb{0xD9612A}, lightTone(), {Rgb{0xD9612A}, Rgb{0xFFFFFF}, Rgb{0xB25125}, Rgb{0xFAECE5}}},
        {Rgb{0xF0854A}, darkTone(), {Rgb{0xF0854A}, Rgb{0x1F1503}, Rgb{0xF0854A}, Rgb{0x4C3223}}},
        {Rgb{0xE5A50A},
         lightTone(),
         {Rgb{0xE5A50A}, Rgb{0x1F1503}, Rgb{0x88630C}, mix(Rgb{0xE5A50A}, Rgb{0xFFFFFF}, 0.88)}},
        {Rgb{0xE5A50A},
         darkTone(),
         {Rgb{0xE5A50A}, Rgb{0x1F1503}, Rgb{0xE5A50A}, mix(Rgb{0xE5A50A}, Rgb{0x1E1B18}, 0.78)}},
        {Rgb{0x2E74DE},
         lightTone(),
         {Rgb{0x2E74DE}, Rgb{0xFFFFFF}, Rgb{0x2C6AC9}, mix(Rgb{0x2E74DE}, Rgb{0xFFFFFF}, 0.88)}},
    };
    for (const Case& c : cases) {
        Accent a = makeAccent(c.base, c.tone);
        EXPECT_EQ(a.solid, c.expected.solid) << std::hex << c.base.hex;
        EXPECT_EQ(a.onSolid, c.expected.onSolid) << std::hex << c.base.hex;
        EXPECT_EQ(a.text, c.expected.text) << std::hex << c.base.hex;
        EXPECT_EQ(a.soft, c.expected.soft) << std::hex << c.base.hex;
    }
}

TEST(MakeAccent, WhiteTextUpToLuminanceThreePointZero) {
    // 0x949494 has luminance 0.2961 and 0x959595 has 0.3005, on either side of the 3:1 line.
    ASSERT_LT(luminance(Rgb{0x949494}), 0.3);
    ASSERT_GT(luminance(Rgb{0x959595}), 0.3);
    EXPECT_EQ(makeAccent(Rgb{0x949494}, lightTone()).onSolid, Rgb{0xFFFFFF});
    EXPECT_EQ(makeAccent(Rgb{0x959595}, lightTone()).onSolid, Rgb{0x1F1503});
}

TEST(Tone, OfEachModeRepeatsThatPalette) {
    EXPECT_FALSE(toneFor(ColorMode::light).dark);
    EXPECT_TRUE(toneFor(ColorMode::dark).dark);
    for (ColorMode mode : {ColorMode::light, ColorMode::dark}) {
        Palette p = themePalette(mode);
        Tone t = toneFor(mode);
        EXPECT_EQ(t.background, p.paper);
        EXPECT_EQ(t.surface, p.surface);
        EXPECT_EQ(t.ink, p.ink);
    }
}

TEST(ThemePalette, EveryRoleInBothModes) {
    struct Role {
        const char* name;
        Rgb Palette::*field;
        std::uint32_t light, dark;
    } roles[] = {
        {"paper", &Palette::paper, 0xFAF5EC, 0x131110},
        {"surface", &Palette::surface, 0xFFFFFF, 0x1E1B18},
        {"sunken", &Palette::sunken, 0xF1E9DC, 0x2A2622},
        {"line", &Palette::line, 0xE4DACB, 0x37322D},
        {"ink", &Palette::ink, 0x17130F, 0xF5EEE3},
        {"ink2", &Palette::ink2, 0x5E564C, 0xB5AA9B},
        {"ink3", &Palette::ink3, 0x8F8577, 0x80776B},
        {"success", &Palette::success, 0x1E8A4C, 0x4CC27E},
        {"successSoft", &Palette::successSoft, 0xDDF1E3, 0x173524},
        {"error", &Palette::error, 0xC8352B, 0xFF6B5E},
        {"errorSoft", &Palette::errorSoft, 0xFBE0DC, 0x3D1A17},
        {"warning", &Palette::warning, 0x9A6700, 0xF2B544},
        {"warningSoft", &Palette::warningSoft, 0xFBEBC8, 0x3A2C10},
        {"glowInner", &Palette::glowInner, 0xFFF6E8, 0x6A3A1E},
        {"glowOuter", &Palette::glowOuter, 0xE8935A, 0x1E1B18},
        {"onGlow", &Palette::onGlow, 0x17130F, 0xF5EEE3},
    };
    Palette light = themePalette(ColorMode::light);
    Palette dark = themePalette(ColorMode::dark);
    for (const Role& role : roles) {
        EXPECT_EQ((light.*role.field).hex, role.light) << role.name;
        EXPECT_EQ((dark.*role.field).hex, role.dark) << role.name;
    }
    EXPECT_EQ(light.accent, makeAccent(Rgb{0xD9612A}, lightTone()));
    EXPECT_EQ(dark.accent, makeAccent(Rgb{0xF0854A}, darkTone()));
}

} // namespace
} // namespace qb
