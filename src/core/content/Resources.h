#pragma once

#include <filesystem>

namespace qb {

// The folder of the program's read-only resources (content.json, the web shell's assets,
// fonts and icons): $QUILLBROOK_RESOURCES when set and not empty, else the folder the build
// was configured with.
std::filesystem::path resourceDirectory();

} // namespace qb
