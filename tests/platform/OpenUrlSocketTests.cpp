#include "platform/ManualMainQueue.h"
#include "platform/OpenUrlSocket.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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
        qb::ForwardResult::tooLong);
    EXPECT_EQ(qb::forwardOpenUrl(socketPath, ""), qb::ForwardResult::invalid);
    EXPECT_EQ(qb::forwardOpenUrl(socketPath, std::string("quillbrook://a\0b", 16)),
              qb::ForwardResult::invalid);
}

TEST(OpenUrlSocket, AnInstanceBusyWithAnotherPeerDidNotAnswerInTimeRatherThanRefused) {
    TemporaryFolder folder;
    auto socketPath = folder.path() / "run" / "open-url.sock";
    qb::ManualMainQueue queue;
    std::vector<std::string> received;
    auto listener = qb::OpenUrlListener::start(
        socketPath, queue, [&](std::string url) { received.push_back(url); },
        [](qb::WindowRequest) { return std::optional<std::string>("http://127.0.0.1:1/?key=k"); });
    ASSERT_TRUE(listener);

    // A peer that connects and says nothing holds the listener for its own time-out.
    int silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    std::string const url = "quillbrook://auth-callback?code=c";
    EXPECT_EQ(qb::forwardOpenUrl(socketPath, url, 300ms), qb::ForwardResult::noAnswer);
    EXPECT_EQ(qb::requestWindowAddress(socketPath, 300ms).result, qb::ForwardResult::noAnswer);
    ::close(silent);
    // Once free, it takes requests again.
    EXPECT_EQ(qb::forwardOpenUrl(socketPath, url), qb::ForwardResult::delivered);
    EXPECT_EQ(qb::requestWindowAddress(socketPath).result, qb::ForwardResult::delivered);
}

TEST(OpenUrlSocket, AnswersARequestForTheWindowWithAFreshAddressOrPage) {
    TemporaryFolder folder;
    auto socketPath = folder.path() / "run" / "open-url.sock";
    qb::ManualMainQueue queue;
    int asked = 0;
    auto listener = qb::OpenUrlListener::start(
        socketPath, queue, [](std::string) {},
        [&](qb::WindowRequest request) -> std::optional<std::string> {
            if (request == qb::WindowRequest::page)
                return "/run/user/1/quillbrook/open-" + std::to_string(++asked) + ".html";
            return "http://127.8.9.10:4000/?key=k" + std::to_string(++asked);
        });
    ASSERT_TRUE(listener);
    auto first = qb::requestWindowAddress(socketPath);
    auto second = qb::requestWindowAddress(socketPath);
    EXPECT_EQ(first.result, qb::ForwardResult::delivered);
    EXPECT_EQ(first.address, "http://127.8.9.10:4000/?key=k1");
    EXPECT_EQ(second.address, "http://127.8.9.10:4000/?key=k2");
    auto const page =
        qb::requestWindowAddress(socketPath, qb::answerTimeout, qb::WindowRequest::page);
    EXPECT_EQ(page.result, qb::ForwardResult::delivered);
    EXPECT_EQ(page.address, "/run/user/1/quillbrook/open-3.html");

    // An instance with no window to give refuses; none at all is not there.
    auto windowless = qb::OpenUrlListener::start(folder.path() / "other" / "open-url.sock", queue,
                                                 [](std::string) {});
    ASSERT_TRUE(windowless);
    EXPECT_EQ(qb::requestWindowAddress(folder.path() / "other" / "open-url.sock").result,
              qb::ForwardResult::refused);
    EXPECT_EQ(qb::requestWindowAddress(folder.path() / "none" / "open-url.sock").result,
              qb::ForwardResult::noInstance);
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

namespace {

// A listener that stands where our instance's socket would be, as another user could place
// one: it runs in a process of its own (as `uid`, when given), takes every connection and
// acknowledges like the real one, and reports through a pipe how many bytes reached it.
class PlantedListener {
public:
    PlantedListener(const std::filesystem::path& socketPath, std::optional<uid_t> uid) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socketPath.c_str());
        int report[2];
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::chmod(socketPath.c_str(), 0666) != 0 || ::pipe2(report, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // The listening user is the one in effect when listen() is called.
            if ((uid && ::setresuid(*uid, *uid, *uid) != 0) || ::listen(fd, 8) != 0 ||
                ::write(report[1], "R", 1) != 1)
                ::_exit(1);
            ::close(report[0]);
            while (true) {
                int peer = ::accept(fd, nullptr, nullptr);
                if (peer < 0)
                    ::_exit(0);
                char buffer[512];
                ssize_t n;
                while ((n = ::recv(peer, buffer, sizeof buffer, 0)) > 0) {
                    if (::write(report[1], buffer, static_cast<size_t>(n)) != n)
                        ::_exit(1);
                }
                ::send(peer, "1", 1, MSG_NOSIGNAL);
                ::close(peer);
            }
        }
        ::close(fd);
        ::close(report[1]);
        m_report = report[0];
        // It listens once it has said so.
        char ready = 0;
        if (::read(m_report, &ready, 1) != 1 || ready != 'R') {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    ~PlantedListener() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_report >= 0)
            ::close(m_report);
    }
    bool started() const { return m_pid > 0; }

    // What reached the listener; call after the exchange has finished.
    std::string received() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        std::string out;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(m_report, buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<size_t>(n));
        return out;
    }

