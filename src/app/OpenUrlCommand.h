#pragma once

#include <optional>

namespace qb {

// `quillbrook --open-url URL`: the desktop's handler for "quillbrook://" links. It hands the
// URL to the running instance over its local socket and gives the exit status; nothing when
// the arguments ask for something else.
std::optional<int> runOpenUrlCommand(int argc, char** argv);

} // namespace qb
