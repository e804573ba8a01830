/*
 * Checks what the model holds right after it is built: over an empty store, over saved values, and
 * over content that is missing or broken. The store, the content text and the build commit are
 * prepared on the fixture before start(), because the model takes them in while starting. Calling
 * start() again over the same store stands for a restart. The later tests follow a completed key
 * through to the streak sheet, and a published field through to its observers.
 */
#include "core/stores/ProgressStore.h"
#include "core/stores/StreakStore.h"
#include "model/AppModelFixture.h"

#include <gtest/gtest.h>

namespace {

using qb::AppTab;
using qb::ColorMode;
using qb::ProgressStore;
using qb::UiLang;

class Startup : public qb::test::AppModelFixture {};

TEST_F(Startup, AFreshLearnerStartsOnThePracticeHomeWithTheTutorialOpen) {
    auto& m = start();
    EXPECT_EQ(m.tab(), AppTab::practice);
    EXPECT_TRUE(m.practicePath().empty());
    EXPECT_TRUE(m.tutorialOpen());
    EXPECT_FALSE(m.schoolPickerOpen());
    EXPECT_FALSE(m.leaderboardOpen());
    EXPECT_FALSE(m.quillAiOpen());
    EXPECT_FALSE(m.streakModal().has_value());
    EXPECT_EQ(m.activeVideo(), nullptr);
    EXPECT_EQ(m.tick(), 0);
    EXPECT_EQ(m.pathGeneration(), 0);
    EXPECT_EQ(m.quillAiMsgSeq(), 0);
    EXPECT_EQ(m.leaderboardSort(), qb::LeaderboardSort::xp);
    EXPECT_FALSE(m.activeRoute.has_value());
    // Idle, naming the running version, with nothing to install.
    EXPECT_EQ(m.update(), qb::UpdateState::idle("1.6"));
    EXPECT_EQ(m.update().messageKey, "update_current");
    EXPECT_FALSE(m.update().canInstall);
    EXPECT_EQ(m.schoolType(), "all");
    EXPECT_FALSE(m.schoolConfigured());
    EXPECT_EQ(m.content().subjects.size(), 6u);
}

TEST_F(Startup, ContentAlreadyLoadingIsTakenInsteadOfTheFileAndShownWithTheSavedState) {
    // Saved state is read beside the loaded content as before.
    defaults->setBool(ProgressStore::schoolConfiguredKey, true);
    auto setup = this->setup();
    auto const other = folder.path() / "other.json";
    std::ofstream(other, std::ios::binary) << R"({"subjects": [{"icon": "net", "title": "Sítě"}],
        "changelog": [{"version": "1.6", "items": ["New things"]}]})";
    setup.content = qb::loadContentInBackground(other.string());
    // Waits for the background load and keeps its result, to check below that the model shares
    // this very object and not a copy.
    auto const loaded = setup.content.get();
    // The file the model would read itself goes away: the loaded content must serve.
    std::filesystem::remove(setup.contentFile);
    model = std::make_unique<qb::AppModel>(std::move(setup));
    EXPECT_EQ(model->sharedContent(), loaded);
    // The fixture's own content has six subjects, so a count of one can come from the other file
    // alone.
    EXPECT_EQ(model->content().subjects.size(), 1u);
    EXPECT_TRUE(model->schoolConfigured());
    EXPECT_TRUE(model->showChangelog());
}

TEST_F(Startup, TheTutorialStaysClosedOnceSeenConfiguredOrStudied) {
    const std::function<void()> histories[] = {
        [&] { defaults->setBool(ProgressStore::tutorialSeenKey, true); },
        [&] { defaults->setBool(ProgressStore::schoolConfiguredKey, true); },
        [&] { start().progress().mergeCompletedIds({"net.1"}); },
    };
    for (const auto& history : histories) {
        // Each history gets an empty store, so it has to keep the tutorial closed by itself. The
        // lambdas reach the store through the fixture and so write to the new one.
        defaults = std::make_shared<qb::MemoryKeyValueStore>();
        history();
        EXPECT_FALSE(start().tutorialOpen());
    }
}

TEST_F(Startup, SavedSettingsAreRead) {
    defaults->setText(ProgressStore::modeKey, "light");
    defaults->setText(ProgressStore::langKey, "en");
    defaults->setText(ProgressStore::schoolTypeKey, "custom");
    defaults->setText(ProgressStore::customSubjectsKey, "chem,net");
    defaults->setBool(ProgressStore::schoolConfiguredKey, true);
    auto& m = start();
    EXPECT_EQ(m.mode(), ColorMode::light);
    EXPECT_EQ(m.lang(), UiLang::en);
    EXPECT_EQ(m.schoolType(), "custom");
    EXPECT_EQ(m.customSubjects(), (qb::SubjectKeys{"chem", "net"}));
    EXPECT_TRUE(m.schoolConfigured());
}

