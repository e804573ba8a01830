#include "home/ShownSubjectCount.h"

#include "model/AppModel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qb {

ShownSubjectCount shownSubjectCount(const AppModel& vm) {
    // Both from what the model keeps: every rebuild of the home and the picker asks.
    const SubjectKeys& open = vm.openSubjectKeys();
    const SubjectKeys& active = vm.activeSubjectKeys();
    const std::vector<ContentSubject>& subjects = vm.contentSubjects();
    return {static_cast<std::int64_t>(
                std::count_if(active.begin(), active.end(),
                              [&open](const std::string& key) { return open.contains(key); })),
            static_cast<std::int64_t>(
                std::count_if(subjects.begin(), subjects.end(),
                              [](const ContentSubject& subject) { return subject.open; }))};
}

} // namespace qb
