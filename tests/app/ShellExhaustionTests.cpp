// The window stays reachable while someone holds more connections to it than the program may
// have open files.

#include "platform/TemporaryFolder.h"
#include "support/ChildProcess.h"
#include "support/RawWindowClient.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using namespace qb;
using namespace qb::test;

TEST(ShellExhaustion, AFloodOfConnectionsLeavesTheWindowReachable) {
    struct Case {
        const char* name;
        // What each flooding connection sends, if anything, given its number.
        std::function<std::string(const PrintedWindow&, const OpenedWindow&, int)> ask;
    };
    const Case cases[] = {
        {"idle connections, and requests without the secret that never read their answer",
         [](const PrintedWindow& window, const OpenedWindow&, int i) {
             return i % 2 ? window.request("/") : std::string();
         }},
        // Another local user's server on another port of the window's address receives the
        // cookie when the learner's browser is sent there; the socket key it never sees.
        {"connections that showed only the cookie, then stay idle",
         [](const PrintedWindow& window, const OpenedWindow& opened, int) {
             return window.request("/", opened.cookieHeader);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        std::filesystem::create_directory(folder.path() / "run", folder.path());
        // A limit far below the flood, which the program cannot raise.
        ChildProcess app({{QB_TEST_BINARY_DIR "/src/app/quillbrook", "--no-browser", "--port", "0"},
                          {{"QUILLBROOK_DATA_DIR", (folder.path() / "data").string()},
                           {"XDG_RUNTIME_DIR", (folder.path() / "run").string()}},
                          {},
                          96});
        ASSERT_TRUE(app.waitForOutput("/?key=")) << app.output();
        auto const window = PrintedWindow::printedIn(app.output());
        ASSERT_TRUE(window) << app.output();
        auto const opened = openWindow(*window);
        ASSERT_TRUE(opened) << app.output();

        std::vector<int> flood;
        for (int i = 0; i < 400; ++i) {
            int fd = connectTo(window->host, window->port);
            ASSERT_GE(fd, 0) << i;
            if (std::string const text = c.ask(*window, *opened, i); !text.empty()) {
                ASSERT_TRUE(sendText(fd, text)) << i;
            }
            flood.push_back(fd);
        }

        // The page loads, and its WebSocket opens with the key.
        int page = connectTo(window->host, window->port);
        ASSERT_GE(page, 0);
        ASSERT_TRUE(sendText(page, window->request("/", opened->cookieHeader)));
        EXPECT_EQ(statusLine(page, std::chrono::seconds(30)), "HTTP/1.1 200 OK");
        int socket = connectTo(window->host, window->port);
        ASSERT_GE(socket, 0);
        ASSERT_TRUE(sendText(socket, opened->socketRequest(*window)));
        EXPECT_EQ(statusLine(socket, std::chrono::seconds(30)), "HTTP/1.1 101 Switching Protocols");
        ::close(page);
        ::close(socket);
        for (int fd : flood)
            ::close(fd);

        app.signal(SIGTERM);
        auto const exit = app.wait();
        EXPECT_TRUE(exit.exited && exit.status == 0) << app.output();
    }
}
