#include "platform/UniText.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace qb {
namespace uni {

namespace {

// Below U+00C0 no scalar has a canonical decomposition.
constexpr char32_t kFirstDecomposable = 0xC0;
// Below U+0300 every scalar is a character of its own, except CR followed by LF.
constexpr char32_t kFirstClusterJoining = 0x300;

bool allBelow(std::u32string_view s, char32_t limit) {
    return std::all_of(s.begin(), s.end(), [limit](char32_t c) { return c < limit; });
}

icu::UnicodeString toIcu(std::u32string_view s) {
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(s.data()),
                                         static_cast<int32_t>(s.size()));
}

std::u32string fromIcu(const icu::UnicodeString& s) {
    std::u32string out;
    out.reserve(static_cast<size_t>(s.length()));
    for (int32_t i = 0; i < s.length();) {
        UChar32 c = s.char32At(i);
        out.push_back(static_cast<char32_t>(c));
        i += U16_LENGTH(c);
    }
    return out;
}

const icu::Normalizer2* nfdInstance() {
    static const icu::Normalizer2* instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return instance;
}

// A scalar that canonical decomposition never changes, alone or beside others: it has no
// decomposition and combining class 0. Texts made only of such scalars are their own NFD.
bool isNfdInert(char32_t c) {
    if (c < kFirstDecomposable) {
        return true;
    }
    if (u_getCombiningClass(static_cast<UChar32>(c)) != 0) {
        return false;
    }
    const icu::Normalizer2* nfd = nfdInstance();
    icu::UnicodeString decomposition;
    return nfd != nullptr && !nfd->getDecomposition(static_cast<UChar32>(c), decomposition);
}

bool allInert(std::u32string_view s) {
    return std::all_of(s.begin(), s.end(), isNfdInert);
}

} // namespace

bool isWhitespaceOrNewline(char32_t c) {
    if ((c >= 0x0A && c <= 0x0D) || c == 0x85) {
        return true;
    }
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_Z_MASK) != 0;
}

bool isBlank(char32_t c) {
    return c == 0x09 || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isAlphanumeric(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) !=
           0;
}

bool isControlOrFormat(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_CC_MASK | U_GC_CF_MASK)) != 0;
}

bool isWhiteSpaceProperty(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

bool isLetter(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_L_MASK) != 0;
}

bool hasNumericValue(char32_t c) {
    return u_getNumericValue(static_cast<UChar32>(c)) != U_NO_NUMERIC_VALUE;
}

int decimalDigitValue(char32_t c) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (u_charType(static_cast<UChar32>(c)) != U_DECIMAL_DIGIT_NUMBER) {
        return -1;
    }
    return u_charDigitValue(static_cast<UChar32>(c));
}

std::u32string toLower(std::u32string_view s) {
    if (allBelow(s, 0x80)) {
        std::u32string out(s);
        for (char32_t& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c += 'a' - 'A';
            }
        }
        return out;
    }
    icu::UnicodeString text = toIcu(s);
    text.toLower(icu::Locale::getRoot());
    return fromIcu(text);
}

std::u32string toUpper(std::u32string_view s) {
    if (allBelow(s, 0x80)) {
        std::u32string out(s);
        for (char32_t& c : out) {
            if (c >= 'a' && c <= 'z') {
                c -= 'a' - 'A';
            }
        }
        return out;
    }
    icu::UnicodeString text = toIcu(s);
    text.toUpper(icu::Locale::getRoot());
    return fromIcu(text);
}

std::u32string foldCase(std::u32string_view s) {
    if (allBelow(s, 0x80)) {
        return toLower(s);
    }
    icu::UnicodeString text = toIcu(s);
    text.foldCase(U_FOLD_CASE_DEFAULT);
    return fromIcu(text);
}

std::u32string toNfd(std::u32string_view s) {
    if (allInert(s)) {
        return std::u32string(s);
    }
    const icu::Normalizer2* nfd = nfdInstance();
    if (nfd == nullptr) {
        return std::u32string(s);
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out = nfd->normalize(toIcu(s), status);
    return U_SUCCESS(status) ? fromIcu(out) : std::u32string(s);
}

bool canonicallyEqual(std::u32string_view a, std::u32string_view b) {
    if (a == b) {
        return true;
    }
    if (allInert(a) && allInert(b)) {
        return false;
    }
    return toNfd(a) == toNfd(b);
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t at = 0; at < s.size();) {
        const Utf8Scalar scalar = utf8ScalarAt(s, at);
        out.push_back(scalar.value);
        at += scalar.length;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        appendUtf8(out, c);
    }
    return out;
}

} // namespace uni

