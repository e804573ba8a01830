#include "ui/web/WebShell.h"

#include "platform/AsioMainQueue.h"
#include "platform/PercentEncoding.h"
#include "platform/audio/MediaStore.h"
#include "ui/PageLanguage.h"
#include "ui/Window.h"
#include "ui/web/ClientMessage.h"
#include "ui/web/LoopbackAddress.h"
#include "ui/web/MediaResponse.h"
#include "ui/web/OpeningKeys.h"
#include "ui/web/OpeningPage.h"
#include "ui/web/PageHtml.h"
#include "ui/web/ReopenPage.h"
#include "ui/web/SessionSecret.h"
#include "ui/web/ShellSecurity.h"
#include "ui/web/StaticAssets.h"
#include "ui/web/UpdateEncoder.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <csignal>
#include <deque>
#include <map>
#include <vector>

namespace qb::ui {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

namespace {

class SocketSession;
class HttpSession;

// Connections that have not yet shown the secret (a valid cookie or opening key): at most this
// many are kept, the oldest closed first, and each gets little time to show it. A flood of idle
// connections then cannot use up the descriptors the window needs.
constexpr size_t maxUntrustedConnections = 32;
constexpr auto untrustedTimeout = std::chrono::seconds(5);
constexpr auto trustedTimeout = std::chrono::seconds(60);
// How long the accept loop rests after a failure (out of descriptors) instead of spinning.
constexpr auto acceptPause = std::chrono::milliseconds(50);
// Unsent updates one page connection may hold. A page that does not read past this loses
// them and gets one full snapshot once it has read what is on its way.
constexpr size_t maxUnsentBytes = 4u << 20;
// The encoded UTF-8 name a download offers (filename*), well within any header limit.
constexpr size_t maxEncodedFileName = 600;

struct PendingDownload {
    std::string fileName;
    std::string mimeType;
    std::string bytes;
    std::chrono::steady_clock::time_point expires;
};

// Keeps a file name to characters that are safe inside a quoted header value.
std::string asciiFileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        bool const safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_' || c == ' ';
        out += safe ? c : '_';
    }
    if (out.empty() || out.front() == '.')
        out.insert(out.begin(), 'f');
    return out.substr(0, 120);
}

} // namespace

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
    std::optional<net::steady_timer> acceptTimer;
    std::map<std::string, PendingDownload> downloads;
    std::optional<net::signal_set> signals;

    void accept();
    void acceptLater();
    void admit(const std::shared_ptr<HttpSession>& session);
    void closeOldestUntrusted();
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

namespace {

class SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(beast::tcp_stream&& stream, std::weak_ptr<WebShell::Impl> shell)
        : m_ws(std::move(stream)), m_shell(std::move(shell)) {}

    void accept(Request request, std::string protocol) {
        m_request = std::move(request);
        beast::get_lowest_layer(m_ws).expires_never();
        m_ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        // A browser drops a socket whose answer does not name the subprotocol it offered.
        m_ws.set_option(websocket::stream_base::decorator(
            [protocol = std::move(protocol)](websocket::response_type& response) {
                response.set(http::field::sec_websocket_protocol, protocol);
            }));
        m_ws.read_message_max(1u << 20);
        m_ws.async_accept(m_request,
                          beast::bind_front_handler(&SocketSession::onAccept, shared_from_this()));
    }

    void send(std::shared_ptr<const std::string> message) {
        // While a snapshot is owed, it will carry whatever this update would have changed.
        if (!m_open || m_snapshotOwed)
            return;
        if (!m_outbox.empty() && m_unsentBytes + message->size() > maxUnsentBytes) {
            // The message being written stays; the rest goes.
            m_outbox.resize(1);
            m_unsentBytes = m_outbox.front()->size();
            m_snapshotOwed = true;
            return;
        }
        m_unsentBytes += message->size();
        m_outbox.push_back(std::move(message));
        if (m_outbox.size() == 1)
            write();
    }

private:
    void onAccept(beast::error_code ec) {
        if (ec)
            return;
        m_open = true;
        if (auto shell = m_shell.lock()) {
            shell->addSocket(shared_from_this());
            send(std::make_shared<const std::string>(shell->snapshotMessage()));
        }
        read();
    }

    void read() {
        m_ws.async_read(m_buffer,
                        beast::bind_front_handler(&SocketSession::onRead, shared_from_this()));
    }

