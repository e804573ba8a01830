#include "home/ShownSubjectCount.h"

#include "home/SubjectOrder.h"
#include "model/AppModel.h"

#include <algorithm>
#include <vector>

namespace qb {

ShownSubjectCount shownSubjectCount(const AppModel& vm) {
    const JList& subjects = vm.content().subjects;
    const std::vector<J>& active = vm.activeSubjects();
    return {
        static_cast<std::int64_t>(std::count_if(active.begin(), active.end(), isOpenSubject)),
        static_cast<std::int64_t>(std::count_if(subjects.begin(), subjects.end(), isOpenSubject))};
}

} // namespace qb
