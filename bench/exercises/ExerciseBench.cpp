// One learner action on the largest exercise screens, through everything a main-queue turn
// does for it: the event, the rebuild of the screen, the diff against the last frame and the
// encoding of what changed. Keystrokes in a 4 × 7 conjugation table, in 40 typed rows and a
// pick in 40 gap-fill blanks; a multiple-choice check of 30 unanswered questions that files
// 30 mistakes in a SQLite store already holding 200. Each reports p50/p95/p99 in
// microseconds, the bytes sent per action and the rebuilds per action.
#include "Percentiles.h"
#include "core/stores/MistakeStore.h"
#include "exercises/dispatch/DispatchExercise.h"
#include "model/AppModel.h"
#include "platform/LocalCalendar.h"
#include "platform/SqliteKeyValueStore.h"
#include "ui/testing/TestHost.h"
#include "ui/web/UpdateEncoder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdlib.h>

namespace {

using nlohmann::json;

// The program's model over the shipped content and a SQLite store in a temporary folder, and
// one exercise on a host window whose updates are encoded as the web shell sends them.
struct ExerciseBench {
    std::filesystem::path folder;
    std::unique_ptr<qb::AppModel> model;
    qb::ui::TestHost host;
    qb::ObserverToken token;
    std::size_t bytes = 0;
    std::size_t rebuilds = 0;

