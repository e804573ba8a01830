#include "video/VideoAudioKey.h"

#include "core/content/Trim.h"
#include "core/video/InteractiveVideo.h"
#include "platform/Hex.h"
#include "platform/Sha256.h"

#include <span>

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
    const auto digest = sha256(narration);
    return toHex(std::span(digest).first(12));
}

} // namespace qb
