#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qb {
class AsioMainQueue;
}

namespace qb::ui {

class Window;

// Makes a fresh opening address of the window, good for one use; nothing once the window is
// gone. Safe from any thread.
using OpeningUrlSource = std::function<std::optional<std::string>()>;

// The local application server: one page, its assets and one WebSocket per browser window,
// on a loopback address of its own (a random one in 127.0.0.0/8 per launch, 127.0.0.1 where
// that cannot be bound). An opening address carries a one-time key that lives a minute; the
// first request that presents it gets the launch's secret in an HttpOnly, SameSite=Strict
// cookie and the window's page, which alone of all answers carries a second secret, the socket
// key. Every request and the WebSocket handshake must carry that cookie and name exactly this
// server in Host; the WebSocket must come from the page's own origin and offer the socket key.
// A used or expired opening address answers a page that says how to open the window again.
// Runs on the main queue's loop, so page events and the model never race.
class WebShell {
public:
    struct Options {
        std::uint16_t port = 0; // 0: a free port
        std::filesystem::path resources;
        std::filesystem::path nodeModules;
        // A folder the user alone may enter, for the pages that forward to opening addresses.
        std::filesystem::path pageFolder;
    };

    WebShell(AsioMainQueue& queue, Window& window, Options options);
    ~WebShell();
    WebShell(const WebShell&) = delete;
    WebShell& operator=(const WebShell&) = delete;

    // Binds and starts accepting; the error's description when that fails.
    std::optional<std::string> start();
    std::uint16_t port() const;
    // The loopback address it serves on, as "127.A.B.C".
    const std::string& address() const;
    // http://ADDRESS:PORT/?key=KEY with a fresh one-time key; nothing before start().
    std::optional<std::string> openingUrl() const;
    OpeningUrlSource openingUrls() const;
    // The path of a fresh page file that forwards to a fresh opening address: the browser is
    // started on it, so the key is on no command line. Removed once the key is used or has
    // expired. Nothing before start() or without a page folder. Safe from any thread.
    OpeningUrlSource openingPages() const;
    // Stops the main queue on SIGINT, SIGTERM or SIGHUP (unless SIGHUP is ignored).
    void stopOnSignals();

    struct Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace qb::ui
