#include "lessons/pdf/StudySheet.h"
#include "lessons/slides/SlidesSheet.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

std::string slugOf(std::string title) {
    StudySheet sheet;
    sheet.title = std::move(title);
    return sheet.fileSlug();
}

std::string repeat(std::string_view piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(FileSlug, TitlesBecomeFileNames) {
    struct Case {
        const char* name;
        std::string title;
        std::string slug;
    } const cases[] = {
        {"accents and case", "Příliš žluťoučký kůň – Úpěl", "prilis-zlutoucky-kun-upel"},
        {"punctuation only", " !!! ,,, – ", "quillbrook-tahak"},
        {"empty", "", "quillbrook-tahak"},
        {"other scripts stay", "Ελληνικά 123", "ελληνικα-123"},
        {"case folding", "STRASSE Straße", "strasse-strasse"},
        {"symbols are separators", "C# & .NET: úvod", "c-net-uvod"},
        {"an emoji is a separator", "😀 ahoj", "ahoj"},
        {"cut to 48 characters inside a word", repeat("a", 30) + " " + repeat("b", 30),
         repeat("a", 30) + "-" + repeat("b", 17)},
        {"a cut may end on a dash", repeat("a", 47) + " bc", repeat("a", 47) + "-"},
        {"ill-formed bytes are separators",
         "a\xff"
         "b",
         "a-b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(slugOf(c.title), c.slug);
    }
}

TEST(FileSlug, LongCharactersAreCutToFitAFileName) {
    // Spacing vowel signs survive folding, so each character here is six bytes: 48 of them
    // would make a 288-byte name.
    const std::string ka = "\u0915\u093E";
    const std::string slug = slugOf(repeat(ka, 60));
    EXPECT_LE(slug.size() + 4, 255u);
    EXPECT_EQ(slug, repeat(ka, 41));
    // One character longer than a file name may be: nothing of it fits.
    EXPECT_EQ(slugOf("\u0915" + repeat("\u093E", 100)), "quillbrook-tahak");
}

TEST(SlidesSheet, OneSectionPerSlideAsWritten) {
    const std::vector<J> slides{
        J::parse(
            R"({"kicker": "K", "title": "T", "tip": "Tip", "lines": ["Síť je:", "", "soubor"]})")
            .value(),
        J::parse(R"({"tip": "null"})").value(),
        J::parse(R"({"tip": ""})").value(),
    };
    const StudySheet sheet = slidesSheet("Title", "Sub", "", "Footer", slides);
    EXPECT_EQ(sheet.title, "Title");
    EXPECT_EQ(sheet.subtitle, "Sub");
    EXPECT_EQ(sheet.subjectName, "");
    ASSERT_EQ(sheet.sections.size(), 3u);
    EXPECT_EQ(sheet.sections[0].kicker, "K");
    EXPECT_EQ(sheet.sections[0].tip, std::optional<std::string>("Tip"));
    // Not joined or numbered: the lines as the content has them, empty ones left out.
    EXPECT_EQ(sheet.sections[0].lines, (std::vector<std::string>{"Síť je:", "soubor"}));
    EXPECT_FALSE(sheet.sections[1].tip);
    EXPECT_FALSE(sheet.sections[2].tip);
    EXPECT_TRUE(sheet.sections[2].lines.empty());
}

} // namespace
} // namespace qb
