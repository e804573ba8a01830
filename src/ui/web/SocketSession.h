#pragma once

#include "ui/web/WebShellImpl.h"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace qb::ui {

namespace websocket = beast::websocket;

// One page's WebSocket: it takes the page's events to the shell and sends the window's
// updates in order, dropping them for one full snapshot when the page falls too far behind.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(beast::tcp_stream&& stream, std::weak_ptr<WebShell::Impl> shell)
        : m_ws(std::move(stream)), m_shell(std::move(shell)) {}

    void accept(Request request, std::string protocol);
    void send(std::shared_ptr<const std::string> message);

private:
    void onAccept(beast::error_code ec);
    void read();
    void onRead(beast::error_code ec, std::size_t);
    void write();
    void onWrite(beast::error_code ec, std::size_t);

    websocket::stream<beast::tcp_stream> m_ws;
    std::weak_ptr<WebShell::Impl> m_shell;
    Request m_request;
    beast::flat_buffer m_buffer;
    std::deque<std::shared_ptr<const std::string>> m_outbox;
    size_t m_unsentBytes = 0;
    bool m_snapshotOwed = false;
    bool m_open = false;
};

} // namespace qb::ui
