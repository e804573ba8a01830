#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

// A question that pauses a video at the end of its scene: multiple choice, or a recall
// question (no options, `correctIndex` -1) whose answer the learner reveals and judges.
struct VideoCheckpoint {
    std::string id{};
    std::string prompt{};
    std::vector<std::string> options{};
    std::int64_t correctIndex = -1;
    std::string revealAnswer{};
    std::string explanation{}; // may be empty

    // At least two options and a right one among them; anything else is asked as recall.
    bool isMultipleChoice() const {
        return options.size() >= 2 && correctIndex >= 0 &&
               correctIndex < static_cast<std::int64_t>(options.size());
    }

    bool operator==(const VideoCheckpoint&) const = default;
};

} // namespace qb
