/*
 * Looks up the two font files on first need and describes display fonts by face, size and weight.
 * The instance calls font, files and navigationTitleFonts go through registered(), which runs
 * registerFiles once and then reports whether both files turned up. Without both, font falls back
 * to the system serif. Fonts of the registered faces are kept in a map under the text that
 * cacheKey builds with doubleText.
 */
#include "theme/DisplayFonts.h"

#include <charconv>
#include <cmath>

namespace qb {

DisplayFonts::DisplayFonts(FontFileLookup lookup) : m_lookup(std::move(lookup)) {
}

void DisplayFonts::registerFiles() {
    // An empty lookup counts as a missing file; the italic call below is reached only once the
    // lookup is known to be callable.
    auto upright = m_lookup ? m_lookup(uprightResource, "ttf") : std::nullopt;
    if (!upright) {
        return;
    }
    m_files.push_back(DisplayFontFile{.path = *upright, .faceName = std::string(uprightFace)});
    auto italic = m_lookup(italicResource, "ttf");
    if (!italic) {
        return;
    }
    m_files.push_back(DisplayFontFile{
        .path = *italic, .faceName = std::string(italicFace), .weight = 900, .italic = true});
    // Set last, so with only the upright file files() lists one entry while font() still gives the
    // system serif.
    m_registered = true;
}

bool DisplayFonts::registered() {
    std::call_once(m_once, [this] { registerFiles(); });
    return m_registered;
}

std::vector<DisplayFontFile> DisplayFonts::files() {
    // Called for its effect, because files() may be the first call on the object.
    registered();
    return m_files;
}

DisplayFont DisplayFonts::coreText(std::string_view faceName, double size) {
    bool italic = faceName == italicFace;
    return DisplayFont{.faceName = std::string(faceName),
                       .size = size,
                       .weight = italic ? 900 : 700,
                       .italic = italic,
                       .liningNumerals = true};
}

DisplayFont DisplayFonts::font(double size, bool italic) {
    if (!registered()) {
        return DisplayFont{.size = size, .weight = italic ? 900 : 700, .italic = italic};
    }
    std::string_view name = italic ? italicFace : uprightFace;
    std::string key = cacheKey(name, size);
    if (auto found = m_cache.find(key); found != m_cache.end()) {
        return found->second;
    }
    DisplayFont built = coreText(name, size);
    m_cache.emplace(std::move(key), built);
    return built;
}

std::optional<NavigationTitleFonts> DisplayFonts::navigationTitleFonts() {
    if (!registered()) {
        return std::nullopt;
    }
    // Built directly, so these two fonts do not enter the cache.
    return NavigationTitleFonts{coreText(uprightFace, 32), coreText(uprightFace, 18)};
}

std::vector<std::string> DisplayFonts::cacheKeys() const {
    std::vector<std::string> keys;
    // The map is sorted by text, so a face at 22.0 comes before the same face at 9.0.
    for (const auto& [key, font] : m_cache) {
        keys.push_back(key);
    }
    return keys;
}

std::string DisplayFonts::cacheKey(std::string_view faceName, double size) {
    return std::string(faceName) + "/" + doubleText(size);
}

std::string doubleText(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    char buffer[64];
    double magnitude = std::fabs(value);
    // Zero is kept out of scientific form, which would give "0e+00" instead of "0.0".
    auto format = magnitude != 0 && (magnitude >= 1e16 || magnitude < 1e-4)
                      ? std::chars_format::scientific
                      : std::chars_format::fixed;
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    if (format == std::chars_format::fixed && text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace qb
