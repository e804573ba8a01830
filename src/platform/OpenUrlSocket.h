#pragma once

#include "platform/MainQueue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace qb {

// The local socket through which `quillbrook --open-url URL` hands a URL (the sign-in
// callback) to the running instance. It lives in a folder only the user may enter, and the
// listener also checks that each peer runs as the same user.

// "$XDG_RUNTIME_DIR/quillbrook/open-url.sock", else "/tmp/quillbrook-UID/open-url.sock".
std::filesystem::path openUrlSocketPath();

class OpenUrlListener {
public:
    static constexpr size_t maxUrlBytes = 8192;
    using Handler = std::function<void(std::string url)>;

    // Listens until destroyed; each URL received reaches `handler` on the main queue. Nothing
    // when another instance already listens there or the socket cannot be made safely.
    static std::unique_ptr<OpenUrlListener> start(const std::filesystem::path& socketPath,
                                                  MainQueue& mainQueue, Handler handler);
    ~OpenUrlListener();

    OpenUrlListener(const OpenUrlListener&) = delete;
    OpenUrlListener& operator=(const OpenUrlListener&) = delete;

private:
    OpenUrlListener(std::filesystem::path socketPath, int listenFd, int wakeFd,
                    MainQueue& mainQueue, Handler handler);
    void serve();

    std::filesystem::path m_socketPath;
    int m_listenFd;
    int m_wakeFd;
    MainQueue& m_mainQueue;
    Handler m_handler;
    std::thread m_thread;
};

enum class ForwardResult { delivered, noInstance, failed };

// Sends the URL to the instance listening at `socketPath` and waits for its receipt.
ForwardResult forwardOpenUrl(const std::filesystem::path& socketPath, std::string_view url);

} // namespace qb
