#pragma once

#include "account/AccountState.h"
#include "account/AccountSync.h"
#include "account/UpdateState.h"
#include "account/Updater.h"
#include "core/content/ColorMode.h"
#include "core/content/Content.h"
#include "core/content/ContentLoading.h"
#include "core/content/UiLang.h"
#include "core/routes/Route.h"
#include "core/stores/LeaderboardEntry.h"
#include "core/stores/LeaderboardSort.h"
#include "core/stores/QuillAiContext.h"
#include "core/stores/QuillAiMessage.h"
#include "core/video/InteractiveVideo.h"
#include "model/AppTab.h"
#include "model/Published.h"
#include "model/StreakModal.h"
#include "theme/Accent.h"
#include "theme/Motion.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

class Calendar;
class Clock;
class KeyValueStore;
class LeaderboardStore;
class MainQueue;
class MistakeStore;
class ProgressStore;
class ProgressSums;
class QuillAiStore;
class StreakStore;
class WorkQueue;
class WatchedKeyValueStore;

// What the model is built over: the clock and calendar, the content file, the release the
// update checker watches, and what the stores and services work with (the main queue, the
// saved state, the network, the browser, the credential store).
struct AppModelSetup {
    std::shared_ptr<const Clock> clock;
    std::shared_ptr<const Calendar> calendar;
    std::filesystem::path contentFile;
    UpdaterSettings updater;
    AccountServices services;
    // Content already loading (the program starts it first thing); when not valid, the model
    // reads contentFile itself.
    ContentLoading content = {};
};

using SubjectKeys = std::set<std::string>;

// A subject of the content with what the screens look it up by, read from the document once.
struct ContentSubject {
    J subject;
    std::string key; // its "icon"
    // Open subjects are the ones with a tile on the home and a chip in the picker.
    bool open = false;
};

// The one model of the app. It owns the content, the stores and the services, and holds the
// interface state every screen reads: the tab, the practice path, which sheet is open, colour
// mode and language, the school profile, the update and account status, and the leaderboard
// and assistant state.
//
// Published fields notify the model's observers when they change; views subscribe through
// observers() and rebuild. The stores publish nothing: whatever changes saved state on the
// screens' behalf then increments `tick`, and observing views read the stores again.
//
// Main thread only. Callbacks handed to the main queue and to background work hold the model
// weakly and do nothing once it is gone.
class AppModel final {
public:
    explicit AppModel(AppModelSetup setup);
    ~AppModel();
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    ModelObservers& observers() { return m_observers; }

    // Expires when the model is destroyed: delayed work of the views holds this, not the model.
    std::weak_ptr<AppModel*> lifetime() const { return m_self; }

    // Animated changes (colour mode, school set-up card, changelog card) go through this; the
    // root view installs the ui layer's animation. Without one the change simply happens.
    using Animator = std::function<void(const MotionTiming&, const std::function<void()>&)>;
    void setAnimator(Animator animator) { m_animator = std::move(animator); }

