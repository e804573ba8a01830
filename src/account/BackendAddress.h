#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb {

// A backend address as the learner or the build gives it: trimmed, without trailing slashes,
// with "https://" put in front when it names no scheme. Empty stays empty.
std::string cleanUrl(std::string_view text);

// Backend traffic carries the learner's session, so it goes over https; plain http is
// allowed only to this machine (127.0.0.1, ::1, localhost), for a backend run locally.
bool isPermittedBackendUrl(std::string_view url);

// "scheme://host:port" of an address, or nothing when it does not parse.
std::optional<std::string> originOf(std::string_view url);

} // namespace qb
