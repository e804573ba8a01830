#pragma once

#include <string>
#include <string_view>

namespace qb {

// Where the parts of a programming lesson go for the space the screen has.
struct CodeLessonLayout {
    bool wide = false;
    // Wide layout only: the slides pane beside the workspace, the output card's height and
    // how wide the whole row may grow.
    double slidesWidth = 0;
    double outputHeight = 0;
    double rowMaxWidth = 1640;
};

// Wide from 900 points of width on: slides min(0.4 × width, 560) wide, output card
// max(0.32 × height, 180) high. Narrow: editor 320 and output 220 high, one below the other.
CodeLessonLayout codeLessonLayout(double width, double height);
inline constexpr double narrowEditorHeight = 320;
inline constexpr double narrowOutputHeight = 220;

// The program asks for input: it mentions "ReadLine" (case matters).
bool codeReadsInput(std::string_view code);

// The workspace of a programming lesson. Nothing is compiled, run, written or sent: a run
// ends at once as "unavailable", which counts as done.
struct CodeWorkspace {
    std::string code;
    std::string input;
    std::string output;
    std::string status; // empty, "running" or "unavailable"

    // Runs unless a run is under way; true when it finished (the caller reports completion).
    // `runningText` and `unavailableText` are the translated output texts.
    bool run(std::string_view runningText, std::string_view unavailableText);
    // The lesson's program again, no output, no status; the input stays.
    void reset(std::string_view lessonCode);
    // When the screen comes into view: an empty editor gets the lesson's program.
    void fillIfEmpty(std::string_view lessonCode);
};

} // namespace qb