TEST_F(Startup, TheChangelogCardShowsUntilDismissedForThisBuild) {
    EXPECT_TRUE(start().showChangelog()) << "never dismissed";
    model->dismissChangelog();
    EXPECT_FALSE(model->showChangelog());
    EXPECT_EQ(defaults->getText(qb::AppModel::seenCommitKey), buildCommit);
    EXPECT_FALSE(start().showChangelog()) << "same build after a restart";

    // start() runs again over the same saved values, so the longer id stored by the dismissal must
    // match its seven-character form.
    buildCommit = "abcdef1"; // the short form of the same build
    EXPECT_FALSE(start().showChangelog());
    buildCommit = "1234567890abcdef"; // a newer build
    EXPECT_TRUE(start().showChangelog());
}

TEST_F(Startup, NoChangelogCardWithoutAChangelog) {
    contentText = R"({"subjects": [{"icon": "net"}]})";
    EXPECT_FALSE(start().showChangelog());
}

TEST_F(Startup, EmptyOrBrokenContentStillStarts) {
    // No text, an array in place of an object, JSON cut short, and an object without subjects.
    // With no texts loaded either, the school name falls back to its key.
    for (const char* text : {"", "[1, 2]", "{\"subjects\": 5", "{}"}) {
        contentText = text;
        auto& m = start();
        EXPECT_TRUE(m.content().subjects.empty()) << text;
        EXPECT_FALSE(m.showChangelog()) << text;
        EXPECT_TRUE(m.activeSubjectKeys().empty()) << text;
        EXPECT_EQ(m.schoolDisplayName(), "school_type_all") << text;
    }
}

TEST_F(Startup, AppliesTheAutomaticStreakFreeze) {
    // Studied on Sunday and Monday, missed Tuesday (yesterday): a freeze covers it.
    defaults->setText(qb::StreakStore::daysKey, "2024-05-12,2024-05-13");
    // The fixture's today is thus a Wednesday. start() applies the freeze to Tuesday without being
    // asked, and one freeze is left afterwards.
    auto& m = start();
    EXPECT_TRUE(m.streak().isYesterdayFrozen());
    EXPECT_EQ(m.streak().freezesAvailable(), 1);
}

TEST_F(Startup, MarkingRecordsTheDayAndOpensTheStreakSheetOnALaterTurn) {
    auto& m = start();
    // mark() records the day at once but leaves the sheet to a queued block, so the sheet stays
    // closed until the drain.
    m.progress().mark("net.1");
    EXPECT_FALSE(m.streakModal().has_value()) << "not inside the caller";
    EXPECT_TRUE(m.streak().isDoneToday());
    queue.drain();
    ASSERT_TRUE(m.streakModal().has_value());
    EXPECT_EQ(*m.streakModal(), qb::StreakModal::ignited(0, 1, false));
    EXPECT_EQ(m.tick(), 0) << "the caller increments tick, not the hook";

    // A second mark the same day, of a key already done, opens nothing.
    m.streakModal.set(std::nullopt);
    // The sheet was cleared above, so a value after this drain could come from the second mark
    // alone.
    m.progress().mark("net.1");
    queue.drain();
    EXPECT_FALSE(m.streakModal().has_value());
}

TEST_F(Startup, AStreakSheetQueuedForAModelThatIsGoneDoesNothing) {
    start().progress().mark("net.1");
    model.reset();
    EXPECT_EQ(queue.drain(), 1u);
}

TEST_F(Startup, PublishedFieldsNotifyObserversOnlyWhenTheyChange) {
    auto& m = start();
    int notified = 0;
    // The callback refers to notified, so the token is declared after it and goes first when the
    // test ends. The move to search counts one, the repeated set none, and the tick makes two.
    auto token = m.observers().subscribe([&] { ++notified; });
    m.tab.set(AppTab::search);
    m.tab.set(AppTab::search);
    EXPECT_EQ(notified, 1);
    m.bumpTick();
    EXPECT_EQ(notified, 2);
    token.reset();
    m.tab.set(AppTab::practice);
    EXPECT_EQ(notified, 2) << "a dropped token ends the subscription";
}

} // namespace
