#include "platform/CairoPdfDocument.h"

#include "platform/UniText.h"
#include "platform/Utf8Validation.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <numbers>
#include <pango/pangocairo.h>
#include <strings.h>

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

// Pango takes well-formed UTF-8 without NUL characters only.
std::string layoutText(const std::string& text) {
    if (isValidUtf8(text) && text.find('\0') == std::string::npos)
        return text;
    std::u32string scalars = uni::decodeUtf8(text);
    std::replace(scalars.begin(), scalars.end(), U'\0', U'\uFFFD');
    return uni::encodeUtf8(scalars);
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

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

struct CairoPdfDocument::Impl {
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    bool pageOpen = false;
    bool finished = false;

    // The text, style and width the layout holds now: measuring and then drawing one block
    // lays it out once.
    std::string laidText;
    PdfTextStyle laidStyle;
    int laidWidth = -2;

    Impl(double width, double height) {
        surface = cairo_pdf_surface_create_for_stream(appendTo, &bytes, width, height);
        cr = cairo_create(surface);
        // The thread's own font map: fonts are found once per thread, not per document.
        context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        // Metrics as designed, not snapped to a screen's pixels.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 72);
        pango_cairo_update_context(cr, context);
        layout = pango_layout_new(context);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    }

    ~Impl() {
        if (layout)
            g_object_unref(layout);
        if (context)
            g_object_unref(context);
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }

    bool usable() const { return !finished && cairo_status(cr) == CAIRO_STATUS_SUCCESS; }

    // Lays out `text` at `width` (negative: one unwrapped line) unless it already is.
    PangoLayout* lay(const std::string& text, const PdfTextStyle& style, double width) {
        const int units = width < 0 ? -1 : toPango(width);
        if (laidWidth != units || !(laidStyle == style) || laidText != text) {
            PangoFontDescription* d = describe(style.font);
            pango_layout_set_font_description(layout, d);
            pango_font_description_free(d);
            pango_layout_set_spacing(layout, toPango(std::max(0.0, style.lineSpacing)));
            pango_layout_set_width(layout, units);
            const std::string clean = layoutText(text);
            pango_layout_set_text(layout, clean.data(), static_cast<int>(clean.size()));
            laidText = text;
            laidStyle = style;
            laidWidth = units;
        }
        return layout;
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
    std::vector<PdfLine> out;
    if (d.finished)
        return out;
    PangoLayoutIter* iter = pango_layout_get_iter(d.lay(text, style, width));
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        out.push_back(PdfLine{toPoints(logical.y), toPoints(logical.y + logical.height)});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return out;
}

double CairoPdfDocument::singleLineWidth(const std::string& text, const PdfTextStyle& style) {
    Impl& d = *m_impl;
    if (d.finished)
        return 0;
    PangoRectangle logical;
    pango_layout_get_extents(d.lay(text, style, -1), nullptr, &logical);
    return toPoints(logical.width);
}

void CairoPdfDocument::drawText(const std::string& text, const PdfTextStyle& style, PdfRect box,
                                double skip) {
    Impl& d = *m_impl;
    if (!d.usable())
        return;
    const std::vector<PdfLine> all = lines(text, style, box.width);
    double first = -1;
    double last = -1;
    for (const PdfLine& line : all) {
        if (line.top + edgeTolerance < skip || line.bottom - edgeTolerance > skip + box.height)
            continue;
        if (first < 0)
            first = line.top;
        last = line.bottom;
    }
    if (first < 0)
        return;
    const bool everyLine = first <= all.front().top && last >= all.back().bottom;
    cairo_save(d.cr);
    if (!everyLine) {
        // Only whole lines: the clip runs along line boundaries, wide enough for overhangs.
        cairo_rectangle(d.cr, box.x - box.width, box.y + (first - skip), 3 * box.width,
                        last - first);
        cairo_clip(d.cr);
    }
    setColor(d.cr, style.color);
    cairo_move_to(d.cr, box.x, box.y - skip);
    pango_cairo_show_layout(d.cr, d.layout);
    cairo_restore(d.cr);
}

bool CairoPdfDocument::hasFontFamily(const std::string& family) {
    Impl& d = *m_impl;
    if (family.empty())
        return false;
    PangoFontDescription* wanted = describe(PdfFont{family, 12, false, false});
    PangoFont* font =
        pango_font_map_load_font(pango_cairo_font_map_get_default(), d.context, wanted);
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
