#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qb::ui {

// A change the page made to a field's text, in the page's UTF-16 code units: `removed` units
// from `at` replaced by `inserted` (UTF-8), in a text that was `baseLength` units long. An
// editor sends these instead of its whole text, so a long text costs nothing per keystroke.
struct TextEdit {
    std::size_t at = 0;
    std::size_t removed = 0;
    std::size_t baseLength = 0;
    std::string inserted;
};

// `text` with the edit made; none when the edit was made to another text than `text` (another
// length, a range beyond it, or one that splits a character), which the caller then ignores.
std::optional<std::string> applyTextEdit(std::string_view text, const TextEdit& edit);

} // namespace qb::ui
