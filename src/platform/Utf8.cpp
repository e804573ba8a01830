#include "platform/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <unicode/utf8.h>

namespace qb {

namespace utf8_detail {

Utf8Scalar multiByteScalarAt(std::string_view text, std::size_t at) {
    // A sequence is at most four bytes, so the window keeps ICU's 32-bit indices small.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + at);
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - at, 4));
    std::int32_t read = 0;
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(bytes, read, length, c);
    return {static_cast<char32_t>(c), static_cast<std::size_t>(read)};
}

void appendMultiByte(std::string& out, char32_t scalar) {
    std::uint8_t buffer[U8_MAX_LENGTH];
    std::int32_t written = 0;
    UBool error = false;
    U8_APPEND(buffer, written, U8_MAX_LENGTH, static_cast<UChar32>(scalar), error);
    if (error) {
        out += kReplacementBytes;
        return;
    }
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
}

} // namespace utf8_detail

std::size_t utf8ScalarCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += utf8ScalarAt(text, at).length)
        ++count;
    return count;
}

std::string_view utf8Prefix(std::string_view text, std::size_t scalars) {
    std::size_t at = 0;
    for (; scalars > 0 && at < text.size(); --scalars)
        at += utf8ScalarAt(text, at).length;
    return text.substr(0, at);
}

} // namespace qb
