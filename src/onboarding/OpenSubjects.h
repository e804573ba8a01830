#pragma once

#include "core/content/J.h"

#include <vector>

namespace qb {

// The subjects, in order, that are open: "open" is a JSON true or a non-zero number. The text
// "true", a missing value or anything else leaves a subject out.
std::vector<J> openSubjects(const std::vector<J>& subjects);

} // namespace qb
