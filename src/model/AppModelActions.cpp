/*
 * Carries out actions on videos, books, mistakes and appearance by writing to a store and updating
 * the published fields that views watch. Changes inside the progress, streak and mistake stores
 * are followed by bumpTick. Opening a video or the tutorial first closes the other overlays, so
 * the new one is not left competing with them.
 */
#include "core/stores/MistakeStore.h"
#include "core/stores/ProgressStore.h"
#include "core/stores/StreakStore.h"
#include "model/AppModel.h"
#include "platform/KeyValueStore.h"
#include "theme/Palette.h"
#include "theme/RouteSubject.h"

#include <string>

namespace qb {

Accent AppModel::accent(const Route& route) const {
    // A route with a subject takes that subject's colour, toned for the current mode; other routes
    // use the theme's accent.
    if (const auto subject = routeSubject(route))
        return makeAccent(subject->hex, toneFor(mode()));
    return themePalette(mode()).accent;
}

void AppModel::applyMode(ColorMode newMode) {
    animate(Motion::modeSwitch, [&] { mode.set(newMode); });
    m_progress->setMode(newMode);
}

void AppModel::openVideo(InteractiveVideo video) {
    streakModal.set(std::nullopt);
    leaderboardOpen.set(false);
    quillAiOpen.set(false);
    schoolPickerOpen.set(false);
    // A fresh pointer differs from the one held before, so opening the same video again still
    // notifies observers.
    activeVideo.set(std::make_shared<const InteractiveVideo>(std::move(video)));
}

void AppModel::markVideoWatched(std::string_view id) {
    // Read before the mark is written; afterwards a first viewing could not be told from a repeat.
    const bool watchedBefore = m_progress->isVideoWatched(id);
    m_progress->markVideoWatched(id);
    // Either way `tick` grows by exactly one.
    if (!watchedBefore)
        recordStreakActivity();
    else
        bumpTick();
}

void AppModel::recordStreakActivity() {
    if (const auto ignition = m_streak->recordToday())
        streakModal.set(
            StreakModal::ignited(ignition->previous, ignition->current, ignition->earnedFreeze));
    bumpTick();
}

void AppModel::openTutorial() {
    streakModal.set(std::nullopt);
    leaderboardOpen.set(false);
    quillAiOpen.set(false);
    schoolPickerOpen.set(false);
    tutorialOpen.set(true);
}

void AppModel::markBookQuiz(std::string_view bookId) {
    // The id sits in the middle of the key: "emma" is marked as "book.emma.quiz".
    m_progress->mark("book." + std::string(bookId) + ".quiz");
    bumpTick();
}

void AppModel::markBookPlot(std::string_view bookId) {
    m_progress->mark("book." + std::string(bookId) + ".plot");
    bumpTick();
}

void AppModel::dismissChangelog() {
    m_defaults->setText(seenCommitKey, m_buildCommit);
    animate(Motion::settle, [&] { showChangelog.set(false); });
}

// The streak step is repeated here because calling recordStreakActivity would bump the tick a
// second time.
void AppModel::resolveMistake(std::string_view id) {
    // Reviewing counts as study activity, whether or not the id is still recorded.
    if (const auto ignition = m_streak->recordToday())
        streakModal.set(
            StreakModal::ignited(ignition->previous, ignition->current, ignition->earnedFreeze));
    m_mistakes->resolve(id);
    bumpTick();
}

void AppModel::clearMistakes() {
    m_mistakes->clear();
    bumpTick();
}

} // namespace qb
