#pragma once

#include "platform/UrlOpener.h"

#include <filesystem>

namespace qb {

// Starts `xdg-open URL` with an argument vector (never a shell) and reaps it in the
// background, so the browser's lifetime is not ours.
class XdgUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
    // Starts `xdg-open PATH` on a local file, such as a page that forwards to an address that
    // must stay off the command line. Only an absolute path to a plain file is opened.
    bool openFile(const std::filesystem::path& file);
};

} // namespace qb
