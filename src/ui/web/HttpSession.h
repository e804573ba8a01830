#pragma once

#include "ui/web/WebShellImpl.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstddef>
#include <memory>
#include <optional>

namespace qb::ui {

// One connection's HTTP requests, answered by the shell's routes until it asks for the
// WebSocket, which takes the connection over. A connection that has not shown the secret gets
// little time and one answer; one that has is counted among the shell's trusted connections.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket&& socket, std::weak_ptr<WebShell::Impl> shell)
        : m_stream(std::move(socket)), m_shell(std::move(shell)) {}

    void read();

    bool isTrusted() const { return m_trusted; }
    // Kept open after an answer and waiting for the next request.
    bool isIdle() const { return m_idle; }

    // Ends the connection at once; its pending read or write ends with an error.
    void closeNow();

private:
    void onRead(beast::error_code ec, std::size_t);
    void write(Response response);
    void close();

    beast::tcp_stream m_stream;
    std::weak_ptr<WebShell::Impl> m_shell;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    bool m_trusted = false;
    bool m_idle = false;
};

} // namespace qb::ui
