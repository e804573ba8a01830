#include "exercises/contract/SameText.h"

#include "platform/UniText.h"

#include <algorithm>

namespace qb {

bool sameText(std::string_view a, std::string_view b) {
    if (a == b)
        return true;
    const auto ascii = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(a) && ascii(b))
        return false;
    return uni::canonicallyEqual(uni::decodeUtf8(a), uni::decodeUtf8(b));
}

} // namespace qb
