#pragma once

#include "platform/OpenUrlSocket.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qb {

// `quillbrook --open-url URL`: the desktop's handler for "quillbrook://" links. It hands the
// URL to the running instance over its local socket and gives the exit status; nothing when
// the arguments ask for something else.
std::optional<int> runOpenUrlCommand(int argc, char** argv);

// Why a request over the link socket at `socketPath` failed, for the person at the terminal.
std::string linkFailureText(ForwardResult result, const std::filesystem::path& socketPath);

} // namespace qb
