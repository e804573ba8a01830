/*
 * Checks the VLSM exercise in two layers. Small hand-written tasks go through prefix parsing, row
 * checking and the check and reveal steps that change a VlsmState; the tasks in content.json are
 * then compared with subnets worked out here from 32-bit address arithmetic. Expected rows are
 * JSON objects, while typed, revealed and calculated rows are VlsmRow text, so most tests compare
 * one form with the other. In the state tests the calls build on each other and their order
 * matters.
 */
#include "core/content/Content.h"
#include "practice/vlsm/VlsmRow.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qb {

// A row as the learner reads it, in a failure's message.
void PrintTo(const VlsmRow& row, std::ostream* out) {
    *out << row.pfx << " " << row.net << " " << row.bc << " " << row.lo << " " << row.hi;
}

namespace {

// Text that does not parse becomes a default J, so the mistake shows up in a later expectation
// instead of as access to an empty result.
J row(const char* text) {
    return J::parse(text).value_or(J());
}

// One leading slash or plus sign may precede the digits, but no blank may stand between the slash
// and the number.
TEST(VlsmPrefix, AcceptsSlashPlainAndSignedOnly) {
    EXPECT_EQ(parsePrefix("/26"), 26);
    EXPECT_EQ(parsePrefix("26"), 26);
    EXPECT_EQ(parsePrefix("+26"), 26);
    EXPECT_EQ(parsePrefix("/ 26"), std::nullopt);
    EXPECT_EQ(parsePrefix(""), std::nullopt);
    EXPECT_EQ(parsePrefix("/"), std::nullopt);
    EXPECT_EQ(parsePrefix("abc"), std::nullopt);
    // Forty digits fit no built-in integer type, so the parser has to report nothing rather than a
    // wrapped number.
    EXPECT_EQ(parsePrefix("1234567890123456789012345678901234567890"), std::nullopt);
}

TEST(VlsmRowCheck, ComparesAddressesWithoutBlanksAndCase) {
    // A /26 holds 64 addresses: .0 is the network, .63 the broadcast, and .1 to .62 are left for
    // hosts.
    const J expected =
        row(R"({"pfx":26,"net":"10.0.0.0","bcast":"10.0.0.63","lo":"10.0.0.1","hi":"10.0.0.62"})");
    EXPECT_TRUE(vlsmRowOk({"/26", "10.0.0.0 ", " 10.0.0.63", "10.0.0.1", "10.0.0.62"}, expected));
    // The addresses are all right here and the prefix alone is wrong; the next row has one empty
    // field. Either is enough to fail the row.
    EXPECT_FALSE(vlsmRowOk({"/25", "10.0.0.0", "10.0.0.63", "10.0.0.1", "10.0.0.62"}, expected));
    EXPECT_FALSE(vlsmRowOk({"/26", "10.0.0.0", "10.0.0.63", "10.0.0.1", ""}, expected));
}

TEST(VlsmTasks, InfeasibleTasksOnlyReveal) {
    EXPECT_TRUE(vlsmInfeasible({}));
    // Neither row has a positive prefix, which makes the task infeasible like the empty one above.
    // In the next line a single /30 row is enough to make it feasible.
    EXPECT_TRUE(vlsmInfeasible({row(R"({"pfx":0})"), row(R"({"net":"x"})")}));
    EXPECT_FALSE(vlsmInfeasible({row(R"({"pfx":0})"), row(R"({"pfx":30})")}));
    EXPECT_EQ(vlsmRowLetter(3), "D");
    // Both ends count: 30 - 8 + 1 = 23 choices.
    EXPECT_EQ(vlsmPrefixChoices().size(), 23U);
    EXPECT_EQ(vlsmPrefixChoices().front(), "/8");
    EXPECT_EQ(vlsmPrefixChoices().back(), "/30");
}

TEST(VlsmTasks, TheLessonIsFinishedOnceEveryTaskIsSolvedOrRevealed) {
    const std::vector<std::vector<J>> answers{
        {row(R"({"pfx":30,"net":"1.1.1.0","bcast":"1.1.1.3","lo":"1.1.1.1","hi":"1.1.1.2"})"),
         row(R"({"pfx":30,"net":"1.1.1.4","bcast":"1.1.1.7","lo":"1.1.1.5","hi":"1.1.1.6"})")},
        {row(R"({"pfx":0})")}};
    VlsmState s = VlsmState::start(3);
    // The second row has the right addresses with /31 in place of /30, so the first check fails on
    // the prefix alone.
    std::vector<VlsmRow> typed{{"/30", "1.1.1.0", "1.1.1.3", "1.1.1.1", "1.1.1.2"},
                               {"/31", "1.1.1.4", "1.1.1.7", "1.1.1.5", "1.1.1.6"}};
    EXPECT_FALSE(vlsmCheck(s, 0, typed, answers[0], "ok", "retry"));
    EXPECT_EQ(s.fbText, "retry");
    EXPECT_EQ(s.fbKind, "err");
    // A row missing from what was typed counts as empty.
    EXPECT_FALSE(vlsmCheck(s, 0, {typed[0]}, answers[0], "ok", "retry"));
    typed[1].pfx = "30";
    EXPECT_TRUE(vlsmCheck(s, 0, typed, answers[0], "ok", "retry"));
    EXPECT_EQ(s.fbKind, "ok");
    // One of the three tasks is finished; the other two still have to be revealed.
    EXPECT_FALSE(s.allDone());
    // An infeasible task fills no rows.
    EXPECT_TRUE(vlsmReveal(s, 1, answers[1]).empty());
    // Revealing clears the message that the successful check before it left in the state.
    EXPECT_TRUE(s.fbText.empty());
    EXPECT_FALSE(s.allDone());
    // A task beyond the answers has no rows and is only revealed.
    EXPECT_TRUE(vlsmReveal(s, 2, {}).empty());
    EXPECT_TRUE(s.allDone());
    // With no tasks, "every task is done" would hold trivially; the lesson must still not count as
    // finished.
    EXPECT_FALSE(VlsmState::start(0).allDone());
}

TEST(VlsmTasks, TheSolutionFillsEveryRowOfAFeasibleTask) {
    const std::vector<J> expected{
        row(R"({"pfx":30,"net":"1.1.1.0","bcast":"1.1.1.3","lo":"1.1.1.1","hi":"1.1.1.2"})"),
        row(R"({"pfx":30,"net":"1.1.1.4","bcast":"1.1.1.7","lo":"1.1.1.5","hi":"1.1.1.6"})")};
    VlsmState s = VlsmState::start(1);
    s.fbText = "retry";
    const std::vector<VlsmRow> solution = vlsmReveal(s, 0, expected);
    // Stops the test here if the size is wrong, because the next line indexes the second row.
    ASSERT_EQ(solution.size(), 2U);
    EXPECT_EQ(solution[1], (VlsmRow{"/30", "1.1.1.4", "1.1.1.7", "1.1.1.5", "1.1.1.6"}));
    // Revealed rows are in the form a learner would type, so they can be handed straight back to
    // the check.
    EXPECT_TRUE(vlsmCheck(s, 0, solution, expected, "ok", "retry"));
    EXPECT_TRUE(s.allDone());
}

// An IPv4 address as a number, for the subnet arithmetic below; nothing unless dotted quad.
std::optional<std::uint32_t> ipv4(const std::string& text) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%3u.%3u.%3u.%3u%c", &a, &b, &c, &d, &tail) != 4 || a > 255 ||
        b > 255 || c > 255 || d > 255)
        return std::nullopt;
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// Reverses ipv4: each octet is shifted down and masked with 255, except the top one, which has
// nothing above it.
std::string dotted(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 255) + "." +
           std::to_string((address >> 8) & 255) + "." + std::to_string(address & 255);
}

