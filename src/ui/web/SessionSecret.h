#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb::ui {

// A fresh 256-bit secret from the system's secure random source, as 64 hex digits; nothing
// when the source fails (the shell then refuses to start).
std::optional<std::string> makeSessionSecret();

// Compares in time independent of where the texts differ.
bool secretsEqual(std::string_view a, std::string_view b);

} // namespace qb::ui
