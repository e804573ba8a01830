// Quitting the program while its background work is still on the network: the workers stop
// before anything they report into is gone.

#include "core/content/AppConfig.h"
#include "platform/TemporaryFolder.h"
#include "support/ChildProcess.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace qb;
using namespace qb::test;

namespace {

// A server on 127.0.0.1 that takes connections and never answers on them.
class SilentServer {
public:
    SilentServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 16) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            while (true) {
                int peer = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                if (peer < 0)
                    return;
                std::lock_guard lock(m_mutex);
                m_peers.push_back(peer);
                m_arrived.notify_all();
            }
        });
    }
    ~SilentServer() {
        ::shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listen);
        for (int peer : m_peers)
            ::close(peer);
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    bool waitForConnection(std::chrono::seconds limit) {
        std::unique_lock lock(m_mutex);
        return m_arrived.wait_for(lock, limit, [this] { return !m_peers.empty(); });
    }

private:
    int m_listen = -1;
    unsigned short m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<int> m_peers;
    std::thread m_thread;
};

} // namespace

TEST(Shutdown, QuittingWhileTheUpdateCheckWaitsForTheNetworkEndsCleanly) {
    if (AppConfig::commit() == "dev")
        GTEST_SKIP() << "a build without a source commit checks for no update";
    // Ctrl+C, a stop by the system, a closed terminal or the end of the login session.
    for (int quit : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(quit));
        // The update check goes through a proxy that never answers, so it is still waiting
        // when the program is told to quit.
        SilentServer proxy;
        TemporaryFolder folder;
        auto const run = folder.path() / "run";
        std::filesystem::create_directory(run, folder.path());
        ChildProcess app({{QB_TEST_BINARY_DIR "/src/app/quillbrook", "--no-browser", "--port", "0"},
                          {{"QUILLBROOK_DATA_DIR", (folder.path() / "data").string()},
                           {"XDG_RUNTIME_DIR", run.string()},
                           {"https_proxy", proxy.address()},
                           {"HTTPS_PROXY", proxy.address()}},
                          {"no_proxy", "NO_PROXY"},
                          std::nullopt});
        ASSERT_TRUE(app.waitForOutput("http://")) << app.output();
        ASSERT_TRUE(proxy.waitForConnection(std::chrono::seconds(60)));

        app.signal(quit);
        auto const exit = app.wait();
        EXPECT_TRUE(exit.exited) << "signal " << exit.signal << "\n" << app.output();
        EXPECT_EQ(exit.status, 0) << app.output();
        EXPECT_EQ(app.output().find("Sanitizer"), std::string::npos) << app.output();
        // What only a clean end removes: the link socket of this run.
        EXPECT_FALSE(std::filesystem::exists(run / "quillbrook" / "open-url.sock"));
    }
}
