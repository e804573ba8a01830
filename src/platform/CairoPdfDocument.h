#pragma once

#include "platform/PdfCanvas.h"

#include <memory>
#include <string>

namespace qb {

// A PDF document drawn in memory with cairo, its text set with Pango. Pages are of one size;
// the first begins with the first beginPage(). The program adds no metadata of its own.
class CairoPdfDocument final : public PdfCanvas {
public:
    CairoPdfDocument(double pageWidth, double pageHeight);
    ~CairoPdfDocument() override;
    CairoPdfDocument(const CairoPdfDocument&) = delete;
    CairoPdfDocument& operator=(const CairoPdfDocument&) = delete;

    // Ends the last page and gives the whole document; empty when drawing failed or no page
    // was begun. The document can draw nothing afterwards.
    std::string finish();

    void beginPage() override;
    void strokeLine(PdfPoint from, PdfPoint to, PdfRgb color, double lineWidth) override;
    void fillRoundedRect(PdfRect rect, double cornerRadius, PdfRgb color) override;
    std::vector<PdfLine> lines(const std::string& text, const PdfTextStyle& style,
                               double width) override;
    double singleLineWidth(const std::string& text, const PdfTextStyle& style) override;
    void drawText(const std::string& text, const PdfTextStyle& style, PdfRect box,
                  double skip) override;
    bool hasFontFamily(const std::string& family) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qb
