#include "platform/Utf16Positions.h"

#include "platform/Utf8.h"

namespace qb {

namespace {

std::size_t utf16Units(char32_t scalar) {
    return scalar >= 0x10000 ? 2 : 1;
}

} // namespace

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Scalar scalar = utf8ScalarAt(utf8, at);
        at += scalar.length;
        units += utf16Units(scalar.value);
    }
    return units;
}

std::size_t utf8OffsetOfUtf16(std::string_view utf8, std::size_t units) {
    std::size_t counted = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Utf8Scalar scalar = utf8ScalarAt(utf8, at);
        if (counted + utf16Units(scalar.value) > units)
            break;
        counted += utf16Units(scalar.value);
        at += scalar.length;
    }
    return at;
}

} // namespace qb
