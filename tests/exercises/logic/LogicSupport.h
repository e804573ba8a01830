#pragma once

#include "core/content/J.h"
#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/Feedback.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

namespace qb::test {

// A spec from JSON text; a broken fixture fails the test that wrote it.
inline J specOf(std::string_view json) {
    auto parsed = J::parse(json);
    EXPECT_TRUE(parsed.has_value()) << json;
    return parsed.value_or(J());
}

// Translates every key to itself, so a feedback text names the key it came from.
inline std::string keyItself(std::string_view key) {
    return std::string(key);
}

// Counts completion reports.
struct DoneCounter {
    int calls = 0;
    std::function<void()> callback() {
        return [this] { ++calls; };
    }
};

} // namespace qb::test

namespace qb {
// Failures name the feedback's text and kind.
inline void PrintTo(const Feedback& feedback, std::ostream* out) {
    *out << "(\"" << feedback.text << "\", \"" << feedback.kind << "\")";
}

// Failures name the verdict and, for each question, its prompt and whether it was right.
inline void PrintTo(const CheckOutcome& outcome, std::ostream* out) {
    constexpr const char* verdicts[] = {"right", "wrong", "incomplete"};
    *out << verdicts[static_cast<int>(outcome.verdict)];
    for (const AnsweredQuestion& q : outcome.questions)
        *out << " [\"" << q.prompt << "\" " << (q.right ? "right" : "wrong") << "]";
}
} // namespace qb
