#pragma once

#include "core/answers/GridDrawing.h"
#include "core/content/J.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

class AppModel;
class Content;
class MistakeStore;

// The mathematics lesson of a school year: 0 the foundation year, 2 to 4 their own years,
// 1 and any other year the first.
std::optional<J> mathLesson(const Content& content, std::int64_t year, std::int64_t id);
std::optional<J> mathLesson(const AppModel& vm, std::int64_t year, std::int64_t id);
// "mat0.", "mat.", "mat2." … as the year selects.
std::string mathPrefix(std::int64_t year);
// Marks the lesson of that year done and refreshes the screens.
void markMathLesson(AppModel& vm, std::int64_t year, std::int64_t id);

// Whether a typed problem's field offers a touch screen's number pad: only where the answer is
// a plain unsigned number, since the pad has no minus sign, slash, root or letters.
bool wantsNumberPad(std::string_view answer);

// What the learner gave, per problem index.
struct MathAnswers {
    std::map<std::size_t, std::string> text;
    std::map<std::size_t, std::vector<GridPoint>> points;
};

struct MathCheckResult {
    std::map<std::size_t, bool> marks;
    bool allRight = false; // also false for a lesson without problems
};

// Checks every problem. A wrong typed answer is filed as a mistake of the mathematics subject
// under `topic`, a right one resolves its mistake; drawings file nothing. `bumpTick` runs after
// every change of the mistake store.
MathCheckResult checkMathProblems(const std::vector<J>& problems, const MathAnswers& answers,
                                  std::string_view topic, MistakeStore& mistakes,
                                  const std::function<void()>& bumpTick);

} // namespace qb
