#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qb::ui {

struct Asset {
    const char* contentType = "application/octet-stream";
    std::string body;
};

// The files the page loads: the client scripts (app.js and the modules it imports, each on its
// own and all joined in the page's one script) and the style sheet from the resources, the DOM
// morphing library, the display font files and the icons from the installed npm packages, and
// the sprite of the icons the views name, made of their files. Only these fixed names and name
// patterns are served; no request names a path.
class StaticAssets {
public:
    StaticAssets(std::filesystem::path resources, std::filesystem::path nodeModules);

    // The file behind a request path, or nothing.
    std::optional<Asset> find(std::string_view path);
    // Where a path would be read from, or nothing when the path is not one of ours.
    std::optional<std::filesystem::path> locate(std::string_view path) const;

private:
    std::optional<Asset> pageScript();

    std::filesystem::path m_resources;
    std::filesystem::path m_nodeModules;
    std::map<std::string, Asset, std::less<>> m_cache;
};

} // namespace qb::ui
