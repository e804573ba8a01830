/*
 * Copies the subjects flagged open into a new list, leaving the input untouched.
 */
#include "onboarding/OpenSubjects.h"

namespace qb {

std::vector<J> openSubjects(const std::vector<J>& subjects) {
    std::vector<J> open;
    for (const J& subject : subjects)
        if (subject.boolean("open"))
            open.push_back(subject);
    return open;
}

} // namespace qb
