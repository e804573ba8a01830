/*
 * Draws one subnet row and connects its five values to the page. Each part creates its own state
 * while it is built and registers the handle in the book under task, row and part number; the
 * book's other methods then find it by that key. A prefix button only records which row is being
 * picked, and the page's picker passes the choice back through the book, which writes it to that
 * row and closes the picker.
 */
#include "practice/vlsm/VlsmRowView.h"

#include "theme/kit/Buttons.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <algorithm>
#include <array>

namespace qb {

namespace {

// A row's values in the order the book numbers them.
constexpr std::array<std::string VlsmRow::*, 5> rowParts{&VlsmRow::pfx, &VlsmRow::net, &VlsmRow::bc,
                                                         &VlsmRow::lo, &VlsmRow::hi};

// The position in `rowParts` is the last part of the map key: `pfx` gives 0 and `hi` gives 4. A
// member not in the list would give 5, which the loops below never look up.
std::size_t partIndex(std::string VlsmRow::*member) {
    return static_cast<std::size_t>(std::find(rowParts.begin(), rowParts.end(), member) -
                                    rowParts.begin());
}

} // namespace

void VlsmRowBook::attach(VlsmRowAt at, std::string VlsmRow::*member, ui::State<std::string> value) {
    // A part attaches again on each build, so an existing entry must be replaced; a plain insert
    // would keep the older handle.
    m_parts.insert_or_assign(PartAt{at.task, at.row, partIndex(member)}, std::move(value));
}

std::vector<VlsmRow> VlsmRowBook::rows(std::size_t task, std::size_t count) const {
    // Starts with `count` blank rows, so the result has that length even when no part is attached.
    std::vector<VlsmRow> out(count);
    for (std::size_t r = 0; r < count; ++r) {
        for (std::size_t p = 0; p < rowParts.size(); ++p) {
            if (auto found = m_parts.find(PartAt{task, r, p}); found != m_parts.end())
                out[r].*rowParts[p] = *found->second;
        }
    }
    return out;
}

void VlsmRowBook::fill(std::size_t task, const std::vector<VlsmRow>& rows) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t p = 0; p < rowParts.size(); ++p) {
            // Only attached parts are written; a value whose field has not been built is dropped,
            // not kept for later.
            if (auto found = m_parts.find(PartAt{task, r, p}); found != m_parts.end())
                found->second.set(rows[r].*rowParts[p]);
        }
    }
}

void VlsmRowBook::pickPrefix(const std::optional<std::string>& prefix) const {
    // The row is taken from the slot before the end of this method clears it. If the slot was
    // cleared earlier, there is no row to write to and the pick is lost.
    const std::optional<VlsmRowAt> at = *m_picking;
    if (prefix && at) {
        if (auto found = m_parts.find(PartAt{at->task, at->row, partIndex(&VlsmRow::pfx)});
            found != m_parts.end())
            found->second.set(*prefix);
    }
    m_picking.set(std::nullopt);
}

ui::Node VlsmRowView::body(ui::ViewContext& context) const {
    const ui::State<std::string> prefix = context.state(std::string{});
    // Attached before the children are built, and under the same key that `pickPrefix` and `rows`
    // use for this row.
    book->attach(at, &VlsmRow::pfx, prefix);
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
    // The menu gets the prefix as a plain value; `picking` is the page's single slot, shared by
    // all rows.
    column.push_back(PrefixMenu{.value = *prefix, .picking = book->picking(), .at = at});
    // The placeholder also serves as the field's id, so the four texts have to stay different from
    // one another.
    for (const Field& f : fields) {
        column.push_back(
            ui::Node(VlsmAddressField{.book = book,
                                      .at = at,
                                      .member = f.member,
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
    // An empty value shows as a slash with an ellipsis in the secondary colour, so it does not
    // look like a chosen prefix.
    ui::Node label = ui::HStack(
        {.alignment = ui::VerticalAlignment::center},
        ui::Text("Prefix").foregroundColor(ui::Color::secondary), ui::Spacer(),
        ui::Text(value.empty() ? "/\u2026" : value)
            .font(ui::Font::system(ui::TextStyle::body).monospacedDigit())
            .foregroundColor(value.empty() ? ui::Color::secondary : ui::Color::primary),
        ui::Node(PhIconView{PhIcon::caretUpDown, 12}).foregroundColor(ui::Color::secondary));
    // The handler holds its own copies of the slot and the row, so it does not refer back to this
    // view value.
    return styledButton(
        label.frame(ui::FrameSpec{.maxWidth = ui::infinity}),
        [picking = picking, at = at] { picking.set(at); },
        ChipStyle{.selected = false, .compact = false, .tone = std::nullopt});
}

ui::Node VlsmAddressField::body(ui::ViewContext& context) const {
    const ui::State<std::string> typed = context.state(std::string{});
    book->attach(at, member, typed);
    // The field writes to `typed` through the binding, and the book holds a handle to that same
    // state, so a check reads what was last typed.
    return WordField{.value = typed.binding(),
                     .placeholder = placeholder,
                     .palette = palette,
                     .name = name,
                     .keyboard = ui::KeyboardType::decimalPad};
}

} // namespace qb
