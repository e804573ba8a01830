#include "platform/TextCase.h"

#include <cstdint>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace qb {

std::string lowercased(std::string_view utf8) {
    if (utf8.size() > static_cast<size_t>(INT32_MAX))
        return std::string(utf8);
    auto text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    text.toLower(icu::Locale::getRoot());
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace qb
