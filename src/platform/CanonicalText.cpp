#include "platform/CanonicalText.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace qb {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::optional<icu::UnicodeString> normalized(std::string_view utf8) {
    if (utf8.size() > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return std::nullopt;
    auto text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    auto result = nfd->normalize(text, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return result;
}

} // namespace

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b)
        return true;
    // Two different ASCII texts can never be equivalent; most ids are ASCII.
    if (isAscii(a) && isAscii(b))
        return false;
    auto left = normalized(a);
    auto right = normalized(b);
    return left && right && *left == *right;
}

} // namespace qb
