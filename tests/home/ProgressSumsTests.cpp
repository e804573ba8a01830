#include "core/stores/ProgressStore.h"
#include "core/stores/ProgressSums.h"
#include "core/stores/SubjectSum.h"
#include "home/HomeViewFixture.h"
#include "home/PracticeHome.h"
#include "home/StatsScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace qb::test {
namespace {

class ProgressSumsTest : public HomeViewFixture {
protected:
    // The kept figures of every subject and of the active ones must equal figures computed
    // afresh from the saved state; returns how many of them had to be computed.
    std::uint64_t checkAgainstFresh(const std::string& step) {
        ProgressSums& sums = model->progressSums();
        const std::uint64_t before = sums.computations();
        const SubjectKeys keys = model->activeSubjectKeys();
        EXPECT_EQ(sums.overall(keys), summarize(model->content(), model->progress(), keys)) << step;
        const SubjectKeys counted{"wifi", "chip", "function"};
        EXPECT_EQ(sums.overall(counted), summarize(model->content(), model->progress(), counted))
            << step;
        EXPECT_EQ(sums.completedCount(),
                  static_cast<std::int64_t>(model->progress().completedIds().size()))
            << step;
        for (const J& subject : model->content().subjects)
            EXPECT_EQ(sums.subject(subject),
                      subjectSum(model->content(), model->progress(), subject))
                << step << ", " << subject.str("key");
        return sums.computations() - before;
    }
};

TEST_F(ProgressSumsTest, EveryChangeOfADoneFlagIsSeenAndNothingElseRecounts) {
    // What a step may cost: nothing; the figure of a new choice of subjects, summed from the
    // kept counts of its lists; or a recount of every list.
    enum class Cost { nothing, newChoice, recount };
    struct Step {
        std::string name;
        std::function<void()> act;
        Cost cost;
    };
    // `defaults` is the saved state beneath the model's watching wrapper; the model's own
    // defaults() is that wrapper.
    const std::vector<Step> steps = {
        {"a tick alone", [this] { model->bumpTick(); }, Cost::nothing},
        {"a mark", [this] { model->progress().mark("hw.1"); }, Cost::recount},
        {"a tick after the mark", [this] { model->bumpTick(); }, Cost::nothing},
        {"reads only",
         [this] {
             (void)model->progress().done("hw.1");
             (void)model->progress().completedIds();
             (void)model->defaults().getBool("done.hw.1");
         },
         Cost::nothing},
        {"a write through the wrapper", [this] { model->defaults().setBool("done.net.1", true); },
         Cost::recount},
        {"a write beneath the wrapper", [this] { defaults->setBool("done.mat.1", true); },
         Cost::recount},
        {"a removal", [this] { model->defaults().remove("done.net.1"); }, Cost::recount},
        {"flags from the cloud", [this] { model->progress().mergeCompletedIds({"hw.2"}); },
         Cost::recount},
        {"cloud keys this content does not know",
         [this] { model->defaults().setText(ProgressStore::syncExtraKey, "old.1"); },
         Cost::recount},
        // Settings and the rest of the saved state leave the counts, which still equal fresh
        // ones.
        {"a watched video", [this] { model->markVideoWatched("v1"); }, Cost::nothing},
        {"a colour mode", [this] { model->progress().setMode(ColorMode::light); }, Cost::nothing},
        {"a language", [this] { model->progress().setLang(UiLang::en); }, Cost::nothing},
        {"a streak day", [this] { model->recordStreakActivity(); }, Cost::nothing},
        {"a key that merely starts alike", [this] { defaults->setBool("done", true); },
         Cost::nothing},
        {"a school type", [this] { model->selectSchoolType("it"); }, Cost::newChoice},
        {"a subject toggled", [this] { model->toggleSubjectInSchedule("wifi"); }, Cost::newChoice},
        {"a refused write",
         [this] {
             defaults->refuseWrites(true);
             model->progress().mark("hw.3");
             defaults->refuseWrites(false);
         },
         Cost::nothing},
        {"two ticks", [this] { model->bumpTick(), model->bumpTick(); }, Cost::nothing},
    };
    EXPECT_GT(checkAgainstFresh("start"), 0u);
    EXPECT_EQ(checkAgainstFresh("start, asked again"), 0u);
    for (const Step& step : steps) {
        const std::uint64_t recounts = model->progressSums().recounts();
        step.act();
        const std::uint64_t computed = checkAgainstFresh(step.name);
        const std::uint64_t recounted = model->progressSums().recounts() - recounts;
        switch (step.cost) {
        case Cost::nothing:
            EXPECT_EQ(computed, 0u) << step.name;
            EXPECT_EQ(recounted, 0u) << step.name;
            break;
        case Cost::newChoice:
            EXPECT_GT(computed, 0u) << step.name;
            EXPECT_EQ(recounted, 0u) << step.name;
            break;
        case Cost::recount:
            EXPECT_GT(computed, 0u) << step.name;
            EXPECT_EQ(recounted, 1u) << step.name;
            break;
        }
    }
    // The marks did reach the figures: 2 hardware and 1 mathematics exercise of 7.
    EXPECT_EQ(model->progressSums().overall({"wifi", "chip", "function"}),
              (ProgressSum{3, 7, 3, 7}));
}

TEST_F(ProgressSumsTest, SubjectsWithOneTargetShareAFigureAndKeySetsKeepTheirOwn) {
    const J hardware = J::parse(R"({"icon": "chip", "target": "hwyears"})").value_or(J());
    const J hardwareMap = J::parse(R"({"icon": "other", "target": "hwyears"})").value_or(J());
    ProgressSums& sums = model->progressSums();
    model->progress().mark("hw.2");
    const std::uint64_t before = sums.computations();
    EXPECT_EQ(sums.subject(hardware), (ProgressSum{1, 4, 0, 0}));
    EXPECT_EQ(sums.subject(hardwareMap), (ProgressSum{1, 4, 0, 0}));
    EXPECT_EQ(sums.computations() - before, 1u);

    const ProgressSum both = sums.overall({"wifi", "chip"});
    const ProgressSum networkOnly = sums.overall({"wifi"});
    EXPECT_EQ(both, (ProgressSum{1, 6, 1, 6}));
    EXPECT_EQ(networkOnly, (ProgressSum{0, 2, 0, 2}));
    EXPECT_EQ(sums.overall({"wifi", "chip"}), both);
    EXPECT_EQ(sums.computations() - before, 3u);
}

TEST_F(ProgressSumsTest, TheHomeAndStatisticsRebuildOnATickWithoutComputingAgain) {
    for (const bool statistics : {false, true}) {
        SCOPED_TRACE(statistics ? "statistics" : "home");
        if (statistics)
            show([](AppModel& m) { return ui::Node(StatsScreen{&m}); });
        else
            show([](AppModel& m) { return ui::Node(PracticeHome{&m}); });
        const std::uint64_t shown = model->progressSums().computations();
        model->bumpTick();
        host.update();
        EXPECT_EQ(model->progressSums().computations(), shown);

        model->progress().mark(statistics ? "net.2" : "net.1");
        model->bumpTick();
        host.update();
        EXPECT_GT(model->progressSums().computations(), shown);
    }
    // 2 of 7 counted exercises: what the screen shows came from the new figures.
    EXPECT_TRUE(has("28 %"));
}

} // namespace
} // namespace qb::test
