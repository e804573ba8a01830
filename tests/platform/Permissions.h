#pragma once

#include <filesystem>
#include <sys/stat.h>

namespace qb {

// The permission bits of a file or folder, following links; 0 when there is none.
inline mode_t permissionsOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

} // namespace qb
