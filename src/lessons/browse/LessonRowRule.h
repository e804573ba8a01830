#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"
#include "lessons/browse/LessonRow.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace qb {

class ProgressStore;

// How one lesson list is turned into rows: the row id's prefix, the progress key's prefix and
// the route of lesson n.
struct LessonRowRule {
    std::string_view rowPrefix;
    std::string_view progressPrefix;
    std::function<Route(std::int64_t)> lessonRoute;
};

// One row per lesson, in list order: id = row prefix + n, the translated "titleKey", done =
// the progress key (progress prefix + n) is done, leading to the lesson route of n; n is the
// lesson's integer "id" (0 when missing).
std::vector<LessonRow> lessonRows(const JList& lessons, const LessonRowRule& rule,
                                  const Content& content, UiLang lang,
                                  const ProgressStore& progress);

} // namespace qb
