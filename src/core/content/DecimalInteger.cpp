/*
 * Reads a signed decimal number strictly, checking the characters before converting them.
 */
#include "core/content/DecimalInteger.h"

#include <charconv>

namespace qb {

std::optional<std::int64_t> parseDecimalInteger(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    // Checked after one sign is removed, so "+-5" is refused; from_chars alone would read its
    // "-5".
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    // from_chars takes a leading minus but not a plus.
    std::string_view number = text.front() == '+' ? digits : text;
    std::int64_t value = 0;
    // Digits beyond int64, such as 9223372036854775808, fail here with an error code.
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || result.ptr != number.data() + number.size())
        return std::nullopt;
    return value;
}

} // namespace qb
