#include "video/VideoAudioKey.h"

#include "core/content/Trim.h"
#include "core/video/InteractiveVideo.h"
#include "platform/Sha256.h"

namespace qb {

std::string audioKey(const InteractiveVideo& video) {
    std::string narration = "v1\n";
    for (std::size_t s = 0; s < video.scenes.size(); ++s) {
        if (s > 0)
            narration += "\n---\n";
        const auto& beats = video.scenes[s].timelineBeats;
        for (std::size_t b = 0; b < beats.size(); ++b) {
            if (b > 0)
                narration += '\n';
            narration += trimWhitespace(beats[b].text);
        }
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const auto digest = sha256(narration);
    std::string key;
    for (std::size_t i = 0; i < 12; ++i) {
        key += kHex[digest[i] >> 4];
        key += kHex[digest[i] & 0x0f];
    }
    return key;
}

} // namespace qb
