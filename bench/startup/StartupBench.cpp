// Start-up as a user meets it: from spawning the program to the first screen arriving over the
// window's WebSocket, with the shipped content and with a generated 10 MB content document.
// The client is admitted as a browser is: it redeems the opening address for the session
// cookie and the socket key, then opens /ws with both and the page's own Origin.
#include "ContentGenerator.h"
#include "ProgramSession.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace net = boost::asio;
namespace beast = boost::beast;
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

// The first message of the window's socket: the screen as it stands.
std::optional<std::string> firstScreen(const qb::bench::ProgramProcess& program) {
    net::io_context io;
    auto socket = qb::bench::openWindowSocket(io, program);
    if (!socket)
        return std::nullopt;
    beast::flat_buffer message;
    socket->read(message);
    std::string screen = beast::buffers_to_string(message.data());
    beast::error_code ignored;
    socket->close(websocket::close_code::normal, ignored);
    return screen;
}

// Spawn to first screen with the content in `resources`, in milliseconds; nothing on failure,
// with the reason in `failure`.
std::optional<double> startupMillis(const fs::path& resources, std::string& failure) {
    qb::bench::ProgramProcess program;
    const auto start = Clock::now();
    if (!program.spawn(QB_PROGRAM, resources)) {
        failure = "the program could not be started";
        return std::nullopt;
    }
    if (!program.readOpeningAddress()) {
        failure = "the program printed no opening address";
        return std::nullopt;
    }
    std::optional<std::string> screen;
    try {
        screen = firstScreen(program);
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
