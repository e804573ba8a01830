#pragma once

#include "ui/Window.h"
#include "ui/web/WebShell.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// What the command line asks of the window: `--port N` (0 or absent: a free port),
// `--no-browser` and `--help`. Any other argument is an error (`--open-url URL` is read
// before, as the first and only option).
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

// What a root factory may use besides the window: fresh one-time opening addresses of the
// served window, and owner-only pages that forward to them, safe from any thread (for a second
// `quillbrook` that asks for one).
struct ServedWindow {
    ui::Window& window;
    ui::OpeningUrlSource openingUrls;
    ui::OpeningUrlSource openingPages;
};
using ServedRootFactory = std::function<ui::Window::RootView(ServedWindow& served)>;

// Serves the app's window on a loopback address of its own, prints the opening address, opens
// the system browser unless told not to, and runs the main queue until SIGINT or SIGTERM.
// Returns the exit status. A factory that gives no root (having said why) ends the program with
// status 1 before the window is shown.
int runWebApp(const LaunchOptions& options, const RootFactory& makeRoot);
int runWebApp(const LaunchOptions& options, const ServedRootFactory& makeRoot);

// Where the window's opening comes from: the path of a fresh page file that forwards to an
// opening address, and a fresh opening address itself.
struct WindowOpening {
    ui::OpeningUrlSource page;
    ui::OpeningUrlSource address;
};

// Opens the window in the system browser on a page file, so that the address's key is on no
// command line (every local user may read those); prints an opening address instead with
// `--no-browser`, or when no page could be made or no browser started. `lead` ("Quillbrook is
// running") begins the printed line.
void showWindow(const LaunchOptions& options, const char* lead, const WindowOpening& opening);

} // namespace qb
