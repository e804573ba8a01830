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

constexpr std::chrono::milliseconds peerTimeout{2000};

// What a request starts with: its kind, then a line break, then what it carries.
constexpr std::string_view urlRequest = "open-url\n";
constexpr std::string_view windowRequest = "open-window\n";
constexpr std::string_view pageRequest = "open-page\n";
constexpr size_t maxAddressBytes = 1024;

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

enum class FolderCheck { isPrivate, missing, unsafe };

// The sending side never repairs the folder: one that is not ours alone (another owner, bits
// for group or others, a link in its place) may hold another user's socket.
FolderCheck checkPrivateDirectory(const std::filesystem::path& dir) {
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0)
        return errno == ENOENT ? FolderCheck::missing : FolderCheck::unsafe;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return FolderCheck::unsafe;
    return FolderCheck::isPrivate;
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

void setTimeouts(int fd, std::chrono::milliseconds limit) {
    auto const micros = std::chrono::duration_cast<std::chrono::microseconds>(limit).count();
    timeval timeout{static_cast<time_t>(micros / 1'000'000),
                    static_cast<suseconds_t>(micros % 1'000'000)};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

// With a `timeout`, a connection the listener's full backlog keeps waiting fails with EAGAIN
// once it has passed.
int connectTo(const std::filesystem::path& path,
              std::optional<std::chrono::milliseconds> timeout = std::nullopt) {
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (timeout)
        setTimeouts(fd, *timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        int const error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Whether the last failed call on a socket with time-outs ran out of time.
bool timedOut() {
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINPROGRESS;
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

struct Connection {
    int fd = -1;
    ForwardResult failure = ForwardResult::noInstance; // when fd < 0
};

// Connects to our own running instance, checking its folder before and its user after.
Connection connectToOwnInstance(const std::filesystem::path& socketPath,
                                std::chrono::milliseconds timeout) {
    switch (checkPrivateDirectory(socketPath.parent_path())) {
    case FolderCheck::missing:
        return {-1, ForwardResult::noInstance};
    case FolderCheck::unsafe:
        return {-1, ForwardResult::unsafeFolder};
    case FolderCheck::isPrivate:
        break;
    }
    int fd = connectTo(socketPath, timeout);
    if (fd < 0)
        return {-1, timedOut() ? ForwardResult::noAnswer : ForwardResult::noInstance};
    if (!peerIsSameUser(fd)) {
        ::close(fd);
        return {-1, ForwardResult::otherUser};
    }
    return {fd, ForwardResult::delivered};
}

struct Exchange {
    std::optional<std::string> answer; // nothing when sending or receiving failed
    bool timedOut = false;             // the instance took longer than the time-out
};

// Sends one request and reads the whole answer.
Exchange exchange(int fd, std::string_view kind, std::string_view payload, size_t answerLimit) {
    errno = 0; // an answer over the limit fails without setting it
    if (!sendAll(fd, kind) || !sendAll(fd, payload) || ::shutdown(fd, SHUT_WR) != 0)
        return {std::nullopt, timedOut()};
    auto answer = receiveAll(fd, answerLimit);
    bool const late = !answer && timedOut();
    return {std::move(answer), late};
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
                                                        MainQueue& mainQueue, Handler handler,
                                                        WindowHandler window) {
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
        return std::unique_ptr<OpenUrlListener>(new OpenUrlListener(
            socketPath, fd, wake, mainQueue, std::move(handler), std::move(window)));
    } catch (const std::system_error&) {
        ::close(fd);
        ::close(wake);
        ::unlink(socketPath.c_str());
        return nullptr;
    }
}

OpenUrlListener::OpenUrlListener(std::filesystem::path socketPath, int listenFd, int wakeFd,
                                 MainQueue& mainQueue, Handler handler, WindowHandler window)
    : m_socketPath(std::move(socketPath)), m_listenFd(listenFd), m_wakeFd(wakeFd),
      m_mainQueue(mainQueue), m_handler(std::move(handler)), m_window(std::move(window)),
      m_thread([this] { serve(); }) {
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
        if (peer < 0) {
            // Out of descriptors: wait for one to be freed rather than spin.
            if (errno == EMFILE || errno == ENFILE)
                ::poll(fds + 1, 1, 100);
            continue;
        }
        setTimeouts(peer, peerTimeout);
        if (peerIsSameUser(peer))
            answer(peer);
        ::close(peer);
    }
}

void OpenUrlListener::answer(int peer) {
    auto request = receiveAll(peer, windowRequest.size() + urlRequest.size() + maxUrlBytes);
    if (!request)
        return;
    std::string_view text = *request;
    if (text == windowRequest || text == pageRequest) {
        auto const wanted = text == pageRequest ? WindowRequest::page : WindowRequest::address;
        if (auto address = m_window ? m_window(wanted) : std::nullopt)
            sendAll(peer, *address);
        return;
    }
    if (text.substr(0, urlRequest.size()) != urlRequest)
        return;
    std::string url(text.substr(urlRequest.size()));
    if (url.empty() || url.size() > maxUrlBytes || url.find('\0') != std::string::npos)
        return;
    sendAll(peer, "1");
    m_mainQueue.post([handler = m_handler, received = std::move(url)] { handler(received); });
}

ForwardResult forwardOpenUrl(const std::filesystem::path& socketPath, std::string_view url,
                             std::chrono::milliseconds timeout) {
    if (url.empty() || url.find('\0') != std::string_view::npos)
        return ForwardResult::invalid;
    if (url.size() > OpenUrlListener::maxUrlBytes)
        return ForwardResult::tooLong;
    Connection connection = connectToOwnInstance(socketPath, timeout);
    if (connection.fd < 0)
        return connection.failure;
    auto const receipt = exchange(connection.fd, urlRequest, url, 1);
    ::close(connection.fd);
    if (receipt.timedOut)
        return ForwardResult::noAnswer;
    return receipt.answer == "1" ? ForwardResult::delivered : ForwardResult::refused;
}

WindowAddress requestWindowAddress(const std::filesystem::path& socketPath,
                                   std::chrono::milliseconds timeout, WindowRequest request) {
    Connection connection = connectToOwnInstance(socketPath, timeout);
    if (connection.fd < 0)
        return {connection.failure, {}};
    bool const page = request == WindowRequest::page;
    auto address = exchange(connection.fd, page ? pageRequest : windowRequest, {}, maxAddressBytes);
    ::close(connection.fd);
    if (address.timedOut)
        return {ForwardResult::noAnswer, {}};
    // Only an address of the window, or a page's absolute path, counts (an older instance
    // acknowledges with "1", or answers a page request with nothing).
    if (!address.answer || address.answer->rfind(page ? "/" : "http://", 0) != 0)
        return {ForwardResult::refused, {}};
    return {ForwardResult::delivered, std::move(*address.answer)};
}

} // namespace qb
