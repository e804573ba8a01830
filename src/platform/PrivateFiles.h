#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Files that only this user may read, in folders that nobody else can plant anything in.
// Unlike createPrivateFolder, which accepts whatever already exists at a path, these look at
// what is there (without following a symbolic link) and refuse anything but a real folder of
// this user's own.

// Makes `folder` (not its parents) with mode 0700 when it is missing. An existing entry must
// be a folder, not a symbolic link, owned by this user; its mode is then set to 0700. Returns
// why it failed, or nothing on success.
std::optional<std::string> ensureOwnFolder(const std::filesystem::path& folder);

// As ensureOwnFolder, without making the folder: a missing one is a failure.
std::optional<std::string> verifyOwnFolder(const std::filesystem::path& folder);

// A new folder of mode 0700 with a unique name starting with `prefix` inside `parent`
// (mkdtemp), or nothing when it could not be made.
std::optional<std::filesystem::path> makeUniqueFolder(const std::filesystem::path& parent,
                                                      std::string_view prefix);

// Writes `bytes` to `name` inside `folder`, readable and writable by this user alone (0600):
// a side file is created exclusively (never through a symbolic link), written, flushed to the
// disk and renamed over `name`, so readers see the old file or the whole new one, and a
// symbolic link planted at `name` is replaced, never followed. The folder is checked as
// ensureOwnFolder checks it. `name` must be a plain file name. Returns why it failed, or
// nothing on success; a failed write leaves no side file behind.
std::optional<std::string> replaceFilePrivately(const std::filesystem::path& folder,
                                                std::string_view name, std::string_view bytes);

} // namespace qb
