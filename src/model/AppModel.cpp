#include "model/AppModel.h"

#include "core/stores/LeaderboardStore.h"
#include "core/stores/MistakeStore.h"
#include "core/stores/ProgressStore.h"
#include "core/stores/ProgressSums.h"
#include "core/stores/QuillAiStore.h"
#include "core/stores/StreakStore.h"
#include "model/SameBuild.h"
#include "platform/KeyValueStore.h"
#include "platform/MainQueue.h"
#include "platform/WatchedKeyValueStore.h"
#include "platform/WorkQueue.h"

namespace qb {

AppModel::AppModel(AppModelSetup setup)
    : update(m_observers, UpdateState::idle(setup.updater.versionName)),
      m_self(std::make_shared<AppModel*>(this)), m_mainQueue(*setup.services.mainQueue),
      m_watchedDefaults(std::make_shared<WatchedKeyValueStore>(setup.services.defaults)),
      m_defaults(m_watchedDefaults), m_buildCommit(setup.updater.commit) {
    // A change that could not be saved is shown, whichever thread tried to save it.
    m_watchedDefaults->setFailureHandler(
        [queue = &m_mainQueue, failed = weakly([](AppModel& model) {
                                   model.saveFailed.set(true);
                               })] { queue->post(failed); });
    setup.services.defaults = m_defaults;

    // 1-3: the stores over the saved state, then the update checker.
    m_mistakes = std::make_unique<MistakeStore>(m_defaults, setup.clock);
    m_streak = std::make_unique<StreakStore>(m_defaults, setup.clock, setup.calendar);
    m_leaderboard = std::make_unique<LeaderboardStore>(m_defaults);
    m_quillAi = std::make_unique<QuillAiStore>(m_defaults, setup.clock, setup.calendar);
    m_updater = std::make_unique<Updater>(std::move(setup.updater), setup.services.http,
                                          setup.services.browser, m_mainQueue);
    // 4: the constant start values are the fields' own initialisers.

    // 5-6: content (empty when the file cannot be read) and the progress over it.
    m_content =
        setup.content.valid() ? setup.content.get() : Content::load(setup.contentFile.string());
    m_progress = std::make_unique<ProgressStore>(m_defaults, m_content);
    m_progressSums = std::make_unique<ProgressSums>(*m_content, *m_progress);

    // 7: the account client over the content; the account as stored, without a request. Its
    // secrets are read on the account's queue: a keyring slow to answer must not hold the
    // first screen, which shows the account as being checked meanwhile.
    m_accountSync = std::make_unique<AccountSync>(*m_content, std::move(setup.services));
    account.set(m_accountSync->initialState());
    m_accountSync->checkStoredSession(
        weakly([](AppModel& model, AccountState state) { model.applyStoredSession(state); }));

    // 8: saved settings.
    mode.set(m_progress->mode());
    lang.set(m_progress->lang());
    schoolType.set(m_progress->schoolType());
    customSubjects.set(m_progress->customSubjects());
    schoolConfigured.set(m_defaults->getBool(ProgressStore::schoolConfiguredKey));

    // 9-10: the first-run tutorial, and the changelog card of a build not yet acknowledged.
    tutorialOpen.set(m_progress->shouldAutoShowTutorial());
    const std::string seen = m_defaults->getText(seenCommitKey);
    showChangelog.set(!m_content->changelog.empty() && !sameBuild(m_buildCommit, seen));

    // 11-12.
    m_streak->applyAutoFreezeIfNeeded();
    // The freeze stock and the assistant's count for the day are written when first read on a
    // new install or a new day. Read here, they are settled before the first screen; written
    // while it is built, they would move the saved state's revision and every progress figure
    // it kept would be counted again on the next update.
    (void)m_streak->freezesAvailable();
    (void)m_quillAi->usedToday();
    m_progress->setOnMark(weakly([](AppModel& model) { model.onProgressMarked(); }));
}

AppModel::~AppModel() {
    // Nothing queued earlier may reach the model from here on; the account client and the
    // update checker stop their background work before the stores they report into go.
    m_self.reset();
    m_documentQueue.reset();
    m_watchedDefaults->setFailureHandler({});
    m_accountSync.reset();
    m_updater.reset();
}

void AppModel::animate(const MotionTiming& timing, const std::function<void()>& change) {
    if (m_animator)
        m_animator(timing, change);
    else
        change();
}

void AppModel::onProgressMarked() {
    const auto ignition = m_streak->recordToday();
    syncAccount(false);
    // The sheet opens on a later turn, after the screen that marked has finished its own work.
    if (ignition)
        m_mainQueue.post(weakly([ignition = *ignition](AppModel& model) {
            model.streakModal.set(
                StreakModal::ignited(ignition.previous, ignition.current, ignition.earnedFreeze));
        }));
}

} // namespace qb
