#include "core/study/MaturitaGrade.h"
#include "core/study/StudyBank.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <set>

using qb::StudyQuestion;
namespace StudyBank = qb::StudyBank;

namespace {

// `count` questions of one subject and topic, with ids unique across calls.
void add(std::vector<StudyQuestion>& pool, const std::string& subject, const std::string& topic,
         int count) {
    for (int i = 0; i < count; ++i) {
        StudyQuestion q;
        q.subjectKey = subject;
        q.topic = topic;
        q.prompt = subject + "/" + topic + "/" + std::to_string(i);
        q.id = q.prompt;
        pool.push_back(std::move(q));
    }
}

std::map<std::string, int> perSubject(const std::vector<StudyQuestion>& exam) {
    std::map<std::string, int> counts;
    for (const auto& q : exam)
        ++counts[q.subjectKey];
    return counts;
}

std::set<std::string> ids(const std::vector<StudyQuestion>& list) {
    std::set<std::string> out;
    for (const auto& q : list)
        out.insert(q.id);
    return out;
}

// Each case holds for every seed; a few hundred seeds cover the shuffles' choices.
constexpr unsigned kSeeds = 300;

TEST(SampleExam, SubjectsShareTheExamAsEvenlyAsThePoolAllows) {
    std::vector<StudyQuestion> twoSubjects;
    add(twoSubjects, "A", "t", 10);
    add(twoSubjects, "B", "t", 1);
    std::vector<StudyQuestion> threeSubjects;
    add(threeSubjects, "A", "t", 10);
    add(threeSubjects, "B", "t", 10);
    add(threeSubjects, "C", "t", 10);

    std::set<std::string> firstInOrderWithFour;
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        std::mt19937 random(seed);
        auto exam = StudyBank::sampleExam(twoSubjects, 5, random);
        EXPECT_EQ(perSubject(exam), (std::map<std::string, int>{{"A", 4}, {"B", 1}}));

        exam = StudyBank::sampleExam(threeSubjects, 10, random);
        ASSERT_EQ(exam.size(), 10u);
        EXPECT_EQ(ids(exam).size(), 10u) << "a question was drawn twice";
        std::vector<int> shares;
        for (auto [subject, n] : perSubject(exam)) {
            shares.push_back(n);
            if (n == 4)
                firstInOrderWithFour.insert(subject);
        }
        std::sort(shares.begin(), shares.end());
        EXPECT_EQ(shares, (std::vector<int>{3, 3, 4}));
    }
    // Which subject gets the extra question depends on the shuffled order alone.
    EXPECT_EQ(firstInOrderWithFour, (std::set<std::string>{"A", "B", "C"}));
}

TEST(SampleExam, TopicsOfASubjectTakeTurns) {
    // S gives two questions of four: one of each topic, never two of T1.
    std::vector<StudyQuestion> pool;
    add(pool, "S", "T1", 3);
    add(pool, "S", "T2", 1);
    add(pool, "R", "any", 10);
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        std::mt19937 random(seed);
        auto exam = StudyBank::sampleExam(pool, 4, random);
        std::map<std::string, int> topics;
        for (const auto& q : exam)
            if (q.subjectKey == "S")
                ++topics[q.topic];
        EXPECT_EQ(topics, (std::map<std::string, int>{{"T1", 1}, {"T2", 1}}));
    }
}

TEST(SampleExam, SmallPoolsAndEmptyRequests) {
    std::vector<StudyQuestion> pool;
    add(pool, "A", "t", 7);
    add(pool, "B", "u", 5);
    std::mt19937 random(7);
    for (std::int64_t count : {12, 20}) {
        auto exam = StudyBank::sampleExam(pool, count, random);
        EXPECT_EQ(exam.size(), 12u);
        EXPECT_EQ(ids(exam), ids(pool));
    }
    EXPECT_TRUE(StudyBank::sampleExam(pool, 0, random).empty());
    EXPECT_TRUE(StudyBank::sampleExam(pool, -3, random).empty());
    EXPECT_TRUE(StudyBank::sampleExam(std::vector<StudyQuestion>{}, 10, random).empty());
}

TEST(SampleExam, TheWholePoolComesBackInRandomOrder) {
    std::vector<StudyQuestion> pool;
    add(pool, "A", "t", 12);
    std::set<std::string> firsts;
    for (unsigned seed = 0; seed < 50; ++seed) {
        std::mt19937 random(seed);
        firsts.insert(StudyBank::sampleExam(pool, 12, random).front().id);
    }
    EXPECT_GT(firsts.size(), 1u);
}

TEST(MaturitaGrade, MarksFollowTheWholePercent) {
    struct Case {
        std::int64_t correct;
        std::int64_t total;
        std::int64_t percent;
        int mark;
    };
    const Case cases[] = {
        {20, 20, 100, 1},
        {7, 8, 87, 2},
        {15, 20, 75, 2},
        {12, 20, 60, 3},
        {13, 20, 65, 3},
        {11, 25, 44, 4},
        {3, 7, 42, 5},
        {43, 100, 43, 5},
        {0, 0, 0, 5},
        {0, 10, 0, 5},
        {5, -1, 0, 5},
        {INT64_MAX, INT64_MAX, 100, 1},
        {INT64_MAX / 3, INT64_MAX, 33, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qb::scorePercent(c.correct, c.total), c.percent) << c.correct << "/" << c.total;
        EXPECT_EQ(qb::maturitaGrade(c.correct, c.total), c.mark) << c.correct << "/" << c.total;
    }
}

} // namespace
