#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qb {

// The speeds offered under the listening player, slowest first.
inline constexpr std::array<float, 4> listenSpeeds{0.75F, 0.9F, 1.0F, 1.25F};

// "0.75×", "0.9×", "1.0×", "1.25×".
std::string speedLabel(float rate);
// A speed chip is selected when the speaker's rate is within 0.03 of its value.
bool speedSelected(float speakerRate, float chip);

// Where a slider position `v` (0 to 1) of a text starts speaking: its UTF-16 offset moved back
// to the start of its word; the end of the text stays the end.
std::size_t sliderSeekTarget(std::u16string_view text, double v);

// The slider's value for a finger at `x` across a slider of `width` with a thumb of `thumb`
// (0 while hidden): 0 to 1.
double sliderValueAt(double x, double width, double thumb);

// The volume control: the level it shows, what its mute button commits, its icon and label.
struct VolumeMute {
    float commit = 0;
    float saved = 1;
};
VolumeMute muteToggle(float level, float savedVolume);
std::string_view volumeIcon(double level);
std::string volumeLabel(double level);

// What assistive technology calls the player's controls that show no text, in the interface
// language.
struct ListenControlNames {
    std::string position, speed, volume, mute;
};
ListenControlNames listenControlNames(bool czech);

} // namespace qb
