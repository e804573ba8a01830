#pragma once

#include "app/WebLauncher.h"

namespace qb {

// The program: the one model over the learner's saved state and the shipped content, its root
// view in a browser window, and the listener that hands "quillbrook://" links from
// `quillbrook --open-url` to the model. Returns the exit status.
int runQuillbrook(const LaunchOptions& options);

} // namespace qb
