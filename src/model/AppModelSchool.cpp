/*
 * Decides which subjects the learner sees, from the chosen school type or a custom selection, and
 * records changes to that choice. Reads go through two caches: an index of the content's subjects,
 * built once, and the active subjects, rebuilt when the school type or custom list changes
 * revision. selectSchoolType and toggleSubjectInSchedule update the published fields first, then
 * the progress store, then the configured flag, and finally upload the profile, which does nothing
 * while signed out.
 */
#include "core/stores/ProgressStore.h"
#include "model/AppModel.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <iterator>

namespace qb {

namespace {

constexpr std::string_view customSchool = "custom";
constexpr std::string_view allSchool = "all";

// std::set_intersection needs both inputs sorted in the same order, which SubjectKeys has to
// provide. {art, math} and {latin, math} give {math}.
SubjectKeys intersection(const SubjectKeys& a, const SubjectKeys& b) {
    SubjectKeys both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(both, both.end()));
    return both;
}

} // namespace

const AppModel::SubjectIndex& AppModel::subjectIndex() const {
    // The content never changes, so its subjects are read once.
    if (!m_subjectIndex) {
        SubjectIndex index;
        for (const J& subject : m_content->subjects) {
            ContentSubject entry{.subject = subject,
                                 .key = subject.str("icon"),
                                 .open = subject.boolean("open", false)};
            // A subject without an icon key stays in the list but in neither key set, so it can't
            // become active or be toggled.
            if (!entry.key.empty()) {
                index.all.insert(entry.key);
                if (entry.open)
                    index.open.insert(entry.key);
            }
            // Moved last, because the key is still read above.
            index.subjects.push_back(std::move(entry));
        }
        m_subjectIndex = std::move(index);
    }
    return *m_subjectIndex;
}

const std::vector<ContentSubject>& AppModel::contentSubjects() const {
    return subjectIndex().subjects;
}

const SubjectKeys& AppModel::openSubjectKeys() const {
    return subjectIndex().open;
}

const SubjectKeys& AppModel::allSubjectKeys() const {
    return subjectIndex().all;
}

const AppModel::ActiveSubjects& AppModel::currentActiveSubjects() const {
    // Comparing two revisions avoids comparing the key sets on each read. Code that changes either
    // field needs no reset of this cache.
    if (!m_activeSubjects || m_activeSubjects->schoolTypeRevision != schoolType.revision() ||
        m_activeSubjects->customSubjectsRevision != customSubjects.revision()) {
        ActiveSubjects active{.schoolTypeRevision = schoolType.revision(),
                              .customSubjectsRevision = customSubjects.revision(),
                              .keys = computeActiveSubjectKeys(),
                              .subjects = {},
                              .entries = {}};
        for (const ContentSubject& entry : contentSubjects()) {
            if (!entry.key.empty() && active.keys.contains(entry.key)) {
                active.subjects.push_back(entry.subject);
                // These pointers lead into the subject index, which is not rebuilt once made, so
                // they outlive a rebuild of the active subjects.
                active.entries.push_back(&entry);
            }
        }
        m_activeSubjects = std::move(active);
    }
    return *m_activeSubjects;
}

const SubjectKeys& AppModel::activeSubjectKeys() const {
    return currentActiveSubjects().keys;
}

SubjectKeys AppModel::computeActiveSubjectKeys() const {
    const SubjectKeys& all = allSubjectKeys();
    if (all.empty())
        return all;
    // A profile that would leave no subject active shows them all.
    if (schoolType() == customSchool) {
        // Intersecting drops saved keys that the content lacks: with content {art, math}, a choice
        // of {latin, math} shows math, and {latin} alone shows both.
        SubjectKeys chosen = intersection(all, customSubjects());
        return chosen.empty() ? all : chosen;
    }
    const auto type = m_content->schoolType(schoolType());
    // A school type the content does not know also shows all subjects.
    if (!type)
        return all;
    const auto listed = type->strs("subjects");
    SubjectKeys chosen = intersection(all, SubjectKeys(listed.begin(), listed.end()));
    return chosen.empty() ? all : chosen;
}