    void onRead(beast::error_code ec, std::size_t) {
        if (ec) {
            m_open = false;
            return;
        }
        if (m_ws.got_text()) {
            auto const data = m_buffer.data();
            std::string_view const text(static_cast<const char*>(data.data()), data.size());
            if (auto shell = m_shell.lock())
                shell->receive(text, shared_from_this());
        }
        m_buffer.consume(m_buffer.size());
        read();
    }

    void write() {
        m_ws.text(true);
        m_ws.async_write(net::buffer(*m_outbox.front()),
                         beast::bind_front_handler(&SocketSession::onWrite, shared_from_this()));
    }

    void onWrite(beast::error_code ec, std::size_t) {
        if (ec) {
            m_open = false;
            m_outbox.clear();
            m_unsentBytes = 0;
            return;
        }
        m_unsentBytes -= m_outbox.front()->size();
        m_outbox.pop_front();
        if (m_outbox.empty() && m_snapshotOwed) {
            m_snapshotOwed = false;
            if (auto shell = m_shell.lock())
                send(std::make_shared<const std::string>(shell->snapshotMessage()));
            return;
        }
        if (!m_outbox.empty())
            write();
    }

    websocket::stream<beast::tcp_stream> m_ws;
    std::weak_ptr<WebShell::Impl> m_shell;
    Request m_request;
    beast::flat_buffer m_buffer;
    std::deque<std::shared_ptr<const std::string>> m_outbox;
    size_t m_unsentBytes = 0;
    bool m_snapshotOwed = false;
    bool m_open = false;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket&& socket, std::weak_ptr<WebShell::Impl> shell)
        : m_stream(std::move(socket)), m_shell(std::move(shell)) {}

    void read() {
        m_parser.emplace();
        m_parser->header_limit(16 * 1024);
        m_parser->body_limit(64 * 1024);
        m_stream.expires_after(m_trusted ? trustedTimeout : untrustedTimeout);
        http::async_read(m_stream, m_buffer, *m_parser,
                         beast::bind_front_handler(&HttpSession::onRead, shared_from_this()));
    }

    bool isTrusted() const { return m_trusted; }

    // Ends the connection at once; its pending read or write ends with an error.
    void closeNow() {
        beast::error_code ignored;
        m_stream.socket().close(ignored);
    }

private:
    void onRead(beast::error_code ec, std::size_t) {
        if (ec) {
            close();
            return;
        }
        auto shell = m_shell.lock();
        if (!shell)
            return;
        Request request = m_parser->release();
        m_trusted = m_trusted || shell->hasSessionCookie(request);
        if (websocket::is_upgrade(request)) {
            if (!shell->allowsSocket(request)) {
                auto refused = shell->respond(request, http::status::forbidden, "Forbidden\n",
                                              "text/plain; charset=utf-8");
                refused.keep_alive(false);
                write(std::move(refused));
                return;
            }
            std::make_shared<SocketSession>(std::move(m_stream), m_shell)
                ->accept(std::move(request), socketProtocol(shell->socketKey));
            return;
        }
        Response response = shell->handle(request);
        // The answer to an opening address is what hands over the cookie.
        m_trusted = m_trusted || response.count(http::field::set_cookie) > 0;
        // A connection that has not shown the secret gets its one answer and is closed.
        if (!m_trusted)
            response.keep_alive(false);
        write(std::move(response));
    }

    void write(Response response) {
        auto message = std::make_shared<Response>(std::move(response));
        http::async_write(m_stream, *message,
                          [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
                              if (ec || message->need_eof())
                                  self->close();
                              else
                                  self->read();
                          });
    }

    void close() {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream m_stream;
    std::weak_ptr<WebShell::Impl> m_shell;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    bool m_trusted = false;
};

} // namespace

void WebShell::Impl::accept() {
    acceptor.async_accept(queue.context(),
                          [weak = weak_from_this()](beast::error_code ec, tcp::socket socket) {
                              auto self = weak.lock();
                              if (!self || !self->acceptor.is_open())
                                  return;
                              if (ec) {
                                  // Out of descriptors the same error comes back at once: free one
                                  // held by a connection that has not shown the secret, and rest
                                  // before trying again.
                                  if (ec == boost::system::errc::too_many_files_open ||
                                      ec == boost::system::errc::too_many_files_open_in_system)
                                      self->closeOldestUntrusted();
                                  self->acceptLater();
                                  return;
                              }
                              // Updates are small and wanted at once: no Nagle delay.
                              beast::error_code ignored;
                              socket.set_option(tcp::no_delay(true), ignored);
                              auto session = std::make_shared<HttpSession>(std::move(socket), weak);
                              self->admit(session);
                              session->read();
                              self->accept();
                          });
}

