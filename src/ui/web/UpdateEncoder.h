#pragma once

#include "ui/Window.h"

#include <string>
#include <utility>
#include <vector>

namespace qb::ui {

struct DownloadLink {
    std::string url;
    std::string fileName;
};

// The JSON message that carries an update to the page script. Each op is
// [kind, element id, markup or child id, (the sibling it goes before)], its kind the number of
// PatchOp::Kind; a child inserted or moved without a sibling goes to the end.
std::string encodeUpdate(const WindowUpdate& update,
                         const std::vector<DownloadLink>& downloads = {});

} // namespace qb::ui
