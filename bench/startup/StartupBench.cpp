// Start-up as a user meets it: from spawning the program to the first screen arriving over the
// window's WebSocket, with the shipped content and with a generated 10 MB content document.
// The client is admitted as a browser is: it redeems the opening address for the session
// cookie, then opens /ws with that cookie and the page's own Origin.
#include "ContentGenerator.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kTenMegabytes = 10 * 1000 * 1000;

fs::path shippedResources() {
    return fs::path(QB_SOURCE_DIR) / "resources";
}

// A resource folder like the shipped one with a generated content.json of `bytes` bytes; the
// other resources are links to the shipped ones. Made once per run.
fs::path generatedResources(std::size_t bytes) {
    static const fs::path folder = [bytes] {
        fs::path dir =
            fs::temp_directory_path() / ("quillbrook-bench-startup-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(shippedResources()))
            if (entry.path().filename() != "content.json")
                fs::create_symlink(entry.path(), dir / entry.path().filename());
        std::ofstream(dir / "content.json", std::ios::binary)
            << qb::bench::generateContentJson(bytes);
        return dir;
    }();
    return folder;
}

struct Program {
    pid_t pid = -1;
    int output = -1;
    fs::path dataDir;
    fs::path runtimeDir;

    ~Program() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
        if (output >= 0)
            ::close(output);
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
        fs::remove_all(runtimeDir, ignored);
    }
};

fs::path freshFolder(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// Starts the program with its own saved state and runtime folder, its output into a pipe.
bool spawnProgram(Program& program, const fs::path& resources) {
    program.dataDir = freshFolder("qb-bench-data-");
    program.runtimeDir = freshFolder("qb-bench-run-");
    int pipeEnds[2];
    if (program.dataDir.empty() || program.runtimeDir.empty() || ::pipe(pipeEnds) != 0)
        return false;
    std::vector<std::string> variables{"QUILLBROOK_RESOURCES=" + resources.string(),
                                       "QUILLBROOK_DATA_DIR=" + program.dataDir.string(),
                                       "XDG_RUNTIME_DIR=" + program.runtimeDir.string()};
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
    std::string binary = QB_PROGRAM;
    std::string noBrowser = "--no-browser", portFlag = "--port", port = "0";
    char* argv[] = {binary.data(), noBrowser.data(), portFlag.data(), port.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    int spawned = posix_spawn(&program.pid, binary.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    program.output = pipeEnds[0];
    if (spawned != 0)
        program.pid = -1;
    return spawned == 0;
}

struct OpeningAddress {
    std::string host; // with the port, as the Host header carries it
    std::string address;
    std::string port;
    std::string key;
};

// Reads the program's output until it prints its opening address.
std::optional<OpeningAddress> readOpeningAddress(int output) {
    static const std::regex pattern(
        R"(http://(127\.\d{1,3}\.\d{1,3}\.\d{1,3}):(\d+)/\?key=([0-9a-f]{64}))");
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(output, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        std::smatch match;
        if (std::regex_search(text, match, pattern))
            return OpeningAddress{match[1].str() + ":" + match[2].str(), match[1].str(),
                                  match[2].str(), match[3].str()};
    }
    return std::nullopt;
}

// Redeems the opening key for the session cookie ("name=value"), then opens the window's
// socket with it and returns the first message, the screen as it stands.
std::optional<std::string> firstScreen(const OpeningAddress& opening) {
    net::io_context io;
    net::ip::tcp::resolver resolver(io);
    const auto endpoints = resolver.resolve(opening.address, opening.port);

    beast::tcp_stream stream(io);
    stream.connect(endpoints);
    http::request<http::empty_body> request(http::verb::get, "/?key=" + opening.key, 11);
    request.set(http::field::host, opening.host);
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    std::string cookie(response[http::field::set_cookie]);
    cookie = cookie.substr(0, cookie.find(';'));
    beast::error_code ignored;
    stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    if (cookie.empty())
        return std::nullopt;

    websocket::stream<beast::tcp_stream> socket(io);
    beast::get_lowest_layer(socket).connect(endpoints);
    socket.set_option(websocket::stream_base::decorator([&](websocket::request_type& upgrade) {
        upgrade.set(http::field::cookie, cookie);
        upgrade.set(http::field::origin, "http://" + opening.host);
    }));
    socket.handshake(opening.host, "/ws");
    beast::flat_buffer message;
    socket.read(message);
    std::string screen = beast::buffers_to_string(message.data());
    socket.close(websocket::close_code::normal, ignored);
    return screen;
}

// Spawn to first screen with the content in `resources`, in milliseconds; nothing on failure,
// with the reason in `failure`.
std::optional<double> startupMillis(const fs::path& resources, std::string& failure) {
    Program program;
    const auto start = Clock::now();
    if (!spawnProgram(program, resources)) {
        failure = "the program could not be started";
        return std::nullopt;
    }
    auto opening = readOpeningAddress(program.output);
    if (!opening) {
        failure = "the program printed no opening address";
        return std::nullopt;
    }
    std::optional<std::string> screen;
    try {
        screen = firstScreen(*opening);
    } catch (const std::exception& error) {
        failure = error.what();
        return std::nullopt;
    }
    const auto took = Clock::now() - start;
    if (!screen || screen->empty()) {
        failure = "the program sent no first screen";
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(took).count();
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// The shipped content and the generated one, alternating in one loop so that both meet the
// same machine; the iteration time is the large content's, and the counters give the p50 and
// p95 of each and the ratio of their p50s.
void StartupShippedAgainstTenMegabytes(benchmark::State& state) {
    const fs::path generated = generatedResources(kTenMegabytes);
    std::vector<double> shipped;
    std::vector<double> large;
    for (auto _ : state) {
        std::string failure;
        auto small = startupMillis(shippedResources(), failure);
        auto big = small ? startupMillis(generated, failure) : std::nullopt;
        if (!small || !big) {
            state.SkipWithError(failure.c_str());
            break;
        }
        shipped.push_back(*small);
        large.push_back(*big);
        state.SetIterationTime(*big / 1000.0);
    }
    std::error_code ignored;
    fs::remove_all(generated, ignored);
    if (shipped.empty())
        return;
    state.counters["shipped_p50_ms"] = percentile(shipped, 0.50);
    state.counters["shipped_p95_ms"] = percentile(shipped, 0.95);
    state.counters["10mb_p50_ms"] = percentile(large, 0.50);
    state.counters["10mb_p95_ms"] = percentile(large, 0.95);
    state.counters["10mb_to_shipped"] = percentile(large, 0.50) / percentile(shipped, 0.50);
}
BENCHMARK(StartupShippedAgainstTenMegabytes)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
