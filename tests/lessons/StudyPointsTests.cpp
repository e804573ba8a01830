#include "lessons/slides/StudyPoints.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using Points = std::vector<StudyPoint>;

TEST(StudyPoints, LinesBecomeNumberedPoints) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        Points points;
    } const cases[] = {
        {"a line ending in a colon runs on into the next line only",
         {"Síť je:", "soubor uzlů", "propojených linkami."},
         {{"1", "Síť je: soubor uzlů"}, {"2", "propojených linkami."}}},
        {"each line ending in a continuation takes the next one",
         {"Síť je:", "soubor uzlů,", "propojených linkami."},
         {{"1", "Síť je: soubor uzlů, propojených linkami."}}},
        {"a written number is kept, the next point is numbered by position",
         {"3. Třetí bod", "Další věta"},
         {{"3", "Třetí bod"}, {"2", "Další věta"}}},
        {"a numbered last line that would run on keeps its number in the text",
         {"První", "4. Příklady:"},
         {{"1", "První"}, {"2", "4. Příklady:"}}},
        {"blank and empty lines are skipped without ending a point",
         {"  ", "", "   x  "},
         {{"1", "x"}}},
        {"an empty line does not break a running point",
         {"Protokoly (", "", "TCP, UDP)"},
         {{"1", "Protokoly ( TCP, UDP)"}}},
        {"an em dash ends the point", {"Jedna —", "Dvě"}, {{"1", "Jedna —"}, {"2", "Dvě"}}},
        {"an en dash, a hyphen and a semicolon run on",
         {"a –", "b -", "c;", "d"},
         {{"1", "a – b - c; d"}}},
        {"an ellipsis ends the point", {"a…", "b"}, {{"1", "a…"}, {"2", "b"}}},
        {"a number needs a blank after its dot",
         {"12.", "1.5 litru", "2) druhý"},
         {{"1", "12."}, {"2", "1.5 litru"}, {"3", "2) druhý"}}},
        {"a big number and leading zeros stay as written",
         {"10. Deset", "007. Agent"},
         {{"10", "Deset"}, {"007", "Agent"}}},
        {"a point with a line break inside keeps its place number",
         {"1. první\ndruhá"},
         {{"1", "1. první\ndruhá"}}},
        {"digits of another script count as a number", {"٣. ثلاثة"}, {{"٣", "ثلاثة"}}},
        {"no lines", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(studyPoints(c.lines), c.points);
    }
}

TEST(StudyPoints, ContinuationIsTheLastWholeCharacter) {
    struct Case {
        const char* text;
        bool continues;
    } const cases[] = {
        {"", false},        {",", true},         {"a:", true},        {"a (", true},
        {"a \u2013", true}, {"a \u2014", false}, {"a,\u0301", false}, // the comma carries an
                                                                      // accent: another character
        {"a.", false},      {"a, ", false},                           // not trimmed here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(continuesStudyPoint(c.text), c.continues);
    }
    // A long text is judged by its end alone.
    EXPECT_TRUE(continuesStudyPoint(std::string(10000, 'x') + ","));
    EXPECT_FALSE(continuesStudyPoint("," + std::string(10000, 'x')));
}

TEST(StudyPoints, ManyRunningLinesJoinIntoOnePoint) {
    std::vector<std::string> lines(20000, "slovo,");
    lines.push_back("konec");
    const Points points = studyPoints(lines);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].number, "1");
    EXPECT_EQ(points[0].text.size(), 20000 * 7 + 5);
}

} // namespace
} // namespace qb
