// Turns arbitrary bytes into a cheat sheet and renders it: the fields and lines are the
// pieces between separator bytes, so texts of every kind (ill-formed UTF-8, NUL characters,
// marks without a base, very long words, empty lines) reach the file name rule, the slide
// points and the PDF renderer. A rendered document must begin like a PDF.
#include "lessons/pdf/StudyPdfExporter.h"
#include "lessons/slides/StudyPoints.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Splits at 0x1E (a new section) and 0x1F (a new field or line).
std::vector<std::vector<std::string>> pieces(std::string_view bytes) {
    std::vector<std::vector<std::string>> sections(1, std::vector<std::string>(1));
    for (char c : bytes) {
        if (c == '\x1e')
            sections.emplace_back(1);
        else if (c == '\x1f')
            sections.back().emplace_back();
        else
            sections.back().back().push_back(c);
    }
    return sections;
}

std::string at(const std::vector<std::string>& fields, size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto parts = pieces(bytes);
    qb::StudySheet sheet;
    const auto& head = parts.front();
    sheet.title = at(head, 0);
    sheet.subtitle = at(head, 1);
    sheet.subjectName = at(head, 2);
    sheet.footer = at(head, 3);
    for (size_t s = 1; s < parts.size(); ++s) {
        const auto& fields = parts[s];
        qb::StudySheetSection section{at(fields, 0), at(fields, 1), std::nullopt, {}};
        if (fields.size() > 2 && !fields[2].empty())
            section.tip = fields[2];
        for (size_t i = 3; i < fields.size(); ++i)
            section.lines.push_back(fields[i]);
        (void)qb::studyPoints(section.lines);
        sheet.sections.push_back(std::move(section));
    }

    const std::string slug = sheet.fileSlug();
    if (slug.empty() || slug.size() + 4 > 255 || slug.find('/') != std::string::npos ||
        slug.find('\0') != std::string::npos)
        std::abort();

    const std::string pdf = qb::StudyPdfExporter::renderData(sheet);
    if (pdf.compare(0, 5, "%PDF-") != 0)
        std::abort();
    return 0;
}
