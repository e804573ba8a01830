#include "ui/web/HttpSession.h"

#include "ui/web/ShellSecurity.h"
#include "ui/web/SocketSession.h"

#include <boost/beast/websocket.hpp>
#include <utility>

namespace qb::ui {

void HttpSession::read() {
    m_parser.emplace();
    m_parser->header_limit(16 * 1024);
    m_parser->body_limit(64 * 1024);
    m_idle = m_trusted;
    m_stream.expires_after(m_trusted ? trustedTimeout : untrustedTimeout);
    http::async_read(m_stream, m_buffer, *m_parser,
                     beast::bind_front_handler(&HttpSession::onRead, shared_from_this()));
}

void HttpSession::closeNow() {
    beast::error_code ignored;
    m_stream.socket().close(ignored);
}

void HttpSession::onRead(beast::error_code ec, std::size_t) {
    m_idle = false;
    if (ec) {
        close();
        return;
    }
    auto shell = m_shell.lock();
    if (!shell)
        return;
    Request request = m_parser->release();
    bool const wasTrusted = m_trusted;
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
    else if (!wasTrusted)
        shell->admitTrusted(shared_from_this());
    write(std::move(response));
}

void HttpSession::write(Response response) {
    auto message = std::make_shared<Response>(std::move(response));
    http::async_write(m_stream, *message,
                      [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
                          if (ec || message->need_eof())
                              self->close();
                          else
                              self->read();
                      });
}

void HttpSession::close() {
    beast::error_code ignored;
    m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

} // namespace qb::ui
