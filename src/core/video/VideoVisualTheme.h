#pragma once

#include <optional>
#include <string_view>

namespace qb {

// Which animated diagram the video stage draws, chosen by the subject. Its raw values are the
// texts "network", "wave", "graph", "code", "molecule", "timeline", "audioWave", "dataChart".
struct VideoVisualTheme {
    enum Value { network, wave, graph, code, molecule, timeline, audioWave, dataChart };

    VideoVisualTheme(Value v = timeline) : value(v) {}

    // The theme of a subject style key (exact, case-sensitive); `timeline` for any other key.
    static VideoVisualTheme forSubject(std::string_view subjectKey);
    // Nothing for a text that names no theme.
    static std::optional<VideoVisualTheme> fromRaw(std::string_view raw);
    std::string_view raw() const;

    bool operator==(const VideoVisualTheme&) const = default;

    Value value;
};

} // namespace qb
