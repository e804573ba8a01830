#pragma once

#include "platform/MainQueue.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace qb {

// The local socket through which a second `quillbrook` reaches the running instance: to hand
// it a URL (`quillbrook --open-url URL`, the sign-in callback) or to ask it for a fresh address
// of its window (`quillbrook` started again). It lives in a folder only the user may enter;
// both ends check that folder and that the peer runs as the same user, so neither a link nor
// a window address ever reaches another user's socket.

// "$XDG_RUNTIME_DIR/quillbrook/open-url.sock", else "/tmp/quillbrook-UID/open-url.sock".
std::filesystem::path openUrlSocketPath();

// What a second start asks for: the window's address, to print (`--no-browser`), or the path
// of a page file that forwards to it, to open in the browser without putting the address's
// key on a command line.
enum class WindowRequest { address, page };

class OpenUrlListener {
public:
    static constexpr size_t maxUrlBytes = 8192;
    using Handler = std::function<void(std::string url)>;
    // Gives a fresh address of the window or the path of a page, or nothing. Runs on the
    // listener's own thread.
    using WindowHandler = std::function<std::optional<std::string>(WindowRequest request)>;

    // Listens until destroyed; each URL received reaches `handler` on the main queue, and each
    // request for the window is answered with what `window` gives. Nothing when another
    // instance already listens there or the socket cannot be made safely.
    static std::unique_ptr<OpenUrlListener> start(const std::filesystem::path& socketPath,
                                                  MainQueue& mainQueue, Handler handler,
                                                  WindowHandler window = {});
    ~OpenUrlListener();

    OpenUrlListener(const OpenUrlListener&) = delete;
    OpenUrlListener& operator=(const OpenUrlListener&) = delete;

private:
    OpenUrlListener(std::filesystem::path socketPath, int listenFd, int wakeFd,
                    MainQueue& mainQueue, Handler handler, WindowHandler window);
    void serve();
    void answer(int peer);

    std::filesystem::path m_socketPath;
    int m_listenFd;
    int m_wakeFd;
    MainQueue& m_mainQueue;
    Handler m_handler;
    WindowHandler m_window;
    // Last: the thread stops (in the destructor) before the members it uses go.
    std::thread m_thread;
};

enum class ForwardResult {
    delivered,
    noInstance,   // nothing listens at the socket
    refused,      // the instance did not take the request
    noAnswer,     // the instance did not answer in time (busy with another request)
    invalid,      // the URL is empty or holds a NUL character
    tooLong,      // the URL is longer than maxUrlBytes
    unsafeFolder, // the socket's folder is not ours alone (another owner, open bits, a link)
    otherUser,    // the listener runs as another user
};

// How long a request waits for the running instance to take it and answer.
constexpr std::chrono::milliseconds answerTimeout{5000};

// Sends the URL to the instance listening at `socketPath` and waits for its receipt.
ForwardResult forwardOpenUrl(const std::filesystem::path& socketPath, std::string_view url,
                             std::chrono::milliseconds timeout = answerTimeout);

struct WindowAddress {
    ForwardResult result = ForwardResult::noInstance;
    std::string address; // when delivered: an http:// address, or an absolute page path
};

// Asks the instance listening at `socketPath` for a fresh address of its window, or for a
// page that forwards to one.
WindowAddress requestWindowAddress(const std::filesystem::path& socketPath,
                                   std::chrono::milliseconds timeout = answerTimeout,
                                   WindowRequest request = WindowRequest::address);

} // namespace qb
