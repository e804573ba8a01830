/*
 * Stands in for a real canvas in layout tests: text is measured by fixed arithmetic, so positions
 * can be worked out by hand, and each drawing call is appended to one list in call order. Page
 * starts go into the same list, and each entry carries the number of the page it fell on.
 */
#pragma once

#include "platform/PdfCanvas.h"

#include <map>
#include <string>
#include <vector>

namespace qb::lessons_test {

// A canvas that measures by rule and records what is drawn. Each line of a text (split at
// "\n") is 10 points high, with the style's line spacing between lines; a text listed in
// `heights` is one line of that height. A text is 5 points wide per byte.
class FakePdfCanvas final : public PdfCanvas {
public:
    // Only the fields that suit the kind are filled; the others keep their defaults.
    struct Op {
        enum class Kind { page, line, box, text } kind = Kind::page;
        int page = 0;
        std::string text;
        PdfRect rect;
        double skip = 0;
        PdfTextStyle style;
        PdfRgb color;
        double radius = 0;
    };

    std::map<std::string, double> heights;
    bool georgia = false;
    std::vector<Op> ops;
    int pages = 0;

    // The counter goes up before recording, so the first page and what is drawn on it have number
    // 1.
    void beginPage() override {
        ++pages;
        record(Op::Kind::page);
    }
    void strokeLine(PdfPoint from, PdfPoint to, PdfRgb color, double) override {
        Op& op = record(Op::Kind::line);
        // Holds the start point and the signed distance to the end, so a line drawn leftwards or
        // upwards has a negative size. The line's thickness is not kept.
        op.rect = {from.x, from.y, to.x - from.x, to.y - from.y};
        op.color = color;
    }
    void fillRoundedRect(PdfRect rect, double radius, PdfRgb color) override {
        Op& op = record(Op::Kind::box);
        op.rect = rect;
        op.color = color;
        op.radius = radius;
    }
    std::vector<PdfLine> lines(const std::string& text, const PdfTextStyle& style,
                               double) override {
        // The whole text must match, and line breaks and spacing then play no part.
        if (auto it = heights.find(text); it != heights.end())
            return {{0, it->second}};
        std::vector<PdfLine> out;
        double top = 0;
        size_t start = 0;
        while (true) {
            out.push_back({top, top + 10});
            top += 10 + style.lineSpacing;
            const size_t end = text.find('\n', start);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return out;
    }
    double singleLineWidth(const std::string& text, const PdfTextStyle&) override {
        // Bytes, not letters: "Děj" is 4 bytes in UTF-8 and so 20 points wide.
        return 5.0 * static_cast<double>(text.size());
    }
    void drawText(const std::string& text, const PdfTextStyle& style, PdfRect box,
                  double skip) override {
        Op& op = record(Op::Kind::text);
        op.text = text;
        op.rect = box;
        op.skip = skip;
        op.style = style;
    }
    bool hasFontFamily(const std::string& family) override {
        return georgia && family == "Georgia";
    }

    // The reference points into a growing vector, so fill the entry before recording the next.
    // Pointers from texts() and firstText() have the same limit.
    Op& record(Op::Kind kind) {
        ops.emplace_back();
        ops.back().kind = kind;
        ops.back().page = pages;
        return ops.back();
    }

    // The texts drawn, in order.
    std::vector<const Op*> texts() const {
        std::vector<const Op*> out;
        for (const Op& op : ops)
            if (op.kind == Op::Kind::text)
                out.push_back(&op);
        return out;
    }
    const Op* firstText(const std::string& text) const {
        for (const Op& op : ops)
            if (op.kind == Op::Kind::text && op.text == text)
                return &op;
        return nullptr;
    }
};

} // namespace qb::lessons_test
