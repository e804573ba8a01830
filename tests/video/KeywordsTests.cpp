/*
 * Pins down which keywords extractKeywords picks from a title, some text lines and an optional
 * tip, and in what order. One table holds the inputs beside the expected list, and one loop runs
 * the rows. Whole vectors are compared, so a wrong order or an extra word fails just as a missing
 * one does.
 */
#include "video/InteractiveVideoBuilder.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using InteractiveVideoBuilder::extractKeywords;
using Words = std::vector<std::string>;

TEST(Keywords, LabelsThenTermsThenTitleWords) {
    struct Case {
        const char* what;
        std::string title;
        Words lines;
        std::optional<std::string> tip;
        Words expected;
    };
    // Labels from the whole text come before terms found inside it: Tcp and TCP, both labels,
    // precede UDP although UDP stands in the first line. The title is read when fewer than three
    // keywords are held, and the limit of four then stops it. With Rychlost held, Přenos, dat and
    // sériový fit and paralelní is left out.
    const Case cases[] = {
        {"labels, then an acronym; a unit followed by a letter is no term",
         "jak funguje síť",
         {"IP adresa: 32 bitů", "Maska – určuje síť"},
         std::nullopt,
         {"IP adresa", "Maska", "IP"}},
        {"generic labels are no keywords",
         "adresy",
         {"Tip: pište poznámky", "Příklad: 10.0.0.1", "Pozor — pozor"},
         std::nullopt,
         {"adresy"}},
        {"a label of 24 characters is kept, one of 25 is not",
         "",
         {"abcdefghijklmnopqrstuvwx: a", "abcdefghijklmnopqrstuvwxy: b"},
         std::nullopt,
         {"abcdefghijklmnopqrstuvwx"}},
        {"one-character labels are too short", "", {"x: y"}, std::nullopt, {}},
        {"prefixes, years, units with and without a space",
         "",
         {"síť 10.0.0.0/24 od roku 1995 na 50 Hz, 230V a 16 GB"},
         std::nullopt,
         {"/24", "1995", "50 Hz", "230V"}},
        {"the same acronym is held once; case makes candidates differ",
         "",
         {"TCP a UDP", "TCP znovu", "Tcp: malými", "TCP: velkými"},
         std::nullopt,
         {"Tcp", "TCP", "UDP"}},
        {"the tip is read right after the title",
         "bez dvojtečky",
         {"Řádek: první"},
         std::string("Tip pro DNS: pozor"),
         {"Tip pro DNS", "Řádek", "DNS"}},
        {"title words fill up while fewer than three are held",
         "Přenos dat (sériový, paralelní)",
         {"Rychlost: bity"},
         std::nullopt,
         {"Rychlost", "Přenos", "dat", "sériový"}},
        {"three keywords keep the title whole",
         "Dlouhý titulek bez značek",
         {"A: aa", "Bb: bb", "Cc: cc", "Dd: dd"},
         std::nullopt,
         {"Bb", "Cc", "Dd"}},
        {"never more than four",
         "",
         {"HTTP HTTPS FTP SSH DNS DHCP"},
         std::nullopt,
         {"HTTP", "HTTPS", "FTP", "SSH"}},
        {"title pieces of 3 to 18 characters, counted as a reader sees them",
         "ab žluťoučký kůň abcdefghijklmnopqrs",
         {},
         std::nullopt,
         {"žluťoučký", "kůň"}},
    };
    // The row's description goes into the failure message, because the line number is the same for
    // all rows.
    for (const auto& c : cases)
        EXPECT_EQ(extractKeywords(c.title, c.lines, c.tip), c.expected) << c.what;
}

} // namespace
} // namespace qb
