#include "platform/Graphemes.h"

#include <gtest/gtest.h>

TEST(Graphemes, FirstCharactersNeverCutsACharacterApart) {
    struct Case {
        std::string text;
        size_t count;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abc", 2, "ab"},
        {"abc", 3, "abc"},
        {"abc", 10, "abc"},
        {"abc", 0, ""},
        {"", 5, ""},
        {"řeka", 1, "ř"},
        {"e\xcc\x81tude", 1, "e\xcc\x81"}, // e with a combining acute accent
        {"\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbdok", 1,
         "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"}, // thumbs up, skin tone
        {"\r\nx", 1, "\r\n"},
        {"a\xffz", 2, "a\xff"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(qb::firstCharacters(test.text, test.count), test.expected) << test.text;
}