void WebShell::Impl::acceptLater() {
    if (!acceptTimer)
        acceptTimer.emplace(queue.context());
    acceptTimer->expires_after(acceptPause);
    acceptTimer->async_wait([weak = weak_from_this()](beast::error_code ec) {
        auto self = weak.lock();
        if (!ec && self && self->acceptor.is_open())
            self->accept();
    });
}

void WebShell::Impl::admit(const std::shared_ptr<HttpSession>& session) {
    std::erase_if(untrusted, [](const std::weak_ptr<HttpSession>& weak) {
        auto held = weak.lock();
        return !held || held->isTrusted();
    });
    while (untrusted.size() >= maxUntrustedConnections)
        closeOldestUntrusted();
    untrusted.push_back(session);
}

void WebShell::Impl::closeOldestUntrusted() {
    while (!untrusted.empty()) {
        auto oldest = untrusted.front().lock();
        untrusted.pop_front();
        if (oldest && !oldest->isTrusted()) {
            oldest->closeNow();
            return;
        }
    }
}

Response WebShell::Impl::respond(const Request& request, http::status status, std::string body,
                                 const char* type) const {
    Response response(status, request.version());
    response.set(http::field::server, "quillbrook");
    response.set(http::field::content_type, type);
    response.set(http::field::cache_control, "no-store");
    response.set("Content-Security-Policy", contentSecurityPolicy());
    response.set("X-Content-Type-Options", "nosniff");
    response.set("X-Frame-Options", "DENY");
    response.set("Referrer-Policy", "no-referrer");
    response.set("Cross-Origin-Opener-Policy", "same-origin");
    response.set("Cross-Origin-Resource-Policy", "same-origin");
    response.keep_alive(request.keep_alive());
    if (request.method() == http::verb::head) {
        response.content_length(body.size());
    } else {
        response.body() = std::move(body);
        response.prepare_payload();
    }
    return response;
}

bool WebShell::Impl::hasSessionCookie(const Request& request) const {
    auto const header = request[http::field::cookie];
    auto const value =
        cookieValue(std::string_view(header.data(), header.size()), cookieName(port));
    return value && secretsEqual(*value, secret);
}

bool WebShell::Impl::allowsSocket(const Request& request) const {
    auto const host = request[http::field::host];
    auto const origin = request[http::field::origin];
    std::string_view const hostText(host.data(), host.size());
    auto const protocols = request[http::field::sec_websocket_protocol];
    return request.target() == "/ws" && isAllowedHost(hostText, address, port) &&
           isAllowedOrigin(std::string_view(origin.data(), origin.size()), hostText) &&
           hasSessionCookie(request) &&
           offersSocketKey(std::string_view(protocols.data(), protocols.size()), socketKey);
}

Response WebShell::Impl::handle(const Request& request) {
    constexpr const char* plain = "text/plain; charset=utf-8";
    auto const host = request[http::field::host];
    if (!isAllowedHost(std::string_view(host.data(), host.size()), address, port))
        return respond(request, http::status::forbidden, "Forbidden\n", plain);
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
        auto response =
            respond(request, http::status::method_not_allowed, "Method not allowed\n", plain);
        response.set(http::field::allow, "GET, HEAD");
        return response;
    }
    std::string_view const target(request.target().data(), request.target().size());
    constexpr const char* html = "text/html; charset=utf-8";
    if (auto key = openingKey(target)) {
        // Used, expired or never issued: the learner learns how to open the window again.
        if (!openingKeys->redeem(*key))
            return respond(request, http::status::forbidden, reopenPageHtml(pageLanguage()), html);
        // The secret moves into the cookie and out of the address bar and the history; the
        // socket key rides in the fragment of the address forwarded to, which the page takes
        // out. A page forwards, not an HTTP redirect: a browser started on a page file comes
        // from another site, and a redirect's request would then carry no SameSite=Strict
        // cookie, while the page's own forward is a request of this site.
        auto response = respond(request, http::status::ok,
                                forwardingPageHtml("/" + socketKeyFragment(socketKey)), html);
        response.set(http::field::set_cookie, sessionCookie(port, secret));
        return response;
    }
    // Where a tab without the socket key goes; it says nothing a stranger may not know.
    if (target == "/reopen")
        return respond(request, http::status::ok, reopenPageHtml(pageLanguage()), html);
    if (!hasSessionCookie(request))
        return respond(request, http::status::forbidden, "Forbidden\n", plain);
    std::string_view path = target.substr(0, target.find('?'));
    if (path == "/")
        return respond(request, http::status::ok, pageHtml(), html);
    constexpr std::string_view downloadPrefix = "/dl/";
    if (path.substr(0, downloadPrefix.size()) == downloadPrefix) {
        auto it = downloads.find(std::string(path.substr(downloadPrefix.size())));
        if (it == downloads.end() || it->second.expires < std::chrono::steady_clock::now())
            return respond(request, http::status::not_found, "Not found\n", plain);
        PendingDownload file = std::move(it->second);
        downloads.erase(it);
        auto response =
            respond(request, http::status::ok, std::move(file.bytes), file.mimeType.c_str());
        response.set(http::field::content_disposition,
                     "attachment; filename=\"" + asciiFileName(file.fileName) +
                         "\"; filename*=UTF-8''" +
                         percentEncode(file.fileName, maxEncodedFileName));
        return response;
    }
    if (path.substr(0, MediaStore::pathPrefix.size()) == MediaStore::pathPrefix)
        return media(request, path);
    if (auto asset = assets.find(path))
        return respond(request, http::status::ok, std::move(asset->body), asset->contentType);
    return respond(request, http::status::not_found, "Not found\n", plain);
}

