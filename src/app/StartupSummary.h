#pragma once

#include "platform/DataFolder.h"

#include <filesystem>
#include <string>

namespace qb {

struct StartupSummary {
    bool ok = false;
    std::string line; // the summary, or why the saved state could not be opened
};

// Loads the content and the learner's saved state and sums them up in one line. Stands in
// for the program's screens until they exist.
StartupSummary summarizeStartup(const std::filesystem::path& contentFile,
                                const EnvironmentLookup& environment = processEnvironment);

} // namespace qb
