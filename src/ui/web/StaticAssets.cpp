#include "ui/web/StaticAssets.h"

#include "ui/Image.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace qb::ui {

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The page's own files in resources/web: its style sheet and its scripts (app.js, the entry,
// imports the others as modules).
constexpr auto pageFiles = std::to_array<std::string_view>(
    {"accessibility.js", "app.css",          "app.js",       "bars.js",    "connection.js",
     "drags.js",         "fields.js",        "fitting.js",   "focus.js",   "history.js",
     "input.js",         "keyboard.js",      "measuring.js", "media.js",   "numbers.js",
     "offsets.js",       "pagers.js",        "paints.js",    "presses.js", "requests.js",
     "root.js",          "stoppedNotice.js", "updates.js"});

bool isPageFile(std::string_view name) {
    return std::find(pageFiles.begin(), pageFiles.end(), name) != pageFiles.end();
}

bool isFontStem(std::string_view stem) {
    constexpr std::string_view prefix = "PlayfairDisplay_";
    if (stem.size() <= prefix.size() || stem.size() > 64 || stem.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : stem.substr(prefix.size())) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    }
    return true;
}

const char* typeOf(const std::filesystem::path& file) {
    auto const ext = file.extension().string();
    if (ext == ".js")
        return "text/javascript; charset=utf-8";
    if (ext == ".css")
        return "text/css; charset=utf-8";
    if (ext == ".svg")
        return "image/svg+xml";
    if (ext == ".ttf")
        return "font/ttf";
    return "application/octet-stream";
}

} // namespace

StaticAssets::StaticAssets(std::filesystem::path resources, std::filesystem::path nodeModules)
    : m_resources(std::move(resources)), m_nodeModules(std::move(nodeModules)) {
}

std::optional<std::filesystem::path> StaticAssets::locate(std::string_view path) const {
    if (path.size() > 1 && path.front() == '/' && isPageFile(path.substr(1)))
        return m_resources / "web" / std::string(path.substr(1));
    if (path == "/vendor/morphdom.js")
        return m_nodeModules / "morphdom" / "dist" / "morphdom-umd.min.js";
    constexpr std::string_view fonts = "/fonts/";
    if (path.substr(0, fonts.size()) == fonts && endsWith(path, ".ttf")) {
        std::string_view const stem = path.substr(fonts.size(), path.size() - fonts.size() - 4);
        if (!isFontStem(stem))
            return std::nullopt;
        std::string const style(stem.substr(std::string_view("PlayfairDisplay_").size()));
        return m_nodeModules / "@expo-google-fonts" / "playfair-display" / style /
               (std::string(stem) + ".ttf");
    }
    constexpr std::string_view assets = "/assets/";
    if (path.substr(0, assets.size()) == assets && endsWith(path, ".svg")) {
        std::string const name(path.substr(assets.size(), path.size() - assets.size() - 4));
        if (!isValidAssetName(name))
            return std::nullopt;
        if (name.rfind("ph-", 0) == 0)
            return m_nodeModules / "@phosphor-icons" / "core" / "assets" / "regular" /
                   (name.substr(3) + ".svg");
        return m_resources / "web" / "assets" / (name + ".svg");
    }
    return std::nullopt;
}

std::optional<Asset> StaticAssets::find(std::string_view path) {
    if (auto it = m_cache.find(path); it != m_cache.end())
        return it->second;
    auto const file = locate(path);
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    Asset asset{typeOf(*file), content.str()};
    m_cache.emplace(std::string(path), asset);
    return asset;
}

} // namespace qb::ui
