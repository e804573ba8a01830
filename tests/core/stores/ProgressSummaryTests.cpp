/*
 * Checks the totals that summarize() computes from content, saved done flags and an optional
 * choice of subjects. Each result holds four numbers in order: lessons done, lessons in all, units
 * done and units in all. Tests set flags straight in the in-memory key-value store, then call the
 * fixture's sum(), which opens a progress store over them and summarizes. An ordinary lesson is a
 * unit by itself, a German unit groups its word sets, and the whole grammar list makes one unit.
 */
#include "core/content/JsonFixture.h"
#include "core/stores/ProgressStore.h"
#include "core/stores/ProgressSummary.h"
#include "platform/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

using qb::ProgressSum;
using Keys = std::set<std::string>;

namespace {

class ProgressSummaryTest : public ::testing::Test {
protected:
    std::shared_ptr<qb::MemoryKeyValueStore> defaults = std::make_shared<qb::MemoryKeyValueStore>();

    // No key set counts everything, while an empty set selects nothing. A new progress store is
    // opened on each call, so flags have to be set before calling.
    ProgressSum sum(std::string_view contentJson, std::optional<Keys> keys = std::nullopt) {
        auto content = std::make_shared<const qb::Content>(qb::test::object(contentJson));
        qb::ProgressStore progress(defaults, content);
        return qb::summarize(*content, progress, keys);
    }
    // Takes stored keys and bypasses the alias map, so a test can set a flag that an alias makes
    // unreachable.
    void markDone(std::initializer_list<std::string_view> keys) {
        for (auto key : keys)
            defaults->setBool("done." + std::string(key), true);
    }
};

// One lesson with id 7 in every list of every subject family (German units apart).
constexpr std::string_view everyList = R"({
    "net": {"lessons": [{"id": 7}]}, "net2": [{"id": 7}], "net3": [{"id": 7}], "net4": [{"id": 7}],
    "hw": [{"id": 7}], "hw2": [{"id": 7}], "hw3": [{"id": 7}], "hw4": [{"id": 7}],
    "on": [{"id": 7}], "on2": [{"id": 7}], "on3": [{"id": 7}], "on4": [{"id": 7}],
    "en": [{"id": 7}], "en2": [{"id": 7}], "en3": [{"id": 7}], "en4": [{"id": 7}],
    "de": [{"id": 7}], "de2": [{"id": 7}], "de3": [{"id": 7}], "de4": [{"id": 7}],
    "lit": [{"id": 7}], "lit2": [{"id": 7}], "lit3": [{"id": 7}], "lit4": [{"id": 7}],
    "mluvnice": [{"id": 7}], "chem": [{"id": 7}], "bio": [{"id": 7}],
    "fyz": [{"id": 7}], "fyz2": [{"id": 7}], "fyz3": [{"id": 7}], "fyz4": [{"id": 7}],
    "tg": [{"id": 7}], "tg2": [{"id": 7}], "tg3": [{"id": 7}], "tg4": [{"id": 7}],
    "pg": [{"id": 7}], "pg2": [{"id": 7}], "pg3": [{"id": 7}], "pg4": [{"id": 7}],
    "sw": [{"id": 7}], "sw2": [{"id": 7}], "sw3": [{"id": 7}], "sw4": [{"id": 7}],
    "cs": [{"id": 7}], "cs2": [{"id": 7}], "cs3": [{"id": 7}], "cs4": [{"id": 7}],
    "mat0": [{"id": 7}], "mat": [{"id": 7}], "mat2": [{"id": 7}], "mat3": [{"id": 7}],
    "mat4": [{"id": 7}]
})";

} // namespace

// The grammar unit is counted even when its list is empty, but it is then not complete. It belongs
// to "cz", so that choice alone still gives one open unit.
TEST_F(ProgressSummaryTest, EmptyContentOpensOnlyTheGrammarUnit) {
    EXPECT_EQ(sum("{}"), (ProgressSum{0, 0, 0, 1}));
    EXPECT_EQ(sum("{}", Keys{}), (ProgressSum{0, 0, 0, 0}));
    EXPECT_EQ(sum("{}", Keys{"cz"}), (ProgressSum{0, 0, 0, 1}));
}

