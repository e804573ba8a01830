#pragma once

#include "core/content/J.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

struct ChoiceQuestion {
    std::string prompt;
    std::vector<std::string> options;
    std::int64_t correct = 0;
    std::optional<std::string> expl;
};

// A multiple-choice spec as its view and check read it. "meanings" and "expls" keep only
// their non-empty texts, so an empty one moves the later ones up.
struct ChoiceSpec {
    std::vector<ChoiceQuestion> questions;
    std::vector<std::string> meanings;
    std::vector<std::string> expls;

    static ChoiceSpec read(const J& spec);

    // The question's own "expl", else its entry of "expls", else none.
    std::optional<std::string> explanation(std::size_t question) const;
    // The text of the right option, or the empty text when "correct" names none.
    std::string correctText(std::size_t question) const;
};

} // namespace qb
