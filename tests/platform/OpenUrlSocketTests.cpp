#include "platform/ManualMainQueue.h"
#include "platform/OpenUrlSocket.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = "/tmp/qb-sock-XXXXXX";
        m_path = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Drains the main queue until `done` holds or a second passes.
template <typename Predicate>
bool drainUntil(qb::ManualMainQueue& queue, Predicate done) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        queue.drain();
        if (done())
            return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

} // namespace

TEST(OpenUrlSocket, HandsTheUrlToTheListenerOnTheMainQueue) {
    TemporaryFolder folder;
    auto socketPath = folder.path() / "run" / "open-url.sock";
    qb::ManualMainQueue queue;
    std::vector<std::string> received;
    auto listener = qb::OpenUrlListener::start(socketPath, queue,
                                               [&](std::string url) { received.push_back(url); });
    ASSERT_TRUE(listener);
    EXPECT_EQ(modeOf(socketPath.parent_path()), 0700u);
    EXPECT_EQ(modeOf(socketPath), 0600u);

    std::string url = "quillbrook://auth-callback?code=abc&state=x y";
    EXPECT_EQ(qb::forwardOpenUrl(socketPath, url), qb::ForwardResult::delivered);
    ASSERT_TRUE(drainUntil(queue, [&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{url});

    // Nothing reaches the handler off the main queue, and oversize or empty texts are refused.
    EXPECT_EQ(
        qb::forwardOpenUrl(socketPath, std::string(qb::OpenUrlListener::maxUrlBytes + 1, 'a')),
        qb::ForwardResult::failed);
    EXPECT_EQ(qb::forwardOpenUrl(socketPath, ""), qb::ForwardResult::failed);
}

TEST(OpenUrlSocket, OneInstanceListensAndALeftoverSocketIsReplaced) {
    TemporaryFolder folder;
    auto socketPath = folder.path() / "open-url.sock";
    qb::ManualMainQueue queue;
    EXPECT_EQ(qb::forwardOpenUrl(socketPath, "quillbrook://auth-callback"),
              qb::ForwardResult::noInstance);

    {
        auto first = qb::OpenUrlListener::start(socketPath, queue, [](std::string) {});
        ASSERT_TRUE(first);
        EXPECT_FALSE(qb::OpenUrlListener::start(socketPath, queue, [](std::string) {}));
    }
    EXPECT_FALSE(std::filesystem::exists(socketPath));

    // A socket file nobody listens on, as a crashed instance leaves it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(std::filesystem::exists(socketPath));

    std::string got;
    auto second =
        qb::OpenUrlListener::start(socketPath, queue, [&](std::string url) { got = url; });
    ASSERT_TRUE(second);
    EXPECT_EQ(qb::forwardOpenUrl(socketPath, "quillbrook://auth-callback?code=1"),
              qb::ForwardResult::delivered);
    EXPECT_TRUE(drainUntil(queue, [&] { return !got.empty(); }));
}

TEST(OpenUrlSocket, RefusesAFolderOthersCouldUse) {
    TemporaryFolder folder;
    qb::ManualMainQueue queue;

    // Someone else's folder (as a planted /tmp folder would be) is never used.
    if (::geteuid() == 0) {
        auto foreign = folder.path() / "foreign";
        std::filesystem::create_directory(foreign);
        ASSERT_EQ(::chown(foreign.c_str(), 12345, 12345), 0);
        EXPECT_FALSE(
            qb::OpenUrlListener::start(foreign / "open-url.sock", queue, [](std::string) {}));
    }

    // A link in its place is not followed.
    auto target = folder.path() / "target";
    std::filesystem::create_directory(target);
    std::filesystem::create_directory_symlink(target, folder.path() / "link");
    EXPECT_FALSE(qb::OpenUrlListener::start(folder.path() / "link" / "open-url.sock", queue,
                                            [](std::string) {}));

    // Our own folder left open to others is closed before use.
    auto loose = folder.path() / "loose";
    std::filesystem::create_directory(loose);
    ::chmod(loose.c_str(), 0777);
    auto listener = qb::OpenUrlListener::start(loose / "open-url.sock", queue, [](std::string) {});
    EXPECT_TRUE(listener);
    EXPECT_EQ(modeOf(loose), 0700u);
}

TEST(OpenUrlSocket, SocketPathFollowsTheRuntimeFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    std::string previous = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(qb::openUrlSocketPath(),
              std::filesystem::path("/run/user/4242/quillbrook/open-url.sock"));
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(
        qb::openUrlSocketPath(),
        std::filesystem::path("/tmp/quillbrook-" + std::to_string(::geteuid()) + "/open-url.sock"));
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
}
