#include "RouteTour.h"
#include "TourPages.h"
#include "app/QuillbrookApp.h"
#include "core/content/Content.h"
#include "core/content/Resources.h"
#include "core/routes/RouteFromPage.h"

#include <cstdio>
#include <string>
#include <string_view>

// A test-only program: the real program over the shipped content, driven by page ids on
// standard input (see RouteTour.h). `--pages` prints one page id of every route case instead, each
// with a text its page must show after a tab. Not shipped.
int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--pages") {
        const auto content = qb::Content::load((qb::resourceDirectory() / "content.json").string());
        int status = 0;
        for (const std::string& problem : qb::tour::emptyLists(*content)) {
            std::fprintf(stderr, "quillbrook-route-tour: the content has nothing to open: %s\n",
                         problem.c_str());
            status = 1;
        }
        for (const qb::Route& route : qb::tour::routesOfEveryCase(*content)) {
            const std::string page = route.page();
            // A page id that reads back as another route would tour the wrong page.
            if (qb::routeFromPage(page) != route) {
                std::fprintf(stderr, "quillbrook-route-tour: \"%s\" does not read back\n",
                             page.c_str());
                status = 1;
            }
            std::printf("%s\t%s\n", page.c_str(), qb::tour::expectedText(*content, route).c_str());
        }
        return status;
    }
    auto const options = qb::parseLaunchOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "quillbrook-route-tour: %s\n%s", options.error.c_str(),
                     qb::launchUsage());
        return 2;
    }
    return qb::runQuillbrook(options, qb::tour::startRouteTour);
}
