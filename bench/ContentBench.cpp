// Loading content.json: the whole load of a generated document (read, parse, build), and the
// parse and the build on their own, to show where the time goes.
#include "ContentGenerator.h"
#include "core/content/Content.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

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
BENCHMARK(JsonParse)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void ContentBuild(benchmark::State& state) {
    const std::string& text = documentOf(static_cast<std::size_t>(state.range(0)));
    const auto object = qb::J::parse(text).value_or(qb::J());
    for (auto _ : state) {
        qb::Content content(object);
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(ContentBuild)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
