#pragma once

#include "practice/vlsm/VlsmRow.h"
#include "theme/Palette.h"
#include "ui/State.h"
#include "ui/View.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qb {

// A subnet row of one task: which the prefix picker fills while it is open.
struct VlsmRowAt {
    std::size_t task = 0;
    std::size_t row = 0;

    friend bool operator==(const VlsmRowAt&, const VlsmRowAt&) = default;
};

// Where the subnetting page reaches the values its rows keep as their own state: each part of
// a row (its prefix and each address field) puts its handle here when it is built, and the
// page's check reads, its solution and its prefix picker write, the parts through it. The parts
// keep the values so that a keystroke changes the state of one field only, and only that field
// is built again.
class VlsmRowBook {
public:
    explicit VlsmRowBook(ui::State<std::optional<VlsmRowAt>> picking)
        : m_picking(std::move(picking)) {}

    // The part `member` of the row `at` keeps its value in `value`.
    void attach(VlsmRowAt at, std::string VlsmRow::*member, ui::State<std::string> value);
    // The first `count` rows of `task` as typed; a part not shown yet is empty.
    std::vector<VlsmRow> rows(std::size_t task, std::size_t count) const;
    // Puts `rows` into the rows of `task`, in order.
    void fill(std::size_t task, const std::vector<VlsmRow>& rows) const;
    // Sets the prefix of the row the picker was opened for and closes the picker; a cancelled
    // pick (nothing) only closes it.
    void pickPrefix(const std::optional<std::string>& prefix) const;

    // The row whose prefix the picker offers; nothing while it is closed.
    const ui::State<std::optional<VlsmRowAt>>& picking() const { return m_picking; }

private:
    // A part of a row: its task, its row and which of the row's values it is.
    using PartAt = std::tuple<std::size_t, std::size_t, std::size_t>;
    ui::State<std::optional<VlsmRowAt>> m_picking;
    std::map<PartAt, ui::State<std::string>> m_parts;
};

// One subnet row to fill: its letter, the prefix (picked in the page's sheet) and the four
// addresses. Its prefix is its own state and each field keeps its own, published through
// `book`; each is built again only when its value changes.
struct VlsmRowView {
    std::shared_ptr<VlsmRowBook> book;
    VlsmRowAt at;
    Palette palette;

    auto inputs() const { return std::tie(book, at, palette); }
    ui::Node body(ui::ViewContext& context) const;
};

// The prefix of a subnet row: a button that shows it and opens the page's prefix picker for
// the row. Its inputs name what it shows and the picker's state slot, so that it is kept while
// they stay.
struct PrefixMenu {
    std::string value;
    ui::State<std::optional<VlsmRowAt>> picking;
    VlsmRowAt at;

    auto inputs() const { return std::tuple_cat(std::tie(value, at), std::tuple{&picking.get()}); }
    ui::Node body(ui::ViewContext& context) const;
};

// One address field of a subnet row: what is typed in it is its own state, published through
// `book`, so a keystroke builds again this field alone.
struct VlsmAddressField {
    std::shared_ptr<VlsmRowBook> book;
    VlsmRowAt at;
    std::string VlsmRow::*member = nullptr;
    std::string placeholder;
    std::string name;
    Palette palette;

    auto inputs() const { return std::tie(book, at, member, placeholder, name, palette); }
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
