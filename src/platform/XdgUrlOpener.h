#pragma once

#include "platform/UrlOpener.h"

namespace qb {

// Starts `xdg-open URL` with an argument vector (never a shell) and reaps it in the
// background, so the browser's lifetime is not ours.
class XdgUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace qb
