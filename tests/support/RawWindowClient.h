#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace qb::test {

// A client of a running program's window over plain sockets, as a browser (or someone else)
// talks to it: for tests that run the program as a process of its own.

// A connected socket, or -1.
int connectTo(const std::string& host, unsigned short port);
// True when all of `text` was sent.
bool sendText(int fd, const std::string& text);
// What arrives on `fd` until it holds `enough` (when given), the peer closes it, or nothing
// more came within `limit` (which only guards against a program that never answers).
std::string received(int fd, std::chrono::seconds limit, const std::string& enough = {});
// The status line of the answer on `fd`; empty when none came.
std::string statusLine(int fd, std::chrono::seconds limit);

// The window's address and one-time key, from the opening address a program printed.
struct PrintedWindow {
    std::string host;
    unsigned short port = 0;
    std::string key;

    static std::optional<PrintedWindow> printedIn(const std::string& output);
    // A GET request of `target` naming this window in Host; `headers` are whole lines.
    std::string request(const std::string& target, const std::string& headers = {}) const;
};

// What the browser keeps once the opening address was used.
struct OpenedWindow {
    std::string cookieHeader; // "Cookie: NAME=VALUE\r\n"
    std::string socketKey;

    // The WebSocket handshake the page sends, with the cookie, its Origin and the socket key.
    std::string socketRequest(const PrintedWindow& window) const;
};

// Uses the opening address; nothing when its answer held no cookie or socket key.
std::optional<OpenedWindow> openWindow(const PrintedWindow& window);

} // namespace qb::test
