#include "ProgramSession.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qb::bench {

namespace fs = std::filesystem;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {

fs::path freshFolder(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace

ProgramProcess::~ProgramProcess() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    if (m_output >= 0)
        ::close(m_output);
    std::error_code ignored;
    fs::remove_all(m_dataDir, ignored);
    fs::remove_all(m_runtimeDir, ignored);
}

bool ProgramProcess::spawn(const std::string& binary, const fs::path& resources) {
    m_dataDir = freshFolder("qb-bench-data-");
    m_runtimeDir = freshFolder("qb-bench-run-");
    int pipeEnds[2];
    if (m_dataDir.empty() || m_runtimeDir.empty() || ::pipe(pipeEnds) != 0)
        return false;
    std::vector<std::string> variables{"QUILLBROOK_RESOURCES=" + resources.string(),
                                       "QUILLBROOK_DATA_DIR=" + m_dataDir.string(),
                                       "XDG_RUNTIME_DIR=" + m_runtimeDir.string()};
    for (char** variable = environ; *variable; ++variable) {
        std::string_view text(*variable);
        if (!text.starts_with("QUILLBROOK_RESOURCES=") &&
            !text.starts_with("QUILLBROOK_DATA_DIR=") && !text.starts_with("XDG_RUNTIME_DIR="))
            variables.emplace_back(text);
    }
    std::vector<char*> envp;
    for (auto& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = binary;
    std::string noBrowser = "--no-browser", portFlag = "--port", anyPort = "0";
    char* argv[] = {program.data(), noBrowser.data(), portFlag.data(), anyPort.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    int const spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    m_output = pipeEnds[0];
    if (spawned != 0)
        m_pid = -1;
    return spawned == 0;
}

bool ProgramProcess::readOpeningAddress() {
    static const std::regex pattern(
        R"(http://(127\.\d{1,3}\.\d{1,3}\.\d{1,3}):(\d+)/\?key=([0-9a-f]{64}))");
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(m_output, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        std::smatch match;
        if (std::regex_search(text, match, pattern)) {
            address = match[1].str();
            port = match[2].str();
            host = address + ":" + port;
            key = match[3].str();
            output = std::move(text);
            return true;
        }
    }
    return false;
}

std::optional<WindowSocket> openWindowSocket(net::io_context& io, const ProgramProcess& program) {
    net::ip::tcp::resolver resolver(io);
    auto const endpoints = resolver.resolve(program.address, program.port);

    beast::tcp_stream stream(io);
    stream.connect(endpoints);
    http::request<http::empty_body> request(http::verb::get, "/?key=" + program.key, 11);
    request.set(http::field::host, program.host);
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    std::string cookie(response[http::field::set_cookie]);
    cookie = cookie.substr(0, cookie.find(';'));
    // The socket's own key is in the answer's page, as the page receives it.
    std::string const& page = response.body();
    constexpr std::string_view handed = "<meta name=\"quillbrook-socket\" content=\"";
    auto const meta = page.find(handed);
    std::string const socketKey =
        meta == std::string::npos ? std::string() : page.substr(meta + handed.size(), 64);
    beast::error_code ignored;
    stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    if (cookie.empty())
        return std::nullopt;

    WindowSocket socket(io);
    beast::get_lowest_layer(socket).connect(endpoints);
    beast::get_lowest_layer(socket).socket().set_option(net::ip::tcp::no_delay(true));
    socket.set_option(websocket::stream_base::decorator([&](websocket::request_type& upgrade) {
        upgrade.set(http::field::cookie, cookie);
        upgrade.set(http::field::origin, "http://" + program.host);
        upgrade.set(http::field::sec_websocket_protocol, "quillbrook." + socketKey);
    }));
    socket.handshake(program.host, "/ws");
    return socket;
}

} // namespace qb::bench
