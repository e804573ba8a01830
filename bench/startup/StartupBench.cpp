// Start-up as a user meets it: from spawning the program to the first screen arriving over the
// window's WebSocket, with the shipped content and with generated content documents of 1, 10
// and 50 MB.
// The client is admitted as a browser is: it redeems the opening address for the session
// cookie and the socket key, then opens /ws with both and the page's own Origin.
#include "ContentGenerator.h"
#include "Percentiles.h"
#include "ProgramSession.h"

#include <array>
#include <benchmark/benchmark.h>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;

fs::path shippedResources() {
    return fs::path(QB_SOURCE_DIR) / "resources";
}

// A resource folder like the shipped one with a generated content.json of `megabytes` million
// bytes; the other resources are links to the shipped ones. Removed when it goes.
class GeneratedResources {
public:
    explicit GeneratedResources(std::size_t megabytes)
        : m_folder(fs::temp_directory_path() /
                   ("quillbrook-bench-startup-" + std::to_string(::getpid()) + "-" +
                    std::to_string(megabytes) + "mb")) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        for (const auto& entry : fs::directory_iterator(shippedResources()))
            if (entry.path().filename() != "content.json")
                fs::create_symlink(entry.path(), m_folder / entry.path().filename());
        std::ofstream(m_folder / "content.json", std::ios::binary)
            << qb::bench::generateContentJson(megabytes * 1000 * 1000);
    }
    ~GeneratedResources() {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    GeneratedResources(const GeneratedResources&) = delete;
    GeneratedResources& operator=(const GeneratedResources&) = delete;
    const fs::path& folder() const { return m_folder; }

private:
    fs::path m_folder;
};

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

// Where the wait goes, from the steps the program reports with QUILLBROOK_STARTUP_TRACE set:
// spawn to main (loading and static set-up), main to the content being built (its own thread,
// beside the saved state and the shell), the content to the model built over it, and the model
// to the first screen arriving (admission, the first build and its sending).
constexpr std::array<const char*, 4> stageNames{"to_main", "main_to_content", "content_to_model",
                                                "model_to_screen"};
using Stages = std::array<Clock::duration, stageNames.size()>;

std::optional<Clock::time_point> reportedStep(const std::string& output, const std::string& step) {
    const std::regex pattern("start-up reached " + step + " at (\\d+) ns");
    std::smatch match;
    if (!std::regex_search(output, match, pattern))
        return std::nullopt;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(std::stoll(match[1].str()))));
}

std::optional<Stages> stagesOf(const std::string& output, Clock::time_point spawned,
                               Clock::time_point arrived) {
    const auto main = reportedStep(output, "main");
    const auto content = reportedStep(output, "content");
    const auto model = reportedStep(output, "model");
    if (!main || !content || !model)
        return std::nullopt;
    return Stages{*main - spawned, *content - *main, *model - *content, arrived - *model};
}

struct Startup {
    double millis = 0;
    std::optional<Stages> stages;
};

Clock::duration millis(double ms) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(ms));
}

// The program built beside the benchmark, or the one QUILLBROOK_BENCH_PROGRAM names: on a
// machine whose speed drifts, two builds are compared by running the benchmark with each in
// turns.
std::string programPath() {
    const char* other = std::getenv("QUILLBROOK_BENCH_PROGRAM");
    return other && *other ? std::string(other) : std::string(QB_PROGRAM);
}

