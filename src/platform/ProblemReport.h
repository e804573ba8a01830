#pragma once

#include <string_view>

namespace qb {

// Tells the person at the terminal about a fault that no caller can show: one line on
// standard error, "quillbrook: TEXT", written whole even when threads report at once. The
// program keeps no log file; this goes only where its other messages go. Never pass a secret.
void reportProblem(std::string_view text);

} // namespace qb
