#include "exercises/assembly/AssemblyModel.h"
#include "exercises/assign/AssignModel.h"
#include "exercises/logic/LogicSupport.h"

#include <gtest/gtest.h>
#include <map>

namespace qb {
namespace {

using test::specOf;

// A random source that always draws the same end of the range.
RandomIndex always(bool low) {
    return [low](std::size_t from, std::size_t to) { return low ? from : to; };
}

TEST(AssemblyShuffle, FisherYatesDrawsFromTheSourceAndIsUniform) {
    // Drawing the lowest index each time keeps the order; the highest rotates it.
    EXPECT_EQ(shuffledIndices(4, always(true)), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(shuffledIndices(4, always(false)), (std::vector<std::size_t>{3, 0, 1, 2}));
    EXPECT_TRUE(shuffledIndices(0, always(false)).empty());
    EXPECT_EQ(shuffledIndices(1, always(false)), std::vector<std::size_t>{0});
    // A source answering outside its range is held to it.
    EXPECT_EQ(shuffledIndices(3, [](std::size_t, std::size_t) { return std::size_t{99}; }),
              (std::vector<std::size_t>{2, 0, 1}));
    // Every draw sequence of a 3-word item gives each of the 6 orders exactly once.
    std::map<std::vector<std::size_t>, int> seen;
    for (std::size_t first = 0; first < 3; ++first)
        for (std::size_t second = 1; second < 3; ++second) {
            std::vector<std::size_t> draws{first, second};
            std::size_t next = 0;
            ++seen[shuffledIndices(3, [&](std::size_t, std::size_t) { return draws[next++]; })];
        }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(AssemblyCheck, RightWhenEverySlotSpellsItsItemsWords) {
    struct Case {
        const char* name;
        const char* items;
        std::vector<std::vector<std::size_t>> placed; // the words tapped into each slot
        bool right;
    } cases[] = {
        // Words, not positions, are compared: equal words swap.
        {"equal words swap",
         R"([{"words": ["das", "ist", "das"]}, {"words": []}, {"words": ["allein"]}])",
         {{2, 1, 0}, {}, {0}},
         true},
        {"exact words: no case folding", R"([{"words": ["Caf\u00e9", "café"]}])", {{1, 0}}, false},
        {"canonically equivalent words are equal",
         R"([{"words": ["caf\u00e9", "cafe\u0301"]}])",
         {{1, 0}},
         true},
        {"an item left incomplete", R"([{"words": ["a", "b", "c"]}])", {{1}}, false},
        {"words in the wrong order", R"([{"words": ["a", "b"]}])", {{1, 0}}, false},
        {"a later item unsolved",
         R"([{"words": ["a"]}, {"words": ["b", "c"]}])",
         {{0}, {1, 0}},
         false},
        {"no items", "[]", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AssemblySpec spec =
            AssemblySpec::read(specOf(std::string(R"({"items": )") + c.items + "}"));
        AssemblyModel model(spec, always(true));
        for (std::size_t i = 0; i < c.placed.size(); ++i)
            for (std::size_t k : c.placed[i])
                model.place(i, k);
        EXPECT_EQ(model.check(spec), CheckOutcome::of(c.right));
    }
}

TEST(AssemblyMoves, ReturnedWordsGoToTheEndAndStrayMovesAreIgnored) {
    const AssemblySpec spec =
        AssemblySpec::read(specOf(R"({"items": [{"words": ["a", "b", "c"]}]})"));
    AssemblyModel model(spec, always(true));
    model.place(0, 0);
    model.place(0, 0); // already placed
    model.place(0, 1);
    model.putBack(0, 0);
    EXPECT_EQ(model.placed(0), std::vector<std::size_t>{1});
    EXPECT_EQ(model.pool(0), (std::vector<std::size_t>{2, 0}));
    model.place(4, 0);
    model.putBack(0, 9);
    EXPECT_EQ(model.pool(0), (std::vector<std::size_t>{2, 0}));
}

TEST(AssignLabel, EmojiAndLabelJoinedByOneBlank) {
    const AssignSpec spec = AssignSpec::read(specOf(R"({"items": [
        {"emoji": "👋", "label": "Hallo!"}, {"label": "Tag"}, {"emoji": "🍎"},
        {"emoji": "null", "label": "x"}]})"));
    EXPECT_EQ(assignLabel(spec.items[0]), "👋 Hallo!");
    EXPECT_EQ(assignLabel(spec.items[1]), "Tag");
    EXPECT_EQ(assignLabel(spec.items[2]), "🍎 ");
    EXPECT_EQ(assignLabel(spec.items[3]), "x");
}

TEST(AssignModel, ItemsGoToTheSelectedGroupAndOnlyToADrawnOne) {
    const std::size_t groups = 3;
    AssignModel model = AssignModel::forSpec(specOf(R"({"items": [{}, {}, {}, {}]})"));
    EXPECT_EQ(model.active(), 0);
    model.select(2);
    model.assign(1, groups);
    model.assign(0, groups);
    EXPECT_EQ(model.location(0), 2);
    EXPECT_EQ(model.location(1), 2);
    EXPECT_EQ(model.location(2), -1);
    model.sendBack(0);
    EXPECT_EQ(model.location(0), -1);

    // Without groups no card is drawn: a tapped item stays in the bank.
    AssignModel bare(2);
    bare.assign(0, 0);
    EXPECT_EQ(bare.location(0), -1);
    bare.select(5);
    bare.assign(1, 3);
    EXPECT_EQ(bare.location(1), -1);
}

TEST(AssignCheck, RightWhenEveryItemIsWhereItsGroupSays) {
    constexpr const char* kFour = R"([{"group": 2}, {"group": "2"}, {}, {"group": -1}])";
    struct Case {
        const char* name;
        const char* items;
        std::vector<std::int64_t> locations; // the group each item is put in, -1: the bank
        bool right;
    } cases[] = {
        {"an item of group 0 still in the bank", kFour, {2, 2, -1, -1}, false},
        // An item whose group is -1 is right in the bank.
        {"every item in place", kFour, {2, 2, 0, -1}, true},
        {"an item of group -1 put in a group", kFour, {2, 2, 0, 0}, false},
        {"an item in another group", R"([{"group": 1}])", {0}, false},
        {"no items", "[]", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AssignSpec spec = AssignSpec::read(
            specOf(std::string(R"({"groups": ["du", "Sie", "ihr"], "items": )") + c.items + "}"));
        AssignModel model(spec.items.size());
        for (std::size_t i = 0; i < c.locations.size(); ++i) {
            if (c.locations[i] < 0)
                continue;
            model.select(c.locations[i]);
            model.assign(i, spec.groups.size());
        }
        EXPECT_EQ(model.check(spec), CheckOutcome::of(c.right));
    }
}

} // namespace
} // namespace qb
