/*
 * Checks the code lesson's rules without a screen: the layout for a given size, whether a program
 * needs an input field, and the workspace that holds code, input, output and status between runs.
 */
#include "lessons/code/CodeLessonRules.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// The slides take 40 percent of the width, 360 of 900, but stop at 560 where 2000 would give 800.
// In the wide layout the output height follows the window height: 224 at 700, 180 at 500.
TEST(CodeLessonLayout, WideFrom900PointsOn) {
    struct Case {
        double width;
        double height;
        bool wide;
        double slides;
        double output;
    } const cases[] = {
        {899.5, 700, false, 0, narrowOutputHeight},
        {900, 700, true, 360, 224},
        {1000, 700, true, 400, 224},
        {2000, 700, true, 560, 224},
        {1000, 500, true, 400, 180},
        {0, 0, false, 0, narrowOutputHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const CodeLessonLayout layout = codeLessonLayout(c.width, c.height);
        EXPECT_EQ(layout.wide, c.wide);
        EXPECT_DOUBLE_EQ(layout.slidesWidth, c.slides);
        EXPECT_DOUBLE_EQ(layout.outputHeight, c.output);
        EXPECT_DOUBLE_EQ(layout.rowMaxWidth, 1640);
    }
}

TEST(CodeLessonRules, InputFieldForProgramsThatReadInput) {
    EXPECT_TRUE(codeReadsInput("var s = Console.ReadLine();"));
    EXPECT_TRUE(codeReadsInput("ReadLine"));
    EXPECT_FALSE(codeReadsInput("console.readline()"));
    EXPECT_FALSE(codeReadsInput(""));
}

TEST(CodeWorkspace, RunsEndUnavailableAndResetKeepsTheInput) {
    CodeWorkspace w;
    w.fillIfEmpty("program");
    EXPECT_EQ(w.code, "program");
    w.code = "edited";
    w.fillIfEmpty("program");
    EXPECT_EQ(w.code, "edited");

    w.input = "42";
    EXPECT_TRUE(w.run("running", "unavailable text"));
    EXPECT_EQ(w.status, "unavailable");
    EXPECT_EQ(w.output, "unavailable text");
    // Every run finishes and counts again.
    EXPECT_TRUE(w.run("running", "unavailable text"));

    // A run has already ended when run() returns, so the running state is set by hand here to show
    // that a second run is refused meanwhile.
    w.status = "running";
    EXPECT_FALSE(w.run("running", "unavailable text"));

    w.reset("program");
    EXPECT_EQ(w.code, "program");
    EXPECT_EQ(w.output, "");
    EXPECT_EQ(w.status, "");
    EXPECT_EQ(w.input, "42");

    // An editor the learner emptied is filled again when the screen comes back.
    w.code.clear();
    w.fillIfEmpty("program");
    EXPECT_EQ(w.code, "program");
}

} // namespace
} // namespace qb
