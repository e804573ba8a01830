#include "account/ReleaseFeed.h"

#include <algorithm>
#include <cctype>

namespace qb {

namespace {

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return lower(a) == lower(b); });
}

// The first place where `literal` (any letter case) is followed by at least `least` hex
// digits; gives at most `most` of them.
std::optional<std::string> firstIdAfter(std::string_view text, std::string_view literal,
                                        size_t least, size_t most) {
    for (size_t at = 0; at + literal.size() <= text.size(); ++at) {
        if (!startsWithIgnoringCase(text.substr(at), literal))
            continue;
        size_t start = at + literal.size();
        size_t end = start;
        while (end < text.size() && end - start < most && isHexDigit(text[end]))
            ++end;
        if (end - start >= least)
            return std::string(text.substr(start, end - start));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> atomTip(std::string_view feed) {
    if (auto id = firstIdAfter(feed, "Commit/", 40, 40))
        return id;
    return firstIdAfter(feed, "/commit/", 7, 40);
}

std::optional<std::string> buildFromId(std::string_view text) {
    return firstIdAfter(text, "Build from ", 7, 40);
}

bool isCommitId(std::string_view text) {
    return text.size() >= 7 && text.size() <= 40 &&
           std::all_of(text.begin(), text.end(), isHexDigit);
}

bool sameCommit(std::string_view remote, std::string_view local) {
    size_t n = std::min(remote.size(), local.size());
    if (n <= 6)
        return false;
    return std::equal(remote.begin(), remote.begin() + static_cast<std::ptrdiff_t>(n),
                      local.begin(), [](char a, char b) { return lower(a) == lower(b); });
}

} // namespace qb
