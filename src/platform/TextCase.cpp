#include "platform/TextCase.h"

#include "platform/UniText.h"

#include <algorithm>
#include <cstdint>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace qb {

std::string lowercased(std::string_view utf8) {
    return uni::encodeUtf8(uni::toLower(uni::decodeUtf8(utf8)));
}

std::string uppercased(std::string_view utf8) {
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(utf8);
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - ('a' - 'A'));
            }
        }
        return out;
    }
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(
        utf8.data(), static_cast<int32_t>(std::min<size_t>(utf8.size(), INT32_MAX))));
    text.toUpper(icu::Locale::getRoot());
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace qb
