#include "core/video/VideoVisualTheme.h"

#include <array>
#include <utility>

namespace qb {

namespace {

constexpr std::array<std::string_view, 8> kThemeRawValues = {
    "network", "wave", "graph", "code", "molecule", "timeline", "audioWave", "dataChart"};

constexpr std::array<std::pair<std::string_view, VideoVisualTheme::Value>, 19> kSubjectThemes = {{
    {"wifi", VideoVisualTheme::network},   {"chip", VideoVisualTheme::network},
    {"bolt", VideoVisualTheme::wave},      {"elk", VideoVisualTheme::wave},
    {"str", VideoVisualTheme::wave},       {"function", VideoVisualTheme::graph},
    {"ruler", VideoVisualTheme::graph},    {"stv", VideoVisualTheme::graph},
    {"code", VideoVisualTheme::code},      {"apps", VideoVisualTheme::code},
    {"flask", VideoVisualTheme::molecule}, {"zdr", VideoVisualTheme::molecule},
    {"de", VideoVisualTheme::audioWave},   {"uk", VideoVisualTheme::audioWave},
    {"eko", VideoVisualTheme::dataChart},  {"uct", VideoVisualTheme::dataChart},
    {"zem", VideoVisualTheme::dataChart},  {"gas", VideoVisualTheme::dataChart},
    {"pg", VideoVisualTheme::dataChart},
}};

} // namespace

VideoVisualTheme VideoVisualTheme::forSubject(std::string_view subjectKey) {
    for (const auto& [key, theme] : kSubjectThemes)
        if (key == subjectKey)
            return theme;
    return timeline;
}

std::optional<VideoVisualTheme> VideoVisualTheme::fromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < kThemeRawValues.size(); ++i)
        if (kThemeRawValues[i] == raw)
            return VideoVisualTheme(static_cast<Value>(i));
    return std::nullopt;
}

std::string_view VideoVisualTheme::raw() const {
    return kThemeRawValues[static_cast<std::size_t>(value)];
}

} // namespace qb
