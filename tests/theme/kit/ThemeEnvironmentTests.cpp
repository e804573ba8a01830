/*
 * Checks that theme values travel through the environment. A small view turns what it reads into
 * text and colours, so a test can tell from the rendered node which values arrived. One test sets
 * nothing and expects the light theme, the other sets every key on a container.
 */
#include "KitHost.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/View.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace kit_test;

// Shows what it reads from its environment.
struct Reader {
    ui::Node body(ui::ViewContext& context) const {
        const Palette& palette = context.env<PaletteKey>();
        // The accent has a key of its own and is not taken from the palette, so a page can change
        // one without the other.
        const Accent& accent = context.env<AccentKey>();
        std::string kicker = context.env<PageKickerKey>().value_or("no kicker");
        std::string subject = context.env<StudySubjectKey>().value_or("no subject");
        return ui::Text(kicker + " / " + subject)
            .foregroundColor(uiColor(palette.ink))
            .background(uiColor(accent.solid));
    }
};

TEST(ThemeEnvironment, DefaultsWhereNothingWasSet) {
    ui::TestHost host;
    host.show([] { return Reader{}; });
    auto text = host.find(ui::byText("no kicker / no subject"));
    ASSERT_TRUE(text);
    Palette light = themePalette(ColorMode::light);
    EXPECT_EQ(text.foregroundColor(), uiColor(light.ink));
    EXPECT_EQ(text.backgroundColor(), uiColor(light.accent.solid));
}

TEST(ThemeEnvironment, ValuesSetOnAContainerReachEveryViewInside) {
    Palette dark = themePalette(ColorMode::dark);
    Accent wifi = makeAccent(Rgb{0x2E74DE}, darkTone());
    ui::TestHost host;
    host.show([&] {
        // Set on the outer of two stacks, so the values must pass through an inner one that sets
        // none.
        return ui::VStack({}, ui::VStack({}, Reader{}))
            .environment<PaletteKey>(dark)
            .environment<AccentKey>(wifi)
            .environment<PageKickerKey>("Rok 1")
            .environment<StudySubjectKey>("wifi");
    });
    auto text = host.find(ui::byText("Rok 1 / wifi"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text.foregroundColor(), uiColor(dark.ink));
    EXPECT_EQ(text.backgroundColor(), uiColor(wifi.solid));
}

} // namespace
} // namespace qb
