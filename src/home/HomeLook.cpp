/*
 * Turns subject keys, text styles and palette colours into the accents, fonts and small nodes that
 * the home screens share. Accents are looked up by style colour and colour mode and mixed only on
 * a miss, and a subject object takes the same path through its icon key.
 */
#include "home/HomeLook.h"

#include "home/SchoolTypePill.h"
#include "model/AppModel.h"
#include "theme/Subject.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/SectionTitle.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

#include <cstdint>
#include <map>
#include <utility>

namespace qb {

Accent subjectKeyAccent(const AppModel& vm, const Palette& palette, std::string_view key) {
    const auto style = subjectStyle(key);
    if (!style)
        return palette.accent;
    // Mixing an accent takes thousands of instructions, and the statistics mix one for every
    // open subject each time their figures change: the few this thread has mixed are kept.
    thread_local std::map<std::pair<std::uint32_t, ColorMode>, Accent> mixed;
    const ColorMode mode = vm.mode();
    // The tone depends on the mode, so the mode belongs in the key: one colour can have an entry
    // for each mode, and subjects with the same colour share theirs. Entries are never removed,
    // and callers get a copy.
    const std::pair at{style->hex.hex, mode};
    if (const auto found = mixed.find(at); found != mixed.end())
        return found->second;
    return mixed.emplace(at, makeAccent(style->hex, toneFor(mode))).first->second;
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
