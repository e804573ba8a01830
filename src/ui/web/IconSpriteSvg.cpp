#include "ui/web/IconSpriteSvg.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace qb::ui {

namespace {

// Room between two cells, so that no edge of one bleeds into the next when scaled.
constexpr double cellGap = 16;

struct IconFile {
    std::string attributes; // of its <svg> element, but those that place it
    std::string_view inner; // what lies between the start and the last end tag
    double width = 0;
    double height = 0;
};

std::optional<double> number(std::string_view text) {
    double value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The width and height of a viewBox="min-x min-y width height".
std::optional<std::array<double, 2>> viewBoxSize(std::string_view tag) {
    constexpr std::string_view name = "viewBox=\"";
    auto const at = tag.find(name);
    if (at == std::string_view::npos)
        return std::nullopt;
    auto const start = at + name.size();
    auto const end = tag.find('"', start);
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view values = tag.substr(start, end - start);
    std::array<double, 4> parts{};
    for (double& part : parts) {
        while (!values.empty() && (values.front() == ' ' || values.front() == ','))
            values.remove_prefix(1);
        auto const stop = values.find_first_of(" ,");
        auto const value = number(values.substr(0, stop));
        if (!value)
            return std::nullopt;
        part = *value;
        values = stop == std::string_view::npos ? std::string_view() : values.substr(stop);
    }
    if (parts[2] <= 0 || parts[3] <= 0)
        return std::nullopt;
    return std::array<double, 2>{parts[2], parts[3]};
}

// The attributes of a start tag (after "<svg"), less the four the sprite sets to place the
// icon in its cell; nothing when they are not all name="value".
std::optional<std::string> attributesButPlacement(std::string_view tag) {
    std::string kept;
    for (;;) {
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\n' || tag.front() == '\t'))
            tag.remove_prefix(1);
        if (tag.empty())
            return kept;
        auto const equals = tag.find("=\"");
        auto const close = equals == std::string_view::npos ? equals : tag.find('"', equals + 2);
        if (close == std::string_view::npos)
            return std::nullopt;
        std::string_view const name = tag.substr(0, equals);
        if (name != "x" && name != "y" && name != "width" && name != "height") {
            kept += ' ';
            kept += tag.substr(0, close + 1);
        }
        tag.remove_prefix(close + 1);
    }
}

std::optional<IconFile> readIconFile(std::string_view text) {
    constexpr std::string_view open = "<svg";
    constexpr std::string_view close = "</svg>";
    auto const start = text.find(open);
    if (start == std::string_view::npos)
        return std::nullopt;
    auto const tagEnd = text.find('>', start);
    auto const end = text.rfind(close);
    if (tagEnd == std::string_view::npos || end == std::string_view::npos || end < tagEnd ||
        text[tagEnd - 1] == '/')
        return std::nullopt;
    std::string_view const tag = text.substr(start + open.size(), tagEnd - start - open.size());
    auto const size = viewBoxSize(tag);
    auto attributes = attributesButPlacement(tag);
    if (!size || !attributes)
        return std::nullopt;
    return IconFile{std::move(*attributes), text.substr(tagEnd + 1, end - tagEnd - 1), (*size)[0],
                    (*size)[1]};
}

std::string shortest(double value) {
    std::array<char, 32> buffer{};
    auto const result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string
iconSpriteSvg(std::span<const std::string_view> names,
              const std::function<std::optional<std::string>(std::string_view)>& readIcon) {
    std::string sprite = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    double top = 0;
    for (std::string_view name : names) {
        auto const text = readIcon(name);
        auto const icon = text ? readIconFile(*text) : std::nullopt;
        if (!icon)
            continue;
        std::string const y = shortest(top);
        std::string const width = shortest(icon->width);
        std::string const height = shortest(icon->height);
        sprite += "<view id=\"";
        sprite += name;
        sprite += "\" viewBox=\"0 " + y + " " + width + " " + height + "\"/>";
        // The icon's own element, placed in its cell; it keeps its viewBox and paint.
        sprite += "<svg x=\"0\" y=\"" + y + "\" width=\"" + width + "\" height=\"" + height + "\"";
        sprite += icon->attributes;
        sprite += ">";
        sprite += icon->inner;
        sprite += "</svg>";
        top += icon->height + cellGap;
    }
    sprite += "</svg>\n";
    return sprite;
}

} // namespace qb::ui
