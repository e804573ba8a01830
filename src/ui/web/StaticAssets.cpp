#include "ui/web/StaticAssets.h"

#include "ui/IconSprite.h"
#include "ui/Image.h"
#include "ui/web/IconSpriteSvg.h"
#include "ui/web/ModuleBundle.h"
#include "ui/web/PageFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

namespace qb::ui {

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool isPageFile(std::string_view name) {
    return name == PageFiles::entry || name == PageFiles::mediaScript ||
           name == PageFiles::styleSheet ||
           std::find(PageFiles::modules.begin(), PageFiles::modules.end(), name) !=
               PageFiles::modules.end();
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

std::optional<std::string> read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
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

std::optional<Asset> StaticAssets::pageScript() {
    auto bundle =
        bundleModules(PageFiles::entry, PageFiles::modules, [this](std::string_view name) {
            auto const file = locate("/" + std::string(name));
            return file ? read(*file) : std::nullopt;
        });
    if (bundle.script.empty()) {
        // The page cannot start: say why where the learner (or a test) sees it.
        std::fprintf(stderr, "quillbrook: the page's modules cannot be joined: %s\n",
                     bundle.error.c_str());
        return std::nullopt;
    }
    Asset script{"text/javascript; charset=utf-8", std::move(bundle.script)};
    m_cache.emplace(std::string(PageFiles::script), script);
    return script;
}

std::optional<Asset> StaticAssets::find(std::string_view path) {
    if (auto it = m_cache.find(path); it != m_cache.end())
        return it->second;
    if (path == iconSpritePath) {
        Asset sprite{"image/svg+xml", iconSpriteSvg(spriteIcons(), [this](std::string_view name) {
                         auto const file = locate("/assets/" + std::string(name) + ".svg");
                         return file ? read(*file) : std::nullopt;
                     })};
        m_cache.emplace(std::string(path), sprite);
        return sprite;
    }
    if (path == PageFiles::script)
        return pageScript();
    auto const file = locate(path);
    if (!file)
        return std::nullopt;
    auto content = read(*file);
    if (!content)
        return std::nullopt;
    Asset asset{typeOf(*file), std::move(*content)};
    m_cache.emplace(std::string(path), asset);
    return asset;
}

} // namespace qb::ui
