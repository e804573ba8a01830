#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qb {

// The assistant backend's answer as the model applies it.
struct QuillAiReply {
    std::string reply;
    std::optional<std::int64_t> remaining;
    std::optional<std::int64_t> limit;
    // The backend answered, with a reply or with its quota verdict.
    bool isLive = false;
    bool quotaExceeded = false;
    // Translation key of the failure shown in the chat.
    std::optional<std::string> errorKey;

    bool operator==(const QuillAiReply&) const = default;
};

} // namespace qb