const std::vector<J>& AppModel::activeSubjects() const {
    return currentActiveSubjects().subjects;
}

const std::vector<const ContentSubject*>& AppModel::activeContentSubjects() const {
    return currentActiveSubjects().entries;
}

std::string AppModel::schoolDisplayName() const {
    if (schoolType() == customSchool)
        return m_content->tr("school_custom_name", lang());
    if (const auto type = m_content->schoolType(schoolType()))
        return m_content->tr(type->str("titleKey"), lang());
    return m_content->tr("school_type_all", lang());
}

std::string AppModel::schoolIconKey() const {
    if (schoolType() == customSchool)
        return "gear";
    if (const auto type = m_content->schoolType(schoolType())) {
        if (auto icon = type->str("icon"); !icon.empty())
            return icon;
    }
    return "squares";
}

void AppModel::setSchoolConfiguredSaved() {
    schoolConfigured.set(true);
    // Every tap in the picker passes here: a flag already saved is not written again.
    if (!m_defaults->getBool(ProgressStore::schoolConfiguredKey))
        m_defaults->setBool(ProgressStore::schoolConfiguredKey, true);
}

void AppModel::selectSchoolType(std::string_view id) {
    // An unknown id ends up as "all", so the value stored is one the other methods can handle.
    std::string chosen(allSchool);
    if (id == customSchool)
        chosen = customSchool;
    else if (const auto type = m_content->schoolType(id))
        chosen = type->str("id");
    schoolType.set(chosen);
    if (chosen != customSchool) {
        // Leaving the custom type clears its list in both the field and the store. Selecting
        // custom keeps the list as it is; while that is empty, all subjects stay active.
        customSubjects.set({});
        m_progress->setCustomSubjects({});
    }
    m_progress->setSchoolType(chosen);
    setSchoolConfiguredSaved();
    uploadSchoolProfile();
    bumpTick();
}

void AppModel::toggleSubjectInSchedule(std::string_view key) {
    const SubjectKeys& all = allSubjectKeys();
    const std::string subject(key);
    if (!all.contains(subject))
        return;
    // A copy, since activeSubjectKeys returns a reference into the cache, which must not be edited
    // and may be rebuilt once the fields below change.
    SubjectKeys active = activeSubjectKeys();
    if (active.contains(subject)) {
        // The last active subject stays, and so does the last open one among them: subjects
        // that are not open show nothing, and the home would be left without a tile.
        const SubjectKeys& open = openSubjectKeys();
        // With active {a, b, c} and open {a}, removing a is refused because it is the only open
        // one left, while b can go.
        const bool lastOpen = open.contains(subject) && intersection(active, open).size() < 2;
        if (active.size() < 2 || lastOpen)
            return;
        active.erase(subject);
    } else {
        active.insert(subject);
    }
    // A full selection is saved as "all" with an empty list, so switching the last missing subject
    // on leaves custom mode. Switching one off from "all" stores the remaining subjects as a
    // custom list.
    if (active == all) {
        schoolType.set(std::string(allSchool));
        customSubjects.set({});
    } else {
        schoolType.set(std::string(customSchool));
        customSubjects.set(active);
    }
    m_progress->setSchoolChoice(schoolType(), customSubjects());
    setSchoolConfiguredSaved();
    uploadSchoolProfile();
    bumpTick();
}

// Closes the setup without changing the choice: the current school type and subjects are uploaded
// as they stand.
void AppModel::dismissSchoolSetup() {
    animate(Motion::settle, [&] { schoolConfigured.set(true); });
    m_defaults->setBool(ProgressStore::schoolConfiguredKey, true);
    uploadSchoolProfile();
}

} // namespace qb
