/*
 * Rebuilds the cue key only when video, beat or speed differs from the last call; the returned
 * reference shows the new text after that.
 */
#include "video/player/SpeechCue.h"

#include <charconv>

namespace qb {

std::string cueSpeedText(double speed) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, speed);
    std::string text(digits, written.ptr);
    // to_chars writes 1.0 as "1"; text with a point or an exponent stays as it is.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

const std::string& SpeechCue::key(std::string_view videoId, std::string_view beatId, double speed) {
    if (m_known && speed == m_speed && beatId == m_beat && videoId == m_video)
        return m_key;
    m_video.assign(videoId);
    m_beat.assign(beatId);
    m_speed = speed;
    m_known = true;
    m_key.assign(videoId);
    m_key += '|';
    m_key += beatId;
    m_key += '|';
    m_key += cueSpeedText(speed);
    return m_key;
}

} // namespace qb
