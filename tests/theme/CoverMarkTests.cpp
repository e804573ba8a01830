#include "theme/CharacterCount.h"
#include "theme/CoverMark.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(CharacterCount, CountsWhatTheReaderSees) {
    struct Case {
        const char* text;
        std::size_t count;
    } cases[] = {
        {"", 0},         {"AJ", 2},  {"ČJ", 2},                   // precomposed Č
        {"C\u030CJ", 2},                                          // C and a combining caron
        {"DĚJ", 3},      {"PRÁ", 3}, {"\U0001F1E8\U0001F1FF", 1}, // a flag: two regional indicators
        {"\xFF\xFE", 2},                                          // ill-formed bytes still count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(characterCount(c.text), c.count) << c.text;
    }
}

TEST(CoverMark, ShortMarksAreLarger) {
    EXPECT_EQ(coverMarkStyle("AJ"), (CoverMarkStyle{76, 20}));
    EXPECT_EQ(coverMarkStyle("ČJ"), (CoverMarkStyle{76, 20}));
    EXPECT_EQ(coverMarkStyle("C\u030CJ"), (CoverMarkStyle{76, 20}));
    EXPECT_EQ(coverMarkStyle(""), (CoverMarkStyle{76, 20}));
    EXPECT_EQ(coverMarkStyle("MAT"), (CoverMarkStyle{58, 8}));
    EXPECT_EQ(coverMarkStyle("DĚJ"), (CoverMarkStyle{58, 8}));
}

} // namespace
} // namespace qb
