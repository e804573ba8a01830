// Loading content.json: the whole load of a generated document (read, parse, build), and the
// parse and the build on their own, to show where the time goes; and the load against simdjson
// reading the same file in the same run, both with a fresh parser, which makes its document
// anew as a load must, and with a kept parser, whose buffers are already made (the floor).
#include "ContentGenerator.h"
#include "Percentiles.h"
#include "core/content/Content.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <simdjson.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMegabyte = 1000 * 1000;

const std::string& documentOf(std::size_t megabytes) {
    static std::map<std::size_t, std::string> documents;
    auto& text = documents[megabytes];
    if (text.empty())
        text = qb::bench::generateContentJson(megabytes * kMegabyte);
    return text;
}

// The document written to a file once per size, as the program finds it at start-up.
std::string fileOf(std::size_t megabytes) {
    auto path = std::filesystem::temp_directory_path() /
                ("quillbrook-bench-content-" + std::to_string(megabytes) + "mb.json");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << documentOf(megabytes);
    return path.string();
}

void ContentLoad(benchmark::State& state) {
    auto megabytes = static_cast<std::size_t>(state.range(0));
    const std::string path = fileOf(megabytes);
    std::size_t lessons = 0;
    for (auto _ : state) {
        auto content = qb::Content::load(path);
        lessons = content->hw.size();
        benchmark::DoNotOptimize(content);
        // The program keeps its content until it exits; freeing it is not part of loading.
        state.PauseTiming();
        content.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    if (lessons == 0)
        state.SkipWithError("the generated document did not load");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(documentOf(megabytes).size()));
    state.counters["hw_lessons"] = static_cast<double>(lessons);
}
BENCHMARK(ContentLoad)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// Content::load beside simdjson, in one loop so that all meet the same machine: simdjson
// reading the same file with a fresh parser (its document made for this load, as the program's
// one load at start-up makes it), with one parser kept between parses (its buffers already made
// and mapped, the fastest way simdjson reads a file), and that kept parser parsing the same
// bytes already in memory (the parse alone, without the read). Reports the p50 and p95 of each
// and the ratio of the load to each.
void ContentLoadAgainstSimdjson(benchmark::State& state) {
    auto megabytes = static_cast<std::size_t>(state.range(0));
    const std::string path = fileOf(megabytes);
    const simdjson::padded_string inMemory(documentOf(megabytes));
    simdjson::dom::parser parser;
    qb::bench::OperationTimes loads(qb::bench::TimeUnit::milliseconds);
    qb::bench::OperationTimes freshParses(qb::bench::TimeUnit::milliseconds);
    qb::bench::OperationTimes fileParses(qb::bench::TimeUnit::milliseconds);
    qb::bench::OperationTimes memoryParses(qb::bench::TimeUnit::milliseconds);
    // The load's content and the fresh parser are freed outside the time: the program keeps
    // its content until it exits.
    qb::bench::OperationTimes::Clock::duration loadTook{};
    const auto load = [&] {
        loads.start();
        auto content = qb::Content::load(path);
        loadTook = loads.stop();
        return !content->hw.empty();
    };
    const auto freshParse = [&] {
        auto fresh = std::make_unique<simdjson::dom::parser>();
        simdjson::dom::element root;
        freshParses.start();
        const bool parsed = fresh->load(path).get(root) == simdjson::SUCCESS;
        freshParses.stop();
        return parsed && root.is_object();
    };
    bool loadFirst = true;
    for (auto _ : state) {
        // The load and the fresh parse take turns at going first, so neither always meets the
        // memory the other has just given back.
        bool usable = loadFirst ? load() && freshParse() : freshParse() && load();
        loadFirst = !loadFirst;
        simdjson::dom::element root;
        fileParses.start();
        usable = parser.load(path).get(root) == simdjson::SUCCESS && root.is_object() && usable;
        fileParses.stop();
        memoryParses.start();
        usable =
            parser.parse(inMemory).get(root) == simdjson::SUCCESS && root.is_object() && usable;
        memoryParses.stop();
        if (!usable) {
            state.SkipWithError("the generated document did not load");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(loadTook).count());
    }
    std::filesystem::remove(path);
    if (loads.count() == 0)
        return;
    loads.report(state, "load_");
    freshParses.report(state, "fresh_parser_file_");
    fileParses.report(state, "kept_parser_file_");
    memoryParses.report(state, "kept_parser_memory_");
    state.counters["load_to_fresh_parser_file"] =
        loads.percentile(0.5) / freshParses.percentile(0.5);
    state.counters["load_to_kept_parser_file"] = loads.percentile(0.5) / fileParses.percentile(0.5);
    state.counters["load_to_kept_parser_memory"] =
        loads.percentile(0.5) / memoryParses.percentile(0.5);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(documentOf(megabytes).size()));
}
BENCHMARK(ContentLoadAgainstSimdjson)
    ->Arg(10)
    ->Arg(50)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Runs the load-once helper on `path`; the microseconds it reports, or nothing on failure.
std::optional<long long> loadInFreshProcess(const std::string& path) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = QB_CONTENT_LOAD_ONCE;
    char* argv[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string reply;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || reply.empty())
        return std::nullopt;
    return std::stoll(reply);
}

// The load as the program meets it at start-up: in a fresh process, whose heap is faulted in
// page by page while the document is parsed.
void ContentLoadFreshProcess(benchmark::State& state) {
    auto megabytes = static_cast<std::size_t>(state.range(0));
    const std::string path = fileOf(megabytes);
    for (auto _ : state) {
        auto micros = loadInFreshProcess(path);
        if (!micros) {
            state.SkipWithError("the load-once helper failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(*micros) / 1e6);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(documentOf(megabytes).size()));
}
BENCHMARK(ContentLoadFreshProcess)
    ->Arg(10)
    ->Arg(50)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void JsonParse(benchmark::State& state) {
    const std::string& text = documentOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto object = qb::J::parse(text);
        benchmark::DoNotOptimize(object);
        state.PauseTiming();
        object.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(JsonParse)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void ContentBuild(benchmark::State& state) {
    const std::string& text = documentOf(static_cast<std::size_t>(state.range(0)));
    const auto object = qb::J::parse(text).value_or(qb::J());
    for (auto _ : state) {
        qb::Content content(object);
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(ContentBuild)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
