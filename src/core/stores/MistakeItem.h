#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qb {

// A question the learner answered wrongly; lists identify it by `id`, the subject key, "|"
// and the trimmed prompt in lower case.
struct MistakeItem {
    std::string id;
    std::string subjectKey;
    std::string topic;
    std::string prompt;
    std::vector<std::string> options; // empty for a typed answer
    std::int64_t correct = -1;        // index into options; -1 for a typed answer
    std::string answer;               // the expected typed answer
    std::string expl;
    std::int64_t wrongCount = 1;
    double lastWrong = 0; // seconds since 1970-01-01 00:00 UTC

    bool operator==(const MistakeItem&) const = default;
};

// Combines every field in order.
struct MistakeItemHash {
    std::size_t operator()(const MistakeItem& item) const;
};

} // namespace qb
