#pragma once

#include "platform/AsioMainQueue.h"
#include "ui/web/OpeningKeys.h"
#include "ui/web/StaticAssets.h"
#include "ui/web/WebShell.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Shared by the files that make up the web shell; included by nothing else.

namespace qb::ui {

struct WindowUpdate;

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

class SocketSession;
class HttpSession;

// Connections that have not yet shown the secret (a valid cookie or opening key): at most this
// many are kept, the oldest closed first, and each gets little time to show it. A flood of idle
// connections then cannot use up the descriptors the window needs.
constexpr size_t maxUntrustedConnections = 32;
constexpr auto untrustedTimeout = std::chrono::seconds(5);
// Connections that showed the cookie are bounded too: the cookie reaches every port of the
// window's address, so a server of another local user on another port may hold it. A browser
// keeps at most six connections to a host, so the oldest idle one over this many is closed
// (a browser opens a fresh connection for its next request). Only the page's WebSocket, which
// needs the socket key besides, is not counted.
constexpr size_t maxTrustedConnections = 16;
constexpr auto trustedTimeout = std::chrono::seconds(60);

struct PendingDownload {
    std::string fileName;
    std::string mimeType;
    std::string bytes;
    std::chrono::steady_clock::time_point expires;
};

struct WebShell::Impl : std::enable_shared_from_this<Impl> {
    Impl(AsioMainQueue& q, Window& w, Options o)
        : queue(q), window(w), options(std::move(o)), acceptor(q.context()),
          assets(options.resources, options.nodeModules) {}

    AsioMainQueue& queue;
    Window& window;
    Options options;
    tcp::acceptor acceptor;
    StaticAssets assets;
    // The cookie's secret; it never appears in an address.
    std::string secret;
    // The WebSocket's own secret, which the page keeps where other ports cannot read it.
    std::string socketKey;
    std::shared_ptr<OpeningKeys> openingKeys = std::make_shared<OpeningKeys>();
    std::string address;
    std::uint16_t port = 0;
    std::vector<std::weak_ptr<SocketSession>> sockets;
    std::deque<std::weak_ptr<HttpSession>> untrusted;
    // In the order they showed the cookie.
    std::deque<std::weak_ptr<HttpSession>> trusted;
    std::optional<net::steady_timer> acceptTimer;
    std::map<std::string, PendingDownload> downloads;
    std::optional<net::signal_set> signals;

    void accept();
    void acceptLater();
    void admit(const std::shared_ptr<HttpSession>& session);
    void closeOldestUntrusted();
    // Counts a connection that has just shown the cookie, closing another over the bound.
    void admitTrusted(const std::shared_ptr<HttpSession>& session);
    void closeOldestTrusted();
    Response handle(const Request& request);
    Response media(const Request& request, std::string_view path) const;
    bool allowsSocket(const Request& request) const;
    bool hasSessionCookie(const Request& request) const;
    Response respond(const Request& request, http::status status, std::string body,
                     const char* type) const;
    void addSocket(const std::shared_ptr<SocketSession>& socket);
    // Removes the keys (and pages) left unused once their minute is over.
    void sweepLater();
    void receive(std::string_view text, const std::shared_ptr<SocketSession>& from);
    void broadcast(const WindowUpdate& update);
    std::string snapshotMessage();
};

} // namespace qb::ui
