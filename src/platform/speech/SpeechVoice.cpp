/*
 * Picks the voice that best fits a language code: the code is normalised, tried whole, then by its
 * primary subtag. The result points into the caller's vector, so it holds only while those
 * elements stay in place.
 */
#include "platform/speech/SpeechVoice.h"

#include <cctype>

namespace qb {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "en_GB" is written with an underscore in some places.
    for (char& c : out) {
        if (c == '_')
            c = '-';
    }
    return out;
}

const SpeechVoice* closest(const std::vector<SpeechVoice>& voices, const std::string& code) {
    const SpeechVoice* best = nullptr;
    int bestPriority = 0;
    for (auto const& voice : voices) {
        for (auto const& language : voice.languages) {
            if (language.code != code)
                continue;
            // The strict comparison keeps the first listed voice on a tie.
            if (!best || language.priority < bestPriority) {
                best = &voice;
                bestPriority = language.priority;
            }
        }
    }
    return best;
}

} // namespace

const std::string& SpeechVoice::language() const {
    // Static, so the reference returned for a voice without languages stays valid.
    static const std::string none;
    return languages.empty() ? none : languages.front().code;
}

const SpeechVoice* voiceForLanguage(const std::vector<SpeechVoice>& voices,
                                    std::string_view language) {
    std::string const code = lowered(language);
    if (code.empty())
        return nullptr;
    if (auto const* exact = closest(voices, code))
        return exact;
    auto const dash = code.find('-');
    if (dash == std::string::npos || dash == 0)
        return nullptr;
    // Subtags between are not tried: "zh-hant-tw" goes straight to "zh".
    return closest(voices, code.substr(0, dash));
}

} // namespace qb
