#pragma once

#include "core/content/J.h"
#include "lessons/pdf/StudySheet.h"

#include <string>
#include <vector>

namespace qb {

// The cheat sheet of a slide lesson: one section per slide with its kicker, title, tip and
// lines as written (not joined or numbered as the slide shows them).
StudySheet slidesSheet(std::string title, std::string subtitle, std::string subjectName,
                       std::string footer, const std::vector<J>& slides);

} // namespace qb
