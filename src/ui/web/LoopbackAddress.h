#pragma once

#include <optional>
#include <string>

namespace qb::ui {

// A random address in 127.0.0.0/8 other than 127.0.0.1, for one launch of the window. Linux
// routes the whole block to the loopback interface, and browsers keep cookies per host, not
// per port: on an address of its own the window's cookie reaches no other local server.
// Nothing when the random source fails.
std::optional<std::string> randomLoopbackAddress();

} // namespace qb::ui
