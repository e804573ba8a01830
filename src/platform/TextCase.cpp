#include "platform/TextCase.h"

#include "platform/UniText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace qb {

namespace {

// Below U+0250 (Latin and its extensions) each scalar lower-cases to one scalar whatever its
// neighbours, but U+0130, the capital I with a dot above, which gives two.
constexpr UChar32 kOneToOneLowerEnd = 0x250;
constexpr UChar32 kCapitalIWithDot = 0x130;

// The lower-case text in one pass, for texts of such scalars only (Czech, German, English
// content); nothing for any other text.
std::optional<std::string> lowercasedLatin(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const Utf8Scalar scalar = utf8ScalarAt(utf8, at);
        at += scalar.length;
        const auto c = static_cast<UChar32>(scalar.value);
        if (c < 0x80) {
            out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A'))
                                               : static_cast<char>(c));
            continue;
        }
        // U+FFFD, for ill-formed bytes too, lies past the table: the full path takes them.
        if (c >= kOneToOneLowerEnd || c == kCapitalIWithDot) {
            return std::nullopt;
        }
        appendUtf8(out, static_cast<char32_t>(u_tolower(c)));
    }
    return out;
}

} // namespace

std::string lowercased(std::string_view utf8) {
    if (auto latin = lowercasedLatin(utf8)) {
        return std::move(*latin);
    }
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

std::string foldedCaseAndDiacritics(std::string_view utf8) {
    // Decoding first turns ill-formed bytes into U+FFFD.
    const std::string wellFormed = uni::encodeUtf8(uni::decodeUtf8(utf8));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfd || !nfc)
        return wellFormed;
    const icu::UnicodeString decomposed =
        nfd->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(
                           wellFormed.data(),
                           static_cast<int32_t>(std::min<size_t>(wellFormed.size(), INT32_MAX)))),
                       status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK)
            bare.append(c);
        i += U16_LENGTH(c);
    }
    bare.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString composed = nfc->normalize(bare, status);
    std::string out;
    (U_SUCCESS(status) ? composed : bare).toUTF8String(out);
    return out;
}

} // namespace qb
