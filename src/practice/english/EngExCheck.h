#pragma once

#include "core/content/J.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// What a unit's questions offer: the non-empty option texts and the position of the right one
// among them (0 when not given).
struct UnitQuestion {
    std::string prompt;
    std::vector<std::string> options;
    std::int64_t correct = 0;
    std::string expl;

    friend bool operator==(const UnitQuestion&, const UnitQuestion&) = default;

    static UnitQuestion read(const J& question);
};

// The words of a text as the answers are compared: its normalised form split on blanks.
std::int64_t essayWordCount(std::string_view text);

// Whether the essay meets the writing task: at least "minWords" (20 when missing) words and
// every "keys" piece found as whole words after normalisation.
bool writingOk(const J& writing, std::string_view essay);

// What the learner gave on a unit screen.
struct UnitAnswers {
    std::vector<std::int64_t> readPicks;
    std::vector<std::int64_t> listenPicks;
    std::vector<std::int64_t> quizPicks;
    std::vector<std::string> gaps;
    std::string essay;
    bool played = false;

    friend bool operator==(const UnitAnswers&, const UnitAnswers&) = default;
};

enum class UnitVerdict {
    listenFirst, // the listening was not played yet: nothing is revealed
    allRight,
    writingShort, // everything but the writing is right
    retry,
};

UnitVerdict checkUnit(const J& lesson, const UnitAnswers& answers);

// Whether gap item `item` accepts the text typed for it.
bool gapAccepted(const J& item, std::string_view typed);

} // namespace qb
