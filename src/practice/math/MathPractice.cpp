#include "practice/math/MathPractice.h"

#include "core/answers/MathAnswer.h"
#include "core/stores/MistakeStore.h"
#include "core/stores/ProgressStore.h"
#include "model/AppModel.h"

namespace qb {

namespace {
constexpr std::string_view mathSubjectKey = "function";
}

std::optional<J> mathLesson(const Content& content, std::int64_t year, std::int64_t id) {
    switch (year) {
    case 0:
        return content.mat0Lesson(id);
    case 2:
        return content.mat2Lesson(id);
    case 3:
        return content.mat3Lesson(id);
    case 4:
        return content.mat4Lesson(id);
    default:
        return content.matLesson(id);
    }
}

std::optional<J> mathLesson(const AppModel& vm, std::int64_t year, std::int64_t id) {
    return mathLesson(vm.content(), year, id);
}

std::string mathPrefix(std::int64_t year) {
    switch (year) {
    case 0:
        return "mat0.";
    case 2:
        return "mat2.";
    case 3:
        return "mat3.";
    case 4:
        return "mat4.";
    default:
        return "mat.";
    }
}

void markMathLesson(AppModel& vm, std::int64_t year, std::int64_t id) {
    vm.progress().mark(mathPrefix(year) + std::to_string(id));
    vm.bumpTick();
}

bool wantsNumberPad(std::string_view answer) {
    if (answer.starts_with("num:"))
        answer.remove_prefix(4);
    bool digit = false;
    int separators = 0;
    for (char c : answer) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' || c == ',')
            ++separators;
        else
            return false;
    }
    return digit && separators <= 1;
}

MathCheckResult checkMathProblems(const std::vector<J>& problems, const MathAnswers& answers,
                                  std::string_view topic, MistakeStore& mistakes,
                                  const std::function<void()>& bumpTick) {
    MathCheckResult result;
    bool allRight = true;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const J& problem = problems[i];
        const std::string spec = problem.str("answer");
        if (isDrawingAnswer(spec)) {
            const auto placed = answers.points.find(i);
            const bool right =
                mathDrawOk(spec, placed == answers.points.end() ? std::span<const GridPoint>{}
                                                                : std::span(placed->second));
            result.marks[i] = right;
            allRight = allRight && right;
            continue;
        }
        const auto typed = answers.text.find(i);
        const bool right =
            mathAnswerOk(spec, typed == answers.text.end() ? std::string_view{}
                                                           : std::string_view(typed->second));
        result.marks[i] = right;
        const std::string prompt = problem.str("prompt");
        if (!right) {
            mistakes.record(mathSubjectKey, topic, prompt, {}, -1, spec, problem.str("hint"));
            bumpTick();
            allRight = false;
        } else if (mistakes.resolve(MistakeStore::itemId(mathSubjectKey, prompt))) {
            bumpTick();
        }
    }
    result.allRight = !problems.empty() && allRight;
    return result;
}

} // namespace qb
