#include "practice/listen/ListenSegment.h"

#include <gtest/gtest.h>
#include <string>

namespace qb {
namespace {

ListenSegment turn(std::int64_t id, std::string speaker, std::int64_t index, std::string text,
                   std::size_t start, std::size_t end, std::size_t speak) {
    return {id, std::move(speaker), index, std::move(text), start, end, speak};
}

ListenSegment prose(std::int64_t id, std::string text, std::size_t start, std::size_t end) {
    return {id, std::nullopt, 0, std::move(text), start, end, start};
}

struct SegmentCase {
    const char* name;
    std::string text;
    std::vector<ListenSegment> expected;
};

class ListenSegmentsTable : public testing::TestWithParam<SegmentCase> {};

TEST_P(ListenSegmentsTable, SplitsAsListed) {
    EXPECT_EQ(parseListenSegments(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ListenSegmentsTable,
    testing::Values(
        SegmentCase{"empty", "", {}}, SegmentCase{"blanks", "   ", {prose(0, "   ", 0, 3)}},
        SegmentCase{"dialogue",
                    "Anna: Hi!\nTom: Hello.\nAnna: Bye.",
                    {turn(0, "Anna", 0, "Hi!", 0, 9, 6), turn(1, "Tom", 1, "Hello.", 10, 21, 15),
                     turn(2, "Anna", 0, "Bye.", 22, 32, 28)}},
        SegmentCase{"one label at the start",
                    "Tom: Hi there. How are you?",
                    {turn(0, "Tom", 0, "Hi there. How are you?", 0, 27, 5)}},
        SegmentCase{"one label later is prose",
                    "Listen. Anna: Hello.",
                    {prose(0, "Listen.", 0, 8), prose(1, "Anna: Hello.", 8, 20)}},
        SegmentCase{
            "title and decimal point",
            "Mr. Smith paid 3.50 euros. Then he left!",
            {prose(0, "Mr. Smith paid 3.50 euros.", 0, 27), prose(1, "Then he left!", 27, 40)}},
        SegmentCase{"closing quote",
                    "He said \"stop.\" Then",
                    {prose(0, "He said \"stop.\"", 0, 16), prose(1, "Then", 16, 20)}},
        SegmentCase{"curly quote",
                    "\u201CGo.\u201D Now",
                    {prose(0, "\u201CGo.\u201D", 0, 6), prose(1, "Now", 6, 9)}},
        SegmentCase{"run together", "Wait...what", {prose(0, "Wait...what", 0, 11)}},
        SegmentCase{"ellipsis and blank",
                    "Wait... what",
                    {prose(0, "Wait...", 0, 8), prose(1, "what", 8, 12)}},
        SegmentCase{"emoji moves offsets by two",
                    "\U0001F600 Hi. Bye.",
                    {prose(0, "\U0001F600 Hi.", 0, 7), prose(1, "Bye.", 7, 11)}},
        SegmentCase{"empty last turn", "Anna: Hi\nTom: ", {turn(0, "Anna", 0, "Hi", 0, 8, 6)}},
        SegmentCase{"lone empty label", "Tom: ", {prose(0, "Tom:", 0, 5)}},
        // Runs of marks and closers: one ending, at the run's end, or none within a word.
        SegmentCase{"marks before a blank",
                    "Stop!!?\"!) Go",
                    {prose(0, "Stop!!?\"!)", 0, 11), prose(1, "Go", 11, 13)}},
        SegmentCase{"long run inside a word",
                    "Wait" + std::string(50000, '.') + "what",
                    {prose(0, "Wait" + std::string(50000, '.') + "what", 0, 50008)}},
        SegmentCase{"long run before a blank",
                    "Wait" + std::string(50000, '!') + " then.",
                    {prose(0, "Wait" + std::string(50000, '!'), 0, 50005),
                     prose(1, "then.", 50005, 50010)}},
        SegmentCase{"run after an abbreviation is no abbreviation",
                    "Ask Mr.! Now",
                    {prose(0, "Ask Mr.!", 0, 9), prose(1, "Now", 9, 12)}},
        SegmentCase{"abbreviations in capitals and a longer word",
                    "Ask PROF. Lee or Z.B. him. The professor. Then",
                    {prose(0, "Ask PROF. Lee or Z.B. him.", 0, 27),
                     prose(1, "The professor.", 27, 42), prose(2, "Then", 42, 46)}},
        SegmentCase{"abbreviation closed by a parenthesis",
                    "(see Dr.) Next",
                    {prose(0, "(see Dr.)", 0, 10), prose(1, "Next", 10, 14)}},
        SegmentCase{
            "accented speaker",
            "Žofie: Ahoj.\nÉmile: Salut.",
            {turn(0, "Žofie", 0, "Ahoj.", 0, 12, 7), turn(1, "Émile", 1, "Salut.", 13, 26, 20)}}),
    [](const testing::TestParamInfo<SegmentCase>& param) {
        std::string name = param.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(ListenSegments, KeepsEveryUnitOfALongTextInOrder) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "Anna: Hello there.\nTom: Fine, thanks!\n";
    const auto segments = parseListenSegments(text);
    ASSERT_EQ(segments.size(), 10000U);
    for (std::size_t i = 1; i < segments.size(); ++i) {
        EXPECT_LE(segments[i - 1].endOffset, segments[i].startOffset);
        EXPECT_LE(segments[i].startOffset, segments[i].speakOffset);
        EXPECT_LE(segments[i].speakOffset, segments[i].endOffset);
    }
    EXPECT_EQ(segments.back().endOffset, text.size());
}

} // namespace
} // namespace qb
