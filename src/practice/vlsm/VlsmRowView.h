#pragma once

#include "practice/vlsm/VlsmRow.h"
#include "theme/Palette.h"
#include "ui/State.h"
#include "ui/View.h"

#include <cstddef>
#include <functional>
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

// Where the subnetting page reaches the values its rows keep as their own state: each row puts
// its handle here when it is built, and the page's check reads, its solution and its prefix
// picker write, the rows through it. The rows keep the values so that a keystroke changes the
// state of one row only, and only that row is built again.
class VlsmRowBook {
public:
    explicit VlsmRowBook(ui::State<std::optional<VlsmRowAt>> picking)
        : m_picking(std::move(picking)) {}

    void attach(VlsmRowAt at, ui::State<VlsmRow> typed) { m_rows.insert_or_assign(at, typed); }
    // The first `count` rows of `task` as typed; a row not shown yet is empty.
    std::vector<VlsmRow> rows(std::size_t task, std::size_t count) const;
    // Puts `rows` into the rows of `task`, in order.
    void fill(std::size_t task, const std::vector<VlsmRow>& rows) const;
    // Sets the prefix of the row the picker was opened for and closes the picker; a cancelled
    // pick (nothing) only closes it.
    void pickPrefix(const std::optional<std::string>& prefix) const;

    // The row whose prefix the picker offers; nothing while it is closed.
    const ui::State<std::optional<VlsmRowAt>>& picking() const { return m_picking; }

private:
    struct Order {
        bool operator()(const VlsmRowAt& a, const VlsmRowAt& b) const {
            return std::tie(a.task, a.row) < std::tie(b.task, b.row);
        }
    };
    ui::State<std::optional<VlsmRowAt>> m_picking;
    std::map<VlsmRowAt, ui::State<VlsmRow>, Order> m_rows;
};

// One subnet row to fill: its letter, the prefix (picked in the page's sheet) and the four
// addresses. Its values are its own state, published through `book`; it is built again only
// when they change.
struct VlsmRowView {
    std::shared_ptr<VlsmRowBook> book;
    VlsmRowAt at;
    Palette palette;

    auto inputs() const { return std::tie(book, at, palette); }
    ui::Node body(ui::ViewContext& context) const;
};

// The prefix of a subnet row: a button that shows it and opens the page's prefix picker for
// the row. Its inputs name what it shows and the picker's state slot, so a keystroke in the row
// keeps it as it was.
struct PrefixMenu {
    std::string value;
    ui::State<std::optional<VlsmRowAt>> picking;
    VlsmRowAt at;

    auto inputs() const { return std::tuple_cat(std::tie(value, at), std::tuple{&picking.get()}); }
    ui::Node body(ui::ViewContext& context) const;
};

// One address field of a subnet row, reading and writing its part of the row's state. Its
// inputs name what it shows and the row's state slot, so a keystroke builds again only the
// field typed in.
struct VlsmAddressField {
    ui::State<VlsmRow> typed;
    std::string VlsmRow::*member = nullptr;
    std::string value; // what is typed in it now
    std::string placeholder;
    std::string name;
    Palette palette;

    auto inputs() const {
        return std::tuple_cat(std::tuple{&typed.get(), member},
                              std::tie(value, placeholder, name, palette));
    }
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
