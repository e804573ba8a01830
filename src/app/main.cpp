#include "app/OpenUrlCommand.h"
#include "app/QuillbrookApp.h"
#include "app/WebLauncher.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (auto status = qb::runOpenUrlCommand(argc, argv))
        return *status;
    auto const options = qb::parseLaunchOptions(argc, argv);
    if (options.showHelp || !options.error.empty()) {
        if (!options.error.empty())
            std::fprintf(stderr, "quillbrook: %s\n", options.error.c_str());
        std::fputs(qb::launchUsage(), options.error.empty() ? stdout : stderr);
        return options.error.empty() ? 0 : 2;
    }
    return qb::runQuillbrook(options);
}
