/*
 * Checks a text-keyed table by filling it, reading it back whole and looking keys up one by one.
 * The fill helper and the lookup helper belong together: the entries the second expects are the
 * outcome of the calls the first makes, so changing one means changing the other. Both run with
 * the default hash and with a constant one, which separates telling keys apart from spreading
 * them. The remaining tests drive growth over 2000 keys and reuse after a clear.
 */
#include "core/content/TextTable.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using qb::TextTable;

namespace {

// Every key in one chain of probes: finding, replacing and growing must still tell keys apart.
struct SameHash {
    std::size_t operator()(std::string_view) const noexcept { return 0x1234'5678'9ABC'DEF0u; }
};

template <typename Table>
std::vector<std::pair<std::string_view, int>> entriesOf(const Table& table) {
    return {table.begin(), table.end()};
}

template <typename Table>
void expectLookups(const Table& table) {
    using Entries = std::vector<std::pair<std::string_view, int>>;
    // "b" went in first and stays first although its value later became 20; "a" keeps 1 because
    // emplace with 100 leaves an existing key alone.
    EXPECT_EQ(entriesOf(table), (Entries{{"b", 20}, {"a", 1}, {"", 3}}))
        << "entries in the order first added, a replaced value in place";
    EXPECT_EQ(table.size(), 3u);
    for (const auto& [key, value] : Entries{{"a", 1}, {"b", 20}, {"", 3}}) {
        const auto found = table.find(key);
        // Stops here when the key is missing, since the next lines dereference the iterator.
        ASSERT_NE(found, table.end()) << key;
        EXPECT_EQ(found->first, key);
        EXPECT_EQ(found->second, value) << key;
    }
    // Near misses of the stored keys: "aa" and " a" contain one, "B" differs only in case. Under
    // SameHash they share the hash of every stored key, so only comparing the text can reject
    // them.
    for (std::string_view absent : {"c", "aa", "B", " a"}) {
        EXPECT_EQ(table.find(absent), table.end()) << absent;
        EXPECT_FALSE(table.contains(absent)) << absent;
    }
}

template <typename Table>
void fill(Table& table) {
    table.insert_or_assign("b", 2);
    table.insert_or_assign("a", 1);
    table.emplace("", 3);
    table.insert_or_assign("b", 20); // replaces
    table.emplace("a", 100);         // keeps the first
}

} // namespace

TEST(TextTableTest, AddsReplacesAndFindsWithSpreadAndCollidingHashes) {
    TextTable<int> spread;
    fill(spread);
    expectLookups(spread);

    TextTable<int, SameHash> colliding;
    fill(colliding);
    expectLookups(colliding);
}

TEST(TextTableTest, GrowsPastWhatWasReservedWithoutLosingAnEntry) {
    // Both reservations are far below 2000, so the table has to grow in either round.
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{10}}) {
        // All keys are built before the first insert and outlive the table, so their characters
        // stay put for as long as it is in use.
        std::vector<std::string> keys;
        for (int i = 0; i < 2000; ++i)
            keys.push_back("key." + std::to_string(i));
        TextTable<int> table;
        table.reserve(reserved);
        for (int i = 0; i < 2000; ++i)
            table.insert_or_assign(keys[static_cast<std::size_t>(i)], i);
        // A second pass replaces every value: nothing is added twice after the index grew.
        for (int i = 0; i < 2000; ++i)
            table.insert_or_assign(keys[static_cast<std::size_t>(i)], -i);
        ASSERT_EQ(table.size(), 2000u) << reserved;
        for (int i = 0; i < 2000; ++i) {
            const auto found = table.find(keys[static_cast<std::size_t>(i)]);
            ASSERT_NE(found, table.end()) << keys[static_cast<std::size_t>(i)];
            EXPECT_EQ(found->second, -i);
            EXPECT_EQ(found - table.begin(), i) << "each entry stays where it was first added";
        }
        // "key.2000" is the first number not inserted, and "key." is the common start of all the
        // stored keys.
        EXPECT_FALSE(table.contains("key.2000"));
        EXPECT_FALSE(table.contains("key."));
    }
}

TEST(TextTableTest, AnEmptyOrClearedTableFindsNothingAndTakesEntriesAgain) {
    TextTable<int> table;
    EXPECT_TRUE(table.empty());
    // The empty text is a valid key, so an empty table must not take it for an entry.
    EXPECT_EQ(table.find(""), table.end());
    EXPECT_EQ(table.find("a"), table.end());

    table.insert_or_assign("a", 1);
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.begin(), table.end());
    EXPECT_FALSE(table.contains("a"));

    table.emplace("b", 2);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.find("b")->second, 2);
    // Asked again after a new entry went in, when a leftover of the cleared "a" could surface.
    EXPECT_FALSE(table.contains("a"));
}
