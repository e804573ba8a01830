// summarize over a generated 10 MB content with every subject chosen and every other counted
// key done, its flags read from the SQLite saved state as the program reads them; p50, p95 and
// p99 per summary.
#include "ContentGenerator.h"
#include "Percentiles.h"
#include "core/content/Content.h"
#include "core/stores/ProgressStore.h"
#include "core/stores/ProgressSummary.h"
#include "platform/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <mutex>
#include <stdlib.h>
#include <vector>

namespace {

constexpr std::size_t kMegabyte = 1000 * 1000;

// Passes everything through to another store and notes every key read, so that the keys
// summarize looks at can be marked.
class KeyRecorder final : public qb::KeyValueStore {
public:
    explicit KeyRecorder(qb::KeyValueStore& inner) : m_inner(inner) {}
    std::optional<qb::StoredValue> value(std::string_view key) const override {
        m_read.emplace_back(key);
        return m_inner.value(key);
    }
    bool has(std::string_view key) const override { return m_inner.has(key); }
    bool setValue(std::string_view key, qb::StoredValue value) override {
        return m_inner.setValue(key, std::move(value));
    }
    bool remove(std::string_view key) override { return m_inner.remove(key); }
    std::uint64_t revision() const override { return m_inner.revision(); }
    std::vector<std::string> takeRead() { return std::exchange(m_read, {}); }

private:
    qb::KeyValueStore& m_inner;
    mutable std::vector<std::string> m_read;
};

struct Fixture {
    ~Fixture() {
        progress.reset();
        defaults.reset();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::shared_ptr<const qb::Content> content;
    std::shared_ptr<qb::KeyValueStore> defaults;
    std::unique_ptr<qb::ProgressStore> progress;
    std::set<std::string> everySubject;
    std::size_t doneKeys = 0;
};

Fixture& fixture() {
    static Fixture f;
    static bool made = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillbrook-bench-XXXXXX").string();
        f.folder = mkdtemp(pattern.data()) ? pattern : std::string();
        auto parsed = qb::J::parse(qb::bench::generateContentJson(10 * kMegabyte));
        f.content = std::make_shared<const qb::Content>(parsed.value_or(qb::J()));
        auto opened = qb::SqliteKeyValueStore::open(f.folder / "defaults.sqlite3");
        if (!opened.store)
            return false;
        f.defaults = std::move(opened.store);

        // Every subject family, every subject of the content and every course's icon.
        f.everySubject = {"de",   "wifi",  "chip",  "people", "uk",   "cz",      "flask",
                          "bolt", "ruler", "brush", "apps",   "code", "function"};
        for (const auto& subject : f.content->subjects)
            f.everySubject.insert(subject.str("icon"));
        for (const auto& course : f.content->courses)
            f.everySubject.insert(course.str("icon"));

        auto recorder = std::make_shared<KeyRecorder>(*f.defaults);
        qb::ProgressStore looking(recorder, f.content);
        recorder->takeRead(); // what the legacy migration looked at
        qb::summarize(*f.content, looking, f.everySubject);
        auto keys = recorder->takeRead();
        for (std::size_t i = 0; i < keys.size(); i += 2)
            f.defaults->setBool(keys[i], true);
        f.doneKeys = (keys.size() + 1) / 2;
        f.progress = std::make_unique<qb::ProgressStore>(f.defaults, f.content);
        return true;
    }();
    (void)made;
    return f;
}

void Summarize(benchmark::State& state) {
    auto& f = fixture();
    if (!f.progress) {
        state.SkipWithError("the saved state could not be opened");
        return;
    }
    qb::ProgressSum sum;
    qb::bench::OperationTimes times(qb::bench::TimeUnit::milliseconds);
    for (auto _ : state) {
        times.start();
        sum = qb::summarize(*f.content, *f.progress, f.everySubject);
        times.stop();
        benchmark::DoNotOptimize(sum);
    }
    times.report(state);
    if (sum.totalEx == 0 || sum.doneEx == 0)
        state.SkipWithError("nothing was counted");
    state.counters["exercises"] = static_cast<double>(sum.totalEx);
    state.counters["done"] = static_cast<double>(sum.doneEx);
    state.counters["units"] = static_cast<double>(sum.openUnits);
    state.counters["lookups_per_s"] = benchmark::Counter(
        static_cast<double>(sum.totalEx) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(Summarize)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
