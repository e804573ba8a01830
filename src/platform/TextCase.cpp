#include "platform/TextCase.h"

#include "platform/UniText.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace qb {

namespace {

icu::UnicodeString toIcu(std::string_view utf8) {
    // Decoding first turns ill-formed bytes into U+FFFD, as the other text helpers do.
    const std::string wellFormed = uni::encodeUtf8(uni::decodeUtf8(utf8));
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(wellFormed.data(), static_cast<int32_t>(wellFormed.size())));
}

std::string fromIcu(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

std::string lowercased(std::string_view utf8) {
    return uni::encodeUtf8(uni::toLower(uni::decodeUtf8(utf8)));
}

std::string uppercased(std::string_view utf8) {
    icu::UnicodeString text = toIcu(utf8);
    text.toUpper(icu::Locale::getRoot());
    return fromIcu(text);
}

std::string foldedCaseAndDiacritics(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfd || !nfc)
        return uni::encodeUtf8(uni::decodeUtf8(utf8));
    const icu::UnicodeString decomposed = nfd->normalize(toIcu(utf8), status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK)
            bare.append(c);
        i += U16_LENGTH(c);
    }
    bare.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString composed = nfc->normalize(bare, status);
    return U_SUCCESS(status) ? fromIcu(composed) : fromIcu(bare);
}

} // namespace qb
