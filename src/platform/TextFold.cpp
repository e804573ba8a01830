#include "platform/TextFold.h"

#include "platform/Utf8.h"

#include <array>
#include <cstdint>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace qb::uni {

namespace {

// Scalars below this bound are folded through a table made once; the Latin letters of
// Czech, German and English content all lie there.
constexpr char32_t kTableEnd = 0x300;

// The folded form of one scalar. Full case folding maps each scalar on its own, without
// context, so a text folds scalar by scalar; the marks a decomposition brings are dropped.
std::u32string foldScalar(char32_t c) {
    icu::UnicodeString text(static_cast<UChar32>(c));
    text.foldCase(U_FOLD_CASE_DEFAULT);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_SUCCESS(status) && nfd != nullptr) {
        icu::UnicodeString decomposed = nfd->normalize(text, status);
        if (U_SUCCESS(status)) {
            text = decomposed;
        }
    }
    std::u32string out;
    for (int32_t i = 0; i < text.length();) {
        UChar32 scalar = text.char32At(i);
        i += U16_LENGTH(scalar);
        if (u_charType(scalar) != U_NON_SPACING_MARK) {
            out.push_back(static_cast<char32_t>(scalar));
        }
    }
    return out;
}

const std::array<std::u32string, kTableEnd>& foldTable() {
    static const auto table = [] {
        std::array<std::u32string, kTableEnd> made;
        for (char32_t c = 0; c < kTableEnd; ++c) {
            made[c] = foldScalar(c);
        }
        return made;
    }();
    return table;
}

} // namespace

void appendFolded(char32_t c, std::u32string& out) {
    if (c < 0x80) {
        out.push_back(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    } else if (c < kTableEnd) {
        out += foldTable()[c];
    } else {
        out += foldScalar(c);
    }
}

void appendFoldedUtf8(std::string_view utf8, std::u32string& out) {
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Scalar scalar = utf8ScalarAt(utf8, at);
        appendFolded(scalar.value, out);
        at += scalar.length;
    }
}

std::u32string foldCaseAndDiacritics(std::u32string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        appendFolded(c, out);
    }
    return out;
}

bool isMark(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

} // namespace qb::uni
