#include "video/stage/CodeLineTokens.h"

#include "platform/UniText.h"
#include "platform/Utf8.h"

#include <array>
#include <cmath>

namespace qb {

namespace {

constexpr std::array<std::string_view, 28> codeKeywords = {
    "using", "namespace", "class",  "struct", "public", "private", "static",
    "void",  "int",       "double", "float",  "bool",   "string",  "char",
    "var",   "const",     "new",    "if",     "else",   "for",     "foreach",
    "while", "do",        "switch", "case",   "return", "true",    "false"};

bool isCodeKeyword(std::string_view word) {
    for (std::string_view keyword : codeKeywords)
        if (keyword == word)
            return true;
    return false;
}

bool isWordScalar(char32_t c) {
    return c == U'_' || uni::isLetter(c) || uni::hasNumericValue(c);
}

bool isUpperCaseLetter(char32_t c) {
    if (!uni::isLetter(c))
        return false;
    const std::u32string lower = uni::toLower(std::u32string_view(&c, 1));
    return lower != std::u32string(1, c);
}

// The end of the run from `at` of scalars that `keep` accepts.
template <typename Keep>
std::size_t runEnd(std::string_view line, std::size_t at, Keep keep) {
    while (at < line.size()) {
        const Utf8Scalar s = utf8ScalarAt(line, at);
        if (!keep(s.value))
            break;
        at += s.length;
    }
    return at;
}

} // namespace

std::vector<CodeRun> codeLineRuns(std::string_view line) {
    const auto firstNonBlank = line.find_first_not_of(" \t");
    if (firstNonBlank != std::string_view::npos && line.substr(firstNonBlank, 2) == "//")
        return {{std::string(line), CodeTokenKind::comment}};

    std::vector<CodeRun> runs;
    std::size_t at = 0;
    while (at < line.size()) {
        // Ill-formed bytes read as U+FFFD, runs of their own, so the runs still cover the line.
        const Utf8Scalar first = utf8ScalarAt(line, at);
        std::size_t end = at + first.length;
        CodeTokenKind kind = CodeTokenKind::other;
        if (first.value == U'"') {
            const auto close = line.find('"', end);
            end = close == std::string_view::npos ? line.size() : close + 1;
            kind = CodeTokenKind::string;
        } else if (first.value == U'_' || uni::isLetter(first.value)) {
            end = runEnd(line, end, isWordScalar);
            const std::string_view word = line.substr(at, end - at);
            kind = isCodeKeyword(word)              ? CodeTokenKind::keyword
                   : isUpperCaseLetter(first.value) ? CodeTokenKind::typeName
                                                    : CodeTokenKind::word;
        } else if (uni::hasNumericValue(first.value)) {
            end =
                runEnd(line, end, [](char32_t c) { return c == U'.' || uni::hasNumericValue(c); });
            kind = CodeTokenKind::number;
        }
        runs.push_back({std::string(line.substr(at, end - at)), kind});
        at = end;
    }
    return runs;
}

std::vector<std::string_view> snippetLines(std::string_view snippet) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const auto feed = snippet.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.push_back(snippet.substr(start));
            return lines;
        }
        lines.push_back(snippet.substr(start, feed - start));
        start = feed + 1;
    }
}

std::int64_t activeCodeLine(std::size_t lineCount, double sceneProgress) {
    if (lineCount == 0)
        return -1;
    const double reached = std::trunc(sceneProgress * static_cast<double>(lineCount));
    const auto last = static_cast<std::int64_t>(lineCount) - 1;
    // A NaN or negative progress reaches no line; a huge one is the last.
    if (std::isnan(reached) || reached < 0)
        return -1;
    if (reached >= static_cast<double>(last))
        return last;
    return static_cast<std::int64_t>(reached);
}

} // namespace qb
