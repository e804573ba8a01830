#include "practice/listen/ListenControls.h"

#include "platform/UniText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qb {

std::string speedLabel(float rate) {
    if (std::fabs(rate - 0.75F) < 0.0001F)
        return "0.75×";
    if (std::fabs(rate - 1.25F) < 0.0001F)
        return "1.25×";
    // One decimal, rounded half away from zero, as the other chips read.
    const long tenths = std::lround(static_cast<double>(rate) * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(std::labs(tenths % 10)) + "×";
}

bool speedSelected(float speakerRate, float chip) {
    return std::fabs(speakerRate - chip) < 0.03F;
}

std::size_t sliderSeekTarget(std::u16string_view text, double v) {
    const std::size_t n = text.size();
    const double clamped = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
    auto target = static_cast<std::size_t>(std::llround(clamped * static_cast<double>(n)));
    if (target >= 1 && target < n) {
        while (target > 0) {
            const char16_t before = text[target - 1];
            const bool surrogate = before >= 0xD800 && before <= 0xDFFF;
            if (!surrogate && uni::isWhitespaceOrNewline(before))
                break;
            --target;
        }
    }
    return target;
}

double sliderValueAt(double x, double width, double thumb) {
    const double w = std::max(width, 1.0);
    const double usable = std::max(w - thumb, 1.0);
    const double v = (x - thumb / 2) / usable;
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

VolumeMute muteToggle(float level, float savedVolume) {
    if (level > 0.01F)
        return {0, level};
    return {savedVolume > 0.05F ? savedVolume : 1.0F, savedVolume};
}

std::string_view volumeIcon(double level) {
    if (level < 0.01)
        return "speaker.slash.fill";
    if (level < 0.5)
        return "speaker.wave.1.fill";
    return "speaker.wave.2.fill";
}

std::string volumeLabel(double level) {
    return std::to_string(std::llround(level * 100)) + " %";
}

ListenControlNames listenControlNames(bool czech) {
    if (czech)
        return {"Místo v textu", "Rychlost čtení", "Hlasitost", "Ztlumit"};
    return {"Position in the text", "Reading speed", "Volume", "Mute"};
}

} // namespace qb
