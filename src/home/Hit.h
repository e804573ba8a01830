#pragma once

#include <string>

namespace qb {

// One entry of the search index: the row's two lines, the page it opens and the text the
// query is looked for in.
struct Hit {
    std::string title;
    std::string sub;
    std::string target; // a page id
    bool locked = false;
    std::string hay;

    // Rows are told apart by this, but it is not unique: two entries may share target and
    // title, and each is still listed.
    std::string id() const { return target + "|" + title; }
    bool operator==(const Hit&) const = default;
};

} // namespace qb
