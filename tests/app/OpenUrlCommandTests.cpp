// `quillbrook --open-url URL` as the desktop runs it: each failure says what happened.

#include "app/OpenUrlCommand.h"
#include "platform/TemporaryFolder.h"
#include "support/ChildProcess.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace qb;
using namespace qb::test;

namespace {

// An instance of ours that takes the connection and closes it without a receipt.
class RefusingListener {
public:
    explicit RefusingListener(const std::filesystem::path& socketPath) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socketPath.c_str());
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_fd, 4) != 0)
            return;
        m_thread = std::thread([this] {
            int peer;
            while ((peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0)
                ::close(peer);
        });
    }
    ~RefusingListener() {
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }

private:
    int m_fd = -1;
    std::thread m_thread;
};

} // namespace

TEST(OpenUrlCommand, ABusyInstanceIsNotCalledARefusal) {
    std::string const text = linkFailureText(ForwardResult::noAnswer, "/run/q/open-url.sock");
    EXPECT_NE(text.find("did not answer in time"), std::string::npos) << text;
    EXPECT_EQ(text.find("refused"), std::string::npos) << text;
}

TEST(OpenUrlCommand, EachFailureNamesItsCause) {
    struct Case {
        const char* label;
        std::string url;
        mode_t folderMode; // 0: no socket folder
        bool refusingInstance;
        const char* cause;
    };
    const std::string link = "quillbrook://auth-callback?code=c";
    const std::vector<Case> cases = {
        {"no running instance", link, 0, false, "is not running"},
        {"a link longer than the socket takes", link + std::string(9000, 'x'), 0700, true,
         "too long"},
        {"an instance that does not take it", link, 0700, true, "refused"},
        {"a socket folder others may use", link, 0777, false, "is not yours alone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TemporaryFolder runtime;
        auto const socketFolder = runtime.path() / "quillbrook";
        std::optional<RefusingListener> instance;
        if (c.folderMode) {
            std::filesystem::create_directory(socketFolder);
            ::chmod(socketFolder.c_str(), c.folderMode);
        }
        if (c.refusingInstance)
            instance.emplace(socketFolder / "open-url.sock");

        auto [exit, output] =
            runToEnd({{QB_TEST_BINARY_DIR "/src/app/quillbrook", "--open-url", c.url},
                      {{"XDG_RUNTIME_DIR", runtime.path().string()}},
                      {},
                      std::nullopt});
        EXPECT_TRUE(exit.exited);
        EXPECT_EQ(exit.status, 1);
        EXPECT_NE(output.find(c.cause), std::string::npos) << output;
        EXPECT_EQ(output.find("code=c"), std::string::npos) << "the link is never printed";
    }
}
