/*
 * Checks an utterance's text, blanks out its control characters and cuts it into pieces, keeping a
 * way back to positions in the whole text. Cuts are chosen in UTF-16 units, and a table of offsets
 * turns them into code point indexes for slicing. A piece takes its own stretch of that table
 * along, which later places a word the engine reports in the utterance.
 */
#include "platform/speech/SpeechText.h"

#include "platform/UniText.h"
#include "platform/Utf8Validation.h"

#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace qb {

namespace {

// Engine commands start with control characters; line breaks and tabs are plain blanks to it.
bool isControl(char32_t c) {
    if (c == U'\n' || c == U'\r' || c == U'\t')
        return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Gives ascending UTF-16 offsets; the list is empty if ICU supplies no iterator, and `pieceEnd`
// then cuts at blanks.
std::vector<std::size_t> sentenceEnds(const std::u32string& scalars) {
    std::vector<std::size_t> ends;
    icu::UnicodeString const text = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(scalars.data()), static_cast<int32_t>(scalars.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks)
        return ends;
    breaks->setText(text);
    for (int32_t at = breaks->next(); at != icu::BreakIterator::DONE; at = breaks->next())
        ends.push_back(static_cast<std::size_t>(at));
    return ends;
}

// Where the piece that starts at `start` ends, all in UTF-16 units: at the last sentence end
// that fits, else after the last blank that fits, else at the limit itself.
std::size_t pieceEnd(std::size_t start, std::size_t limit, const std::vector<std::size_t>& ends,
                     const std::u32string& scalars, const std::vector<std::size_t>& offsets) {
    auto sentence = std::upper_bound(ends.begin(), ends.end(), limit);
    // An end at or before `start` is no use: the caller's loop would not move on.
    if (sentence != ends.begin() && *std::prev(sentence) > start)
        return *std::prev(sentence);
    // The code point that holds the limit, so a surrogate pair is never cut.
    auto const last = std::upper_bound(offsets.begin(), offsets.end(), limit) - 1;
    auto const first = std::upper_bound(offsets.begin(), offsets.end(), start);
    // Tests the code point before each candidate, so a blank stays with the piece it ends: "ab
    // cdef" with limit 4 rejects the cut after 'c' and takes 3.
    for (auto at = last; at > first; --at) {
        if (uni::isWhiteSpaceProperty(scalars[static_cast<std::size_t>(at - offsets.begin()) - 1]))
            return *at;
    }
    return *last > start ? *last : *first;
}

} // namespace

TextRange SpeechTextPiece::range() const {
    if (offsets.empty())
        return {};
    return {offsets.front(), offsets.back() - offsets.front()};
}

TextRange SpeechTextPiece::wordRange(int position, int length) const {
    if (offsets.empty())
        return {};
    // With offsets {10, 11, 13, 14} the part has 3 code points; position 2 and length 1 give first
    // 1, last 2, so location 11 and length 2.
    long const count = static_cast<long>(offsets.size()) - 1;
    long const first = std::clamp(static_cast<long>(position) - 1, 0L, count);
    long const last = std::clamp(first + std::max(length, 0), first, count);
    auto const at = offsets[static_cast<std::size_t>(first)];
    return {at, offsets[static_cast<std::size_t>(last)] - at};
}

std::variant<SpeechText, SpeechError> prepareSpeechText(std::string_view utf8,
                                                        std::size_t pieceLength) {
    // Tested before any decoding; it also keeps the code point count within the int32_t that ICU
    // takes.
    if (utf8.size() > maximumSpeechTextBytes)
        return SpeechError::textTooLong;
    if (!isValidUtf8(utf8))
        return SpeechError::invalidText;
    std::u32string scalars = uni::decodeUtf8(utf8);
    // One entry more than there are code points, the last being the whole length: 'a', an emoji
    // above U+FFFF and 'b' give 0, 1, 3, 4.
    std::vector<std::size_t> offsets(scalars.size() + 1, 0);
    for (std::size_t i = 0; i < scalars.size(); ++i)
        offsets[i + 1] = offsets[i] + (scalars[i] > 0xFFFF ? 2 : 1);
    // A control character and the blank that replaces it both take one UTF-16 unit, so the offsets
    // above still hold.
    for (char32_t& c : scalars) {
        if (isControl(c))
            c = U' ';
    }

    SpeechText out;
    out.length = offsets.back();
    auto const ends = sentenceEnds(scalars);
    // A code point above U+FFFF takes 2 units, so at least one always fits the limit.
    std::size_t const limit = std::max<std::size_t>(pieceLength, 2);
    std::size_t start = 0;
    while (start < out.length) {
        std::size_t const end = start + limit >= out.length
                                    ? out.length
                                    : pieceEnd(start, start + limit, ends, scalars, offsets);
        auto const from = static_cast<std::size_t>(
            std::lower_bound(offsets.begin(), offsets.end(), start) - offsets.begin());
        auto const to = static_cast<std::size_t>(
            std::lower_bound(offsets.begin(), offsets.end(), end) - offsets.begin());
        std::u32string_view const part = std::u32string_view(scalars).substr(from, to - from);
        bool const blank = std::all_of(part.begin(), part.end(),
                                       [](char32_t c) { return uni::isWhiteSpaceProperty(c); });
        if (!blank) {
            SpeechTextPiece piece;
            piece.engineText = uni::encodeUtf8(part);
            // The extra entry is the end of the part, needed to measure a word that closes it.
            piece.offsets.assign(offsets.begin() + static_cast<long>(from),
                                 offsets.begin() + static_cast<long>(to) + 1);
            out.pieces.push_back(std::move(piece));
        }
        start = end;
    }
    // Also the way out for an empty text, which never enters the loop.
    if (out.pieces.empty())
        return SpeechError::emptyText;
    return out;
}

} // namespace qb
