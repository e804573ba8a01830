#include "app/WebLauncher.h"

#include "core/content/Resources.h"
#include "platform/AsioMainQueue.h"
#include "platform/OpenFileLimit.h"
#include "platform/OpenUrlSocket.h"
#include "platform/XdgUrlOpener.h"
#include "ui/web/WebShell.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace qb {

namespace {

std::optional<std::uint16_t> parsePort(std::string_view text) {
    unsigned value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

LaunchOptions parseLaunchOptions(int argc, const char* const* argv) {
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view const arg = argv[i];
        if (arg == "--no-browser") {
            options.openBrowser = false;
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--port" || arg.rfind("--port=", 0) == 0) {
            std::string_view value;
            if (arg == "--port") {
                if (i + 1 >= argc) {
                    options.error = "--port needs a number";
                    return options;
                }
                value = argv[++i];
            } else {
                value = arg.substr(7);
            }
            options.port = parsePort(value);
            if (!options.port) {
                options.error = "--port needs a number from 0 to 65535";
                return options;
            }
        } else {
            // A mistyped option (--no-brwoser) must not start the program as if it were absent.
            options.error = "unknown option " + std::string(arg);
            return options;
        }
    }
    return options;
}

const char* launchUsage() {
    return "usage: quillbrook [--port N] [--no-browser]\n"
           "       quillbrook --open-url URL\n"
           "  --port N         serve the window at port N (default: a free port)\n"
           "  --no-browser     print the window's address instead of opening the browser\n"
           "  --open-url URL   hand a quillbrook:// link to the running Quillbrook\n"
           "  --help           print this help\n";
}

void showWindow(const LaunchOptions& options, const char* lead, const WindowOpening& opening) {
    if (options.openBrowser) {
        if (auto page = opening.page ? opening.page() : std::nullopt;
            page && XdgUrlOpener().openFile(*page)) {
            std::printf("%s; its window opens in your browser.\n", lead);
            std::fflush(stdout);
            return;
        }
    }
    auto const url = opening.address ? opening.address() : std::nullopt;
    if (!url) {
        std::fprintf(stderr, "quillbrook: %s, but no address of its window could be made\n", lead);
        return;
    }
    // Only the learner's own terminal sees the key.
    std::printf("%s at %s\n", lead, url->c_str());
    if (options.openBrowser)
        std::printf("Open the address above in a browser.\n");
    std::fflush(stdout);
}

int runWebApp(const LaunchOptions& options, const RootFactory& makeRoot) {
    return runWebApp(
        options, ServedRootFactory([&](ServedWindow& served) { return makeRoot(served.window); }));
}

int runWebApp(const LaunchOptions& options, const ServedRootFactory& makeRoot) {
    raiseOpenFileLimit();
    AsioMainQueue queue;
    ui::Window window(queue, {});
    // The pages that open the window go beside the link socket, in a folder only we may enter.
    ui::WebShell shell(queue, window,
                       {options.port.value_or(0), resourceDirectory(), packageDirectory(),
                        openUrlSocketPath().parent_path()});
    if (auto error = shell.start()) {
        std::fprintf(stderr, "quillbrook: cannot serve on the loopback interface: %s\n",
                     error->c_str());
        return 1;
    }
    shell.stopOnSignals();
    // The root is built once the window is served, so what it starts (the link listener) can
    // hand out opening addresses from its first moment.
    ServedWindow served{window, shell.openingUrls(), shell.openingPages()};
    ui::Window::RootView root = makeRoot(served);
    if (!root)
        return 1;
    window.setRoot(std::move(root));
    // A Ctrl+C (or a stop by the system) while the window was being made ends the program
    // here, before a browser is started on a window about to go.
    if (!queue.runReady())
        return 0;
    showWindow(options, "Quillbrook is running", {served.openingPages, served.openingUrls});
    window.setNeedsUpdate();
    queue.run();
    return 0;
}

} // namespace qb
