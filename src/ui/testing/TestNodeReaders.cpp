#include "ui/Controls.h"
#include "ui/Modifiers.h"
#include "ui/ShapeView.h"
#include "ui/testing/TestHost.h"
#include "ui/testing/TestQueries.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// What a test reads off a node: its role, texts and the modifiers that style it.

namespace qb::ui {

using namespace modifier;
using namespace testqueries;

namespace {

template <typename M, typename F>
auto closest(const std::vector<const Node*>& path, F read)
    -> std::optional<decltype(read(std::declval<const M&>()))> {
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (auto const* m = (*it)->find<M>())
            return read(*m);
    }
    return std::nullopt;
}

} // namespace

Role TestNode::role() const {
    return exists() ? roleOf(node()) : Role::none;
}

std::string TestNode::text() const {
    if (!exists())
        return {};
    if (node().kind() == NodeKind::text)
        return node().text();
    std::string out;
    collectText(node(), out);
    return out;
}

std::string TestNode::label() const {
    if (!exists())
        return {};
    return labelOf(node()).value_or(text());
}

std::optional<std::string> TestNode::explicitId() const {
    if (auto const* id = exists() ? node().findLast<Identifier>() : nullptr)
        return id->id;
    return std::nullopt;
}

std::optional<ShapeStyle> TestNode::foreground() const {
    return closest<Foreground>(m_path, [](const Foreground& f) { return f.style; });
}

std::optional<Color> TestNode::tint() const {
    return closest<Tint>(m_path, [](const Tint& t) { return t.color; });
}

const Environment& TestNode::hostEnvironment() const {
    static const Environment none;
    return m_host ? m_host->m_environment : none;
}

std::optional<Color> TestNode::foregroundColor() const {
    auto const style = foreground();
    if (style && std::holds_alternative<Color>(*style))
        return std::get<Color>(*style);
    return std::nullopt;
}

Font TestNode::font() const {
    std::optional<FontWeight> weight;
    bool italic = false;
    bool digits = false;
    for (auto it = m_path.rbegin(); it != m_path.rend(); ++it) {
        for (auto const& m : (*it)->modifiers()) {
            if (auto const* f = std::get_if<FontSet>(&m)) {
                Font font = f->font;
                if (weight)
                    font = font.weight(*weight);
                if (italic)
                    font = font.italic();
                if (digits)
                    font = font.monospacedDigit();
                return font;
            }
            if (auto const* w = std::get_if<FontWeightSet>(&m); w && !weight)
                weight = w->weight;
            if (std::holds_alternative<ItalicSet>(m))
                italic = true;
            if (std::holds_alternative<MonospacedDigitSet>(m))
                digits = true;
        }
    }
    Font font = Font::system(TextStyle::body);
    if (weight)
        font = font.weight(*weight);
    if (italic)
        font = font.italic();
    if (digits)
        font = font.monospacedDigit();
    return font;
}

std::optional<std::optional<int>> TestNode::lineLimit() const {
    return closest<LineLimit>(m_path, [](const LineLimit& l) { return l.lines; });
}

double TestNode::opacity() const {
    double product = 1;
    for (auto const* n : m_path) {
        for (auto const& m : n->modifiers()) {
            if (auto const* o = std::get_if<Opacity>(&m))
                product *= o->value;
        }
    }
    return product;
}

bool TestNode::isEnabled() const {
    for (auto const* n : m_path) {
        for (auto const& m : n->modifiers()) {
            if (auto const* d = std::get_if<Disabled>(&m); d && d->value)
                return false;
        }
    }
    return exists();
}

bool TestNode::isSelected() const {
    if (!exists())
        return false;
    if (node().kind() == NodeKind::toggle)
        return node().dataAs<ToggleData>().isOn.get();
    return hasTrait(node(), AccessibilityTrait::selected);
}

bool TestNode::isHeader() const {
    return exists() && (hasTrait(node(), AccessibilityTrait::header) ||
                        node().find<AccessibilityHeading>() != nullptr);
}

EdgeInsets TestNode::padding() const {
    EdgeInsets total;
    for (auto const* p : modifiersOf<Padding>())
        total = total + p->insets;
    return total;
}

std::optional<ShapeStyle> TestNode::backgroundFill() const {
    for (auto const* b : modifiersOf<Background>()) {
        if (b->view->kind() == NodeKind::shape) {
            if (auto const& fill = b->view->dataAs<ShapeData>().fill)
                return fill;
        }
    }
    return std::nullopt;
}

std::optional<Color> TestNode::backgroundColor() const {
    auto const fill = backgroundFill();
    if (fill && std::holds_alternative<Color>(*fill))
        return std::get<Color>(*fill);
    return std::nullopt;
}

std::optional<Shape> TestNode::backgroundShape() const {
    for (auto const* b : modifiersOf<Background>()) {
        if (b->view->kind() == NodeKind::shape)
            return b->view->dataAs<ShapeData>().shape;
    }
    return std::nullopt;
}

std::optional<std::pair<Color, double>> TestNode::border() const {
    for (auto const* o : modifiersOf<Overlay>()) {
        if (o->view->kind() != NodeKind::shape)
            continue;
        auto const& shape = o->view->dataAs<ShapeData>();
        if (shape.stroke && std::holds_alternative<Color>(*shape.stroke))
            return std::make_pair(std::get<Color>(*shape.stroke), shape.strokeStyle.width);
    }
    return std::nullopt;
}

std::optional<FrameSpec> TestNode::frame() const {
    if (auto const* f = modifier<modifier::Frame>())
        return *f;
    return std::nullopt;
}

double TestNode::scale() const {
    double s = 1;
    for (auto const* m : modifiersOf<Scale>())
        s *= m->x;
    return s;
}

std::optional<Shape> TestNode::clipShape() const {
    if (auto const* c = modifier<Clip>())
        return c->shape;
    return std::nullopt;
}

} // namespace qb::ui
