#include "LessonsContent.h"
#include "lessons/german/GermanMaps.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using lessons_test::ContentAndProgress;

struct RowLook {
    bool done;
    bool current;
    bool locked;
    friend bool operator==(const RowLook&, const RowLook&) = default;
};

std::vector<RowLook> looks(const std::vector<RoadmapRow>& rows) {
    std::vector<RowLook> out;
    for (const RoadmapRow& r : rows)
        out.push_back({r.done, r.current, r.locked});
    return out;
}

TEST(Roadmap, DoneCurrentAndLockedUnits) {
    struct Case {
        const char* name;
        const char* german;
        std::vector<const char*> marked;
        std::vector<RowLook> rows;
    } const cases[] = {
        {"done, current, locked",
         R"([{"id": 1, "unlocked": true, "names": ["a", "b"]},
             {"id": 2, "unlocked": true, "names": ["a", "b", "c"]},
             {"id": 3, "names": ["a"]}])",
         {"g.1.1", "g.1.2", "g.2.1", "g.2.3", "g.3.1"},
         {{true, false, false}, {false, true, false}, {false, false, true}}},
        {"every open unit done: none is current",
         R"([{"id": 1, "unlocked": true, "names": ["a"]}, {"id": 2, "unlocked": false}])",
         {"g.1.1"},
         {{true, false, false}, {false, false, true}}},
        {"a unit without names is never done and can be current",
         R"([{"id": 1, "unlocked": true, "names": []}, {"id": 2, "unlocked": true, "names": ["a"]}])",
         {},
         {{false, true, false}, {false, false, false}}},
        {"unlocked as the number 1 counts, as text it does not",
         R"([{"id": 1, "unlocked": 1, "names": ["a"]}, {"id": 2, "unlocked": "true", "names": ["a"]}])",
         {"g.1.1", "g.2.1"},
         {{true, false, false}, {false, false, true}}},
        {"the vocabulary trainer does not finish a unit",
         R"([{"id": 1, "unlocked": true, "branch": "x", "names": ["a", "b"]}])",
         {"g.1.1", "g.1.vocab"},
         {{false, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentAndProgress cp(std::string(R"({"german": )") + c.german + "}");
        for (const char* key : c.marked)
            cp.markDone(key);
        EXPECT_EQ(looks(roadmapRows(cp.content, cp.progress)), c.rows);
    }
}

TEST(UnitMap, ExercisesAndTheVocabularyTrainer) {
    ContentAndProgress cp(R"({
      "i18n": {"unit_sub": {"cs": "Podtitul", "en": "Subtitle"}},
      "german": [
        {"id": 7, "title": "Einheit", "sub": "unit_sub", "names": ["eins", "zwei", "drei"], "branch": ""},
        {"id": 8, "names": ["a"], "branch": null},
        {"id": 9, "names": []},
        {"id": 7, "title": "Second with the same id"}
      ]})");
    cp.markDone("g.7.1");
    cp.markDone("g.7.3");
    cp.markDone("g.7.vocab");

    const auto map = unitMap(cp.content, UiLang::en, cp.progress, 7);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->title, "Einheit");
    EXPECT_EQ(map->subtitle, "Subtitle");
    ASSERT_EQ(map->exercises.size(), 3u);
    EXPECT_TRUE(map->exercises[0].done);
    EXPECT_FALSE(map->exercises[1].done);
    EXPECT_TRUE(map->exercises[1].current);
    EXPECT_FALSE(map->exercises[2].current);
    EXPECT_EQ(map->exercises[2].number, 3);
    // An empty text is a branch all the same.
    EXPECT_EQ(map->vocabularyDone, std::optional<bool>(true));

    const auto nullBranch = unitMap(cp.content, UiLang::en, cp.progress, 8);
    ASSERT_TRUE(nullBranch);
    EXPECT_FALSE(nullBranch->vocabularyDone);
    const auto empty = unitMap(cp.content, UiLang::en, cp.progress, 9);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->exercises.empty());
    EXPECT_FALSE(empty->vocabularyDone);
    EXPECT_FALSE(unitMap(cp.content, UiLang::en, cp.progress, 99));
}

} // namespace
} // namespace qb
