#pragma once

#include <string>

namespace qb {

// Hands a web address to the system browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the hand-off started. Only http and https addresses are opened.
    virtual bool open(const std::string& url) = 0;
};

} // namespace qb
