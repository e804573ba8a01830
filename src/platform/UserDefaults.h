#pragma once

#include "platform/DataFolder.h"
#include "platform/SqliteKeyValueStore.h"

namespace qb {

// The file of saved state inside the data folder.
inline constexpr const char* userDefaultsFileName = "defaults.sqlite3";

// Opens the learner's saved state in the data folder, creating both when missing.
SqliteKeyValueStore::Opened
openUserDefaults(const EnvironmentLookup& environment = processEnvironment);

} // namespace qb
