#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// A report of the page's audio element.
struct MediaEvent {
    enum class Kind : std::uint8_t {
        loaded,   // the media's length is known
        playing,  // sound is coming out
        paused,   // it stopped (asked to, or by the browser)
        position, // where it is while it plays, at least every 100 ms
        ended,    // it reached the end by itself
        error,    // it cannot load or play (a refused autoplay too)
    };

    Kind kind = Kind::position;
    double position = 0; // seconds from the start
    double duration = 0; // seconds; 0 while unknown
    // The last command of the player that the element had taken when it reported.
    std::uint64_t command = 0;
    std::string message{}; // error: what the browser said
};

std::optional<MediaEvent::Kind> mediaEventKind(std::string_view name);
const char* mediaEventName(MediaEvent::Kind kind);

} // namespace qb
