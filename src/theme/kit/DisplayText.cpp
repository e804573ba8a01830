#include "theme/kit/DisplayText.h"

#include "core/content/Resources.h"

#include <filesystem>

namespace qb {

namespace {

// The family name the page knows the bundled display face by.
constexpr const char* displayFamily = "Playfair Display";

} // namespace

DisplayFonts& sharedDisplayFonts() {
    static DisplayFonts fonts(
        [](std::string_view name, std::string_view extension) -> std::optional<std::string> {
            std::filesystem::path file =
                resourceDirectory() / "fonts" / (std::string(name) + "." + std::string(extension));
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                return file.string();
            }
            return std::nullopt;
        });
    return fonts;
}

ui::Font displayFont(DisplayFonts& fonts, double size, ui::TextStyle relativeTo, bool italic) {
    DisplayFont font = fonts.font(size, italic);
    ui::Font result = font.systemSerif()
                          ? ui::Font::custom("", size, relativeTo).design(ui::FontDesign::serif)
                          : ui::Font::custom(displayFamily, size, relativeTo).liningFigures();
    result = result.weight(italic ? ui::FontWeight::black : ui::FontWeight::bold);
    return italic ? result.italic() : result;
}

ui::Node display(ui::Node view, double size, ui::TextStyle relativeTo) {
    return std::move(view).font(displayFont(sharedDisplayFonts(), size, relativeTo, false));
}

ui::Node displayItalic(ui::Node view, double size, ui::TextStyle relativeTo) {
    return std::move(view).font(displayFont(sharedDisplayFonts(), size, relativeTo, true));
}

} // namespace qb
