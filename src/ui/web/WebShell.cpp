#include "ui/web/WebShell.h"

#include "platform/AsioMainQueue.h"
#include "platform/audio/MediaStore.h"
#include "ui/Window.h"
#include "ui/web/ClientMessage.h"
#include "ui/web/HttpSession.h"
#include "ui/web/LoopbackAddress.h"
#include "ui/web/OpeningKeys.h"
#include "ui/web/OpeningPage.h"
#include "ui/web/SessionSecret.h"
#include "ui/web/SocketSession.h"
#include "ui/web/UpdateEncoder.h"
#include "ui/web/WebShellImpl.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb::ui {

namespace {

// How long the accept loop rests after a failure (out of descriptors) instead of spinning.
constexpr auto acceptPause = std::chrono::milliseconds(50);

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

void WebShell::Impl::admitTrusted(const std::shared_ptr<HttpSession>& session) {
    std::erase_if(trusted, [](const std::weak_ptr<HttpSession>& weak) { return weak.expired(); });
    while (trusted.size() >= maxTrustedConnections)
        closeOldestTrusted();
    trusted.push_back(session);
}

void WebShell::Impl::closeOldestTrusted() {
    // An idle connection first: one in the middle of an answer is the page being served.
    auto victim = std::find_if(trusted.begin(), trusted.end(), [](const auto& weak) {
        auto held = weak.lock();
        return held && held->isIdle();
    });
    if (victim == trusted.end())
        victim = trusted.begin();
    if (auto held = victim->lock())
        held->closeNow();
    trusted.erase(victim);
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
