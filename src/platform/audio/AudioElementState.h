#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qb {

// What the page's audio element is asked to be. The page takes the source and playing or
// paused whenever `command` changes, so a repeated play is a new command; it moves to `seek`
// once, when it takes the command that asked for it (or a later one that came with it); rate
// and volume it follows at every update.
struct AudioElementState {
    std::string source{}; // a media path served by the window; empty: none
    bool playing = false;
    double rate = 1;              // playback speed, pitch kept
    double volume = 1;            // 0 to 1
    std::optional<double> seek{}; // seconds
    std::uint64_t seekCommand = 0;
    std::uint64_t command = 0;

    bool operator==(const AudioElementState&) const = default;
};

} // namespace qb
