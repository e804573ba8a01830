#include "platform/audio/MediaEvent.h"

#include <array>
#include <utility>

namespace qb {

namespace {

constexpr std::array<std::pair<MediaEvent::Kind, const char*>, 6> names{{
    {MediaEvent::Kind::loaded, "loaded"},
    {MediaEvent::Kind::playing, "playing"},
    {MediaEvent::Kind::paused, "paused"},
    {MediaEvent::Kind::position, "position"},
    {MediaEvent::Kind::ended, "ended"},
    {MediaEvent::Kind::error, "error"},
}};

} // namespace

std::optional<MediaEvent::Kind> mediaEventKind(std::string_view name) {
    for (auto const& [kind, text] : names) {
        if (name == text)
            return kind;
    }
    return std::nullopt;
}

const char* mediaEventName(MediaEvent::Kind kind) {
    for (auto const& [k, text] : names) {
        if (k == kind)
            return text;
    }
    return "";
}

} // namespace qb
