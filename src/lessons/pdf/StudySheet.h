#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qb {

// One part of a cheat sheet: a heading (the title, or the kicker when there is no title), an
// optional tip in a tinted box and the points as bullets.
struct StudySheetSection {
    std::string kicker;
    std::string title;
    std::optional<std::string> tip = {}; // absent or empty: no box
    std::vector<std::string> lines;
};

// The content of a one-file cheat sheet, every text already translated.
struct StudySheet {
    std::string title;
    std::string subtitle;    // may be empty
    std::string subjectName; // shown in the kicker; may be empty
    std::string footer;
    std::vector<StudySheetSection> sections;

    // The file name stem made from the title: folded to lower case without accents, every run
    // of characters that are not letters, marks or digits made one "-", at most 48 characters
    // and short enough that the name with ".pdf" fits a file system's 255 bytes;
    // "quillbrook-tahak" when nothing is left.
    std::string fileSlug() const;
};

// The longest slug in bytes: a file name is at most 255 bytes, and ".pdf" follows the slug.
inline constexpr size_t maxSlugBytes = 255 - 4;
inline constexpr size_t maxSlugCharacters = 48;

} // namespace qb
