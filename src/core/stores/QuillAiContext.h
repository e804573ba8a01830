#pragma once

#include <optional>
#include <string>

namespace qb {

// What a question to the study assistant is about; every part is optional.
struct QuillAiContext {
    std::optional<std::string> subjectKey;
    std::optional<std::string> subjectLabel;
    std::optional<std::string> topic;
    std::optional<std::string> question;
    std::optional<std::string> userAnswer;
    std::optional<std::string> correctAnswer;
    std::optional<std::string> slideContext;

    bool operator==(const QuillAiContext&) const = default;
};

} // namespace qb
