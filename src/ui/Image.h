#pragma once

#include "ui/Node.h"

#include <string>

namespace qb::ui {

class ImageData final : public NodeData {
public:
    ImageData(std::string a, bool t) : asset(std::move(a)), isTemplate(t) {}
    std::string asset;
    bool isTemplate;
};

// An icon asset served by the shell ("ph-lock" is the Phosphor "lock" glyph), drawn as a
// template: only its shape, filled with the current foreground colour. It fills the space
// offered, keeping its aspect ratio, so give it a frame; given a font of its own
// (`.font(Font::system(12))`) it is as large as that font instead, centred in any frame.
Node Icon(std::string asset);
// An image asset drawn in its own colours, fitted the same way.
Node Image(std::string asset);

// Whether an asset name can be served: lower-case letters, digits and hyphens.
bool isValidAssetName(const std::string& name);

} // namespace qb::ui
