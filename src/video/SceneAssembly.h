#pragma once

#include "core/video/VideoScene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// A scene of a lesson or book video with its beats timed from its texts.
VideoScene assembleScene(std::int64_t index, std::string kicker, std::string title,
                         std::vector<std::string> points, std::optional<std::string> tip,
                         std::vector<std::string> keywords, double startSec);

} // namespace qb
