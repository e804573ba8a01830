/*
 * Gathers a lesson's texts into the plain data of a cheat sheet, without reading the model or
 * drawing anything.
 */
#include "lessons/slides/SlidesSheet.h"

namespace qb {

StudySheet slidesSheet(std::string title, std::string subtitle, std::string subjectName,
                       std::string footer, const std::vector<J>& slides) {
    // The sections start empty and are filled in slide order; a lesson without slides still gives
    // a sheet with its titles and footer.
    StudySheet sheet{
        std::move(title), std::move(subtitle), std::move(subjectName), std::move(footer), {}};
    sheet.sections.reserve(slides.size());
    for (const J& slide : slides) {
        sheet.sections.push_back(StudySheetSection{.kicker = slide.str("kicker"),
                                                   .title = slide.str("title"),
                                                   .tip = slide.strOrNull("tip"),
                                                   .lines = slide.strs("lines")});
    }
    return sheet;
}

} // namespace qb
