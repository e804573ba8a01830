#include "TestScreen.h"
#include "app/WebLauncher.h"

#include <cstdio>
#include <cstdlib>

// A test-only program: the launcher of the app around the test screen. Not shipped.
int main(int argc, char** argv) {
    auto const options = qb::parseLaunchOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "quillbrook-test-screen: %s\n%s", options.error.c_str(),
                     qb::launchUsage());
        return 2;
    }
    qb::e2e::ScreenModel model;
    // For the browser test of a refused autoplay: speech that no tap asked for.
    char const* speak = std::getenv("QUILLBROOK_TEST_SPEAK_ON_OPEN");
    model.speakOnOpen = speak && *speak == '1';
    return qb::runWebApp(options, [&model](qb::ui::Window& window) {
        window.setAppReducesMotion(model.appReducesMotion);
        return [&model, &window] { return qb::e2e::testScreen(model, window); };
    });
}
