/*
 * Renders the nodes that draw something themselves: texts, images, shapes and canvases. Each case
 * fills the layer it is handed with a tag, classes, styles and inner markup, then returns the
 * flags that tell the containers around it how it stretches and shrinks. A node of another kind
 * just has its children rendered into the layer.
 */
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Modifiers.h"
#include "ui/ShapeView.h"
#include "ui/Text.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/render/HtmlRendererParts.h"
#include "ui/render/Identity.h"

namespace qb::ui {

using namespace htmlparts;
using namespace modifier;

namespace {

// Characters without a space from which a word is taken for a link or a path (see brk).
constexpr size_t longWord = 24;

} // namespace

// Fills the layer but does not finish it, which is left to the caller. The returned braces are
// positional, in the order h, v, scrolls, words, gives, so a new field in Greedy has to go after
// these.
HtmlRenderer::Greedy HtmlRenderer::renderContent(const Node& node, const Context& context,
                                                 Layer& core) {
    std::uint64_t const identity = node.identity();
    std::string const target = targetAttr(targetId(identity));
    switch (node.kind()) {
    case NodeKind::text: {
        core.tag = "span";
        core.addClass(CssClass::text);
        if (context.lineLimit) {
            // A limit of zero or less is treated as one line. From two lines on the count itself
            // goes into the style.
            if (*context.lineLimit <= 1) {
                core.addClass(CssClass::oneLine);
            } else {
                core.addClass(CssClass::lineClamp);
                core.addStyle("-webkit-line-clamp:" + std::to_string(*context.lineLimit) + ";");
            }
        }
        if (context.minimumScale < 1)
            core.attrs += " data-fit=\"" + num(context.minimumScale) + "\"";
        // The longest stretch is measured run by run, while the joined text is collected so that
        // isFigure can judge it as one piece.
        size_t unbroken = 0;
        std::string whole;
        if (auto const* data = dynamic_cast<const TextData*>(node.data())) {
            for (auto const& run : data->runs) {
                unbroken = std::max(unbroken, longestUnbrokenRun(run.text));
                whole += run.text;
                std::string style;
                if (run.font)
                    style += run.font->css();
                if (run.weight)
                    style += "font-weight:" + std::to_string(cssWeight(*run.weight)) + ";";
                if (run.italic)
                    style += "font-style:italic;";
                if (run.underline)
                    style += "text-decoration:underline;";
                if (run.color)
                    style += "color:" + run.color->css() + ";";
                if (run.background)
                    style += "background:" + run.background->css() + ";";
                // A run without styling of its own goes in bare, so a plain text gets no needless
                // inner span.
                if (style.empty()) {
                    appendEscapedHtml(core.inner, run.text);
                } else {
                    core.inner += "<span style=\"";
                    // The style is escaped too because it stands in a double-quoted attribute,
                    // which a quotation mark inside it would end early.
                    appendEscapedHtml(core.inner, style);
                    core.inner += "\">";
                    appendEscapedHtml(core.inner, run.text);
                    core.inner += "</span>";
                }
            }
        } else {
            // A node without run data carries its text as one plain string, which feeds the same
            // two checks below.
            appendEscapedHtml(core.inner, node.text());
            unbroken = longestUnbrokenRun(node.text());
            whole = node.text();
        }
        if (isFigure(whole))
            core.addClass(CssClass::figure);
        // A stretch of 24 characters may be broken at any point, one of 23 may not.
        bool const mayBreakAnywhere = unbroken >= longWord;
        if (mayBreakAnywhere)
            core.addClass(CssClass::breaksAnywhere);
        // A text that is cut, scaled down or broken anywhere can become narrower than its longest
        // word, so it gives way in a row where other texts hold their width.
        bool const gives = context.lineLimit || context.minimumScale < 1 || mayBreakAnywhere;
        return {false, false, false, true, gives};
    }
    case NodeKind::image: {
        auto const& d = node.dataAs<ImageData>();
        core.tag = "span";
        core.addClass(CssClass::image, d.isTemplate ? CssClass::templateIcon : CssClass::picture);
        core.masked = d.isTemplate;
        core.addStyle("--src:" + iconUrl(d.asset) + ";");
        // An image without a label is taken as decoration and hidden from the accessibility tree;
        // with one it is announced as an image.
        if (!node.find<AccessibilityLabel>())
            core.attrs = " aria-hidden=\"true\"";
        else
            core.attrs = " role=\"img\"";
        // An icon sized by the font keeps its size and reports no greed, while other images
        // stretch both ways.
        if (isFontSizedIcon(node)) {
            core.addClass(CssClass::fontSizedIcon);
            return {};
        }
        return {true, true};
    }
    case NodeKind::shape: {
        auto const& d = node.dataAs<ShapeData>();
        core.addClass(CssClass::shape);
        std::string const radius = d.shape.cssRadius();
        if (radius != "0")
            core.radius = radius;
        if (d.fill) {
            core.addStyle("background:" + cssPaint(*d.fill) + ";");
            core.background = true;
        }
        if (d.stroke) {
            auto const& s = d.strokeStyle;
            // A stroke takes one of three forms: a vector rectangle for dashes and gradients, an
            // inner border, or an outline. The last two can read the stroke as a plain colour
            // without a check, because this branch has taken every other paint.
            if (!s.dash.empty() || !std::holds_alternative<Color>(*d.stroke)) {
                // Dashes and gradient strokes need real vector strokes.
                double const inset = d.strokeInside ? s.width / 2 : 0;
                // SVG centres a stroke on the edge of its rectangle. For an inside stroke 4 wide
                // the rectangle starts at 2 and is 4 smaller than the box, so the whole line stays
                // within the shape. Otherwise the inset is 0 and half the line lies beyond the
                // edge.
                std::string svg = "<svg class=\"" + std::string(cssName(CssClass::dashedStroke)) +
                                  "\" aria-hidden=\"true\"><rect style=\"x:" + px(inset) +
                                  ";y:" + px(inset) + ";width:calc(100% - " + px(2 * inset) +
                                  ");height:calc(100% - " + px(2 * inset) + ");";
                // The corner follows the inset: a radius of 10 with an inset of 2 becomes 8, and
                // never drops below 0.
                if (d.shape.kind == Shape::Kind::roundedRectangle)
                    svg += "rx:" + px(std::max(0.0, d.shape.cornerRadius - inset)) + ";";
                else if (d.shape.kind != Shape::Kind::rectangle)
                    svg += "rx:50%;ry:50%;";
                std::string paint = std::holds_alternative<Color>(*d.stroke)
                                        ? std::get<Color>(*d.stroke).css()
                                        : std::string("currentColor");
                svg += "fill:none;stroke:" + paint + ";stroke-width:" + px(s.width) + ";";
                if (!s.dash.empty()) {
                    svg += "stroke-dasharray:";
                    for (size_t i = 0; i < s.dash.size(); ++i)
                        svg += (i ? "," : "") + num(s.dash[i]);
                    svg += ";stroke-dashoffset:" + num(s.dashPhase) + ";";
                }
                svg += "\"/></svg>";
                core.inner += svg;
                core.positioned();
            } else if (d.strokeInside) {
                core.addClass(CssClass::innerBorder);
                core.border = true;
                core.addStyle("--bw:" + px(s.width) + ";--bc:" + std::get<Color>(*d.stroke).css() +
                              ";--br:" + radius + ";");
                core.positioned();
            } else {
                core.outline = true;
                core.addStyle("outline:" + px(s.width) + " solid " +
                              std::get<Color>(*d.stroke).css() +
                              ";outline-offset:" + px(-s.width / 2) + ";");
            }
        }
        return {true, true};
    }
    case NodeKind::canvas: {
        auto const& d = node.dataAs<CanvasData>();
        core.tag = "svg";
        core.addClass(CssClass::canvas);
        core.attrs = " aria-hidden=\"true\" data-m=\"" + target + "\"";
        // A viewBox with a zero side turns off the drawing of an svg, so none is written until
        // both sides are positive.
        if (d.size.width > 0 && d.size.height > 0)
            core.attrs += " viewBox=\"0 0 " + num(d.size.width) + " " + num(d.size.height) + "\"";
        core.inner = d.markup;
        return {true, true, false, false, true};
    }
    default:
        return renderChildren(node, context, core.children);
    }
}

} // namespace qb::ui
