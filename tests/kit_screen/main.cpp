#include "KitScreen.h"
#include "app/WebLauncher.h"

#include <cstdio>

// A test-only program: the launcher of the app around the kit screen. Not shipped.
int main(int argc, char** argv) {
    auto const options = qb::parseLaunchOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "quillbrook-kit-screen: %s\n%s", options.error.c_str(),
                     qb::launchUsage());
        return 2;
    }
    qb::kitscreen::KitModel model;
    return qb::runWebApp(options, [&model](qb::ui::Window& window) {
        return [&model, &window] { return qb::kitscreen::kitScreen(model, window); };
    });
}
