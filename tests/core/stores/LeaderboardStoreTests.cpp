/*
 * Covers the leaderboard from name cleaning to the finished board. Nicknames are trimmed and cut
 * when saved and cleaned again when read, while names from other learners go through a stricter
 * cleaning. Boards are built from practice rivals or from fetched rows; in both cases the
 * learner's own row is worked in and the result is put in the chosen sort order. The fixture
 * shares one in-memory key-value store with the LeaderboardStore, so a test can plant or inspect
 * the raw saved value.
 */
#include "core/stores/LeaderboardStore.h"
#include "platform/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

using qb::LeaderboardEntry;
using qb::LeaderboardSort;
using qb::LeaderboardStore;

namespace {

// Reduces a board to its ids, so an expected order can be written as a short list.
std::vector<std::string> ids(const std::vector<LeaderboardEntry>& entries) {
    std::vector<std::string> result;
    for (const auto& entry : entries)
        result.push_back(entry.id);
    return result;
}

// Builds an entry with an empty name, for tests where only the counters and the order matter.
LeaderboardEntry row(std::string id, std::int64_t xp, std::int64_t exercises, std::int64_t streak,
                     std::int64_t best, bool me = false) {
    return {std::move(id), "", xp, exercises, streak, best, me};
}

class LeaderboardStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<qb::MemoryKeyValueStore> defaults = std::make_shared<qb::MemoryKeyValueStore>();
    LeaderboardStore store{defaults};
};

} // namespace

TEST_F(LeaderboardStoreTest, NicknameIsTrimmedAndCutTo32Characters) {
    // The blanks go before the cut, so they do not use up any of the 32 places.
    store.setNickname("  " + std::string(40, 'a'));
    EXPECT_EQ(defaults->getText(LeaderboardStore::nicknameKey), std::string(32, 'a'));

    // Characters, not bytes: 40 Czech letters of two bytes each keep 32 letters.
    std::string czech;
    for (int i = 0; i < 40; ++i)
        czech += "ř";
    store.setNickname(czech + "\n");
    // 32 letters of two bytes each make 64 bytes.
    EXPECT_EQ(store.nickname().size(), 64u);
    // A letter with a combining accent is one character and is not cut apart.
    std::string combining = std::string(31, 'x') + "e\xcc\x81" + "yz";
    store.setNickname(combining);
    // The 31 plain letters and the accented one make 32 characters in 34 bytes, so the cut falls
    // just before "yz".
    EXPECT_EQ(store.nickname(), std::string(31, 'x') + "e\xcc\x81");

    // Written past setNickname, so the trimming seen here happens on reading. The bytes c2 a0 are
    // a no-break space, which is trimmed too.
    defaults->setText(LeaderboardStore::nicknameKey, "\t Ana \xc2\xa0");
    EXPECT_EQ(store.nickname(), "Ana");
    store.setNickname("   ");
    EXPECT_EQ(defaults->textValue(LeaderboardStore::nicknameKey), "") << "an empty name is saved";
    // A saved value of another type reads as no nickname.
    defaults->setInt(LeaderboardStore::nicknameKey, 7);
    EXPECT_EQ(store.nickname(), "");
}

TEST_F(LeaderboardStoreTest, TheOwnRowIsNamedByTheNicknameOrTheFallbackNeverTheAccount) {
    EXPECT_EQ(store.resolvedName("You"), "You");
    store.setNickname("   ");
    EXPECT_EQ(store.resolvedName("You"), "You") << "a blank nickname counts as none";
    store.setNickname(" Kapitán ");
    EXPECT_EQ(store.resolvedName("You"), "Kapitán");
}

