#pragma once

#include "ui/Window.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// What the command line asks of the window: `--port N` (0 or absent: a free port) and
// `--no-browser`. Other arguments are left for the rest of the program.
struct LaunchOptions {
    std::optional<std::uint16_t> port;
    bool openBrowser = true;
    bool showHelp = false;
    std::string error; // a malformed option; the program then prints it and stops
};

LaunchOptions parseLaunchOptions(int argc, const char* const* argv);
const char* launchUsage();

// Builds the root view once the window exists (its queue and page actions are for the model).
using RootFactory = std::function<ui::Window::RootView(ui::Window& window)>;

// Serves the app's window on 127.0.0.1, prints the opening address, opens the system browser
// unless told not to, and runs the main queue until SIGINT or SIGTERM. Returns the exit status.
int runWebApp(const LaunchOptions& options, const RootFactory& makeRoot);

} // namespace qb
