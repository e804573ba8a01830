/*
 * Checks both ends of a text edit: applying one counted in UTF-16 units to UTF-8 text, and reading
 * one from the JSON message a page sends. An edit carries the length of the text it was made to,
 * so one that does not fit the text at hand is refused.
 */
#include "ui/TextEdit.h"
#include "ui/web/ClientMessage.h"

#include <gtest/gtest.h>

using namespace qb::ui;

TEST(TextEdit, AnEditInUtf16UnitsChangesTheUtf8TextItWasMadeTo) {
    struct Case {
        const char* label;
        std::string text;
        // In order: offset, units removed, length of the text before the edit, inserted text. {8,
        // 5, 13, "ReadLine"} keeps the 8 units of "Console.", drops the 5 of "Write" and needs a
        // text of 13.
        TextEdit edit;
        // Empty when the edit must be refused, as for offset 1 in "😀", which would split its two
        // units.
        std::optional<std::string> expected;
    };
    // "ž" is one unit of two bytes, "😀" two units of four bytes.
    std::vector<Case> const cases{
        {"a key at the end", "int a", {5, 0, 5, ";"}, "int a;"},
        {"a key at the start", "a", {0, 0, 1, "b"}, "ba"},
        {"a deleted letter", "abc", {1, 1, 3, ""}, "ac"},
        {"a selection typed over", "Console.Write", {8, 5, 13, "ReadLine"}, "Console.ReadLine"},
        {"after a two-byte letter", "žák", {1, 0, 3, "-"}, "ž-ák"},
        {"after an emoji", "😀x", {2, 0, 3, "y"}, "😀yx"},
        {"an emoji deleted", "a😀b", {1, 2, 4, ""}, "ab"},
        {"a paste into an empty editor", "", {0, 0, 0, "line 1\nline 2"}, "line 1\nline 2"},
        {"inside an emoji", "😀", {1, 0, 2, "x"}, std::nullopt},
        {"a text of another length", "abc", {3, 0, 4, "d"}, std::nullopt},
        {"a range beyond the text", "abc", {2, 2, 3, ""}, std::nullopt},
        {"a removal longer than the text", "abc", {0, 9, 3, ""}, std::nullopt},
    };
    for (auto const& c : cases)
        EXPECT_EQ(applyTextEdit(c.text, c.edit), c.expected) << c.label;
}

TEST(TextEdit, ThePageSendsAnEditAsOffsetsAndTheInsertedText) {
    auto const edit =
        parseClientMessage(R"({"t":"edit","id":"q2","at":3,"del":1,"v":"ž","n":7,"s":4})");
    // The checks below dereference the result, so a failed parse has to end the test.
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->event.type, PageEvent::Type::edit);
    EXPECT_EQ(edit->event.edit.at, 3u);
    EXPECT_EQ(edit->event.edit.removed, 1u);
    EXPECT_EQ(edit->event.edit.baseLength, 7u);
    EXPECT_EQ(edit->event.edit.inserted, "ž");
    // Offsets must be counts: an edit without them, or with others, is no message.
    for (auto const* bad : {R"({"t":"edit","id":"q2","del":1,"v":"","n":7})",
                            R"({"t":"edit","id":"q2","at":-1,"del":1,"v":"","n":7})",
                            R"({"t":"edit","id":"q2","at":1.5,"del":1,"v":"","n":7})"})
        EXPECT_FALSE(parseClientMessage(bad)) << bad;
}
