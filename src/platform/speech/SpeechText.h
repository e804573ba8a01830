#pragma once

#include "platform/speech/SpeechUtterance.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qb {

// A part of an utterance's text as the engine gets it, with what it takes to turn the engine's
// positions (code points from the start of the part) back into the utterance's UTF-16 offsets.
struct SpeechTextPiece {
    // What the engine reads: the part's text with control characters made blanks, one for one,
    // so that they can never act as engine commands and positions stay where they were.
    std::string engineText;
    // The UTF-16 offset in the whole text of each code point of the part, then of its end.
    std::vector<std::size_t> offsets;

    TextRange range() const;
    // A word the engine reports at its 1-based code point position with its length in code
    // points, as a range of the whole text; out-of-range values are clamped to the part.
    TextRange wordRange(int position, int length) const;
};

struct SpeechText {
    std::vector<SpeechTextPiece> pieces; // never empty
    std::size_t length = 0;              // the whole text in UTF-16 code units
};

// The most text one utterance takes, in bytes of UTF-8.
inline constexpr std::size_t maximumSpeechTextBytes = 1 << 20;
// Pieces are cut at sentence ends to about this many UTF-16 code units.
inline constexpr std::size_t speechPieceLength = 1000;

// Checks a text and cuts it into pieces of about `pieceLength` UTF-16 units at sentence ends (a
// sentence longer than that is cut at a blank, or where it must). Pieces of blanks alone are
// left out. Fails on ill-formed UTF-8, a text too long and a text of blanks alone.
std::variant<SpeechText, SpeechError>
prepareSpeechText(std::string_view utf8, std::size_t pieceLength = speechPieceLength);

} // namespace qb
