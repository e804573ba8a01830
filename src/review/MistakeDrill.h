#pragma once

#include "core/stores/MistakeItem.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

class AppModel;

// A round of drilling recorded mistakes, one question at a time: the learner answers, checks
// (a right answer removes the mistake from the store, a wrong one records it again) and moves
// on; after the last question the round ends. The round keeps its own copy of the items, so
// each question stays until it is passed whatever the store does meanwhile.
struct MistakeDrill {
    static constexpr std::size_t maxQuestions = 10;

    std::vector<MistakeItem> session;
    std::size_t idx = 0;
    std::int64_t pick = -1; // the chosen option of a choice question
    std::string typed;      // the typed answer of any other
    bool revealed = false;  // the current question has been checked
    std::int64_t fixed = 0; // answered right in this round
    bool finished = false;

    // A round over the first ten of `items` (the store lists the most often missed first);
    // none for no items.
    static std::optional<MistakeDrill> start(const std::vector<MistakeItem>& items);

    const MistakeItem& current() const { return session[idx]; }
    bool isLast() const { return idx + 1 >= session.size(); }
    bool canCheck() const;
    // Whether the current answer is right; meaningful once it can be checked.
    bool isRight() const;
    // The bottom button: checks the answer, or moves on once it has been checked.
    void press(AppModel& model);

    // The right answer as shown; empty when a stored index lies outside the options.
    std::string rightText() const;
    // The learner's answer: the picked option or the typed text; none without a pick.
    std::optional<std::string> learnerAnswer() const;
};

// Whether a recorded mistake is a choice question: options and an index that is not negative.
bool isChoiceMistake(const MistakeItem& item);

} // namespace qb