// The shipped tasks: every subnet's broadcast and hosts follow from its network address and
// prefix (worked out here, apart from the app's code), no two subnets of a task overlap, and
// the solution the page reveals is that subnet and passes the page's own check.
TEST(VlsmShippedTasks, EverySubnetFollowsFromItsAddressAndPrefix) {
    const auto content = Content::load(std::string(QB_TEST_SOURCE_DIR) + "/resources/content.json");
    ASSERT_TRUE(content);
    ASSERT_FALSE(content->netTasks.empty());
    for (std::size_t t = 0; t < content->netAnswers.size(); ++t) {
        // Starts empty for each task, since overlap matters within a task and not between tasks.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> taken;
        for (const J& expected : content->netAnswers[t]) {
            const long long prefix = expected.integer("pfx");
            if (prefix <= 0)
                continue;
            // At most 30 leaves two host bits or more, so the first and last host are distinct
            // addresses. With the test above for positive values it also keeps the shift below
            // between 2 and 31, which is defined for 32 bits.
            ASSERT_LE(prefix, 30) << t;
            const auto net = ipv4(expected.str("net"));
            ASSERT_TRUE(net) << t << ": " << expected.str("net");
            // For /26 this is (1 << 6) - 1 = 63, the mask of the six host bits.
            const std::uint32_t hostBits = (std::uint32_t{1} << (32 - prefix)) - 1;
            EXPECT_EQ(*net & hostBits, 0u) << t << ": " << expected.str("net") << "/" << prefix;
            const std::uint32_t broadcast = *net | hostBits;
            const VlsmRow calculated{"/" + std::to_string(prefix), dotted(*net), dotted(broadcast),
                                     dotted(*net + 1), dotted(broadcast - 1)};
            EXPECT_EQ(vlsmSolutionRow(expected), calculated) << t << ": " << expected.str("net");
            EXPECT_TRUE(vlsmRowOk(calculated, expected)) << t << ": " << expected.str("net");
            // Two ranges are apart when one ends before the other starts: 64 to 127 passes against
            // 0 to 63 because 64 > 63.
            for (const auto& [from, to] : taken)
                EXPECT_TRUE(broadcast < from || *net > to) << t << ": " << expected.str("net");
            // Added after the comparison, so that a subnet is not compared with itself.
            taken.emplace_back(*net, broadcast);
        }
    }
}

