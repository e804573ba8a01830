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

// The JSON message that carries an update to the page script.
std::string encodeUpdate(const WindowUpdate& update,
                         const std::vector<DownloadLink>& downloads = {});

} // namespace qb::ui