TEST_F(ProgressSummaryTest, EachFamilyCountsItsListsUnderItsOwnKeys) {
    struct Case {
        std::string subject;
        std::vector<std::string_view> keys;
        std::int64_t units; // the grammar list is one unit of its own
    };
    // The key stems do not simply repeat the list names: "en2" is read as "en.2.7" and "mluvnice"
    // as "mluv.7".
    const std::vector<Case> cases = {
        {"de", {"de.1.7", "de.2.7", "de.3.7", "de.4.7"}, 4},
        {"wifi", {"net.7", "net2.7", "net3.7", "net4.7"}, 4},
        {"chip", {"hw.7", "hw2.7", "hw3.7", "hw4.7"}, 4},
        {"people", {"on.7", "on2.7", "on3.7", "on4.7"}, 4},
        {"uk", {"en.1.7", "en.2.7", "en.3.7", "en.4.7"}, 4},
        {"cz", {"lit.7", "lit2.7", "lit3.7", "lit4.7", "mluv.7"}, 5},
        {"flask", {"chem.7", "bio.7"}, 2},
        {"bolt", {"fyz.7", "fyz2.7", "fyz3.7", "fyz4.7"}, 4},
        {"ruler", {"tg.7", "tg2.7", "tg3.7", "tg4.7"}, 4},
        {"brush", {"pg.7", "pg2.7", "pg3.7", "pg4.7"}, 4},
        {"apps", {"sw.7", "sw2.7", "sw3.7", "sw4.7"}, 4},
        {"code", {"cs.7", "cs2.7", "cs3.7", "cs4.7"}, 4},
        {"function", {"mat0.7", "mat.7", "mat2.7", "mat3.7", "mat4.7"}, 5},
    };
    std::int64_t total = 0;
    for (const auto& test : cases) {
        // Starting empty for each family lets the first sum prove that nothing counts as done
        // before its own keys are marked.
        defaults = std::make_shared<qb::MemoryKeyValueStore>();
        auto count = static_cast<std::int64_t>(test.keys.size());
        EXPECT_EQ(sum(everyList, Keys{test.subject}), (ProgressSum{0, count, 0, test.units}))
            << test.subject;
        for (auto key : test.keys)
            markDone({key});
        EXPECT_EQ(sum(everyList, Keys{test.subject}),
                  (ProgressSum{count, count, test.units, test.units}))
            << test.subject;
        // The families add up to 52. That number serves for units as well in the last check,
        // because each list, grammar included, holds exactly one lesson.
        total += count;
    }
    // Every family together, with everything marked family by family above undone again.
    defaults = std::make_shared<qb::MemoryKeyValueStore>();
    markDone({"net.7", "mluv.7"});
    EXPECT_EQ(sum(everyList), (ProgressSum{2, total, 2, total}));
}

TEST_F(ProgressSummaryTest, GermanUnitsCountTheirWordSets) {
    // Unit 4 has three sets, since the empty name and the number are skipped, and they are
    // numbered 1 to 3 without gaps. Unit 5 counts as a unit but has no sets. Units 6 to 9 are
    // locked: a missing, false, null or text value does not unlock, while the 1 in the last unit
    // does.
    constexpr std::string_view content = R"({"german": [
        {"id": 4, "unlocked": true, "names": ["a", "", "b", 5, "c"]},
        {"id": 5, "unlocked": true, "names": []},
        {"id": 6, "names": ["x"]},
        {"id": 7, "unlocked": false, "names": ["x"]},
        {"id": 8, "unlocked": null, "names": ["x"]},
        {"id": 9, "unlocked": "true", "names": ["x"]},
        {"id": "10", "unlocked": 1, "names": ["x"]}
    ]})";
    markDone({"g.4.1", "g.4.3"});
    EXPECT_EQ(sum(content, Keys{"de"}), (ProgressSum{2, 4, 0, 3}));
    markDone({"g.4.2"});
    EXPECT_EQ(sum(content, Keys{"de"}), (ProgressSum{3, 4, 1, 3}));
    // The text id "10" is read as a number for the key. Two of three units are now complete, and
    // the one without names stays open.
    markDone({"g.10.1"});
    EXPECT_EQ(sum(content, Keys{"de"}), (ProgressSum{4, 4, 2, 3}));
    EXPECT_EQ(sum(content, Keys{"uk"}), (ProgressSum{0, 0, 0, 0}));
}

