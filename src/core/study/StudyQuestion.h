#pragma once

#include "core/content/Content.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

// One exam question taken from the study content. A choice question has at least two
// options and a `correct` index among them; a typed question has no options, `correct` -1
// and an expected `answer`.
struct StudyQuestion {
    // Subject key, "|", topic, "|", prompt: names the question in lists. Two lessons with the
    // same topic and prompt give the same id.
    std::string id;
    std::string subjectKey;
    std::string topic; // the lesson's title in the interface language, or the book's title
    std::string prompt;
    std::vector<std::string> options;
    std::int64_t correct = -1;
    std::string answer; // alternatives separated by "|"; empty for a choice question
    std::string expl;   // a choice question's explanation or a typed question's hint
    JList slides;       // of the lesson the question comes from
    JList notes;        // of the book the question comes from

    // Options and a right index that is not negative; every other question is typed.
    bool isChoice() const { return !options.empty() && correct >= 0; }
};

} // namespace qb
