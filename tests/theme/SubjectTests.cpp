/*
 * Checks the subject table through its two ways in, lookup by key and the full list, and then the
 * accents derived from its colours. The lookup returns an optional, so the tests dereference it
 * directly only for keys they expect to exist.
 */
#include "theme/Accent.h"
#include "theme/Subject.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace qb {
namespace {

TEST(SubjectStyle, FindsRowsByExactKey) {
    auto wifi = subjectStyle("wifi");
    ASSERT_TRUE(wifi);
    EXPECT_EQ(*wifi, (Subject{"wifi", "PS", "NET", PhIcon::wifiHigh, Rgb{0x2E74DE}}));
    EXPECT_EQ(*subjectStyle("uct"),
              (Subject{"uct", "ÚČT", "ACC", PhIcon::listNumbers, Rgb{0x3E6B89}}));
    EXPECT_EQ(*subjectStyle("gas"), (Subject{"gas", "GAS", "HOS", PhIcon::flame, Rgb{0xD94E2A}}));
    // Lookup neither folds case nor trims. "net" fails although "NET" is the wifi row's label,
    // because labels are not searched.
    for (const char* missing : {"WIFI", "Wifi", "", "net", "wifi "}) {
        EXPECT_FALSE(subjectStyle(missing)) << missing;
    }
}

TEST(SubjectStyle, TableOrderLabelsAndSharedIcons) {
    auto styles = subjectStyles();
    // Stops here on a wrong count, before front, back and index 1 are read.
    ASSERT_EQ(styles.size(), 25u);
    EXPECT_EQ(styles.front().key, "de");
    EXPECT_EQ(styles[1].key, "wifi");
    EXPECT_EQ(styles.back().key, "gas");
    std::set<std::string> keys;
    for (const Subject& s : styles) {
        // The insert reports false for a key already seen, so a duplicate row fails here. The next
        // line then checks that looking up the key leads back to the same row.
        EXPECT_TRUE(keys.insert(std::string(s.key)).second) << s.key;
        EXPECT_EQ(*subjectStyle(s.key), s);
    }
    EXPECT_EQ(subjectStyle("cz")->cs, "ČJ");
    EXPECT_EQ(subjectStyle("dej")->cs, "DĚJ");
    EXPECT_EQ(subjectStyle("deu")->cs, "DĚU");
    EXPECT_EQ(subjectStyle("pra")->cs, "PRÁ");
    // Icons and labels may repeat between subjects, so only the key can identify one.
    EXPECT_EQ(subjectStyle("bolt")->symbol, subjectStyle("elk")->symbol);
    EXPECT_EQ(subjectStyle("ruler")->symbol, subjectStyle("stv")->symbol);
    EXPECT_EQ(subjectStyle("brush")->symbol, subjectStyle("deu")->symbol);
    EXPECT_EQ(subjectStyle("people")->en, subjectStyle("stv")->en);
}

TEST(SubjectStyle, AccentsInTheLightTone) {
    // The base colour decides the glyph colour: the bright "de" gets a dark one, "wifi" gets
    // white. The text colour is a separate value, as 0x2E74DE becomes 0x2C6AC9 for wifi.
    Accent de = makeAccent(subjectStyle("de")->hex, lightTone());
    EXPECT_EQ(de.onSolid, Rgb{0x1F1503});
    EXPECT_EQ(de.text, Rgb{0x88630C});
    Accent wifi = makeAccent(subjectStyle("wifi")->hex, lightTone());
    EXPECT_EQ(wifi.onSolid, Rgb{0xFFFFFF});
    EXPECT_EQ(wifi.text, Rgb{0x2C6AC9});
}

} // namespace
} // namespace qb
