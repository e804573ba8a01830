#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// What a piece of a code line is, for its colour on the code walkthrough panel.
enum class CodeTokenKind { comment, string, keyword, typeName, number, word, other };

struct CodeRun {
    std::string text;
    CodeTokenKind kind;
    bool operator==(const CodeRun&) const = default;
};

// One line of C# cut into coloured runs whose concatenation is the line, byte for byte. A
// line whose first non-blank characters are "//" is one comment; otherwise string literals
// (no escapes, unclosed ones run to the end), words (letters, numbers, underscores; the 28
// keywords, names starting upper case), numbers (digits and points, so "1.2.3" is one) and
// single other characters.
std::vector<CodeRun> codeLineRuns(std::string_view line);

// The snippet's lines, split at every line feed (empty lines kept).
std::vector<std::string_view> snippetLines(std::string_view snippet);

// The line the narration has reached: min(count - 1, trunc(progress × count)); -1 without
// lines, negative for a negative progress.
std::int64_t activeCodeLine(std::size_t lineCount, double sceneProgress);

// The panel shows this many lines at most.
inline constexpr std::size_t shownCodeLines = 11;

} // namespace qb
