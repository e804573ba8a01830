#include "lessons/slides/StudyPoints.h"

#include "core/content/Trim.h"
#include "platform/UniText.h"
#include "platform/UnicodePattern.h"

#include <array>
#include <optional>

namespace qb {

namespace {

// A written number, a dot, at least one blank, and the text; "." stops at a line break.
const std::optional<UnicodePattern>& numberedPoint() {
    static const std::optional<UnicodePattern> pattern =
        UnicodePattern::compile(R"(^(\d+)\.\s+(.*)$)");
    return pattern;
}

} // namespace

bool continuesStudyPoint(std::string_view text) {
    if (text.empty())
        return false;
    // Only the last character matters; a few scalars before it are enough to find where it
    // starts, unless a long run of combining marks hangs on it (then it is no punctuation).
    constexpr size_t tail = 64;
    const std::string_view end = text.size() > tail ? text.substr(text.size() - tail) : text;
    const UniText chars = UniText::fromUtf8(end);
    if (chars.empty())
        return false;
    static constexpr std::array<std::u32string_view, 6> continuations{U",",      U":", U";",
                                                                      U"\u2013", U"-", U"("};
    const size_t last = chars.size() - 1;
    if (text.size() > tail && last == 0)
        return false;
    for (std::u32string_view c : continuations) {
        if (chars.charIs(last, c))
            return true;
    }
    return false;
}

std::vector<StudyPoint> studyPoints(const std::vector<std::string>& lines) {
    // Pass 1: lines into points.
    std::vector<std::string> merged;
    std::string pending;
    // The pending text ends as its last line ends (the joining blank keeps them apart).
    bool pendingContinues = false;
    const auto flush = [&] {
        const std::string_view point = trimWhitespace(pending);
        if (!point.empty())
            merged.emplace_back(point);
        pending.clear();
        pendingContinues = false;
    };
    for (const std::string& raw : lines) {
        const std::string_view line = trimWhitespace(raw);
        if (line.empty())
            continue;
        if (pending.empty()) {
            pending = line;
        } else if (pendingContinues) {
            pending += ' ';
            pending += line;
        } else {
            flush();
            pending = line;
        }
        pendingContinues = continuesStudyPoint(line);
    }
    flush();

    // Pass 2: numbers.
    std::vector<StudyPoint> points;
    points.reserve(merged.size());
    const auto& pattern = numberedPoint();
    for (size_t i = 0; i < merged.size(); ++i) {
        std::optional<std::vector<std::string>> groups;
        if (pattern)
            groups = pattern->firstMatch(merged[i]);
        if (groups && groups->size() == 2 && !continuesStudyPoint((*groups)[1])) {
            points.push_back({std::move((*groups)[0]), std::move((*groups)[1])});
        } else {
            points.push_back({std::to_string(i + 1), std::move(merged[i])});
        }
    }
    return points;
}

} // namespace qb
