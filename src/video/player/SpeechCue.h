#pragma once

#include <string>
#include <string_view>

namespace qb {

// The key a beat's narration is spoken under: "video|beat|speed". The clock asks for it on
// every step, 25 times a second, and it changes only when the beat, the speed or the video
// does: the text is written again only then, not formatted afresh each step.
class SpeechCue {
public:
    // The key of `beatId` of `videoId` spoken at `speed`.
    const std::string& key(std::string_view videoId, std::string_view beatId, double speed);

private:
    std::string m_video;
    std::string m_beat;
    double m_speed = 0;
    bool m_known = false;
    std::string m_key;
};

// A speed as the key writes it: the shortest digits that read back the same, always with a
// fraction ("1.0", "1.25"), so that the same beat at another speed is spoken again.
std::string cueSpeedText(double speed);

} // namespace qb