namespace {

// Character boundaries of `s`: the start of every character, then s.size().
std::vector<uint32_t> graphemeBounds(std::u32string_view s) {
    std::vector<uint32_t> bounds;
    if (s.empty()) {
        return bounds;
    }
    bounds.reserve(s.size() + 1);
    if (uni::allBelow(s, uni::kFirstClusterJoining)) {
        for (uint32_t i = 0; i < s.size(); ++i) {
            if (i == 0 || !(s[i - 1] == U'\r' && s[i] == U'\n')) {
                bounds.push_back(i);
            }
        }
        bounds.push_back(static_cast<uint32_t>(s.size()));
        return bounds;
    }

    // The break iterator works on UTF-16; keep the scalar index of every UTF-16 offset.
    icu::UnicodeString text;
    std::vector<uint32_t> scalarAt;
    scalarAt.reserve(s.size() * 2 + 1);
    for (uint32_t i = 0; i < s.size(); ++i) {
        text.append(static_cast<UChar32>(s[i]));
        while (scalarAt.size() < static_cast<size_t>(text.length())) {
            scalarAt.push_back(i);
        }
    }
    scalarAt.push_back(static_cast<uint32_t>(s.size()));

    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    if (!iterator) {
        // Without the break rules every scalar counts as a character.
        for (uint32_t i = 0; i <= s.size(); ++i) {
            bounds.push_back(i);
        }
        return bounds;
    }
    iterator->setText(text);
    for (int32_t offset = iterator->first(); offset != icu::BreakIterator::DONE;
         offset = iterator->next()) {
        if (offset >= 0 && static_cast<size_t>(offset) < scalarAt.size()) {
            uint32_t index = scalarAt[static_cast<size_t>(offset)];
            if (bounds.empty() || bounds.back() < index) {
                bounds.push_back(index);
            }
        }
    }
    if (bounds.empty() || bounds.front() != 0) {
        bounds.insert(bounds.begin(), 0);
    }
    if (bounds.back() != s.size()) {
        bounds.push_back(static_cast<uint32_t>(s.size()));
    }
    return bounds;
}

} // namespace

UniText::UniText(std::u32string scalars)
    : m_scalars(std::move(scalars)), m_bounds(graphemeBounds(m_scalars)) {
}

std::u32string_view UniText::at(size_t i) const {
    return std::u32string_view(m_scalars).substr(m_bounds[i], m_bounds[i + 1] - m_bounds[i]);
}

UniText UniText::mid(size_t from, size_t to) const {
    to = std::min(to, size());
    if (from >= to) {
        return UniText();
    }
    const uint32_t start = m_bounds[from];
    std::vector<uint32_t> bounds(m_bounds.begin() + static_cast<std::ptrdiff_t>(from),
                                 m_bounds.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    for (uint32_t& b : bounds) {
        b -= start;
    }
    return UniText(m_scalars.substr(start, m_bounds[to] - start), std::move(bounds));
}

bool UniText::charIs(size_t i, std::u32string_view c) const {
    return uni::canonicallyEqual(at(i), c);
}

bool UniText::startsWith(const UniText& prefix) const {
    if (prefix.size() > size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (!charIs(i, prefix.at(i))) {
            return false;
        }
    }
    return true;
}

bool UniText::endsWith(const UniText& suffix) const {
    if (suffix.size() > size()) {
        return false;
    }
    const size_t offset = size() - suffix.size();
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (!charIs(offset + i, suffix.at(i))) {
            return false;
        }
    }
    return true;
}

bool UniText::contains(std::u32string_view c) const {
    for (size_t i = 0; i < size(); ++i) {
        if (charIs(i, c)) {
            return true;
        }
    }
    return false;
}

std::vector<UniText> UniText::split(std::u32string_view separator, bool dropEmpty) const {
    std::vector<UniText> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= size(); ++i) {
        if (i == size() || charIs(i, separator)) {
            if (!dropEmpty || i > start) {
                pieces.push_back(mid(start, i));
            }
            start = i + 1;
        }
    }
    return pieces;
}

UniText UniText::trimmedBlanks() const {
    size_t from = 0;
    size_t to = size();
    while (from < to && uni::isBlank(base(from))) {
        ++from;
    }
    while (to > from && uni::isBlank(base(to - 1))) {
        --to;
    }
    return (from == 0 && to == size()) ? *this : mid(from, to);
}

} // namespace qb
