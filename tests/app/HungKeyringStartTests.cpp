// A signed-in start while the session bus does not answer (a keyring locked behind a prompt
// nobody sees, a hung bus): the window is served at once and a stop request ends the program.

#include "account/AccountKeys.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"
#include "support/ChildProcess.h"
#include "support/RawWindowClient.h"

#include <condition_variable>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace qb;
using namespace qb::test;

namespace {

// A session bus that takes connections and never says a word on them.
class SilentBus {
public:
    explicit SilentBus(const std::filesystem::path& path) : m_path(path) {
        m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 16) != 0)
            return;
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
    ~SilentBus() {
        ::shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listen);
        for (int peer : m_peers)
            ::close(peer);
    }

    std::string address() const { return "unix:path=" + m_path.string(); }

    bool waitForConnection(std::chrono::seconds limit) {
        std::unique_lock lock(m_mutex);
        return m_arrived.wait_for(lock, limit, [this] { return !m_peers.empty(); });
    }

private:
    std::filesystem::path m_path;
    int m_listen = -1;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<int> m_peers;
    std::thread m_thread;
};

} // namespace

TEST(HungKeyringStart, TheWindowIsServedAndAStopRequestEndsTheProgramWhileTheKeyringIsSilent) {
    for (int quit : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(::strsignal(quit));
        TemporaryFolder folder;
        auto const data = folder.path() / "data";
        auto const run = folder.path() / "run";
        std::filesystem::create_directory(data, folder.path());
        std::filesystem::create_directory(run, folder.path());
        {
            // A learner signed in on a machine whose keyring answered then.
            auto saved = SqliteKeyValueStore::open(data / userDefaultsFileName);
            ASSERT_TRUE(saved.store) << saved.error;
            saved.store->setText(accountKeys::userId, "user-1");
            saved.store->setText(accountKeys::userDisplay, "Ada");
        }
        SilentBus bus(folder.path() / "bus");

        ChildProcess app({{QB_TEST_BINARY_DIR "/src/app/quillbrook", "--no-browser", "--port", "0"},
                          {{"QUILLBROOK_DATA_DIR", data.string()},
                           {"XDG_RUNTIME_DIR", run.string()},
                           {"DBUS_SESSION_BUS_ADDRESS", bus.address()}},
                          {},
                          std::nullopt});
        // Waiting for the keyring, the program used to print nothing, for ever.
        ASSERT_TRUE(app.waitForOutput("/?key=", std::chrono::seconds(30))) << app.output();
        ASSERT_TRUE(bus.waitForConnection(std::chrono::seconds(30)));

        // The first frame comes over the window's socket.
        auto const window = PrintedWindow::printedIn(app.output());
        ASSERT_TRUE(window) << app.output();
        auto const opened = openWindow(*window);
        ASSERT_TRUE(opened) << app.output();
        int socket = connectTo(window->host, window->port);
        ASSERT_GE(socket, 0);
        ASSERT_TRUE(sendText(socket, opened->socketRequest(*window)));
        std::string const answer = received(socket, std::chrono::seconds(30), "\"");
        ::close(socket);
        EXPECT_EQ(answer.rfind("HTTP/1.1 101 Switching Protocols\r\n", 0), 0u) << answer;
        auto const frame = answer.find("\r\n\r\n");
        ASSERT_NE(frame, std::string::npos) << answer;
        ASSERT_GT(answer.size(), frame + 4) << "no frame after the handshake";
        // A text frame, or its first part.
        EXPECT_EQ(static_cast<unsigned char>(answer[frame + 4]) & 0x0f, 0x01) << answer;

        app.signal(quit);
        auto const exit = app.wait();
        EXPECT_TRUE(exit.exited) << "signal " << exit.signal << "\n" << app.output();
        EXPECT_EQ(exit.status, 0) << app.output();
        EXPECT_EQ(app.output().find("Sanitizer"), std::string::npos) << app.output();
    }
}
