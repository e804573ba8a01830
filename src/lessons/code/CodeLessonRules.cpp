#include "lessons/code/CodeLessonRules.h"

#include <algorithm>

namespace qb {

CodeLessonLayout codeLessonLayout(double width, double height) {
    CodeLessonLayout layout;
    layout.wide = width >= 900;
    if (layout.wide) {
        layout.slidesWidth = std::min(0.4 * width, 560.0);
        layout.outputHeight = std::max(0.32 * height, 180.0);
    } else {
        layout.outputHeight = narrowOutputHeight;
    }
    return layout;
}

bool codeReadsInput(std::string_view code) {
    return code.find("ReadLine") != std::string_view::npos;
}

bool CodeWorkspace::run(std::string_view runningText, std::string_view unavailableText) {
    if (status == "running")
        return false;
    status = "running";
    output = runningText;
    // There is no code runner: the run completes in the same step, and the program is neither
    // compiled nor executed nor sent anywhere.
    status = "unavailable";
    output = unavailableText;
    return true;
}

void CodeWorkspace::reset(std::string_view lessonCode) {
    code = lessonCode;
    output.clear();
    status.clear();
}

void CodeWorkspace::fillIfEmpty(std::string_view lessonCode) {
    if (code.empty())
        code = lessonCode;
}

} // namespace qb
