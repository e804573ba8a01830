#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Reads one environment variable; absent when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The running process's own environment.
std::optional<std::string> processEnvironment(std::string_view name);

// The folder that holds the learner's saved state: QUILLBROOK_DATA_DIR when set, else
// $XDG_DATA_HOME/quillbrook, else ~/.local/share/quillbrook. Empty and relative values of the
// XDG variables are ignored, as the XDG base directory rules say. Absent when no home is known.
std::optional<std::filesystem::path>
dataFolder(const EnvironmentLookup& environment = processEnvironment);

// The folder for caches, files the program can fetch again: QUILLBROOK_CACHE_DIR when set,
// else $XDG_CACHE_HOME, else ~/.cache, with the same rules. Absent when no home is known.
std::optional<std::filesystem::path>
cacheFolder(const EnvironmentLookup& environment = processEnvironment);

// Creates the folder and its parents, new ones readable by the owner alone. Returns why it
// failed, or absent on success.
std::optional<std::string> createPrivateFolder(const std::filesystem::path& folder);

} // namespace qb