private:
    pid_t m_pid = -1;
    int m_report = -1;
};

} // namespace

TEST(OpenUrlSocket, TheForwarderSendsNothingToASocketThatIsNotOursAlone) {
    constexpr uid_t otherUid = 12345;
    bool const root = ::geteuid() == 0;
    struct Case {
        const char* label;
        bool needsRoot;
        mode_t mode;
        bool ownedByOther;
        bool linked;
        bool listenerIsOther;
        qb::ForwardResult expected;
    };
    const std::vector<Case> cases = {
        {"group bits on the folder", false, 0770, false, false, false,
         qb::ForwardResult::unsafeFolder},
        {"others' bits on the folder", false, 0703, false, false, false,
         qb::ForwardResult::unsafeFolder},
        {"the folder is a link to a private one", false, 0700, false, true, false,
         qb::ForwardResult::unsafeFolder},
        {"the folder belongs to another user", true, 0700, true, false, false,
         qb::ForwardResult::unsafeFolder},
        {"the listener runs as another user", true, 0700, false, false, true,
         qb::ForwardResult::otherUser},
    };
    for (const auto& c : cases) {
        if (c.needsRoot && !root)
            continue; // a second user exists for root only
        SCOPED_TRACE(c.label);
        TemporaryFolder folder;
        auto real = folder.path() / "real";
        std::filesystem::create_directory(real);
        PlantedListener planted(real / "open-url.sock",
                                c.listenerIsOther ? std::optional<uid_t>(otherUid) : std::nullopt);
        ASSERT_TRUE(planted.started());
        ASSERT_EQ(::chmod(real.c_str(), c.mode), 0);
        if (c.ownedByOther) {
            ASSERT_EQ(::chown(real.c_str(), otherUid, otherUid), 0);
        }
        auto used = real;
        if (c.linked) {
            used = folder.path() / "link";
            std::filesystem::create_directory_symlink(real, used);
        }

        EXPECT_EQ(qb::forwardOpenUrl(used / "open-url.sock", "quillbrook://auth-callback?code=c"),
                  c.expected);
        EXPECT_EQ(qb::requestWindowAddress(used / "open-url.sock").result, c.expected);
        EXPECT_EQ(planted.received(), "");
    }
}

TEST(OpenUrlSocket, AnInstanceThatOnlyAcknowledgesHasNoWindowToGive) {
    // What an older build answers to every request: a receipt, never an address.
    TemporaryFolder folder;
    auto run = folder.path() / "run";
    std::filesystem::create_directory(run);
    ASSERT_EQ(::chmod(run.c_str(), 0700), 0);
    PlantedListener older(run / "open-url.sock", std::nullopt);
    ASSERT_TRUE(older.started());

    auto const window = qb::requestWindowAddress(run / "open-url.sock");
    EXPECT_EQ(window.result, qb::ForwardResult::refused);
    EXPECT_EQ(window.address, "");
    EXPECT_EQ(qb::forwardOpenUrl(run / "open-url.sock", "quillbrook://auth-callback?code=c"),
              qb::ForwardResult::delivered);
}
