#pragma once

#include "ui/render/Html.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qb::ui {

struct PatchOp {
    enum class Kind : std::uint8_t { replace, attributes };
    Kind kind = Kind::replace;
    std::uint64_t id = 0;
    std::string html; // the element, or only its start tag for attributes
};

// The smallest set of element replacements that turns `before` into `after`, walking both by
// identity: equal subtrees are skipped, an element whose start tag alone changed gets its
// attributes replaced, and one whose text or children changed is sent whole.
std::vector<PatchOp> diffElements(const Element& before, const Element& after);

} // namespace qb::ui
