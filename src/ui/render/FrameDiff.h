#pragma once

#include "ui/render/Html.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qb::ui {

struct PatchOp {
    enum class Kind : std::uint8_t { replace, attributes, content };
    Kind kind = Kind::replace;
    std::uint64_t id = 0;
    std::string html; // the element, only its start tag for attributes, or what is inside it
};

// The smallest set of element replacements that turns `before` into `after`, walking both by
// identity: equal subtrees are skipped, an element whose start tag alone changed gets its
// attributes replaced, one without child elements whose text changed gets what is inside it
// (after its attributes, when they changed too), and one whose children changed is sent whole.
std::vector<PatchOp> diffElements(const Element& before, const Element& after);

} // namespace qb::ui
