#include "platform/CairoPdfDocument.h"

#include "platform/UniText.h"
#include "platform/Utf8Validation.h"

#include <algorithm>
#include <array>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <pango/pangocairo.h>
#include <strings.h>
#include <vector>

namespace qb {

namespace {

// The face the documents use where they ask for the system font.
constexpr const char* systemFamily = "DejaVu Sans";
// Lines that end this close to an edge still count as inside it.
constexpr double edgeTolerance = 0.5;

double toPoints(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

int toPango(double points) {
    // Widths beyond Pango's range are as good as unlimited.
    const double units = std::round(points * PANGO_SCALE);
    return units >= 1e9 ? 1'000'000'000 : units <= 0 ? 0 : static_cast<int>(units);
}

void setColor(cairo_t* cr, PdfRgb c) {
    cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0);
}

// Code points set aside as never to be interchanged: Cairo refuses a text holding one and
// stops drawing the whole document.
bool isNoncharacter(char32_t c) {
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Pango takes well-formed UTF-8 without NUL characters only, and Cairo no noncharacters.
std::string layoutText(const std::string& text) {
    // Every noncharacter is written with a lead byte of 0xEF or above.
    const bool mayHoldNoncharacter = std::any_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xEF; });
    if (!mayHoldNoncharacter && isValidUtf8(text) && text.find('\0') == std::string::npos)
        return text;
    std::u32string scalars = uni::decodeUtf8(text);
    for (char32_t& c : scalars) {
        if (c == U'\0' || isNoncharacter(c))
            c = U'\uFFFD';
    }
    return uni::encodeUtf8(scalars);
}

// Pango sets a paragraph's line breaks by walking its items, and one item of a long paragraph
// makes that walk slow past linear (and its width overflows Pango's integers past some
// hundred thousand characters, when the paragraph comes out as one line). Ranges of an
// attribute that changes nothing end the items after a blank about every `itemBytes`: breaks
// and widths stay the same, as the shaping across a blank does.
constexpr std::size_t itemBytes = 1000;

PangoAttrList* shortItems(const std::string& text) {
    if (text.size() <= 2 * itemBytes)
        return nullptr;
    PangoAttrList* attributes = pango_attr_list_new();
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t blank = text.find(' ', from + itemBytes);
        const std::size_t to = blank == std::string::npos ? text.size() : blank + 1;
        PangoAttribute* same = pango_attr_fallback_new(TRUE);
        same->start_index = static_cast<guint>(from);
        same->end_index = static_cast<guint>(to);
        pango_attr_list_insert(attributes, same);
        from = to;
    }
    return attributes;
}

PangoFontDescription* describe(const PdfFont& font) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, font.family.empty() ? systemFamily : font.family.c_str());
    // Absolute sizes are in device units, which are points on a PDF surface.
    pango_font_description_set_absolute_size(d, std::max(1.0, font.size) * PANGO_SCALE);
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// One font map for every document of the process, made once and kept: fonts are found once,
// not per document or per thread. A font map must not be used by two threads at once, so a
// document holds the lock for as long as it exists.
struct SharedFonts {
    PangoFontMap* map = pango_cairo_font_map_new();
    std::mutex lock;
};

