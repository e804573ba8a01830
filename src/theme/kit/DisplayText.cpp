/*
 * Chooses between the bundled display face and the system serif. The shared DisplayFonts is given
 * findFontFile as its lookup, and displayFont and navigationTitleFonts turn its answers into ui
 * fonts. display and displayItalic apply such a font to a node.
 */
#include "theme/kit/DisplayText.h"

#include "core/content/Resources.h"

#include <cstdlib>
#include <filesystem>

namespace qb {

namespace {

// The family name the page's style sheet gives the bundled display face.
constexpr const char* displayFamily = "Playfair Display";

// The two display font resources are the upright bold and italic black files of the font
// package, the ones the page loads as web fonts.
std::optional<std::string> findFontFile(std::string_view name, std::string_view extension) {
    if (extension != "ttf") {
        return std::nullopt;
    }
    std::string_view style;
    if (name == DisplayFonts::uprightResource) {
        style = "700Bold";
    } else if (name == DisplayFonts::italicResource) {
        style = "900Black_Italic";
    } else {
        return std::nullopt;
    }
    // The style names both the folder and the end of the file name, as in
    // 700Bold/PlayfairDisplay_700Bold.ttf.
    std::filesystem::path file = packageDirectory() / "@expo-google-fonts" / "playfair-display" /
                                 std::string(style) /
                                 ("PlayfairDisplay_" + std::string(style) + ".ttf");
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        return file.string();
    }
    return std::nullopt;
}

ui::Font bundledFace(double size, ui::TextStyle relativeTo, bool italic) {
    // Weight and slant go together, bold upright or black italic, because those are the two faces
    // findFontFile can find.
    ui::Font font = ui::Font::custom(displayFamily, size, relativeTo)
                        .weight(italic ? ui::FontWeight::black : ui::FontWeight::bold)
                        .liningFigures();
    return italic ? font.italic() : font;
}

} // namespace

DisplayFonts& sharedDisplayFonts() {
    // Built on the first call and kept for the rest of the run, so callers share one instance.
    static DisplayFonts fonts(findFontFile);
    return fonts;
}

ui::Font displayFont(DisplayFonts& fonts, double size, ui::TextStyle relativeTo, bool italic) {
    DisplayFont font = fonts.font(size, italic);
    // The bundled face takes size and slant from the DisplayFonts answer; the serif fallback uses
    // the caller's own arguments.
    if (!font.systemSerif()) {
        return bundledFace(font.size, relativeTo, font.italic);
    }
    ui::Font serif = ui::Font::custom("", size, relativeTo)
                         .design(ui::FontDesign::serif)
                         .weight(italic ? ui::FontWeight::black : ui::FontWeight::bold);
    return italic ? serif.italic() : serif;
}

std::optional<std::pair<ui::Font, ui::Font>> navigationTitleFonts(DisplayFonts& fonts) {
    auto titles = fonts.navigationTitleFonts();
    // Both title fonts are returned or neither, so the large and inline titles do not mix faces.
    if (!titles) {
        return std::nullopt;
    }
    return std::pair(bundledFace(titles->largeTitle.size, ui::TextStyle::largeTitle, false),
                     bundledFace(titles->title.size, ui::TextStyle::headline, false));
}

ui::Node display(ui::Node view, double size, ui::TextStyle relativeTo) {
    return std::move(view).font(displayFont(sharedDisplayFonts(), size, relativeTo, false));
}

ui::Node displayItalic(ui::Node view, double size, ui::TextStyle relativeTo) {
    return std::move(view).font(displayFont(sharedDisplayFonts(), size, relativeTo, true));
}

} // namespace qb
