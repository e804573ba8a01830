#include "home/HomeLook.h"

#include "home/SchoolTypePill.h"
#include "model/AppModel.h"
#include "theme/Subject.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/SectionTitle.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

Accent subjectKeyAccent(const AppModel& vm, const Palette& palette, std::string_view key) {
    if (const auto style = subjectStyle(key))
        return makeAccent(style->hex, toneFor(vm.mode()));
    return palette.accent;
}

Accent subjectAccent(const AppModel& vm, const Palette& palette, const J& subject) {
    return subjectKeyAccent(vm, palette, subject.str("icon"));
}

ui::Font styleFont(ui::TextStyle style, ui::FontWeight weight) {
    return ui::Font::system(style).weight(weight);
}

ui::Node styledText(std::string text, ui::TextStyle style, ui::Color color, ui::FontWeight weight) {
    return ui::Text(std::move(text)).font(styleFont(style, weight)).foregroundColor(color);
}

ui::Node lineRule(const Palette& palette) {
    return ui::Rectangle()
        .fill(uiColor(palette.line))
        .frame(ui::FrameSpec{.height = 1, .maxWidth = ui::infinity});
}

ui::Node subjectsHeader(AppModel& vm, std::string title) {
    return ui::HStack({.spacing = 10}, SectionTitle{std::move(title)}, ui::Spacer(8),
                      ui::If(!vm.content().schoolTypes.empty(), SchoolTypePill{&vm}));
}

} // namespace qb
