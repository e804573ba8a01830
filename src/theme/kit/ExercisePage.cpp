/*
 * Lays out an exercise screen. ExercisePage stacks an optional heading and the built content,
 * passes the stack through exerciseContent into a scroll view, and lets detailScreen add the
 * navigation titles. BottomAction builds the content of an action bar, and glassBottomBar attaches
 * a bar to a view.
 */
#include "theme/kit/ExercisePage.h"

#include "theme/kit/Buttons.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PageChrome.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node exerciseContent(ui::Node view) {
    // The padding lies outside the stretched frame, so a 400-point width leaves 368 for the
    // content.
    return std::move(view)
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
        .padding(16);
}

ui::Node glassBottomBar(ui::Node view, ui::Node content) {
    return std::move(view).safeAreaBar(ui::Edges::bottom, std::move(content), 8);
}

ui::Node ExercisePage::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    std::vector<ui::Node> children;
    bool heading = header && sub && !sub->empty();
    if (heading) {
        children.push_back(ui::Text(*sub)
                               .font(ui::Font::system(ui::TextStyle::subheadline))
                               .foregroundColor(uiColor(palette.ink2))
                               .fixedSize(false, true)
                               .padding(ui::Edges::bottom, 2));
    }
    // An unset std::function throws when called, so a page without content just skips it.
    if (content) {
        children.push_back(content());
    }
    ui::Node stack = exerciseContent(ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12}, std::move(children)));
    // With `header` on, the bar gets no subtitle even if `sub` is empty, so the text is not shown
    // twice.
    return detailScreen(ui::ScrollView(std::move(stack)), title, header ? std::nullopt : sub);
}

ui::Node BottomAction::body(ui::ViewContext&) const {
    return ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 10},
                      extra ? extra() : ui::Empty(), PrimaryButton{label, action})
        .padding(ui::EdgeInsets{.top = 8, .leading = 16, .bottom = 4, .trailing = 16});
}

} // namespace qb
