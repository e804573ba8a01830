#pragma once

#include <optional>
#include <set>
#include <string>

namespace qb {

// The outcome of reading the learner's school profile from the backend. "No profile" is an
// answer of the server and lets this device seed the cloud; a failure must not.
struct SchoolProfileFetch {
    enum class Outcome {
        found,     // a school type (and the custom subjects, possibly none)
        noProfile, // the server holds no profile for the learner
        failed,    // not signed in, no configuration, or no usable answer
    };

    Outcome outcome = Outcome::failed;
    std::optional<std::string> schoolType;
    std::optional<std::set<std::string>> customSubjects;

    bool operator==(const SchoolProfileFetch&) const = default;
};

} // namespace qb
