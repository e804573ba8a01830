#include "video/PointCleaning.h"

#include "core/content/Trim.h"
#include "platform/UniText.h"
#include "platform/UnicodeRegex.h"

namespace qb {

std::string cleanPoint(std::string_view line) {
    static const UnicodeRegex listNumber(R"(^\d+\.\s+)");
    std::string_view text = trimWhitespace(line);
    if (const auto prefix = listNumber.matchAtStart(text))
        text = trimWhitespace(text.substr(*prefix));
    return std::string(text);
}

std::vector<std::string> cleanPoints(const std::vector<std::string>& lines, std::size_t limit) {
    std::vector<std::string> points;
    for (const auto& line : lines) {
        if (points.size() >= limit)
            break;
        if (auto point = cleanPoint(line); !point.empty())
            points.push_back(std::move(point));
    }
    return points;
}

std::size_t wordCount(std::string_view text) {
    std::size_t words = 0;
    bool inWord = false;
    for (char32_t c : uni::decodeUtf8(text)) {
        const bool space = uni::isWhiteSpaceProperty(c);
        if (!space && !inWord)
            ++words;
        inWord = !space;
    }
    return words;
}

} // namespace qb