// The three subnets offer 126, 62 and 30 host addresses, enough for 100, 50 and 20. Laid out from
// the largest down, they follow one another without a gap.
TEST(VlsmShippedTasks, AgreeWithASubnetCalculator) {
    const auto content = Content::load(std::string(QB_TEST_SOURCE_DIR) + "/resources/content.json");
    ASSERT_TRUE(content);
    // Calculated independently: /25 for 100 hosts, /26 for 50, /27 for 20.
    const std::vector<VlsmRow> calculator{
        {"/25", "192.168.10.0", "192.168.10.127", "192.168.10.1", "192.168.10.126"},
        {"/26", "192.168.10.128", "192.168.10.191", "192.168.10.129", "192.168.10.190"},
        {"/27", "192.168.10.192", "192.168.10.223", "192.168.10.193", "192.168.10.222"}};
    bool found = false;
    for (const std::vector<J>& rows : content->netAnswers) {
        // The size is compared first, so rows[0] is read only when there are three rows.
        if (rows.size() != calculator.size() || rows[0].str("net") != "192.168.10.0")
            continue;
        found = true;
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_TRUE(vlsmRowOk(calculator[r], rows[r])) << r;
    }
    // Without this the test would pass without comparing anything if the task were no longer in
    // the content.
    EXPECT_TRUE(found) << "no task splits 192.168.10.0/24 for three subnets";
}

} // namespace
} // namespace qb