TEST(LeaderboardRemoteName, IsCleanedOfInvisibleCharactersAndFoldedToOneLine) {
    struct Case {
        std::string name;
        std::string expected;
    };
    // Some literals are split in two because a hex escape swallows any hex digits that follow it:
    // without the split, the "a" of "avE" would become part of \xae. "Student" is the name given
    // when nothing visible is left after cleaning.
    const std::vector<Case> cases = {
        {"Eva", "Eva"},
        {"", "Student"},
        {" \t\n ", "Student"},
        {"\xe2\x80\xae", "Student"}, // a bare bidi override
        {"Eva\xe2\x80\xae"
         "avE",
         "EvaavE"},                             // override removed
        {"An\xe2\x80\x8bna", "Anna"},           // zero-width space (Cf)
        {"  Jan \n\n  Novák\r\n", "Jan Novák"}, // one line, one blank
        {"a\x01"
         "b\x7f"
         "c",
         "abc"},                                     // control characters
        {"Šárka\xc2\xa0\xc2\xa0Nová", "Šárka Nová"}, // no-break spaces
        {std::string(40, 'x'), std::string(32, 'x')},
        {std::string(31, 'x') + " yz", std::string(31, 'x')}, // no blank left at the end
        {"<img src=x onerror=alert(1)>", "<img src=x onerror=alert(1)>"}, // text, kept as written
    };
    for (const auto& test : cases)
        EXPECT_EQ(LeaderboardStore::cleanRemoteName(test.name), test.expected) << test.name;
    // Letters with their accents count once when cutting.
    std::string czech;
    for (int i = 0; i < 40; ++i)
        czech += "ř";
    EXPECT_EQ(LeaderboardStore::cleanRemoteName(czech).size(), 64u);
}

TEST(LeaderboardSort, ReadsExactlyItsThreeTexts) {
    // Turning a sort into text and back must give the same sort.
    for (auto sort : {LeaderboardSort::xp, LeaderboardSort::streak, LeaderboardSort::exercises})
        EXPECT_EQ(qb::leaderboardSortFromText(qb::leaderboardSortText(sort)), sort);
    EXPECT_EQ(qb::leaderboardSortText(LeaderboardSort::exercises), "exercises");
    // The match is exact: other case, a shortened word or a leading blank yields nullopt instead
    // of a default.
    for (const char* text : {"XP", "", "exercise", " xp"})
        EXPECT_EQ(qb::leaderboardSortFromText(text), std::nullopt) << text;
}

TEST(LeaderboardOrder, EachSortBreaksTiesByItsNextKeysThenTheLearnerFirst) {
    std::vector<LeaderboardEntry> rows = {
        row("a", 100, 5, 1, 9),        row("b", 100, 7, 3, 3), row("c", 100, 9, 3, 3),
        row("me", 100, 9, 3, 3, true), row("d", 200, 1, 0, 0), row("e", 50, 9, 3, 4),
    };
    // Four rows tie at 100 xp. The learner and c have 9 exercises, b has 7 and a has 5; the
    // learner equals c in every counter and still goes first.
    EXPECT_EQ(ids(LeaderboardStore::sortEntries(rows, LeaderboardSort::xp)),
              (std::vector<std::string>{"d", "me", "c", "b", "a", "e"}));
    // Four rows share a streak of 3. Row e leads them through its best streak of 4 despite having
    // the least xp, and b stays ahead of c although c did more exercises, so exercises do not
    // count in this order.
    EXPECT_EQ(ids(LeaderboardStore::sortEntries(rows, LeaderboardSort::streak)),
              (std::vector<std::string>{"e", "me", "b", "c", "a", "d"}));
    // Among the three rows with 9 exercises, 100 xp puts the learner and c ahead of e with 50.
    EXPECT_EQ(ids(LeaderboardStore::sortEntries(rows, LeaderboardSort::exercises)),
              (std::vector<std::string>{"me", "c", "e", "b", "a", "d"}));

    // Rows equal in every key keep their order.
    std::vector<LeaderboardEntry> equal = {row("x", 1, 1, 1, 1), row("y", 1, 1, 1, 1),
                                           row("z", 1, 1, 1, 1)};
    EXPECT_EQ(ids(LeaderboardStore::sortEntries(equal, LeaderboardSort::streak)),
              (std::vector<std::string>{"x", "y", "z"}));
}

