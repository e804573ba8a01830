#pragma once

#include "ui/render/Html.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb::ui {

struct PatchOp {
    enum class Kind : std::uint8_t {
        replace,
        attributes,
        content,
        removeChild, // `child` leaves the element `id`
        insertChild, // `html` goes into the element `id`, before `before` or at its end
        moveChild,   // the kept `child` of the element `id` goes before `before` or to its end
    };
    Kind kind = Kind::replace;
    std::uint64_t id = 0;
    std::string html; // the element, only its start tag for attributes, or what is inside it
    std::uint64_t child = 0;
    std::optional<std::uint64_t> before; // the sibling it goes before; none for the end
};

// The smallest set of element replacements that turns `before` into `after`, walking both by
// identity: equal subtrees are skipped, an element whose start tag alone changed gets its
// attributes replaced, one without child elements whose text changed gets what is inside it
// (after its attributes, when they changed too), and one whose children were inserted, removed
// or reordered gets those child operations, its kept children diffed in place, unless they
// would be larger than the element, which is then sent whole.
std::vector<PatchOp> diffElements(const Element& before, const Element& after);

} // namespace qb::ui
