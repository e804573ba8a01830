#include "ui/web/SocketSession.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http.hpp>
#include <string_view>
#include <utility>

namespace qb::ui {

namespace {

// Unsent updates one page connection may hold. A page that does not read past this loses
// them and gets one full snapshot once it has read what is on its way.
constexpr size_t maxUnsentBytes = 4u << 20;

} // namespace

void SocketSession::accept(Request request, std::string protocol) {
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

void SocketSession::send(std::shared_ptr<const std::string> message) {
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

void SocketSession::onAccept(beast::error_code ec) {
    if (ec)
        return;
    m_open = true;
    if (auto shell = m_shell.lock()) {
        shell->addSocket(shared_from_this());
        send(std::make_shared<const std::string>(shell->snapshotMessage()));
    }
    read();
}

void SocketSession::read() {
    m_ws.async_read(m_buffer,
                    beast::bind_front_handler(&SocketSession::onRead, shared_from_this()));
}

void SocketSession::onRead(beast::error_code ec, std::size_t) {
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

void SocketSession::write() {
    m_ws.text(true);
    m_ws.async_write(net::buffer(*m_outbox.front()),
                     beast::bind_front_handler(&SocketSession::onWrite, shared_from_this()));
}

void SocketSession::onWrite(beast::error_code ec, std::size_t) {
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

} // namespace qb::ui
