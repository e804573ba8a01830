#include "platform/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace qb {

namespace {

std::optional<std::string> nonEmpty(const EnvironmentLookup& environment, std::string_view name) {
    auto value = environment(name);
    if (!value || value->empty())
        return std::nullopt;
    return value;
}

std::optional<std::filesystem::path> homeFolder(const EnvironmentLookup& environment) {
    if (auto home = nonEmpty(environment, "HOME"))
        return std::filesystem::path(*home);
    // No HOME (a service or a stripped environment): the account database knows it.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

} // namespace

std::optional<std::string> processEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> dataFolder(const EnvironmentLookup& environment) {
    if (auto own = nonEmpty(environment, "QUILLBROOK_DATA_DIR"))
        return std::filesystem::path(*own);
    if (auto xdg = nonEmpty(environment, "XDG_DATA_HOME")) {
        std::filesystem::path base(*xdg);
        if (base.is_absolute())
            return base / "quillbrook";
    }
    if (auto home = homeFolder(environment))
        return *home / ".local" / "share" / "quillbrook";
    return std::nullopt;
}

std::optional<std::filesystem::path> cacheFolder(const EnvironmentLookup& environment) {
    if (auto own = nonEmpty(environment, "QUILLBROOK_CACHE_DIR"))
        return std::filesystem::path(*own);
    if (auto xdg = nonEmpty(environment, "XDG_CACHE_HOME")) {
        std::filesystem::path base(*xdg);
        if (base.is_absolute())
            return base;
    }
    if (auto home = homeFolder(environment))
        return *home / ".cache";
    return std::nullopt;
}

std::optional<std::string> createPrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return std::nullopt;
    if (std::filesystem::exists(folder, error))
        return folder.string() + ": not a folder";
    auto parent = folder.parent_path();
    if (!parent.empty() && parent != folder) {
        if (auto failed = createPrivateFolder(parent))
            return failed;
    }
    if (std::filesystem::create_directory(folder, error) && !error) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        return std::nullopt;
    }
    if (std::filesystem::is_directory(folder))
        return std::nullopt;
    return folder.string() + ": " + (error ? error.message() : "not a folder");
}

} // namespace qb
