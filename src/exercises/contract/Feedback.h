#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qb {

// What a check reports on the page: a text already translated and its kind ("ok", "err",
// "warn"). An empty text shows nothing.
struct Feedback {
    std::string text;
    std::string kind;

    friend bool operator==(const Feedback&, const Feedback&) = default;
};

// The translation of a key in the interface language of the moment it is asked.
using Translate = std::function<std::string(std::string_view key)>;

} // namespace qb
