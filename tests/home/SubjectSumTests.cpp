#include "core/stores/SubjectSum.h"
#include "home/HomeLogicFixture.h"

namespace qb::test {
namespace {

// Hardware, English, mathematics, German with word sets (one locked by a missing flag, one by
// the number 0, one open by the number 1) and a course with three kinds of year prefix.
constexpr const char* sumsContent = R"({
  "hw": [{"id": 1}, {"id": 2}], "hw2": [{"id": 1}], "hw4": [{}],
  "en": [{"id": 1}], "en3": [{"id": 1}, {"id": 2}],
  "mat0": [{"id": 1}], "mat": [{"id": 1}], "mat4": [{"id": 9}],
  "german": [
    {"id": 0, "names": ["a", "b"]},
    {"id": 1, "unlocked": 0, "names": ["a"]},
    {"id": 2, "unlocked": 1, "names": ["x", "", "y", "z"]}
  ],
  "de": [{"id": 4}], "de2": [{"id": 4}],
  "mluvnice": [{"id": 3}], "lit": [{"id": 3}],
  "courses": [{"code": "it", "years": [
    {"year": 1, "lessons": [{"id": 1}, {"id": 2}]},
    {"year": 2, "lessons": [{"id": 5}]},
    {"year": 3, "prefix": "itx", "lessons": [{"id": 5}]},
    {"lessons": [{"id": 1}]}
  ]}, {"code": "empty", "years": []}],
  "progress": {"keys": {"hw2.1": "hardware2.first"}}
})";

class SubjectSumTest : public HomeLogicFixture {
protected:
    void SetUp() override { load(sumsContent); }
    ProgressSum sumOf(const std::string& target) {
        return subjectSum(*content, *progress, subject(R"({"target": ")" + target + R"("})"));
    }
};

TEST_F(SubjectSumTest, TargetsSelectTheirListsAndKeys) {
    mark({"hw.2", "hardware2.first", "hw4.0", "en.3.2", "en.1.1", "mat0.1", "mat4.9", "g.2.1",
          "g.2.3", "g.0.1", "g.1.1", "de.2.4", "lit.3", "mluv.3", "it.2", "it2.5", "itx.5",
          "it0.1"});
    struct Case {
        std::string target;
        std::int64_t done, total;
    };
    const Case cases[] = {
        // Year maps count the whole subject; "hw2.1" is read under its alias.
        {"hwyears", 3, 4},
        {"hwmap", 3, 4},
        {"enyears", 2, 3},
        {"en3map", 2, 3},
        {"matyears", 2, 3},
        {"mat0map", 2, 3},
        // Only the set unlocked by 1 counts: its three names, two marked.
        {"dehome", 3, 5},
        {"czechmap", 2, 2},
        // The plain year key, the year-numbered code, the year's own prefix, year 0.
        {"course_it_years", 4, 5},
        {"course_empty_years", 0, 0},
        {"course_nope_years", 0, 0},
        // Pages that are not subject overviews, or do not exist.
        {"netmap", 0, 0},
        {"hw2map", 0, 0},
        {"enmap", 0, 0},
        {"readinglist", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const ProgressSum sum = sumOf(c.target);
        EXPECT_EQ(sum.doneEx, c.done) << c.target;
        EXPECT_EQ(sum.totalEx, c.total) << c.target;
        EXPECT_EQ(sum.doneUnits, 0) << c.target;
        EXPECT_EQ(sum.openUnits, 0) << c.target;
    }
    EXPECT_EQ(subjectSum(*content, *progress, subject(R"({"icon": "chip"})")), ProgressSum{});
}

TEST_F(SubjectSumTest, AMarkIsCountedAtTheNextCall) {
    EXPECT_EQ(sumOf("hwyears").doneEx, 0);
    mark({"hw.1"});
    EXPECT_EQ(sumOf("hwyears").doneEx, 1);
    // Marking the same key again changes nothing.
    mark({"hw.1"});
    EXPECT_EQ(sumOf("hwyears").doneEx, 1);
}

TEST_F(SubjectSumTest, DoneFiltersReadIdZeroForItemsWithoutId) {
    mark({"hw4.0", "it.0"});
    const JList items = content->hw4;
    EXPECT_EQ(countDoneClosed(items, *progress, "hw4."), 1);
    EXPECT_EQ(countDoneClosed(items, *progress, "it."), 1);
    // The prefix gets no point of its own.
    EXPECT_EQ(countDoneClosed(items, *progress, "it"), 0);
}

} // namespace
} // namespace qb::test