TEST(LeaderboardOrder, PracticeRivalsScoreLikeTheLearnerAndPlaceThem) {
    const auto& rivals = LeaderboardStore::practiceRivals();
    // Asserted rather than expected, because the fixed index below needs the rows to exist.
    ASSERT_EQ(rivals.size(), 10u);
    for (const auto& rival : rivals) {
        // For example, 94 exercises and a best streak of 15 give 940 + 225 = 1165 xp.
        EXPECT_EQ(rival.xp, 10 * rival.exercisesDone + 15 * rival.bestStreak) << rival.id;
        EXPECT_FALSE(rival.isCurrentUser);
    }
    EXPECT_EQ(rivals[1].name, "Vojtěch R.");

    auto me = row("local_user", 1200, 0, 0, 0, true);
    auto board = LeaderboardStore::practiceEntries(me, LeaderboardSort::xp);
    ASSERT_EQ(board.size(), 11u);
    // With 1200 xp the learner lands third, just above rival_3 with 1165.
    EXPECT_EQ(ids(board)[2], "local_user");
    EXPECT_EQ(ids(board)[3], "rival_3");

    // The best streak of 0 is lower than the rival's, yet the learner still goes first, so this
    // order does not look at it.
    auto tied = row("local_user", 1165, 94, 12, 0, true); // equal to rival_3 in all three keys
    EXPECT_EQ(ids(LeaderboardStore::practiceEntries(tied, LeaderboardSort::xp))[2], "local_user");
    EXPECT_EQ(ids(LeaderboardStore::practiceEntries(tied, LeaderboardSort::xp))[3], "rival_3");
}

TEST(LeaderboardMerge, TheLearnersRowKeepsTheHigherOfEachCounter) {
    // The fields are id, name, xp, exercises, streak, best streak and the learner flag.
    auto local = LeaderboardEntry{"local_user", "Ana", 80, 3, 0, 6, true};
    std::vector<LeaderboardEntry> fetched = {
        {"r1", "Rival", 60, 6, 2, 2, false},
        {"uuid-me", "ana@cloud", 50, 5, 4, 4, true},
    };
    auto merged = LeaderboardStore::mergeRemote(fetched, local, LeaderboardSort::xp);
    // The larger value wins counter by counter, not row by row: xp is 80 over 50, exercises 5 over
    // 3, streak 4 over 0 and best streak 6 over 4. The id comes from the fetched row and the name
    // from the local one.
    EXPECT_EQ(merged, (std::vector<LeaderboardEntry>{
                          {"uuid-me", "Ana", 80, 5, 4, 6, true},
                          {"r1", "Rival", 60, 6, 2, 2, false},
                      }));

    // With no local name, the fetched name stays.
    local.name = "";
    merged = LeaderboardStore::mergeRemote(fetched, local, LeaderboardSort::xp);
    EXPECT_EQ(merged[0].name, "ana@cloud");
}

TEST(LeaderboardMerge, WithoutTheLearnersRowTheLocalRowJoinsTheBoard) {
    auto local = row("local_user", 70, 7, 1, 1, true);
    std::vector<LeaderboardEntry> fetched = {row("r1", 90, 9, 0, 0), row("r2", 10, 1, 0, 0)};
    // The joined row is sorted in rather than appended: 70 xp goes between 90 and 10.
    EXPECT_EQ(ids(LeaderboardStore::mergeRemote(fetched, local, LeaderboardSort::xp)),
              (std::vector<std::string>{"r1", "local_user", "r2"}));
    EXPECT_EQ(LeaderboardStore::mergeRemote({}, local, LeaderboardSort::xp),
              std::vector<LeaderboardEntry>{local});
}
