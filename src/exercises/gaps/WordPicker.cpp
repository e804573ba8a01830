#include "exercises/gaps/WordPicker.h"

#include "exercises/contract/SheetDetents.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

ui::Node WordPicker::body(ui::ViewContext&) const {
    std::vector<ui::Node> rows;
    if (pool) {
        rows.reserve(pool->size());
        for (std::size_t i = 0; i < pool->size(); ++i) {
            const std::string& word = (*pool)[i];
            rows.push_back(
                pressScaleButton(ui::Text(word)
                                     .foregroundColor(ui::Color::primary)
                                     .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                                          .alignment = ui::Alignment::leading})
                                     .contentShape(ui::Rectangle()),
                                 [onPick = onPick, word] { onPick(word); })
                    .id(std::to_string(i)));
        }
    }
    // The sheet's own texts are Czech whatever the interface language, as its title is.
    ui::Node cancel =
        ui::Button(
            PhIconView{PhIcon::x, 16}, [onPick = onPick] { onPick({}); }, ui::ButtonRole::cancel)
            .accessibilityLabel("Zrušit");
    ui::Node list = ui::List(ui::ListStyle::plain, std::move(rows))
                        .navigationTitle("Vyberte slovo")
                        .navigationTitleInline()
                        .toolbarItem(ui::ToolbarPlacement::cancellationAction, std::move(cancel));
    using Path = std::vector<std::string>;
    return ui::NavigationStack<std::string>(
        ui::Binding<Path>::constant({}), std::move(list),
        [](const std::string&) { return ui::Node(); },
        [](const std::string& route) { return route; });
}

ui::Node wordPicker(ui::Node view, ui::Binding<bool> isPresented, const Palette& palette,
                    WordPool pool, std::function<void(std::optional<std::string>)> onPick) {
    return std::move(view).sheet(
        std::move(isPresented),
        [palette, pool = std::move(pool), onPick = std::move(onPick)] {
            // The sheet lies outside the themed page, so it asks for the page's colour scheme
            // and ink itself.
            const auto scheme = palette == themePalette(ColorMode::dark) ? ui::ColorScheme::dark
                                                                         : ui::ColorScheme::light;
            return ui::Node(WordPicker{palette, pool, onPick})
                .foregroundColor(uiColor(palette.ink))
                .preferredColorScheme(scheme);
        },
        sheetDetents());
}

} // namespace qb
