#include "platform/Utf16Positions.h"

namespace qb {

namespace {

struct Utf8Step {
    std::size_t bytes; // 1 for an ill-formed byte
    std::size_t units; // UTF-16 units of the scalar read
};

// The scalar that starts at `at`, by its encoded length and its UTF-16 length.
Utf8Step stepAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t scalar = 0;
    if (lead < 0x80)
        return {1, 1};
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        scalar = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        scalar = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        scalar = lead & 0x07;
    } else {
        return {1, 1};
    }
    if (at + length > text.size())
        return {1, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {1, 1};
        scalar = (scalar << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and scalars beyond U+10FFFF are ill-formed.
    const bool overlong = (length == 3 && scalar < 0x800) || (length == 4 && scalar < 0x10000);
    if (overlong || (scalar >= 0xD800 && scalar <= 0xDFFF) || scalar > 0x10FFFF)
        return {1, 1};
    return {length, scalar >= 0x10000 ? std::size_t{2} : std::size_t{1}};
}

} // namespace

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto step = stepAt(utf8, at);
        at += step.bytes;
        units += step.units;
    }
    return units;
}

std::size_t utf8OffsetOfUtf16(std::string_view utf8, std::size_t units) {
    std::size_t counted = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto step = stepAt(utf8, at);
        if (counted + step.units > units)
            break;
        counted += step.units;
        at += step.bytes;
    }
    return at;
}

} // namespace qb
