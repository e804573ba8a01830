#include "core/content/Resources.h"

#include "core/content/BuildConfig.h"

#include <cstdlib>

namespace qb {

std::filesystem::path resourceDirectory() {
    // Read once per call: the environment is set before the program starts and tests may
    // point it elsewhere.
    if (const char* configured = std::getenv("QUILLBROOK_RESOURCES"); configured && *configured)
        return configured;
    return std::filesystem::path(buildResourceDirectory());
}

std::filesystem::path packageDirectory() {
    if (const char* configured = std::getenv("QUILLBROOK_NODE_MODULES"); configured && *configured)
        return configured;
    return resourceDirectory().parent_path() / "node_modules";
}

} // namespace qb
