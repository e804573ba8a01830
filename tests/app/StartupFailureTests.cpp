// Start-up with saved state that cannot be opened: the program says why and ends with status 1
// before its window is served to anyone.

#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"
#include "support/ChildProcess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace qb;
using namespace qb::test;

namespace fs = std::filesystem;

TEST(StartupFailure, SavedStateThatCannotBeOpenedEndsTheProgramBeforeItsWindowIsShown) {
    struct Case {
        const char* name;
        // Makes the data folder unusable under `root`; gives the folder to start with.
        std::function<fs::path(const fs::path& root)> spoil;
    };
    const Case cases[] = {
        {"the data folder lies under a plain file",
         [](const fs::path& root) {
             std::ofstream(root / "plain") << "not a folder";
             return root / "plain" / "data";
         }},
        {"the database is a folder",
         [](const fs::path& root) {
             fs::create_directories(root / "data" / userDefaultsFileName);
             fs::permissions(root / "data", fs::perms::owner_all);
             return root / "data";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const fs::path data = c.spoil(folder.path());
        const fs::path run = folder.path() / "run";
        fs::create_directory(run);
        fs::permissions(run, fs::perms::owner_all);
        ChildProcess app(
            {{QB_TEST_BINARY_DIR "/src/app/quillbrook", "--no-browser", "--port", "0"},
             {{"QUILLBROOK_DATA_DIR", data.string()}, {"XDG_RUNTIME_DIR", run.string()}},
             {},
             std::nullopt});
        ASSERT_TRUE(app.started());
        // The output ends with the program; an opening address would mean a window was served.
        const bool shown = app.waitForOutput("http://");
        if (shown)
            app.signal(SIGTERM);
        const auto exit = app.wait();
        EXPECT_FALSE(shown) << app.output();
        EXPECT_TRUE(exit.exited) << app.output();
        EXPECT_EQ(exit.status, 1) << app.output();
        EXPECT_NE(app.output().find("cannot open the saved state"), std::string::npos)
            << app.output();
    }
}
