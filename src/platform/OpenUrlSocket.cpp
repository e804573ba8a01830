#include "platform/OpenUrlSocket.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qb {

namespace {

constexpr int peerTimeoutSeconds = 2;

// The folder holding the socket must be ours and closed to everyone else.
bool ensurePrivateDirectory(const std::filesystem::path& dir) {
    if (::mkdir(dir.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(dir.c_str(), S_IRWXU) != 0)
        return false;
    return true;
}

bool socketAddress(const std::filesystem::path& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.empty() || text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size());
    return true;
}

int connectTo(const std::filesystem::path& path) {
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void setTimeouts(int fd, int seconds) {
    timeval timeout{seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads until the peer closes its side; nothing when it sends more than `limit` bytes or
// stalls.
std::optional<std::string> receiveAll(int fd, size_t limit) {
    std::string data;
    char buffer[1024];
    while (true) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return data;
        if (data.size() + static_cast<size_t>(n) > limit)
            return std::nullopt;
        data.append(buffer, static_cast<size_t>(n));
    }
}

bool peerIsSameUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == ::geteuid();
}

} // namespace

std::filesystem::path openUrlSocketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path dir =
        runtime && *runtime == '/'
            ? std::filesystem::path(runtime) / "quillbrook"
            : std::filesystem::path("/tmp") / ("quillbrook-" + std::to_string(::geteuid()));
    return dir / "open-url.sock";
}

std::unique_ptr<OpenUrlListener> OpenUrlListener::start(const std::filesystem::path& socketPath,
                                                        MainQueue& mainQueue, Handler handler) {
    sockaddr_un address{};
    if (!socketAddress(socketPath, address) || !ensurePrivateDirectory(socketPath.parent_path()))
        return nullptr;

    // A socket that still answers belongs to a running instance; one that does not is left
    // over from an instance that ended without cleaning up.
    if (int existing = connectTo(socketPath); existing >= 0) {
        ::close(existing);
        return nullptr;
    }
    struct stat info {};
    if (::lstat(socketPath.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || ::unlink(socketPath.c_str()) != 0)
            return nullptr;
    }

    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(socketPath.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return nullptr;
    }
    int wake = ::eventfd(0, EFD_CLOEXEC);
    if (wake < 0) {
        ::close(fd);
        ::unlink(socketPath.c_str());
        return nullptr;
    }
    try {
        return std::unique_ptr<OpenUrlListener>(
            new OpenUrlListener(socketPath, fd, wake, mainQueue, std::move(handler)));
    } catch (const std::system_error&) {
        ::close(fd);
        ::close(wake);
        ::unlink(socketPath.c_str());
        return nullptr;
    }
}

OpenUrlListener::OpenUrlListener(std::filesystem::path socketPath, int listenFd, int wakeFd,
                                 MainQueue& mainQueue, Handler handler)
    : m_socketPath(std::move(socketPath)), m_listenFd(listenFd), m_wakeFd(wakeFd),
      m_mainQueue(mainQueue), m_handler(std::move(handler)), m_thread([this] { serve(); }) {
}

OpenUrlListener::~OpenUrlListener() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t ignored = ::write(m_wakeFd, &one, sizeof one);
    m_thread.join();
    ::close(m_listenFd);
    ::close(m_wakeFd);
    ::unlink(m_socketPath.c_str());
}

void OpenUrlListener::serve() {
    while (true) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        int peer = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            continue;
        setTimeouts(peer, peerTimeoutSeconds);
        if (peerIsSameUser(peer)) {
            auto url = receiveAll(peer, maxUrlBytes);
            if (url && !url->empty() && url->find('\0') == std::string::npos) {
                sendAll(peer, "1");
                m_mainQueue.post(
                    [handler = m_handler, received = std::move(*url)] { handler(received); });
            }
        }
        ::close(peer);
    }
}

ForwardResult forwardOpenUrl(const std::filesystem::path& socketPath, std::string_view url) {
    if (url.empty() || url.size() > OpenUrlListener::maxUrlBytes)
        return ForwardResult::failed;
    int fd = connectTo(socketPath);
    if (fd < 0)
        return ForwardResult::noInstance;
    setTimeouts(fd, 5);
    bool sent = sendAll(fd, url) && ::shutdown(fd, SHUT_WR) == 0;
    char receipt = 0;
    bool acknowledged = sent && ::recv(fd, &receipt, 1, 0) == 1 && receipt == '1';
    ::close(fd);
    return acknowledged ? ForwardResult::delivered : ForwardResult::failed;
}

} // namespace qb
