#include "core/content/TextTemplate.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(TextTemplate, FillsPlaceholdersInOrder) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"%s of %s", "3 of 10"},
        {"%@ of %@", "3 of 10"},
        {"%d / %lld", "3 / 10"},
        {"%ld and %i and %u", "3 and 10 and %u"}, // a third placeholder has no argument
        {"%2$@ before %1$@", "10 before 3"},
        {"%1$s, again %1$d", "3, again 3"},
        {"100 %% done: %s", "100 % done: 3"},
        {"no placeholders", "no placeholders"},
        {"%.1f× and %5d stay", "%.1f× and %5d stay"},
        {"trailing %", "trailing %"},
        {"%3$@ is out of range", "%3$@ is out of range"},
        {"%0$@ is no position", "%0$@ is no position"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillTemplate(c.text, {3, "10"}), c.expected) << c.text;
}

TEST(TextTemplate, ArgumentsAreNeverReadAsFormats) {
    // A text argument that looks like a placeholder is put in as it stands.
    EXPECT_EQ(fillTemplate("Hi %@!", {"%s%n%x"}), "Hi %s%n%x!");
    EXPECT_EQ(fillTemplate("%@ %@", {"%@", "b"}), "%@ b");
    // Placeholders with nothing to fill them do not read past the arguments.
    EXPECT_EQ(fillTemplate("%s %s %n %x", {}), "%s %s %n %x");
    std::int64_t big = -9223372036854775807LL - 1;
    EXPECT_EQ(fillTemplate("%lld", {big}), "-9223372036854775808");
}

} // namespace
} // namespace qb
