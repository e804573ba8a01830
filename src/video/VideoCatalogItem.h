#pragma once

#include "core/video/InteractiveVideo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qb {

// One card of the video hub: what the card shows, with estimates of length and checkpoints,
// and how to make the video when the card is opened (a new one at every call).
struct VideoCatalogItem {
    std::string id{}; // the built video has the same id
    std::string title{};
    std::string subtitle{};
    std::string subjectKey{};
    std::string subjectLabel{};
    double durationSec = 10;          // estimate, never below 10
    std::int64_t checkpointCount = 0; // estimate, 0 to 2
    bool isBook = false;
    std::optional<std::string> targetPage{};
    std::function<InteractiveVideo()> buildVideo{};
};

} // namespace qb
