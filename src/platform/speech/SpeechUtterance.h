#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qb {

// Names one utterance for as long as the program runs; never 0.
using UtteranceId = std::uint64_t;

// A stretch of an utterance's text in UTF-16 code units, the unit every position in a spoken
// text is counted in.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// What to say and how. The text is plain UTF-8: nothing in it is read as markup.
struct SpeechRequest {
    std::string text{};
    // A language code such as "en-GB"; used when no voice is named.
    std::string language{};
    // A voice's identifier from the synthesizer's list; empty: the voice for `language`.
    std::string voice{};
    // Speed as a multiple of the engine's normal speaking rate.
    double rate = 1.0;
    // Silence after the last word, in seconds.
    double trailingSilence = 0;
};

// One word as it is heard: where it is in the utterance's text and when it starts in the audio
// of its piece.
struct SpokenWord {
    TextRange range;
    double time = 0;

    bool operator==(const SpokenWord&) const = default;
};

// A stretch of an utterance made ready to play. A long text comes in several pieces, cut at
// sentence ends, in order; the last one says so.
struct SpeechPiece {
    UtteranceId utterance = 0;
    std::size_t index = 0;
    bool last = false;
    // The part of the utterance's text this piece says.
    TextRange text;
    // A RIFF WAVE file: 16-bit mono PCM.
    std::shared_ptr<const std::string> wav;
    double duration = 0;
    // In time order; ranges are in the whole utterance's text.
    std::vector<SpokenWord> words;
};

enum class SpeechError : std::uint8_t {
    emptyText,      // nothing but blanks to say
    invalidText,    // not well-formed UTF-8
    textTooLong,    // more than the engine takes at once
    noVoice,        // no voice for the language, or the named voice does not exist
    engineFailed,   // the engine could not start or stopped with an error
    playbackFailed, // the page could not play the audio (also a refused autoplay)
};

const char* describe(SpeechError error);

} // namespace qb
