#include "platform/TextCase.h"

#include <gtest/gtest.h>

TEST(TextCase, LowercasesWithTheFullUnicodeMappingInEveryLocale) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"Hello World 42", "hello world 42"},
        {"ŽLUŤOUČKÝ KŮŇ", "žluťoučký kůň"},
        {"ÄÖÜ STRAẞE", "äöü straße"},
        {"ΟΔΟΣ", "οδο\xcf\x82"},    // final sigma
        {"I\xcc\x87", "i\xcc\x87"}, // I with combining dot stays two characters
        {"\xc4\xb0", "i\xcc\x87"},  // capital I with dot above: full mapping
        {"already lower", "already lower"},
        {"ǄƁ ÀÉÎ", "ǆɓ àéî"}, // Latin Extended-B lower-cases beyond its own block
        {"bad \xff byte", "bad \xef\xbf\xbd byte"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(qb::lowercased(input), expected) << input;
}

TEST(TextCase, UppercasesWithTheFullUnicodeMappingInEveryLocale) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"wifi", "WIFI"},
        {"žluťoučký kůň", "ŽLUŤOUČKÝ KŮŇ"},
        {"straße", "STRASSE"},
        {"istanbul", "ISTANBUL"}, // no Turkish dotted capital I in any locale
        {"bad \xff byte", "BAD \xef\xbf\xbd BYTE"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(qb::uppercased(input), expected) << input;
}
