#pragma once

#include "lessons/pdf/StudySheet.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qb {

// A cheat sheet as a PDF file: written in the sheet folder under "<fileSlug>.pdf", replacing
// the file of an earlier export with the same name, with its bytes for the download.
struct WrittenSheet {
    std::filesystem::path file;
    std::string fileName;
    std::string bytes;
};

// Renders cheat sheets as A4 PDF documents and writes them. Keeps nothing between calls;
// safe on any one thread at a time per call (each call has its own document).
class StudyPdfExporter {
public:
    // The whole document in memory; at least one page. Empty only when drawing failed.
    static std::string renderData(const StudySheet& sheet);

    // Renders the sheet and writes it to the sheet folder; nothing when there were no bytes or
    // the file could not be written.
    static std::optional<std::filesystem::path> writeTempFile(const StudySheet& sheet);

    // As writeTempFile, into the given folder (checked as the sheet folder is), keeping the
    // bytes.
    static std::optional<WrittenSheet>
    writeSheet(const StudySheet& sheet, const std::optional<std::filesystem::path>& folder);
};

} // namespace qb