TEST_F(ProgressSummaryTest, TheGrammarUnitIsCompleteOnlyWhenEveryLessonIsDone) {
    constexpr std::string_view content = R"({"mluvnice": [{"id": 1}, {"id": 2}]})";
    // One of two lessons raises the lesson count but leaves the single unit open.
    markDone({"mluv.1"});
    EXPECT_EQ(sum(content, Keys{"cz"}), (ProgressSum{1, 2, 0, 1}));
    markDone({"mluv.2"});
    EXPECT_EQ(sum(content, Keys{"cz"}), (ProgressSum{2, 2, 1, 1}));
}

TEST_F(ProgressSummaryTest, DoneFlagsAreReadThroughTheAliasMap) {
    // The ids are read as 3, 4, 5 and 0: text is converted, 5.9 loses its fraction and a missing
    // id becomes 0.
    constexpr std::string_view content = R"({
        "net": {"lessons": [{"id": 3}, {"id": "4"}, {"id": 5.9}, {}]},
        "progress": {"keys": {"net.3": "net_ip_intro"}}})";
    markDone({"net_ip_intro", "net.4", "net.5", "net.0"});
    EXPECT_EQ(sum(content, Keys{"wifi"}), (ProgressSum{4, 4, 4, 4}));
    // With an alias present, a flag under the original key is not consulted, so the count falls
    // from 4 to 3.
    defaults->remove("done.net_ip_intro");
    markDone({"net.3"});
    EXPECT_EQ(sum(content, Keys{"wifi"}), (ProgressSum{3, 4, 3, 4}));
}

TEST_F(ProgressSummaryTest, CoursesCountByTheirIconAndBuildStemsFromTheirYears) {
    // A first year uses the bare code as its stem, later ones append the number, and a missing
    // year counts as 0: "dej", "dej2", "dej0". An explicit prefix replaces the stem altogether.
    constexpr std::string_view content = R"({
        "chem": [{"id": 1}],
        "net": {"lessons": [{"id": 1}]},
        "courses": [
            {"code": "dej", "icon": "dej", "years": [
                {"year": 1, "lessons": [{"id": 1}]},
                {"year": 2, "lessons": [{"id": 1}]},
                {"lessons": [{"id": 1}]},
                {"year": 3, "prefix": "dejepis3", "lessons": [{"id": 1}]}]},
            {"code": "lab", "icon": "flask", "years": [{"year": 1, "lessons": [{"id": 2}]}]},
            {"code": "ccna", "icon": "wifi", "years": [{"year": 1, "lessons": [{"id": 9}]}]},
            {"code": "x", "icon": "", "years": [{"year": 1, "lessons": [{"id": 1}]}]}
        ]})";
    markDone({"dej.1", "dej2.1", "dej0.1", "dejepis3.1", "lab.2", "ccna.9", "x.1"});
    // Subject keys that name no family select only the courses with that icon.
    EXPECT_EQ(sum(content, Keys{"dej"}), (ProgressSum{4, 4, 4, 4}));
    EXPECT_EQ(sum(content, Keys{"flask"}), (ProgressSum{1, 2, 1, 2})) << "chemistry and the lab";
    EXPECT_EQ(sum(content, Keys{"wifi"}), (ProgressSum{1, 2, 1, 2})) << "networking and ccna";
    EXPECT_EQ(sum(content, Keys{"lab"}), (ProgressSum{0, 0, 0, 0})) << "the code plays no part";
    // The course with an empty icon is included when nothing is selected. Units exceed lessons by
    // one because of the empty grammar unit.
    EXPECT_EQ(sum(content), (ProgressSum{7, 9, 7, 10}));
}

// Both lists lead to the key "chem.1" and nothing is deduplicated, so a single flag gives two of
// two lessons and units.
TEST_F(ProgressSummaryTest, ALessonInTwoCountedListsCountsTwice) {
    constexpr std::string_view content = R"({
        "chem": [{"id": 1}],
        "courses": [{"code": "chem", "icon": "flask", "years": [{"year": 1, "lessons": [{"id": 1}]}]}]})";
    markDone({"chem.1"});
    EXPECT_EQ(sum(content, Keys{"flask"}), (ProgressSum{2, 2, 2, 2}));
}
