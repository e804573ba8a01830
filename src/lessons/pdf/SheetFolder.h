#pragma once

#include "platform/DataFolder.h"

#include <filesystem>
#include <optional>

namespace qb {

// Where exported cheat sheets go, a folder of this user alone: "quillbrook/sheets" in
// $XDG_RUNTIME_DIR when that is set, else a folder made once per run in the system's temporary
// folder ($TMPDIR, else /tmp). Nothing when the folder cannot be made, or what is there is not
// a real folder of this user (never a folder that others share or a symbolic link).
std::optional<std::filesystem::path>
sheetFolder(const EnvironmentLookup& environment = processEnvironment);

} // namespace qb
