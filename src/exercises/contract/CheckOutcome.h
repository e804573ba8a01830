#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

// A question whose answer a check tells the mistake store about: a wrong answer is filed, a
// right one clears what an earlier check filed under its prompt.
struct AnsweredQuestion {
    std::string prompt;
    std::vector<std::string> options;
    std::int64_t correct = 0;
    std::string expl;
    bool right = false;

    friend bool operator==(const AnsweredQuestion&, const AnsweredQuestion&) = default;
};

// What a check found, from the exercise's spec and answers alone: every answer right, some
// wrong, or some only begun (for the kinds that can tell).
struct CheckOutcome {
    enum class Verdict { right, wrong, incomplete };

    Verdict verdict = Verdict::right;
    // The answers of a kind that keeps mistakes, in question order: when two questions share
    // a prompt, the later answer decides whether it stays filed.
    std::vector<AnsweredQuestion> questions;

    static CheckOutcome of(bool allRight) {
        return {allRight ? Verdict::right : Verdict::wrong, {}};
    }

    friend bool operator==(const CheckOutcome&, const CheckOutcome&) = default;
};

} // namespace qb
