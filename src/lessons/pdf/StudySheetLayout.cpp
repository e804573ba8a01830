#include "lessons/pdf/StudySheetLayout.h"

#include "platform/TextCase.h"

#include <cmath>
#include <string>

namespace qb {

namespace {

namespace geo = sheetLayout;

struct SheetStyles {
    PdfTextStyle kicker;
    PdfTextStyle title;
    PdfTextStyle subtitle;
    PdfTextStyle heading;
    PdfTextStyle tip;
    PdfTextStyle bullet;
    PdfTextStyle footer;
};

// Looked up once per sheet: the display face when it is really there, else the bold system
// face of the same size.
SheetStyles stylesFor(PdfCanvas& canvas) {
    const std::string display = canvas.hasFontFamily(geo::displayFamily) ? geo::displayFamily : "";
    return SheetStyles{
        .kicker = {{"", 9.5, true, false}, geo::kicker, 1},
        .title = {{display, 22, true, false}, geo::ink, 2},
        .subtitle = {{"", 11.5, false, false}, geo::muted, 2},
        .heading = {{display, 14, true, false}, geo::ink, 2},
        .tip = {{"", 10.5, false, true}, geo::ink, 2},
        .bullet = {{"", 11, false, false}, geo::ink, 2.5},
        .footer = {{"", 9, false, false}, geo::muted, 0},
    };
}

// A tinted box behind a block: its fill and the text's inset from the box's edges.
struct BlockBox {
    double insetX = 10;
    double insetY = 7;
    double radius = 6;
    PdfRgb fill = geo::tipFill;
};

// Places blocks one below the other and breaks pages.
class SheetWriter {
public:
    SheetWriter(const StudySheet& sheet, PdfCanvas& canvas)
        : m_sheet(sheet), m_canvas(canvas), m_styles(stylesFor(canvas)) {}

    int write() {
        m_canvas.beginPage();
        writeHeader();
        if (!m_sheet.sections.empty()) {
            m_y += 14;
            for (const StudySheetSection& section : m_sheet.sections)
                writeSection(section);
        }
        finishPage();
        return m_page;
    }

private:
    void writeHeader() {
        std::string kickerText = "QUILLBROOK";
        if (!m_sheet.subjectName.empty())
            kickerText += " \u00B7 " + uppercased(m_sheet.subjectName);
        place(kickerText, m_styles.kicker, geo::margin, geo::textWidth, 4);
        place(m_sheet.title, m_styles.title, geo::margin, geo::textWidth, 4);
        if (!m_sheet.subtitle.empty())
            place(m_sheet.subtitle, m_styles.subtitle, geo::margin, geo::textWidth, 10);
        m_canvas.strokeLine({geo::margin, m_y}, {geo::rightEdge, m_y}, geo::rule, 1);
    }

    void writeSection(const StudySheetSection& section) {
        const std::string& heading = section.title.empty() ? section.kicker : section.title;
        if (!heading.empty()) {
            if (m_y + geo::headingKeepRoom > geo::bottomLimit)
                breakPage();
            place(heading, m_styles.heading, geo::margin, geo::textWidth, 5);
        }
        if (section.tip && !section.tip->empty()) {
            const BlockBox box;
            place(*section.tip, m_styles.tip, geo::margin + box.insetX,
                  geo::textWidth - 2 * box.insetX, 8, &box);
        }
        for (const std::string& line : section.lines)
            place("\u2022  " + line, m_styles.bullet, geo::margin + 4, geo::textWidth - 4, 4);
        m_y += 10;
    }

    // One block: moved whole to the next page when it does not fit below what is there. Only
    // a block taller than an empty page is split, at line boundaries, over as many pages as it
    // needs.
    void place(const std::string& text, const PdfTextStyle& style, double x, double width,
               double gap, const BlockBox* box = nullptr) {
        const std::vector<PdfLine> lines = m_canvas.lines(text, style, width);
        const double height = lines.empty() ? 0 : std::ceil(lines.back().bottom);
        const double framing = box ? 2 * box->insetY : 0;
        if (m_y + height + framing + gap > geo::bottomLimit)
            breakPage();
        if (m_y + height + framing + gap <= geo::bottomLimit || lines.size() <= 1) {
            drawPart(text, style, x, width, 0, height, height + 2, box);
            m_y += height + framing + gap;
            return;
        }
        size_t first = 0;
        while (first < lines.size()) {
            const double skip = lines[first].top;
            const double room = geo::bottomLimit - m_y - framing;
            size_t last = first;
            while (last + 1 < lines.size() && lines[last + 1].bottom - skip <= room)
                ++last;
            const double part = std::ceil(lines[last].bottom - skip);
            drawPart(text, style, x, width, skip, part, part, box);
            if (last + 1 == lines.size()) {
                m_y += part + framing + gap;
                return;
            }
            breakPage();
            first = last + 1;
        }
    }

    void drawPart(const std::string& text, const PdfTextStyle& style, double x, double width,
                  double skip, double height, double boxHeight, const BlockBox* box) {
        double top = m_y;
        if (box) {
            m_canvas.fillRoundedRect({geo::margin, m_y, geo::textWidth, height + 2 * box->insetY},
                                     box->radius, box->fill);
            top += box->insetY;
        }
        m_canvas.drawText(text, style, {x, top, width, boxHeight}, skip);
    }

    void finishPage() {
        m_canvas.strokeLine({geo::margin, geo::footerRuleY}, {geo::rightEdge, geo::footerRuleY},
                            geo::rule, 1);
        m_canvas.drawText(m_sheet.footer, m_styles.footer,
                          {geo::margin, geo::footerY, geo::footerWidth, geo::footerHeight});
        const std::string number = std::to_string(m_page);
        const double w = m_canvas.singleLineWidth(number, m_styles.footer);
        m_canvas.drawText(number, m_styles.footer,
                          {geo::rightEdge - w, geo::footerY, w + 2, geo::footerHeight});
    }

    void breakPage() {
        finishPage();
        m_canvas.beginPage();
        ++m_page;
        m_y = geo::margin;
    }

    const StudySheet& m_sheet;
    PdfCanvas& m_canvas;
    SheetStyles m_styles;
    int m_page = 1;
    double m_y = geo::margin;
};

} // namespace

int drawStudySheet(const StudySheet& sheet, PdfCanvas& canvas) {
    return SheetWriter(sheet, canvas).write();
}

} // namespace qb
