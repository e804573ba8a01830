#pragma once

#include "core/content/Content.h"

namespace qb {

// The quiz a lesson asks: the first non-empty of its "quiz", "readQuiz" and "listenQuiz".
JList lessonQuiz(const J& lesson);

} // namespace qb
