#pragma once

#include "platform/speech/SpeechUtterance.h"

#include <cstddef>
#include <functional>
#include <string>

namespace qb {

// What the listening speaker drives: one utterance at a time, reported on the main queue, each
// report naming its utterance. Stopping a speaking or paused utterance reports one cancel;
// replacing one with `speak` reports nothing for it.
class SpeakerEngine {
public:
    struct Events {
        // The word at `location` (UTF-16 units of the utterance's own text) is about to be heard.
        std::function<void(UtteranceId, std::size_t location)> willSpeak;
        std::function<void(UtteranceId)> finished;
        std::function<void(UtteranceId)> cancelled;
        std::function<void(UtteranceId)> failed;
    };

    virtual ~SpeakerEngine() = default;
    virtual void setEvents(Events events) = 0;
    // `rate` is a multiple of the engine's normal rate, `volume` 0 to 1.
    virtual UtteranceId speak(std::string utf8, const std::string& language, double rate,
                              double volume) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isSpeaking() const = 0;
    virtual bool isPaused() const = 0;
};

} // namespace qb
