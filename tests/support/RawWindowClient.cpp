/*
 * Talks HTTP to a running program over plain sockets, building requests by hand so that tests
 * control every header. `PrintedWindow::printedIn` picks the opening address out of the program's
 * output, `openWindow` uses it once on a connection of its own, and the resulting `OpenedWindow`
 * can build the WebSocket handshake for a further connection. Functions that take a descriptor
 * leave closing it to the caller.
 */
#include "support/RawWindowClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>

namespace qb::test {

// Takes a numeric IPv4 address only; no name is looked up. The caller owns the returned
// descriptor.
int connectTo(const std::string& host, unsigned short port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendText(int fd, const std::string& text) {
    // MSG_NOSIGNAL turns a closed peer into a false result instead of a SIGPIPE that would end the
    // test run. A partial send is not continued and counts as failure.
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

std::string received(int fd, std::chrono::seconds limit, const std::string& enough) {
    std::string text;
    pollfd ready{fd, POLLIN, 0};
    // Searches all the text so far, so a marker split between two reads is still found. The limit
    // applies to each wait, not to the whole answer.
    while ((enough.empty() || text.find(enough) == std::string::npos) &&
           ::poll(&ready, 1, static_cast<int>(limit.count() * 1000)) == 1) {
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

std::string statusLine(int fd, std::chrono::seconds limit) {
    // Bytes that arrive along with the line are taken off the socket and dropped, so a later
    // `received` won't return them.
    std::string const text = received(fd, limit, "\r\n");
    return text.substr(0, text.find("\r\n"));
}

std::optional<PrintedWindow> PrintedWindow::printedIn(const std::string& output) {
    std::smatch parts;
    // Takes the first match. A key cut off mid-way would match too, so the output must already
    // hold the whole address.
    if (!std::regex_search(output, parts,
                           std::regex(R"(http://([0-9.]+):([0-9]+)/\?key=([0-9a-f]+))")))
        return std::nullopt;
    return PrintedWindow{parts[1], static_cast<unsigned short>(std::stoi(parts[2])), parts[3]};
}

// Each line in `headers` must end with "\r\n", as the last "\r\n" here is the blank line that
// closes the request.
std::string PrintedWindow::request(const std::string& target, const std::string& headers) const {
    return "GET " + target + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port) + "\r\n" +
           headers + "\r\n";
}

std::string OpenedWindow::socketRequest(const PrintedWindow& window) const {
    // The Sec-WebSocket-Key is fixed, so the accept value a server derives from it is the same in
    // every run. The window's own key travels as a subprotocol, which a page can set, unlike other
    // headers.
    return window.request("/ws", cookieHeader + "Origin: http://" + window.host + ":" +
                                     std::to_string(window.port) +
                                     "\r\nConnection: Upgrade\r\n"
                                     "Upgrade: websocket\r\n"
                                     "Sec-WebSocket-Version: 13\r\n"
                                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                     "Sec-WebSocket-Protocol: quillbrook." +
                                     socketKey + "\r\n");
}

std::optional<OpenedWindow> openWindow(const PrintedWindow& window) {
    int fd = connectTo(window.host, window.port);
    if (fd < 0)
        return std::nullopt;
    // Stays empty if sending fails, and the search below then returns nothing.
    std::string answer;
    // The answer ends with the connection.
    if (sendText(fd, window.request("/?key=" + window.key, "Connection: close\r\n")))
        answer = received(fd, std::chrono::seconds(30));
    ::close(fd);
    std::smatch cookie;
    std::smatch socketKey;
    // The cookie match stops at ';', keeping NAME=VALUE and leaving out attributes such as Path.
    if (!std::regex_search(answer, cookie, std::regex("Set-Cookie: ([^;\r]+)")) ||
        !std::regex_search(
            answer, socketKey,
            std::regex("<meta name=\"quillbrook-socket\" content=\"([0-9a-f]{64})\">")))
        return std::nullopt;
    return OpenedWindow{"Cookie: " + cookie[1].str() + "\r\n", socketKey[1].str()};
}

} // namespace qb::test
