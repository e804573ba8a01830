#include "practice/vlsm/VlsmRowView.h"

#include "theme/kit/Buttons.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

std::vector<VlsmRow> VlsmRowBook::rows(std::size_t task, std::size_t count) const {
    std::vector<VlsmRow> out(count);
    for (std::size_t r = 0; r < count; ++r) {
        if (auto found = m_rows.find(VlsmRowAt{task, r}); found != m_rows.end())
            out[r] = *found->second;
    }
    return out;
}

void VlsmRowBook::fill(std::size_t task, const std::vector<VlsmRow>& rows) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (auto found = m_rows.find(VlsmRowAt{task, r}); found != m_rows.end())
            found->second.set(rows[r]);
    }
}

void VlsmRowBook::pickPrefix(const std::optional<std::string>& prefix) const {
    const std::optional<VlsmRowAt> at = *m_picking;
    if (prefix && at) {
        if (auto found = m_rows.find(*at); found != m_rows.end())
            found->second.update([&](VlsmRow& row) { row.pfx = *prefix; });
    }
    m_picking.set(std::nullopt);
}

ui::Node VlsmRowView::body(ui::ViewContext& context) const {
    const ui::State<VlsmRow> typed = context.state(VlsmRow{});
    book->attach(at, typed);
    struct Field {
        std::string VlsmRow::*member;
        const char* placeholder;
    };
    static constexpr Field fields[] = {{&VlsmRow::net, "síť"},
                                       {&VlsmRow::bc, "broadcast"},
                                       {&VlsmRow::lo, "první uzel"},
                                       {&VlsmRow::hi, "poslední uzel"}};
    const std::string letter = vlsmRowLetter(at.row);
    std::vector<ui::Node> column;
    column.push_back(kicker(ui::Text("Podsíť " + letter))
                         .foregroundColor(uiColor(palette.ink3))
                         .padding(ui::Edges::top, 4));
    column.push_back(PrefixMenu{.value = typed->pfx, .picking = book->picking(), .at = at});
    for (const Field& f : fields) {
        column.push_back(
            ui::Node(VlsmAddressField{.typed = typed,
                                      .member = f.member,
                                      .value = (*typed).*f.member,
                                      .placeholder = f.placeholder,
                                      // The placeholder names the address; the row says whose.
                                      .name = "Podsíť " + letter + ": " + f.placeholder,
                                      .palette = palette})
                .id(f.placeholder));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                      std::move(column));
}

ui::Node PrefixMenu::body(ui::ViewContext&) const {
    ui::Node label = ui::HStack(
        {.alignment = ui::VerticalAlignment::center},
        ui::Text("Prefix").foregroundColor(ui::Color::secondary), ui::Spacer(),
        ui::Text(value.empty() ? "/\u2026" : value)
            .font(ui::Font::system(ui::TextStyle::body).monospacedDigit())
            .foregroundColor(value.empty() ? ui::Color::secondary : ui::Color::primary),
        ui::Node(PhIconView{PhIcon::caretUpDown, 12}).foregroundColor(ui::Color::secondary));
    return styledButton(
        label.frame(ui::FrameSpec{.maxWidth = ui::infinity}),
        [picking = picking, at = at] { picking.set(at); },
        ChipStyle{.selected = false, .compact = false, .tone = std::nullopt});
}

ui::Node VlsmAddressField::body(ui::ViewContext&) const {
    ui::Binding<std::string> text([typed = typed, member = member] { return (*typed).*member; },
                                  [typed = typed, member = member](std::string v) {
                                      typed.update(
                                          [&](VlsmRow& row) { row.*member = std::move(v); });
                                  });
    return WordField{.value = std::move(text),
                     .placeholder = placeholder,
                     .palette = palette,
                     .name = name,
                     .keyboard = ui::KeyboardType::decimalPad};
}

} // namespace qb