    const Content& content() const { return *m_content; }
    std::shared_ptr<const Content> sharedContent() const { return m_content; }
    ProgressStore& progress() const { return *m_progress; }
    // The progress figures of the home, statistics and leaderboard, kept until the saved state
    // changes.
    ProgressSums& progressSums() const { return *m_progressSums; }
    MistakeStore& mistakes() const { return *m_mistakes; }
    StreakStore& streak() const { return *m_streak; }
    LeaderboardStore& leaderboard() const { return *m_leaderboard; }
    QuillAiStore& quillAi() const { return *m_quillAi; }
    Updater& updater() const { return *m_updater; }
    AccountSync& accountSync() const { return *m_accountSync; }
    KeyValueStore& defaults() const { return *m_defaults; }

private:
    // Declared before the fields that notify it.
    ModelObservers m_observers;

public:
    // Observable state, in the order the screens know it.
    Published<ColorMode> mode{m_observers, ColorMode::dark};
    Published<UiLang> lang{m_observers, UiLang::cs};
    Published<std::string> schoolType{m_observers, "all"};
    Published<bool> schoolConfigured{m_observers, false};
    Published<SubjectKeys> customSubjects{m_observers, {}};
    Published<bool> schoolPickerOpen{m_observers, false};
    Published<bool> tutorialOpen{m_observers, false};
    // The video of the player sheet; none while the sheet is closed.
    Published<std::shared_ptr<const InteractiveVideo>> activeVideo{m_observers, nullptr};
    Published<AppTab> tab{m_observers, AppTab::practice};
    // The practice tab's stack above its home; empty for the home itself.
    Published<std::vector<Route>> practicePath{m_observers, {}};
    Published<std::int64_t> tick{m_observers, 0};
    // The search tab's last query while the app runs; not saved.
    Published<std::string> searchQuery{m_observers, {}};
    Published<UpdateState> update;
    Published<AccountState> account{m_observers, {}};
    Published<bool> showChangelog{m_observers, false};
    Published<std::optional<StreakModal>> streakModal{m_observers, std::nullopt};
    Published<bool> leaderboardOpen{m_observers, false};
    Published<LeaderboardSort> leaderboardSort{m_observers, LeaderboardSort::xp};
    Published<bool> leaderboardLoading{m_observers, false};
    Published<bool> leaderboardLive{m_observers, false};
    Published<std::optional<std::vector<LeaderboardEntry>>> remoteLeaderboard{m_observers,
                                                                              std::nullopt};
    Published<bool> quillAiOpen{m_observers, false};
    Published<std::optional<QuillAiContext>> quillAiContext{m_observers, std::nullopt};
    Published<std::vector<QuillAiMessage>> quillAiMessages{m_observers, {}};
    Published<bool> quillAiThinking{m_observers, false};
    Published<std::optional<std::string>> quillAiErrorKey{m_observers, std::nullopt};
    Published<bool> quillAiLimitReached{m_observers, false};
    // A change to the saved state could not be written; the learner is told until dismissed.
    Published<bool> saveFailed{m_observers, false};

    // The route most recently navigated to; not observed.
    std::optional<Route> activeRoute;

    // Increments `tick`: saved state changed and observing views should read it again.
    void bumpTick() { tick.set(tick() + 1); }

    // Navigation.
    void go(const Route& route);
    void applyPracticeRoute(const Route& route, bool replace);
    void schedulePracticePath(std::vector<Route> path);
    void openFromSearch(std::string_view page);
    std::int64_t pathGeneration() const { return m_pathGeneration; }

    // Theme.
    Accent accent(const Route& route) const;
    void applyMode(ColorMode mode);

    // Videos, streak and tutorial.
    void openVideo(InteractiveVideo video);
    void markVideoWatched(std::string_view id);
    void recordStreakActivity();
    void openTutorial();

    // School profile. The active keys are kept until the school type or the chosen subjects
    // change: every screen asks for them on every rebuild.
    const SubjectKeys& activeSubjectKeys() const;
    const std::vector<J>& activeSubjects() const;
    // The active subjects among `contentSubjects()`, in the same order.
    const std::vector<const ContentSubject*>& activeContentSubjects() const;
    // Every subject of the content in its order, and the keys of the open ones; the content
    // never changes, so both are read once.
    const std::vector<ContentSubject>& contentSubjects() const;
    const SubjectKeys& openSubjectKeys() const;
    std::string schoolDisplayName() const;
    std::string schoolIconKey() const;
    void selectSchoolType(std::string_view id);
    void toggleSubjectInSchedule(std::string_view key);
    void dismissSchoolSetup();

    // Books, changelog and mistakes.
    void markBookQuiz(std::string_view bookId);
    void markBookPlot(std::string_view bookId);
    void dismissChangelog();
    void resolveMistake(std::string_view id);
    void clearMistakes();

    // Updates.
    void checkUpdate(bool interactive);
    void installUpdate();

    // Account.
    void signInWithOAuth(const std::string& provider, const std::string& url,
                         const std::string& key);
    void handleAuthCallback(const std::string& url);
    void cancelAccountAuth();
    void signOutAccount();
    void syncAccount(bool interactive);
    void applyAccountResult(AccountState state, std::optional<AccountSync::CompletedKeys> merged);
    void syncSchoolProfileFromCloud();

    // Leaderboard. The rows are kept until the learner's own row, the live rows or the order
    // change: ranking them again on every rebuild of the statistics cost more than the rest.
    LeaderboardEntry localLeaderboardEntry() const;
    const std::vector<LeaderboardEntry>& leaderboardEntries() const;
    void openLeaderboard();
    void refreshLeaderboard();

