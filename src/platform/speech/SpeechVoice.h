#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qb {

// How good a voice sounds, lowest first. espeak-ng's own voices are all `standard`: the engine
// says nothing that would rank them apart.
enum class VoiceQuality : unsigned char { standard, enhanced, premium };

struct VoiceLanguage {
    std::string code; // lower case, such as "en-gb"
    int priority = 5; // lower is a closer fit
    bool operator==(const VoiceLanguage&) const = default;
};

struct SpeechVoice {
    std::string identifier; // what a request names, such as "gmw/en"
    std::string name;       // such as "English (Great Britain)"
    // The voice's own language first, then the others it can speak.
    std::vector<VoiceLanguage> languages;
    VoiceQuality quality = VoiceQuality::standard;

    const std::string& language() const;
    bool operator==(const SpeechVoice&) const = default;
};

// The voice for a language code: one that speaks the code itself (case-insensitive), else one
// that speaks its primary subtag ("de-DE" finds "de"); among several, the closest fit, then the
// first listed. Null when none does.
const SpeechVoice* voiceForLanguage(const std::vector<SpeechVoice>& voices,
                                    std::string_view language);

} // namespace qb
