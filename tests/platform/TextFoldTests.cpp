#include "platform/TextFold.h"
#include "platform/UniText.h"

#include <gtest/gtest.h>

namespace {

std::string folded(std::string_view text) {
    return qb::uni::encodeUtf8(qb::uni::foldCaseAndDiacritics(qb::uni::decodeUtf8(text)));
}

TEST(TextFold, FoldsCaseAndAccentsTheSameInEveryLocale) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"Žlutý KŮŇ úpěl", "zluty kun upel"},
        {"C\u030Cesky\u0301", "cesky"}, // decomposed accents go like composed ones
        {"Straße STRASSE", "strasse strasse"},
        {"Äpfel Öl Über", "apfel ol uber"},
        {"ΟΔΌΣ", "οδοσ"},         // case folding, not lower-casing: no final sigma
        {"İstanbul", "istanbul"}, // the dot above is a mark and goes
        {"x\u20D7y", "xy"},       // combining marks outside the Latin block too
        {"2x + 3 = ?", "2x + 3 = ?"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(folded(input), expected) << input;
}

TEST(TextFold, UtfEightFoldsScalarByScalarAndIllFormedBytesBecomeReplacements) {
    std::u32string out = U"x";
    qb::uni::appendFoldedUtf8("ŽÁ\xff", out);
    EXPECT_EQ(out, U"xza\uFFFD");
}

TEST(TextFold, MarksAreGeneralCategoryM) {
    EXPECT_TRUE(qb::uni::isMark(U'\u0301'));
    EXPECT_TRUE(qb::uni::isMark(U'\u093E')); // a spacing vowel sign
    EXPECT_FALSE(qb::uni::isMark(U'a'));
    EXPECT_FALSE(qb::uni::isMark(U'\u02B0')); // a modifier letter is a letter
}

} // namespace
