#include "video/narration/CzechVoice.h"

#include "platform/TextCase.h"

#include <algorithm>

namespace qb {

namespace {

bool hasPreferredName(const SpeechVoice& voice) {
    return voice.name.find("Zuzana") != std::string::npos ||
           voice.name.find("Iveta") != std::string::npos;
}

} // namespace

std::optional<SpeechVoice> bestCzechVoice(const std::vector<SpeechVoice>& voices) {
    std::vector<SpeechVoice> czech;
    std::copy_if(
        voices.begin(), voices.end(), std::back_inserter(czech),
        [](const SpeechVoice& voice) { return lowercased(voice.language()).starts_with("cs"); });
    std::stable_sort(czech.begin(), czech.end(), [](const SpeechVoice& a, const SpeechVoice& b) {
        if (a.quality != b.quality)
            return a.quality > b.quality;
        return hasPreferredName(a) && !hasPreferredName(b);
    });
    if (!czech.empty())
        return czech.front();
    for (const char* language : {"cs-CZ", "cs"})
        if (const SpeechVoice* voice = voiceForLanguage(voices, language))
            return *voice;
    return std::nullopt;
}

} // namespace qb
