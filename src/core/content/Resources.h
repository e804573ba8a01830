#pragma once

#include <filesystem>

namespace qb {

// The folder of the program's read-only resources (content.json, the web shell's assets,
// fonts and icons): $QUILLBROOK_RESOURCES when set and not empty, else the folder the build
// was configured with.
std::filesystem::path resourceDirectory();

// The folder of the installed npm packages the program serves (fonts, icons, the page's
// libraries): $QUILLBROOK_NODE_MODULES when set and not empty, else beside the resources.
std::filesystem::path packageDirectory();

} // namespace qb
