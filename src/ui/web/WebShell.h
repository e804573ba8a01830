#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qb {
class AsioMainQueue;
}

namespace qb::ui {

class Window;

// The local application server: one page, its assets and one WebSocket per browser window,
// on 127.0.0.1 only. A fresh secret per launch is given once in the opening address and then
// kept in an HttpOnly, SameSite=Strict cookie; every request and the WebSocket handshake must
// carry it, name this server in Host, and the WebSocket must come from the page's own origin.
// Runs on the main queue's loop, so page events and the model never race.
class WebShell {
public:
    struct Options {
        std::uint16_t port = 0; // 0: a free port
        std::filesystem::path resources;
        std::filesystem::path nodeModules;
    };

    WebShell(AsioMainQueue& queue, Window& window, Options options);
    ~WebShell();
    WebShell(const WebShell&) = delete;
    WebShell& operator=(const WebShell&) = delete;

    // Binds and starts accepting; the error's description when that fails.
    std::optional<std::string> start();
    std::uint16_t port() const;
    // http://127.0.0.1:PORT/?key=SECRET, the address to open once.
    std::string openingUrl() const;
    // Stops the main queue on SIGINT or SIGTERM.
    void stopOnSignals();

    struct Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace qb::ui
