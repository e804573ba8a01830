#include "core/stores/SubjectSum.h"
#include "home/HomeLogicFixture.h"
#include "home/SubjectOrder.h"
#include "theme/SchoolTypeIcon.h"

#include <vector>

namespace qb::test {
namespace {

std::vector<std::string> icons(const std::vector<J>& subjects) {
    std::vector<std::string> out;
    for (const J& s : subjects)
        out.push_back(s.str("icon"));
    return out;
}

std::vector<std::string> icons(const std::vector<RankedSubject>& ranked) {
    std::vector<std::string> out;
    for (const auto& r : ranked)
        out.push_back(r.subject->key);
    return out;
}

TEST(Percent, RoundsDownInWholeNumbers) {
    struct Case {
        std::int64_t done, total, percent;
    };
    for (const Case c :
         {Case{0, 0, 0}, Case{5, 0, 0}, Case{1, 3, 33}, Case{2, 3, 66}, Case{29, 100, 29},
          Case{199, 200, 99}, Case{1, 1, 100}, Case{200, 200, 100}, Case{0, 7, 0}})
        EXPECT_EQ(percentDone(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST(SchoolTypeIcon, MapsKeysExactly) {
    struct Case {
        std::string_view key;
        PhIcon icon;
    };
    for (const Case c :
         {Case{"squares", PhIcon::squaresFour}, Case{"code", PhIcon::code},
          Case{"ruler", PhIcon::ruler}, Case{"brush", PhIcon::paintBrush},
          Case{"cap", PhIcon::graduationCap}, Case{"chart", PhIcon::chartBar},
          Case{"flask", PhIcon::flask}, Case{"gear", PhIcon::gearSix},
          Case{"bolt", PhIcon::lightning}, Case{"leaf", PhIcon::leaf}, Case{"flame", PhIcon::flame},
          Case{"book", PhIcon::bookBookmark}, Case{"Book", PhIcon::graduationCap},
          Case{"", PhIcon::graduationCap}, Case{"squares ", PhIcon::graduationCap},
          Case{"rocket", PhIcon::graduationCap}})
        EXPECT_EQ(schoolTypeIcon(c.key), c.icon) << c.key;
}

class OrderingTest : public HomeLogicFixture {};

TEST_F(OrderingTest, SearchPutsActiveSubjectsFirstKeepingContentOrder) {
    load(R"({"subjects": [{"icon": "a"}, {"icon": "b"}, {"icon": "c"}, {"icon": "d"},
                          {"key": "no icon"}]})");
    struct Case {
        std::set<std::string> active;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {{"b", "d"}, {"b", "d", "a", "c", ""}},
        {{}, {"a", "b", "c", "d", ""}},
        {{"a", "b", "c", "d"}, {"a", "b", "c", "d", ""}},
        // The empty key is never active, even when asked.
        {{"d", ""}, {"d", "", "a", "b", "c"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(icons(subjectsForSearch(content->subjects, c.active)), c.order);
    }
    // The content's own order is left alone.
    EXPECT_EQ(icons(content->subjects), (std::vector<std::string>{"a", "b", "c", "d", ""}));
}

TEST_F(OrderingTest, StatisticsRankOpenSubjectsByShareThenLockedOnes) {
    // Each subject owns one course; "halfToo" is open by the number 1, "locked" not at all.
    load(R"({
      "subjects": [
        {"icon": "quarter", "open": true, "target": "course_q_years"},
        {"icon": "none", "open": true, "target": "welcome"},
        {"icon": "half", "open": true, "target": "course_h_years"},
        {"icon": "locked", "target": "course_l_years"},
        {"icon": "halfToo", "open": 1, "target": "course_t_years"},
        {"icon": "zero", "open": true, "target": "course_z_years"}
      ],
      "courses": [
        {"code": "q", "years": [{"year": 1, "lessons": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}]}]},
        {"code": "h", "years": [{"year": 1, "lessons": [{"id": 1}, {"id": 2}]}]},
        {"code": "l", "years": [{"year": 1, "lessons": [{"id": 1}]}]},
        {"code": "t", "years": [{"year": 1, "lessons": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}]}]},
        {"code": "z", "years": [{"year": 1, "lessons": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}]}]}
      ]})");
    mark({"q.1", "h.1", "l.1", "t.1", "t.2"});
    std::vector<ContentSubject> subjects;
    for (const J& s : content->subjects)
        subjects.push_back({.subject = s, .key = s.str("icon"), .open = isOpenSubject(s)});
    std::vector<const ContentSubject*> listed;
    for (const ContentSubject& s : subjects)
        listed.push_back(&s);
    const auto ranked = rankedSubjects(
        listed, [this](const J& subject) { return subjectSum(*content, *progress, subject); });
    // 1/2 and 2/4 tie and keep content order; 0/0 ranks beside 0/5; locked 1/1 comes last.
    EXPECT_EQ(icons(ranked),
              (std::vector<std::string>{"half", "halfToo", "quarter", "none", "zero", "locked"}));
    EXPECT_EQ(ranked.back().part.doneEx, 1);
    EXPECT_DOUBLE_EQ(rankingRatio(ProgressSum{0, 0, 0, 0}), 0);
}

TEST_F(OrderingTest, OpenMeansTrueOrANonZeroNumber) {
    struct Case {
        std::string json;
        bool open;
    };
    for (const auto& c : {Case{R"({"open": true})", true}, Case{R"({"open": 1})", true},
                          Case{R"({"open": 0.5})", true}, Case{R"({"open": 0})", false},
                          Case{R"({"open": false})", false}, Case{R"({"open": null})", false},
                          Case{R"({"open": "true"})", false}, Case{R"({})", false}})
        EXPECT_EQ(isOpenSubject(subject(c.json)), c.open) << c.json;
}

} // namespace
} // namespace qb::test
