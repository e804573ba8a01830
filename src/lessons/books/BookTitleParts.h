#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb {

// A reading-list title taken apart: "Author – Work" gives the author and the work.
struct BookTitleParts {
    std::optional<std::string> author = {};
    std::string title;
    friend bool operator==(const BookTitleParts&, const BookTitleParts&) = default;
};

// Tries " – ", then " — ", then " - ", each at its first occurrence only: the text before it
// is the author and the text after it the title (blanks and tabs trimmed), when neither is
// empty. Otherwise no author and the whole text, unchanged, as the title.
BookTitleParts bookTitleParts(std::string_view text);

} // namespace qb
