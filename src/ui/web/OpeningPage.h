#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qb::ui {

// A page that forwards at once to `target`. The browser is started on such a page's file, never
// on the opening address, so the one-time key appears on no command line (which every local
// user may read), only in a file that the owner alone may read.
std::string forwardingPageHtml(std::string_view target);

// Writes a page that forwards to the opening address `url`, mode 0600, into `folder` (made 0700
// when missing; it must be the user's own), under a random name that tells nothing of the key. The
// file's path, or nothing when it could not be written.
std::optional<std::filesystem::path> writeOpeningPage(const std::filesystem::path& folder,
                                                      std::string_view url);

} // namespace qb::ui
