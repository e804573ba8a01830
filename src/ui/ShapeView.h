#pragma once

#include "ui/Node.h"

#include <optional>

namespace qb::ui {

class ShapeData final : public NodeData {
public:
    Shape shape;
    std::optional<ShapeStyle> fill;
    std::optional<ShapeStyle> stroke;
    StrokeStyle strokeStyle;
    bool strokeInside = false;
};

} // namespace qb::ui
