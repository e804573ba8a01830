#include "exercises/contract/CheckEnding.h"
#include "exercises/logic/LogicSupport.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using Verdict = CheckOutcome::Verdict;

TEST(CheckEnding, EachVerdictShowsItsFeedbackAndOnlyARightOneReports) {
    struct Case {
        const char* name;
        Verdict verdict;
        std::string wrongKey;
        Feedback feedback;
        int reports;
    } cases[] = {
        {"right", Verdict::right, "feedback_retry", {"feedback_ok", "ok"}, 1},
        {"right whatever the kind's wrong key",
         Verdict::right,
         "feedback_sentences",
         {"feedback_ok", "ok"},
         1},
        {"wrong in the kind's words",
         Verdict::wrong,
         "feedback_sentences",
         {"feedback_sentences", "err"},
         0},
        {"wrong in the usual words",
         Verdict::wrong,
         CheckEnding{}.wrongKey,
         {"feedback_retry", "err"},
         0},
        {"incomplete warns",
         Verdict::incomplete,
         "feedback_retry",
         {"trans_incomplete", "warn"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DoneCounter done;
        const CheckEnding ending{c.wrongKey, test::keyItself, done.callback(), std::nullopt};
        EXPECT_EQ(endCheck({c.verdict, {}}, ending), c.feedback);
        EXPECT_EQ(done.calls, c.reports);
    }
}

TEST(CheckEnding, EveryRightCheckReportsAgainAndAnUnreportedOneStillEnds) {
    test::DoneCounter done;
    const CheckEnding ending{"feedback_retry", test::keyItself, done.callback(), std::nullopt};
    endCheck(CheckOutcome::of(true), ending);
    endCheck(CheckOutcome::of(false), ending);
    endCheck(CheckOutcome::of(true), ending);
    EXPECT_EQ(done.calls, 2);
    const CheckEnding unreported{"feedback_retry", test::keyItself, {}, std::nullopt};
    EXPECT_EQ(endCheck(CheckOutcome::of(true), unreported), (Feedback{"feedback_ok", "ok"}));
}

} // namespace
} // namespace qb
