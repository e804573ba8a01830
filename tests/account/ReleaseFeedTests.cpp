#include "account/ReleaseFeed.h"

#include <gtest/gtest.h>

namespace {
const std::string full = "0123456789abcdef0123456789abcdef01234567";
}

TEST(ReleaseFeed, AtomTipPrefersAFullCommitIdThenAShortLink) {
    struct Case {
        std::string feed;
        std::optional<std::string> tip;
    };
    std::vector<Case> cases = {
        {"<id>tag:github.com,2008:Grit::Commit/" + full +
             "</id><link href=\"/o/r/commit/abcdef1\"/>",
         full},
        {"<link href=\"https://h/o/r/commit/ABCDEF12\"/><link href=\"/o/r/commit/1234567\"/>",
         "ABCDEF12"},
        {"<link href=\"/o/r/COMMIT/abcdef1234\"/>", "abcdef1234"},
        // Too short, or nothing that looks like a commit at all.
        {"<link href=\"/o/r/commit/abc123\"/>", std::nullopt},
        {"<feed><title>Recent commits</title></feed>", std::nullopt},
        // 41 digits after Commit/: the first 40 are the id.
        {"Commit/" + full + "9", full},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qb::atomTip(c.feed), c.tip) << c.feed;
}

TEST(ReleaseFeed, BuildFromFindsTheSourceCommit) {
    EXPECT_EQ(qb::buildFromId("Release\n\nBuild from 1a2b3c4d5e"), "1a2b3c4d5e");
    EXPECT_EQ(qb::buildFromId("build FROM ABCDEF0 and more"), "ABCDEF0");
    EXPECT_EQ(qb::buildFromId("Build from abc12 then Build from 7654321"), "7654321");
    EXPECT_FALSE(qb::buildFromId("Build from: 1234567"));
    EXPECT_FALSE(qb::buildFromId(""));
}

TEST(ReleaseFeed, OnlyPlainCommitIdsAreAccepted) {
    for (const std::string& id : std::vector<std::string>{"abcdef1", full, "ABCDEF0123"})
        EXPECT_TRUE(qb::isCommitId(id)) << id;
    for (const std::string& id : std::vector<std::string>{"abcdef", full + "0", "../../x/abcdef1",
                                                          "abcdefg", "abc def1", ""})
        EXPECT_FALSE(qb::isCommitId(id)) << id;
}

TEST(ReleaseFeed, SameCommitComparesTheCommonStartIgnoringCase) {
    struct Case {
        std::string remote;
        std::string local;
        bool same;
    };
    std::vector<Case> cases = {
        {full, "0123456", true},  {full, "0123456789ABCDEF", true},
        {full, "012345", false}, // six characters never decide
        {full, "0123457", false}, {"0123456", full, true},
        {full, full, true},       {full, "dev", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qb::sameCommit(c.remote, c.local), c.same) << c.remote << " / " << c.local;
}
