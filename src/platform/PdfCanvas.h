#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

struct PdfPoint {
    double x = 0;
    double y = 0;
};

struct PdfRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// An opaque colour, 8 bits per component.
struct PdfRgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const PdfRgb&, const PdfRgb&) = default;
};

// A font as a document asks for it. An empty family is the system's own sans-serif face.
struct PdfFont {
    std::string family;
    double size = 11;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const PdfFont&, const PdfFont&) = default;
};

// How a block of text is set: the font, the colour and the extra space between its lines.
struct PdfTextStyle {
    PdfFont font;
    PdfRgb color;
    double lineSpacing = 0;
    friend bool operator==(const PdfTextStyle&, const PdfTextStyle&) = default;
};

// One line of a wrapped text: where it starts and ends, measured down from the text's top.
struct PdfLine {
    double top = 0;
    double bottom = 0;
};

// What a paged document is drawn with, in points, with the origin at the top left of each
// page. Text is left-aligned and wraps at word boundaries; a word longer than the width is
// broken between characters. Text that is not well-formed UTF-8 is drawn with U+FFFD in place
// of the bad bytes.
class PdfCanvas {
public:
    virtual ~PdfCanvas() = default;

    // Ends the current page, if any, and starts a new one.
    virtual void beginPage() = 0;

    virtual void strokeLine(PdfPoint from, PdfPoint to, PdfRgb color, double lineWidth) = 0;
    virtual void fillRoundedRect(PdfRect rect, double cornerRadius, PdfRgb color) = 0;

    // The lines of `text` wrapped at `width`; the last line's bottom is the text's height.
    virtual std::vector<PdfLine> lines(const std::string& text, const PdfTextStyle& style,
                                       double width) = 0;
    // The width of `text` set on one line, without wrapping.
    virtual double singleLineWidth(const std::string& text, const PdfTextStyle& style) = 0;
    // Draws `text` wrapped at box.width, shifted up by `skip` so that the point `skip` below
    // the text's top lies at box.y. Only the lines that lie wholly between `skip` and
    // `skip` + box.height are drawn.
    virtual void drawText(const std::string& text, const PdfTextStyle& style, PdfRect box,
                          double skip = 0) = 0;

    // Whether the font family itself is installed, not a substitute the system would pick
    // for that name.
    virtual bool hasFontFamily(const std::string& family) = 0;
};

} // namespace qb
