#include "core/stores/ProgressStore.h"
#include "model/AppModel.h"
#include "platform/KeyValueStore.h"

#include <utility>

namespace qb {

AccountSync::ResultCallback AppModel::accountResultCallback() const {
    return weakly(
        [](AppModel& model, AccountState state, std::optional<AccountSync::CompletedKeys> merged) {
            model.applyAccountResult(std::move(state), std::move(merged));
        });
}

void AppModel::signInWithOAuth(const std::string& provider, const std::string& url,
                               const std::string& key) {
    m_accountSync->signInWithOAuth(provider, url, key, m_progress->completedIds(),
                                   accountResultCallback());
}

void AppModel::handleAuthCallback(const std::string& url) {
    m_accountSync->handleAuthCallback(url, m_progress->completedIds(), accountResultCallback());
}

void AppModel::cancelAccountAuth() {
    m_accountSync->cancelAuth(
        weakly([](AppModel& model, AccountState state) { model.account.set(std::move(state)); }));
}

void AppModel::signOutAccount() {
    m_accountSync->signOut(weakly([](AppModel& model, AccountState state) {
        model.account.set(std::move(state));
        model.bumpTick();
    }));
}

void AppModel::applyStoredSession(AccountState state) {
    // Anything that reported since (a sign-in from a link) knows better.
    if (!account().isChecking())
        return;
    account.set(std::move(state));
    if (std::exchange(m_syncWhenChecked, false))
        syncAccount(false);
}

void AppModel::syncAccount(bool interactive) {
    if (!interactive && account().isChecking()) {
        // The first screen's sync, or a completion's, once the stored session is known.
        m_syncWhenChecked = true;
        return;
    }
    if (!interactive) {
        // A background sync of a signed-out learner does nothing at all.
        if (!account().isSignedIn)
            return;
        syncSchoolProfileFromCloud();
    }
    m_accountSync->sync(m_progress->completedIds(), interactive, accountResultCallback());
}

void AppModel::applyAccountResult(AccountState state,
                                  std::optional<AccountSync::CompletedKeys> merged) {
    const bool wasSignedIn = account().isSignedIn;
    const bool nowSignedIn = state.isSignedIn;
    account.set(std::move(state));
    if (merged && m_progress->mergeCompletedIds(*merged))
        bumpTick();
    // The end of a sign-in brings the learner's school profile from the cloud.
    if (nowSignedIn && !wasSignedIn)
        syncSchoolProfileFromCloud();
}

void AppModel::syncSchoolProfileFromCloud() {
    if (!account().isSignedIn)
        return;
    m_accountSync->fetchSchoolProfileIfSignedIn(weakly(
        [](AppModel& model, SchoolProfileFetch fetched) { model.applySchoolProfile(fetched); }));
}

void AppModel::applySchoolProfile(const SchoolProfileFetch& fetched) {
    using Outcome = SchoolProfileFetch::Outcome;
    if (fetched.outcome == Outcome::found && fetched.schoolType && !fetched.schoolType->empty()) {
        // The server's profile replaces the local one.
        schoolType.set(*fetched.schoolType);
        customSubjects.set(fetched.customSubjects.value_or(SubjectKeys{}));
        schoolConfigured.set(true);
        m_progress->setSchoolType(schoolType());
        m_progress->setCustomSubjects(customSubjects());
        m_defaults->setBool(ProgressStore::schoolConfiguredKey, true);
        bumpTick();
        return;
    }
    // Only a server that holds no profile is seeded from this device; after a failed read the
    // cloud may well hold a profile that an upload would overwrite.
    if (fetched.outcome == Outcome::noProfile && schoolConfigured())
        m_accountSync->saveSchoolProfileIfSignedIn(schoolType(), customSubjects());
}

void AppModel::uploadSchoolProfile() {
    if (account().isSignedIn)
        m_accountSync->saveSchoolProfileIfSignedIn(schoolType(), customSubjects());
}

} // namespace qb
