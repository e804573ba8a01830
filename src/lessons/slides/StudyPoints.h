#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qb {

// One numbered point of a slide: the number as shown and the point's text.
struct StudyPoint {
    std::string number;
    std::string text;
    friend bool operator==(const StudyPoint&, const StudyPoint&) = default;
};

// Whether a text runs on into the next line: its last character is one of , : ; – - (
bool continuesStudyPoint(std::string_view text);

// The points of a slide's raw lines. Lines are trimmed and empty ones skipped; a line that
// follows a text ending in a continuation character joins it after one blank. A point written
// as "12. Text" keeps its own number (as written) unless its text runs on; every other point
// is numbered by its position, from 1.
std::vector<StudyPoint> studyPoints(const std::vector<std::string>& lines);

} // namespace qb