// Spawn to first screen with the content in `resources`, in milliseconds, and its stages;
// nothing on failure, with the reason in `failure`.
std::optional<Startup> startup(const fs::path& resources, std::string& failure) {
    qb::bench::ProgramProcess program;
    const auto start = Clock::now();
    if (!program.spawn(programPath(), resources)) {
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
    const auto arrived = Clock::now();
    if (!screen || screen->empty()) {
        failure = "the program sent no first screen";
        return std::nullopt;
    }
    return Startup{std::chrono::duration<double, std::milli>(arrived - start).count(),
                   stagesOf(program.output, start, arrived)};
}

// `over` ÷ `under` as the counter `name`, when it can be taken: a divisor at or below zero (a
// start-up extra that the machine's noise or the rest of start-up hid) gives no ratio, and a
// 0 in its place would read as a target met; the log says why it is missing.
void reportRatio(benchmark::State& state, const std::string& name, double over, double under) {
    if (under > 0) {
        state.counters[name] = over / under;
        return;
    }
    std::fprintf(stderr, "%s: not taken, its divisor is %.2f ms (not above zero)\n", name.c_str(),
                 under);
}

// The p50 of each stage of one content's start-ups.
class StageTimes {
public:
    StageTimes() {
        for (std::size_t i = 0; i < stageNames.size(); ++i)
            m_times.emplace_back(qb::bench::TimeUnit::milliseconds);
    }
    void add(const Startup& startup) {
        if (!startup.stages)
            return;
        for (std::size_t i = 0; i < stageNames.size(); ++i)
            m_times[i].add((*startup.stages)[i]);
    }
    double p50(std::size_t stage) { return m_times[stage].percentile(0.50); }
    void report(benchmark::State& state, const std::string& prefix) {
        if (m_times.front().count() == 0)
            return;
        for (std::size_t i = 0; i < stageNames.size(); ++i)
            state.counters[prefix + stageNames[i] + "_p50_ms"] = p50(i);
    }

private:
    std::vector<qb::bench::OperationTimes> m_times;
};

// The shipped content and generated ones of 1, 10 and 50 MB, taking turns in one loop so that
// all meet the same machine, each round starting one further along the four (so that none
// always follows the same one); the iteration time is the 50 MB start-up's. The counters give
// the p50 and p95 of each, the extra cost of each generated size over the shipped content (p50
// minus p50) and how the extra grows from 10 to 50 MB: five times the content should cost at
// most five times the extra. Beside them, the p50 of each stage of the wait (see stageNames)
// for each content, and the extra of the content's own stages over the shipped ones' (sums of
// stage p50s: spawn to the content built; the content to the first screen). A ratio whose
// divisor is not above zero cannot be taken and is not reported (the log says so instead).
void StartupShippedAgainstGenerated(benchmark::State& state) {
    ::setenv("QUILLBROOK_STARTUP_TRACE", "1", 1);
    const std::vector<std::size_t> sizes{1, 10, 50};
    std::vector<std::unique_ptr<GeneratedResources>> generated;
    for (const std::size_t megabytes : sizes)
        generated.push_back(std::make_unique<GeneratedResources>(megabytes));
    qb::bench::OperationTimes shipped(qb::bench::TimeUnit::milliseconds);
    std::vector<qb::bench::OperationTimes> large(
        sizes.size(), qb::bench::OperationTimes(qb::bench::TimeUnit::milliseconds));
    StageTimes shippedStages;
    std::vector<StageTimes> largeStages(sizes.size());
    // Content 0 is the shipped one, content i + 1 the generated size i.
    const std::size_t contents = sizes.size() + 1;
    std::size_t firstOfRound = 0;
    for (auto _ : state) {
        double fiftyMegabytes = 0;
        for (std::size_t turn = 0; turn < contents; ++turn) {
            const std::size_t which = (firstOfRound + turn) % contents;
            std::string failure;
            auto started =
                startup(which == 0 ? shippedResources() : generated[which - 1]->folder(), failure);
            if (!started) {
                state.SkipWithError(failure.c_str());
                return;
            }
            if (which == 0) {
                shipped.add(millis(started->millis));
                shippedStages.add(*started);
                continue;
            }
            large[which - 1].add(millis(started->millis));
            largeStages[which - 1].add(*started);
            if (which == contents - 1)
                fiftyMegabytes = started->millis;
        }
        firstOfRound = (firstOfRound + 1) % contents;
        state.SetIterationTime(fiftyMegabytes / 1000.0);
    }
    if (shipped.count() == 0)
        return;
    shipped.report(state, "shipped_");
    shippedStages.report(state, "shipped_");
    const double base = shipped.percentile(0.50);
    const double baseToContent = shippedStages.p50(0) + shippedStages.p50(1);
    const double baseAfterContent = shippedStages.p50(2) + shippedStages.p50(3);
    std::vector<double> extras;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string name = std::to_string(sizes[i]) + "mb_";
        large[i].report(state, name);
        extras.push_back(large[i].percentile(0.50) - base);
        state.counters[name + "extra_p50_ms"] = extras.back();
        largeStages[i].report(state, name);
        state.counters[name + "extra_to_content_p50_ms"] =
            largeStages[i].p50(0) + largeStages[i].p50(1) - baseToContent;
        state.counters[name + "extra_after_content_p50_ms"] =
            largeStages[i].p50(2) + largeStages[i].p50(3) - baseAfterContent;
    }
    // Sizes 10 and 50 MB; at most 5 by the target.
    reportRatio(state, "extra_50mb_to_10mb", extras[2], extras[1]);
    // How the content's own stage grows from 10 to 50 MB. The extras above count only what
    // the rest of start-up does not hide: with the shipped content the main thread's own work
    // outlasts the content, and covers most of a 10 MB load too.
    reportRatio(state, "content_stage_50mb_to_10mb", largeStages[2].p50(1), largeStages[1].p50(1));
}
BENCHMARK(StartupShippedAgainstGenerated)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
