// The window stays reachable while someone holds more connections to it than the program may
// have open files.

#include "platform/TemporaryFolder.h"
#include "support/ChildProcess.h"

#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace qb;
using namespace qb::test;

namespace {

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

void sendText(int fd, const std::string& text) {
    ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(text.size()));
}

// The status line of the answer on `fd`; empty when none came before `limit` (which only
// guards against a program that never answers).
std::string statusLine(int fd, std::chrono::seconds limit) {
    std::string received;
    pollfd ready{fd, POLLIN, 0};
    while (received.find("\r\n") == std::string::npos &&
           ::poll(&ready, 1, static_cast<int>(limit.count() * 1000)) == 1) {
        char buffer[512];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<size_t>(n));
    }
    return received.substr(0, received.find("\r\n"));
}

} // namespace

TEST(ShellExhaustion, AFloodOfConnectionsWithoutTheSecretLeavesTheWindowReachable) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.path() / "run", folder.path());
    // A limit far below the flood, which the program cannot raise.
    ChildProcess app({{QB_TEST_BINARY_DIR "/src/app/quillbrook", "--no-browser", "--port", "0"},
                      {{"QUILLBROOK_DATA_DIR", (folder.path() / "data").string()},
                       {"XDG_RUNTIME_DIR", (folder.path() / "run").string()}},
                      {},
                      96});
    ASSERT_TRUE(app.waitForOutput("/?key=")) << app.output();
    std::smatch parts;
    std::string const output = app.output();
    ASSERT_TRUE(std::regex_search(output, parts,
                                  std::regex(R"(http://([0-9.]+):([0-9]+)/\?key=([0-9a-f]+))")));
    std::string const host = parts[1];
    auto const port = static_cast<unsigned short>(std::stoi(parts[2]));
    std::string const key = parts[3];

    // Idle connections, and connections that ask without the secret and never read.
    std::vector<int> flood;
    for (int i = 0; i < 400; ++i) {
        int fd = connectTo(host, port);
        ASSERT_GE(fd, 0) << i;
        if (i % 2)
            sendText(fd,
                     "GET / HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port) + "\r\n\r\n");
        flood.push_back(fd);
    }

    int window = connectTo(host, port);
    ASSERT_GE(window, 0);
    sendText(window, "GET /?key=" + key + " HTTP/1.1\r\nHost: " + host + ":" +
                         std::to_string(port) + "\r\n\r\n");
    EXPECT_EQ(statusLine(window, std::chrono::seconds(30)), "HTTP/1.1 200 OK");
    ::close(window);
    for (int fd : flood)
        ::close(fd);

    app.signal(SIGTERM);
    auto const exit = app.wait();
    EXPECT_TRUE(exit.exited && exit.status == 0) << app.output();
}