// Media stays while the page may fetch it again: an audio element asks for ranges as it
// plays and seeks.
Response WebShell::Impl::media(const Request& request, std::string_view path) const {
    auto const rangeField = request.find(http::field::range);
    std::optional<std::string_view> range;
    if (rangeField != request.end())
        range = std::string_view(rangeField->value().data(), rangeField->value().size());
    bool const head = request.method() == http::verb::head;
    auto reply = answerMedia(*window.media(), path, range, head);
    constexpr const char* plain = "text/plain; charset=utf-8";
    if (reply.status == 404)
        return respond(request, http::status::not_found, "Not found\n", plain);
    if (reply.status == 416) {
        auto response = respond(request, http::status::range_not_satisfiable, {}, plain);
        response.set(http::field::content_range, reply.contentRange);
        return response;
    }
    auto response = respond(request, static_cast<http::status>(reply.status), std::move(reply.body),
                            reply.contentType.c_str());
    response.set(http::field::accept_ranges, "bytes");
    if (!reply.contentRange.empty())
        response.set(http::field::content_range, reply.contentRange);
    if (head)
        response.content_length(reply.length);
    return response;
}

void WebShell::Impl::sweepLater() {
    // The timer is made on the loop's thread: keys are also issued on the link socket's.
    net::post(queue.context(), [weak = weak_from_this(), keys = openingKeys] {
        auto self = weak.lock();
        if (!self)
            return;
        auto timer = std::make_shared<net::steady_timer>(self->queue.context());
        timer->expires_after(OpeningKeys::lifetime + std::chrono::seconds(1));
        timer->async_wait([timer, keys](beast::error_code ec) {
            if (!ec)
                keys->sweep();
        });
    });
}

void WebShell::Impl::addSocket(const std::shared_ptr<SocketSession>& socket) {
    std::erase_if(sockets, [](const std::weak_ptr<SocketSession>& s) { return s.expired(); });
    sockets.push_back(socket);
}

std::string WebShell::Impl::snapshotMessage() {
    return encodeUpdate(window.snapshot());
}

void WebShell::Impl::receive(std::string_view text, const std::shared_ptr<SocketSession>& from) {
    auto const message = parseClientMessage(text);
    if (!message)
        return;
    if (message->kind == ClientMessage::Kind::resync) {
        from->send(std::make_shared<const std::string>(snapshotMessage()));
        return;
    }
    window.dispatch(message->event);
}

void WebShell::Impl::broadcast(const WindowUpdate& update) {
    std::vector<DownloadLink> links;
    auto const now = std::chrono::steady_clock::now();
    std::erase_if(downloads, [&](const auto& entry) { return entry.second.expires < now; });
    for (auto const& d : update.downloads) {
        auto token = makeSessionSecret();
        if (!token)
            continue;
        std::string const mime =
            isPlainContentType(d.mimeType) ? d.mimeType : "application/octet-stream";
        downloads[*token] =
            PendingDownload{d.target, mime, d.bytes, now + std::chrono::minutes(10)};
        links.push_back({"/dl/" + *token, d.target});
    }
    auto message = std::make_shared<const std::string>(encodeUpdate(update, links));
    std::erase_if(sockets, [](const std::weak_ptr<SocketSession>& s) { return s.expired(); });
    for (auto const& weak : sockets) {
        if (auto socket = weak.lock())
            socket->send(message);
    }
}

