#pragma once

#include "app/WebLauncher.h"

#include <functional>
#include <memory>

namespace qb {

// The program: the one model over the learner's saved state and the shipped content, its root
// view in a browser window, and the listener that hands "quillbrook://" links from
// `quillbrook --open-url` to the model. Returns the exit status.
int runQuillbrook(const LaunchOptions& options);

class AppModel;

// What a test program adds to the real program, which it drives through the model.
struct ProgramExtras {
    std::shared_ptr<void> keepAlive;                 // lives as long as the window
    std::function<ui::Node(ui::Node root)> wrapRoot; // shown in place of the root when set
};
// Called once the model and the window exist.
using ProgramHook = std::function<ProgramExtras(AppModel& model, ui::Window& window)>;
int runQuillbrook(const LaunchOptions& options, const ProgramHook& hook);

} // namespace qb