    // Study assistant.
    static constexpr std::int64_t quillAiDailyAllowance = 25;
    void openQuillAi(std::optional<QuillAiContext> context, std::optional<std::string> autoPrompt);
    void sendQuillAiMessage(std::string_view text);
    void clearQuillAiChat();
    std::int64_t quillAiMsgSeq() const { return m_quillAiMsgSeq; }

    // Background work of the screens: documents (PDF cheat sheets) are rendered and written on
    // this serial queue, started when first asked for; their results come back through the
    // main queue, holding whatever they report to weakly.
    WorkQueue& documentQueue();
    MainQueue& mainQueue() const { return m_mainQueue; }

    // Saved keys the model keeps itself.
    static constexpr std::string_view seenCommitKey = "seen_commit";

private:
    // A callback that runs `body` with the model while it exists and does nothing after.
    template <typename Body>
    auto weakly(Body body) const {
        return [self = std::weak_ptr<AppModel*>(m_self), body = std::move(body)](auto&&... args) {
            if (auto model = self.lock())
                body(**model, std::forward<decltype(args)>(args)...);
        };
    }

    void animate(const MotionTiming& timing, const std::function<void()>& change);
    void onProgressMarked();
    // Sends the school profile to the cloud for a signed-in learner.
    void uploadSchoolProfile();
    void setSchoolConfiguredSaved();
    void applySchoolProfile(const SchoolProfileFetch& fetched);
    AccountSync::ResultCallback accountResultCallback() const;
    // The stored session, once the check begun at start has read it.
    void applyStoredSession(AccountState state);
    void applyQuillAiReply(const QuillAiReply& reply,
                           const std::optional<QuillAiContext>& askedAbout);
    // Every subject key of the content.
    const SubjectKeys& allSubjectKeys() const;
    SubjectKeys computeActiveSubjectKeys() const;
    // The content's subjects and their keys, gathered on first use.
    struct SubjectIndex {
        std::vector<ContentSubject> subjects;
        SubjectKeys all;
        SubjectKeys open;
    };
    const SubjectIndex& subjectIndex() const;
    mutable std::optional<SubjectIndex> m_subjectIndex;

    // The active keys and subjects, and the revisions of the school type and chosen subjects
    // they were worked out from: they are kept until one of those changes.
    struct ActiveSubjects {
        std::uint64_t schoolTypeRevision = 0;
        std::uint64_t customSubjectsRevision = 0;
        SubjectKeys keys;
        std::vector<J> subjects;
        // Into the subject index, which stays as it is once read.
        std::vector<const ContentSubject*> entries;
    };
    const ActiveSubjects& currentActiveSubjects() const;
    mutable std::optional<ActiveSubjects> m_activeSubjects;

    // The leaderboard's rows and what they were ranked from.
    struct RankedLeaderboard {
        LeaderboardEntry local;
        std::uint64_t remoteRevision = 0;
        LeaderboardSort sort = LeaderboardSort::xp;
        std::vector<LeaderboardEntry> entries;
    };
    mutable std::optional<RankedLeaderboard> m_rankedLeaderboard;

    std::shared_ptr<AppModel*> m_self;
    MainQueue& m_mainQueue;
    std::shared_ptr<WatchedKeyValueStore> m_watchedDefaults;
    std::shared_ptr<KeyValueStore> m_defaults;
    Animator m_animator;
    // This build's source commit, for the changelog card.
    std::string m_buildCommit;

    std::shared_ptr<const Content> m_content;
    std::unique_ptr<ProgressStore> m_progress;
    std::unique_ptr<ProgressSums> m_progressSums;
    std::unique_ptr<MistakeStore> m_mistakes;
    std::unique_ptr<StreakStore> m_streak;
    std::unique_ptr<LeaderboardStore> m_leaderboard;
    std::unique_ptr<QuillAiStore> m_quillAi;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<AccountSync> m_accountSync;
    std::unique_ptr<WorkQueue> m_documentQueue;

    std::int64_t m_pathGeneration = 0;
    std::int64_t m_quillAiMsgSeq = 0;
    // A background sync was asked for while the stored session was being checked.
    bool m_syncWhenChecked = false;
};

} // namespace qb
