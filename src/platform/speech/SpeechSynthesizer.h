#pragma once

#include "platform/speech/SpeechUtterance.h"
#include "platform/speech/SpeechVoice.h"

#include <functional>
#include <memory>
#include <vector>

namespace qb {

// Where an utterance's results go. They arrive on the main queue, in order, and only while
// `owner` lives and the utterance has not been cancelled: a late report of a stopped
// utterance is dropped.
struct SpeechHandlers {
    std::weak_ptr<const void> owner;
    std::function<void(const SpeechPiece&)> piece;
    std::function<void(UtteranceId, SpeechError)> failed;
};

// Turns text into audio with the time of every word. An utterance brings its pieces in order
// (the last marked so) or one failure, never both a failure and a last piece. The first piece
// comes as soon as it is made and the next is made ahead of it; later pieces wait until the
// piece before them starts playing (`pieceStarted`), so a long text never sits in memory
// whole.
//
// Main thread only, except where a member says otherwise.
class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;

    // The voices the engine offers, in its own order. The first call may wait for the engine
    // to start.
    virtual std::vector<SpeechVoice> voices() = 0;

    // Starts an utterance; bad input (empty, blank or ill-formed text, an unknown voice) fails
    // through the handlers like any other failure, never at once.
    virtual UtteranceId synthesize(SpeechRequest request, SpeechHandlers handlers) = 0;

    // Piece `index` of the utterance started playing: the one after the next may be made.
    virtual void pieceStarted(UtteranceId utterance, std::size_t index) = 0;

    // Stops the utterance: what is being made is abandoned and nothing more of it is reported.
    virtual void cancel(UtteranceId utterance) = 0;
};

} // namespace qb