    ExerciseBench() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillbrook-bench-ex-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string();
        if (folder.empty())
            return;
        auto opened = qb::SqliteKeyValueStore::open(folder / "defaults.sqlite3");
        if (!opened.store)
            return;
        std::shared_ptr<qb::KeyValueStore> defaults = std::move(opened.store);
        defaults->setBool("tutorial_seen", true);
        qb::AppModelSetup setup{std::make_shared<qb::SystemClock>(),
                                std::make_shared<qb::LocalCalendar>(),
                                std::filesystem::path(QB_SOURCE_DIR) / "resources/content.json",
                                {},
                                qb::AccountServices::system(host.mainQueue(), defaults, folder)};
        setup.updater.commit = "dev";
        model = std::make_unique<qb::AppModel>(std::move(setup));
        token = model->observers().subscribe([this] { host.window().setNeedsUpdate(); });
    }
    ~ExerciseBench() {
        model.reset();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    bool ready() const { return model && !model->content().german.empty(); }

    void show(const json& spec) {
        qb::AppModel* m = model.get();
        const qb::J parsed = qb::J::parse(spec.dump()).value_or(qb::J());
        host.show([this, m, parsed] {
            ++rebuilds;
            return qb::ui::Node(qb::DispatchExercise{m, parsed, "Bench", [] {}});
        });
        host.window().onUpdate([this](const qb::ui::WindowUpdate& update) {
            bytes += qb::ui::encodeUpdate(update).size();
        });
        settle();
    }

    void settle() {
        host.update();
        while (host.mainQueue().drain() > 0)
            host.update();
    }

    qb::ui::TestNode button(const std::string& label) {
        for (qb::ui::TestNode& found : host.findAll(qb::ui::byRole(qb::ui::Role::button)))
            if (found.label() == label)
                return found;
        return {};
    }
};

// Times one call of `operation`.
template <typename Operation>
void timed(qb::bench::OperationTimes& times, Operation&& operation) {
    const auto start = qb::bench::OperationTimes::Clock::now();
    operation();
    times.add(qb::bench::OperationTimes::Clock::now() - start);
}

// Per action: the time, the bytes sent and the rebuilds, reset before each.
template <typename Action>
void measure(benchmark::State& state, ExerciseBench& bench, Action&& action) {
    qb::bench::OperationTimes times;
    std::size_t bytes = 0;
    std::size_t rebuilds = 0;
    for (auto _ : state) {
        bench.bytes = 0;
        bench.rebuilds = 0;
        timed(times, [&] { action(); });
        bytes += bench.bytes;
        rebuilds += bench.rebuilds;
    }
    times.report(state);
    const auto per = [&](std::size_t total) {
        return static_cast<double>(total) / static_cast<double>(state.iterations());
    };
    state.counters["bytes_sent"] = per(bytes);
    state.counters["rebuilds"] = per(rebuilds);
}

// Typing into field `field` one character more each time, wrapping before the text grows long,
// after a check, so every field carries a live mark that the keystroke may turn.
void typeKeystrokes(benchmark::State& state, const json& spec, std::size_t field) {
    ExerciseBench bench;
    if (!bench.ready()) {
        state.SkipWithError("the model could not be made");
        return;
    }
    bench.show(spec);
    bench.button(bench.model->content().tr("check", bench.model->lang())).tap();
    bench.settle();
    const std::vector<qb::ui::TestNode> fields =
        bench.host.findAll(qb::ui::byRole(qb::ui::Role::textField));
    if (field >= fields.size()) {
        state.SkipWithError("the screen has too few fields");
        return;
    }
    state.counters["fields"] = static_cast<double>(fields.size());
    const std::string word = "gehabt";
    std::size_t length = 0;
    measure(state, bench, [&] {
        length = length % word.size() + 1;
        bench.host.findAll(qb::ui::byRole(qb::ui::Role::textField))[field].type(
            word.substr(0, length));
        bench.settle();
    });
}

void TableKeystroke(benchmark::State& state) {
    json spec = {{"type", "table"},
                 {"persons", {"ich", "du", "er/sie/es", "wir", "ihr", "sie", "Sie"}},
                 {"nouns", {"sein", "haben", "werden", "gehen"}}};
    for (int n = 0; n < 4; ++n) {
        json row = json::array();
        for (int p = 0; p < 7; ++p)
            row.push_back("form" + std::to_string(n) + std::to_string(p) + "|alt");
        spec["answers"].push_back(row);
    }
    typeKeystrokes(state, spec, 17);
}
BENCHMARK(TableKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

void TypedKeystroke(benchmark::State& state) {
    json spec = {{"type", "typed"}, {"rows", json::array()}};
    for (int i = 0; i < 40; ++i)
        spec["rows"].push_back({{"prompt", "Věta číslo " + std::to_string(i)},
                                {"answers", {"Antwort " + std::to_string(i) + "|Lösung"}},
                                {"mean", "Význam věty"}});
    typeKeystrokes(state, spec, 23);
}
BENCHMARK(TypedKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// A gap-fill of 40 blanks in 20 sentences: the learner picks a word for blank 23 from its
// open picker. Opening the picker is outside the measure; the pick, which closes the sheet
// and judges the chip, is inside.
void GapFillPick(benchmark::State& state) {
    ExerciseBench bench;
    if (!bench.ready()) {
        state.SkipWithError("the model could not be made");
        return;
    }
    json spec = {{"type", "fill"},
                 {"pool", {"bin", "bist", "ist", "sind", "seid", "habe", "hast", "hat"}},
                 {"rows", json::array()}};
    for (int i = 0; i < 20; ++i)
        spec["rows"].push_back({{"num", std::to_string(i + 1) + "."},
                                {"segs", {"Ich", "zu Hause, du", "nett."}},
                                {"answers", {"bin", "bist"}},
                                {"mean", "Jsem doma, ty jsi milý."}});
    bench.show(spec);
    bench.button(bench.model->content().tr("check", bench.model->lang())).tap();
    bench.settle();
    if (bench.host.findAll(qb::ui::byText("\u2026")).size() < 40) {
        state.SkipWithError("the screen has too few blanks");
        return;
    }
    const std::vector<std::string> words{"bin", "bist", "ist", "hat"};
    std::size_t turn = 0;
    qb::bench::OperationTimes times;
    std::size_t bytes = 0;
    std::size_t rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Blank 23 is the 24th chip: each chip reads "…" until picked, then its word, and
        // only blank 23 is ever picked.
        qb::ui::TestNode target;
        std::size_t seen = 0;
        for (qb::ui::TestNode& b : bench.host.findAll(qb::ui::byRole(qb::ui::Role::button))) {
            const std::string text = b.text();
            const bool chip =
                text == "\u2026" || std::find(words.begin(), words.end(), text) != words.end();
            if (chip && seen++ == 23) {
                target = b;
                break;
            }
        }
        if (!target.exists()) {
            state.SkipWithError("blank 23 not found");
            return;
        }
        target.tap();
        bench.settle();
        const std::string word = words[turn++ % words.size()];
        qb::ui::TestNode row;
        for (qb::ui::TestNode& r : bench.host.sheet().findAll(qb::ui::byRole(qb::ui::Role::button)))
            if (r.text() == word) {
                row = r;
                break;
            }
        if (!row.exists()) {
            state.SkipWithError("the picker has no row for the word");
            return;
        }
        bench.bytes = 0;
        bench.rebuilds = 0;
        state.ResumeTiming();
        timed(times, [&] {
            row.tap();
            bench.settle();
        });
        bytes += bench.bytes;
        rebuilds += bench.rebuilds;
    }
    times.report(state);
    state.counters["bytes_sent"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.counters["rebuilds"] =
        static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
}
BENCHMARK(GapFillPick)->Unit(benchmark::kMillisecond)->UseRealTime();

// A check with nothing picked: 30 mistakes recorded (or counted again) in a store of 200.
void ChoiceCheckWithMistakes(benchmark::State& state) {
    ExerciseBench bench;
    if (!bench.ready()) {
        state.SkipWithError("the model could not be made");
        return;
    }
    for (int i = 0; i < 200; ++i)
        bench.model->mistakes().record("biology", "Earlier",
                                       "Earlier question " + std::to_string(i), {"a", "b", "c"}, 1,
                                       "", "");
    json spec = {{"type", "choice"}, {"title", "Bench quiz"}, {"questions", json::array()}};
    for (int i = 0; i < 30; ++i)
        spec["questions"].push_back({{"prompt", "Question " + std::to_string(i) + "?"},
                                     {"options", {"one", "two", "three", "four"}},
                                     {"correct", i % 4}});
    bench.show(spec);
    const std::string check = bench.model->content().tr("check", bench.model->lang());
    measure(state, bench, [&] {
        bench.button(check).tap();
        bench.settle();
    });
    state.counters["mistakes"] = static_cast<double>(bench.model->mistakes().items().size());
}
BENCHMARK(ChoiceCheckWithMistakes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