WebShell::WebShell(AsioMainQueue& queue, Window& window, Options options)
    : m_impl(std::make_shared<Impl>(queue, window, std::move(options))) {
}

WebShell::~WebShell() {
    m_impl->openingKeys->close();
    beast::error_code ignored;
    m_impl->acceptor.close(ignored);
    if (m_impl->acceptTimer)
        m_impl->acceptTimer->cancel();
    m_impl->window.onUpdate({});
    if (m_impl->signals)
        m_impl->signals->cancel(ignored);
}

std::optional<std::string> WebShell::start() {
    auto secret = makeSessionSecret();
    auto socketKey = makeSessionSecret();
    if (!secret || !socketKey)
        return "no secure random source";
    m_impl->secret = std::move(*secret);
    m_impl->socketKey = std::move(*socketKey);
    auto listenOn = [&](const std::string& address) {
        beast::error_code ec;
        tcp::endpoint const endpoint(net::ip::make_address_v4(address, ec), m_impl->options.port);
        if (!ec)
            m_impl->acceptor.open(endpoint.protocol(), ec);
        if (!ec)
            m_impl->acceptor.set_option(net::socket_base::reuse_address(true), ec);
        if (!ec)
            m_impl->acceptor.bind(endpoint, ec);
        if (!ec)
            m_impl->acceptor.listen(net::socket_base::max_listen_connections, ec);
        if (ec) {
            beast::error_code ignored;
            m_impl->acceptor.close(ignored);
        }
        return ec;
    };
    // An address of its own keeps the cookie from other local servers; 127.0.0.1 where the
    // system does not route the whole block to loopback.
    auto const own = randomLoopbackAddress();
    if (own && !listenOn(*own)) {
        m_impl->address = *own;
    } else {
        m_impl->address = "127.0.0.1";
        if (auto ec = listenOn(m_impl->address))
            return ec.message();
    }
    m_impl->port = m_impl->acceptor.local_endpoint().port();
    std::weak_ptr<Impl> weak = m_impl;
    m_impl->window.onUpdate([weak](const WindowUpdate& update) {
        if (auto self = weak.lock())
            self->broadcast(update);
    });
    m_impl->accept();
    return std::nullopt;
}

std::uint16_t WebShell::port() const {
    return m_impl->port;
}

const std::string& WebShell::address() const {
    return m_impl->address;
}

std::optional<std::string> WebShell::openingUrl() const {
    return openingUrls()();
}

OpeningUrlSource WebShell::openingUrls() const {
    if (m_impl->port == 0)
        return [] { return std::optional<std::string>(); };
    std::string const base =
        "http://" + m_impl->address + ":" + std::to_string(m_impl->port) + "/?key=";
    std::weak_ptr<Impl> weak = m_impl;
    return [keys = m_impl->openingKeys, base, weak]() -> std::optional<std::string> {
        auto key = keys->issue();
        if (!key)
            return std::nullopt;
        if (auto self = weak.lock())
            self->sweepLater();
        return base + *key;
    };
}

OpeningUrlSource WebShell::openingPages() const {
    if (m_impl->options.pageFolder.empty())
        return [] { return std::optional<std::string>(); };
    return [urls = openingUrls(), keys = m_impl->openingKeys,
            folder = m_impl->options.pageFolder]() -> std::optional<std::string> {
        auto const url = urls();
        if (!url)
            return std::nullopt;
        auto page = writeOpeningPage(folder, *url);
        if (!page)
            return std::nullopt;
        keys->attachPage(url->substr(url->rfind('=') + 1), *page);
        return page->string();
    };
}

void WebShell::stopOnSignals() {
    m_impl->signals.emplace(m_impl->queue.context(), SIGINT, SIGTERM);
    // A closed terminal or the end of the login session quits as cleanly as Ctrl+C, unless
    // the program was started to outlive them (nohup).
    struct sigaction hangUp {};
    if (::sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN) {
        beast::error_code ignored;
        m_impl->signals->add(SIGHUP, ignored);
    }
    m_impl->signals->async_wait([queue = &m_impl->queue](const beast::error_code& ec, int) {
        if (!ec)
            queue->stop();
    });
}

} // namespace qb::ui
