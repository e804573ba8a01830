#pragma once

#include <optional>
#include <string>

namespace qb {

// One line of the assistant chat; lists identify it by `id`.
struct QuillAiMessage {
    std::string id; // "m_" and the chat's sequence number
    bool isUser = false;
    std::string text; // replies may mark bold spans with "**"
    std::optional<std::string> source;
    bool isLiveAi = false;

    bool operator==(const QuillAiMessage&) const = default;
};

} // namespace qb
