/*
 * Gives a speech error a short phrase to show or log.
 */
#include "platform/speech/SpeechUtterance.h"

namespace qb {

const char* describe(SpeechError error) {
    switch (error) {
    case SpeechError::emptyText:
        return "nothing to say";
    case SpeechError::invalidText:
        return "the text is not valid UTF-8";
    case SpeechError::textTooLong:
        return "the text is too long";
    case SpeechError::noVoice:
        return "no voice for the language";
    case SpeechError::engineFailed:
        return "the speech engine failed";
    case SpeechError::playbackFailed:
        return "the audio could not be played";
    }
    // Reached only by a value outside the enumerators; with no default case above, compilers can
    // warn when a new one lacks a phrase.
    return "speech failed";
}

} // namespace qb
