#pragma once

#include "core/content/J.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb {

class MistakeStore;

// One question of a book quiz: the non-empty options in stored order and the right one's index.
struct BookQuestion {
    std::string prompt;
    std::vector<std::string> options;
    std::int64_t correct = 0;
    std::optional<std::string> expl; // none when missing, empty or "null"

    static BookQuestion read(const J& question);
    // The right option's text; empty when "correct" lies outside the options.
    std::string correctText() const;
};

// A book quiz in progress: one question at a time, one tap each, a running score.
struct LitQuizModel {
    std::size_t idx = 0;
    std::int64_t score = 0;
    bool answered = false;
    bool finished = false;
    std::int64_t picked = -1;

    // The tap on option `option` of the current question: scores a right one and resolves its
    // mistake, files a wrong one under "cz" with the book's title as topic. A second tap on an
    // answered question does nothing. `bumpTick` follows every change of the mistake store.
    void tap(const BookQuestion& question, std::int64_t option, const std::string& topic,
             MistakeStore& mistakes, const std::function<void()>& bumpTick);
    // The bottom action's label key, or none while no action is offered.
    std::optional<std::string> actionKey(std::size_t questions) const;
    // The bottom action: the next question, or the result (true: the quiz was just finished
    // and is to be marked), or from the result a new pass.
    bool advance(std::size_t questions);
};

} // namespace qb
