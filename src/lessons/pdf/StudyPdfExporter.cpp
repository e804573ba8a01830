#include "lessons/pdf/StudyPdfExporter.h"

#include "lessons/pdf/SheetFolder.h"
#include "lessons/pdf/StudySheetLayout.h"
#include "platform/CairoPdfDocument.h"
#include "platform/PrivateFiles.h"

namespace qb {

std::string StudyPdfExporter::renderData(const StudySheet& sheet) {
    CairoPdfDocument document(sheetLayout::pageWidth, sheetLayout::pageHeight);
    drawStudySheet(sheet, document);
    return document.finish();
}

std::optional<std::filesystem::path> StudyPdfExporter::writeTempFile(const StudySheet& sheet) {
    if (auto written = writeSheet(sheet, sheetFolder()))
        return written->file;
    return std::nullopt;
}

std::optional<WrittenSheet>
StudyPdfExporter::writeSheet(const StudySheet& sheet,
                             const std::optional<std::filesystem::path>& folder) {
    if (!folder)
        return std::nullopt;
    std::string bytes = renderData(sheet);
    if (bytes.empty())
        return std::nullopt;
    std::string name = sheet.fileSlug() + ".pdf";
    if (replaceFilePrivately(*folder, name, bytes))
        return std::nullopt;
    return WrittenSheet{*folder / name, std::move(name), std::move(bytes)};
}

} // namespace qb