SharedFonts& sharedFonts() {
    static SharedFonts* fonts = new SharedFonts();
    return *fonts;
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

namespace {

// One text laid out at one width in one style, with its lines measured once: a block that
// is measured, then drawn a part per page, is laid out and walked through once.
struct LaidText {
    PangoLayout* layout = nullptr;
    std::string text;
    PdfTextStyle style;
    int width = -2; // Pango units; -1 is one unwrapped line, -2 nothing laid yet
    std::uint64_t lastUse = 0;

    // Filled on first need: each line's extent, where its baseline and left edge lie, and
    // the line itself for drawing.
    bool measured = false;
    std::vector<PdfLine> lines;
    std::vector<double> baselines;
    std::vector<double> lefts;
    std::vector<PangoLayoutLine*> laidLines;

    void measure() {
        if (measured)
            return;
        measured = true;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            lines.push_back(PdfLine{toPoints(logical.y), toPoints(logical.y + logical.height)});
            baselines.push_back(toPoints(pango_layout_iter_get_baseline(iter)));
            lefts.push_back(toPoints(logical.x));
            laidLines.push_back(pango_layout_iter_get_line_readonly(iter));
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }
};

} // namespace

struct CairoPdfDocument::Impl {
    std::unique_lock<std::mutex> fontsInUse{sharedFonts().lock};
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PangoContext* context = nullptr;
    bool pageOpen = false;
    bool finished = false;

    // The texts laid out last: a page's footer and number come between the parts of a block
    // that runs over pages, so more than one is kept.
    std::array<LaidText, 4> laid;
    std::uint64_t uses = 0;

    Impl(double width, double height) {
        surface = cairo_pdf_surface_create_for_stream(appendTo, &bytes, width, height);
        cr = cairo_create(surface);
        context = pango_font_map_create_context(sharedFonts().map);
        cairo_font_options_t* options = cairo_font_options_create();
        // Metrics as designed, not snapped to a screen's pixels.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 72);
        pango_cairo_update_context(cr, context);
        for (LaidText& slot : laid) {
            slot.layout = pango_layout_new(context);
            pango_layout_set_wrap(slot.layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_alignment(slot.layout, PANGO_ALIGN_LEFT);
        }
    }

    ~Impl() {
        for (LaidText& slot : laid)
            if (slot.layout)
                g_object_unref(slot.layout);
        if (context)
            g_object_unref(context);
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }

    bool usable() const { return !finished && cairo_status(cr) == CAIRO_STATUS_SUCCESS; }

    // `text` laid out at `width` (negative: one unwrapped line): the layout kept from before
    // when there is one, else the one used longest ago, laid anew.
    LaidText& lay(const std::string& text, const PdfTextStyle& style, double width) {
        const int units = width < 0 ? -1 : toPango(width);
        LaidText* chosen = &laid.front();
        for (LaidText& slot : laid) {
            if (slot.width == units && slot.style == style && slot.text == text) {
                chosen = &slot;
                chosen->lastUse = ++uses;
                return *chosen;
            }
            if (slot.lastUse < chosen->lastUse)
                chosen = &slot;
        }
        LaidText& slot = *chosen;
        PangoFontDescription* d = describe(style.font);
        pango_layout_set_font_description(slot.layout, d);
        pango_font_description_free(d);
        pango_layout_set_spacing(slot.layout, toPango(std::max(0.0, style.lineSpacing)));
        pango_layout_set_width(slot.layout, units);
        const std::string clean = layoutText(text);
        PangoAttrList* attributes = shortItems(clean);
        pango_layout_set_attributes(slot.layout, attributes);
        if (attributes)
            pango_attr_list_unref(attributes);
        pango_layout_set_text(slot.layout, clean.data(), static_cast<int>(clean.size()));
        slot.text = text;
        slot.style = style;
        slot.width = units;
        slot.lastUse = ++uses;
        slot.measured = false;
        slot.lines.clear();
        slot.baselines.clear();
        slot.lefts.clear();
        slot.laidLines.clear();
        return slot;
    }
};

CairoPdfDocument::CairoPdfDocument(double pageWidth, double pageHeight)
    : m_impl(std::make_unique<Impl>(pageWidth, pageHeight)) {
}

CairoPdfDocument::~CairoPdfDocument() = default;

std::string CairoPdfDocument::finish() {
    Impl& d = *m_impl;
    if (d.finished)
        return {};
    const bool hadPage = d.pageOpen;
    if (d.pageOpen)
        cairo_show_page(d.cr);
    d.pageOpen = false;
    cairo_surface_finish(d.surface);
    d.finished = true;
    if (!hadPage || cairo_surface_status(d.surface) != CAIRO_STATUS_SUCCESS ||
        cairo_status(d.cr) != CAIRO_STATUS_SUCCESS)
        return {};
    return std::move(d.bytes);
}

void CairoPdfDocument::beginPage() {
    Impl& d = *m_impl;
    if (!d.usable())
        return;
    if (d.pageOpen)
        cairo_show_page(d.cr);
    d.pageOpen = true;
}

void CairoPdfDocument::strokeLine(PdfPoint from, PdfPoint to, PdfRgb color, double lineWidth) {
    Impl& d = *m_impl;
    if (!d.usable())
        return;
    cairo_new_path(d.cr);
    setColor(d.cr, color);
    cairo_set_line_width(d.cr, lineWidth);
    cairo_move_to(d.cr, from.x, from.y);
    cairo_line_to(d.cr, to.x, to.y);
    cairo_stroke(d.cr);
}

void CairoPdfDocument::fillRoundedRect(PdfRect rect, double cornerRadius, PdfRgb color) {
    Impl& d = *m_impl;
    if (!d.usable() || !(rect.width > 0) || !(rect.height > 0))
        return;
    const double r = std::clamp(cornerRadius, 0.0, std::min(rect.width, rect.height) / 2);
    const double left = rect.x;
    const double top = rect.y;
    const double right = rect.x + rect.width;
    const double bottom = rect.y + rect.height;
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_path(d.cr);
    cairo_arc(d.cr, right - r, top + r, r, -quarter, 0);
    cairo_arc(d.cr, right - r, bottom - r, r, 0, quarter);
    cairo_arc(d.cr, left + r, bottom - r, r, quarter, 2 * quarter);
    cairo_arc(d.cr, left + r, top + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(d.cr);
    cairo_set_fill_rule(d.cr, CAIRO_FILL_RULE_WINDING);
    setColor(d.cr, color);
    cairo_fill(d.cr);
}

std::vector<PdfLine> CairoPdfDocument::lines(const std::string& text, const PdfTextStyle& style,
                                             double width) {
    Impl& d = *m_impl;
    if (d.finished)
        return {};
    LaidText& laid = d.lay(text, style, width);
    laid.measure();
    return laid.lines;
}

double CairoPdfDocument::singleLineWidth(const std::string& text, const PdfTextStyle& style) {
    Impl& d = *m_impl;
    if (d.finished)
        return 0;
    PangoRectangle logical;
    pango_layout_get_extents(d.lay(text, style, -1).layout, nullptr, &logical);
    return toPoints(logical.width);
}

void CairoPdfDocument::drawText(const std::string& text, const PdfTextStyle& style, PdfRect box,
                                double skip) {
    Impl& d = *m_impl;
    if (!d.usable())
        return;
    LaidText& laid = d.lay(text, style, box.width);
    laid.measure();
    // Only whole lines between skip and skip + height, each drawn on its own: a block split
    // over many pages draws each of its lines once, not the whole block under a clip per page.
    const std::vector<PdfLine>& all = laid.lines;
    const auto first = std::partition_point(all.begin(), all.end(), [skip](const PdfLine& line) {
        return line.top + edgeTolerance < skip;
    });
    setColor(d.cr, style.color);
    for (auto line = first; line != all.end(); ++line) {
        if (line->bottom - edgeTolerance > skip + box.height)
            break;
        const auto i = static_cast<std::size_t>(line - all.begin());
        cairo_move_to(d.cr, box.x + laid.lefts[i], box.y - skip + laid.baselines[i]);
        pango_cairo_show_layout_line(d.cr, laid.laidLines[i]);
    }
}

bool CairoPdfDocument::hasFontFamily(const std::string& family) {
    Impl& d = *m_impl;
    if (family.empty())
        return false;
    PangoFontDescription* wanted = describe(PdfFont{.family = family, .size = 12});
    PangoFont* font = pango_font_map_load_font(sharedFonts().map, d.context, wanted);
    pango_font_description_free(wanted);
    if (!font)
        return false;
    // Fontconfig answers every name with some font; only the family it really chose counts.
    PangoFontDescription* got = pango_font_describe(font);
    const char* resolved = pango_font_description_get_family(got);
    const bool same = resolved && ::strcasecmp(resolved, family.c_str()) == 0;
    pango_font_description_free(got);
    g_object_unref(font);
    return same;
}

} // namespace qb
