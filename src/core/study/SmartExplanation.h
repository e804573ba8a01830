#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qb {

// Why an answer is right, drawn from the study material: the question's own explanation,
// the slide or note it was taken from, that slide's tip and up to two of its lines.
struct SmartExplanation {
    std::optional<std::string> explicitExpl; // trimmed; absent when none was given or blank
    std::optional<std::string> sourceTitle;  // absent when the chosen entry has no title
    std::optional<std::string> tip;          // a slide's tip; notes have none
    std::vector<std::string> points;

    // Nothing to show: the source title alone says nothing.
    bool isEmpty() const {
        return (!explicitExpl || explicitExpl->empty()) && (!tip || tip->empty()) && points.empty();
    }

    friend bool operator==(const SmartExplanation&, const SmartExplanation&) = default;
};

} // namespace qb
