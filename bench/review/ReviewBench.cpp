// The mistakes review and the mock exam over a generated 10 MB content: the whole question
// bank built cold, the exam setup face rebuilt and diffed, the explanation of a wrong answer
// over every slide of a subject, and the drawing of an exam. Each is set beside a peer in
// the same run: the plain walk over the same content, an unchanged rebuild, tokenizing alone,
// a bare shuffle.
#include "BenchModel.h"
#include "ContentGenerator.h"
#include "Percentiles.h"
#include "core/content/Content.h"
#include "core/study/ExamQuestionPool.h"
#include "core/study/SmartExplain.h"
#include "core/study/StudyBank.h"
#include "model/AppModel.h"
#include "review/ExamScreen.h"
#include "ui/Navigation.h"
#include "ui/testing/TestHost.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr std::size_t kMegabyte = 1000 * 1000;

// Times one call of `operation`.
template <typename Operation>
void timed(qb::bench::OperationTimes& times, Operation&& operation) {
    const auto start = qb::bench::OperationTimes::Clock::now();
    operation();
    times.add(qb::bench::OperationTimes::Clock::now() - start);
}

struct Document {
    std::string text;
    std::unique_ptr<qb::Content> content;
};

const Document& document() {
    static const Document made = [] {
        Document d;
        d.text = qb::bench::generateContentJson(10 * kMegabyte);
        d.content = std::make_unique<qb::Content>(qb::J::parse(d.text).value_or(qb::J()));
        return d;
    }();
    return made;
}

const std::vector<qb::StudyQuestion>& bank() {
    static const auto questions =
        qb::StudyBank::questionsForSubjects(*document().content, qb::UiLang::cs, {});
    return questions;
}

void StudyBankCold(benchmark::State& state) {
    const qb::Content& content = *document().content;
    qb::bench::OperationTimes times;
    std::size_t questions = 0;
    std::size_t typed = 0;
    for (auto _ : state) {
        std::vector<qb::StudyQuestion> built;
        timed(times, [&] {
            built = qb::StudyBank::questionsForSubjects(content, qb::UiLang::cs, {});
            benchmark::DoNotOptimize(built);
        });
        // Counting and freeing are not part of building.
        state.PauseTiming();
        questions = built.size();
        typed = static_cast<std::size_t>(
            std::count_if(built.begin(), built.end(), [](const auto& q) { return !q.isChoice(); }));
        built = {};
        state.ResumeTiming();
    }
    times.report(state);
    if (typed == 0)
        state.SkipWithError("the generated content gave no typed question");
    state.counters["questions"] = static_cast<double>(questions);
    state.counters["typed"] = static_cast<double>(typed);
}
BENCHMARK(StudyBankCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: every quiz item and problem of every lesson read through the same accessors,
// nothing filtered or kept.
void ContentWalk(benchmark::State& state) {
    const qb::Content& content = *document().content;
    const std::vector<const qb::JList*> arrays = {
        &content.netLessons, &content.net2, &content.net3, &content.net4, &content.hw,
        &content.hw2,        &content.hw3,  &content.hw4,  &content.on,   &content.on2,
        &content.on3,        &content.on4,  &content.lit,  &content.lit2, &content.lit3,
        &content.lit4,       &content.chem, &content.bio,  &content.fyz,  &content.fyz2,
        &content.fyz3,       &content.fyz4, &content.mat0, &content.mat,  &content.mat2,
        &content.mat3,       &content.mat4, &content.tg,   &content.tg2,  &content.tg3,
        &content.tg4,        &content.pg,   &content.pg2,  &content.pg3,  &content.pg4,
        &content.sw,         &content.sw2,  &content.sw3,  &content.sw4,  &content.en,
        &content.en2,        &content.en3,  &content.en4,  &content.de,   &content.de2,
        &content.de3,        &content.de4,
    };
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        timed(times, [&] {
            std::size_t bytes = 0;
            for (const qb::JList* lessons : arrays)
                for (const qb::J& lesson : *lessons) {
                    for (const qb::J& item : lesson.arr("quiz"))
                        bytes += item.str("prompt").size() + item.strs("options").size();
                    for (const qb::J& item : lesson.arr("problems"))
                        bytes += item.str("prompt").size() + item.str("answer").size();
                }
            benchmark::DoNotOptimize(bytes);
        });
    }
    times.report(state);
}
BENCHMARK(ContentWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

// The setup face of the exam on screen, its question pool already built: a tap on a subject
// chip, then the rebuild and diff it causes. The peer is an update with nothing changed.
void ExamSetupRebuild(benchmark::State& state) {
    const bool tapChip = state.range(0) != 0;
    // The model over the same document, its saved state in SQLite as the program keeps it.
    qb::bench::BenchModel f(document().text, {.savedState = qb::bench::SavedState::sqlite});
    if (!f.model()) {
        state.SkipWithError("the model could not be made");
        return;
    }
    qb::ui::TestHost host;
    qb::AppModel* model = f.model();
    host.show([model] {
        return qb::ui::NavigationStack<int>(
            qb::ui::Binding<std::vector<int>>::constant({}),
            qb::ui::Node(qb::ExamScreen{model, std::nullopt}),
            [](const int&) { return qb::ui::Node(); }, [](const int&) { return std::string(); });
    });
    host.update();
    // The chip of the first subject the setup face offers: open and with questions.
    const qb::Content& content = model->content();
    const qb::ExamQuestionPool pool(content, model->lang());
    std::string chipText;
    for (const qb::J& subject : content.subjects)
        if (chipText.empty() && subject.boolean("open") && pool.hasQuestions(subject.str("icon")))
            chipText = content.tr(subject.str("key"), model->lang());
    if (chipText.empty() || !host.find(qb::ui::byText(chipText))) {
        state.SkipWithError("the setup face offers no subject");
        return;
    }
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        timed(times, [&] {
            if (tapChip)
                host.find(qb::ui::byText(chipText)).tap();
            else
                host.window().setNeedsUpdate();
            host.update();
        });
    }
    times.report(state);
    state.SetLabel(tapChip ? "tap \"" + chipText + "\"" : "unchanged");
}
BENCHMARK(ExamSetupRebuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The explanation of a wrong networking answer over every networking slide; the peer only
// tokenizes the same slides.
void ExplainOverSubject(benchmark::State& state) {
    const bool explain = state.range(0) != 0;
    // Named, not a structured binding: the timed lambda below captures both.
    const auto subject = qb::StudyBank::slidesForSubject(*document().content, "wifi");
    const auto& slides = subject.first;
    const auto& notes = subject.second;
    const auto found = std::find_if(bank().begin(), bank().end(), [](const auto& q) {
        return q.subjectKey == "wifi" && q.isChoice();
    });
    if (found == bank().end() || slides.empty()) {
        state.SkipWithError("no networking question or slide");
        return;
    }
    const qb::StudyQuestion& q = *found;
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        timed(times, [&] {
            if (explain) {
                auto e = qb::SmartExplain::explain(q.prompt, q.options[q.correct], q.expl, slides,
                                                   notes);
                benchmark::DoNotOptimize(e);
            } else {
                for (const qb::J& slide : slides) {
                    auto tokens = qb::SmartExplain::tokenize(slide.str("title"));
                    for (const std::string& line : slide.strs("lines"))
                        tokens.merge(qb::SmartExplain::tokenize(line));
                    benchmark::DoNotOptimize(tokens);
                }
            }
        });
    }
    times.report(state);
    state.counters["slides"] = static_cast<double>(slides.size());
    state.SetLabel(explain ? "explain" : "tokenize only");
}
BENCHMARK(ExplainOverSubject)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 30 questions drawn from a pool of 5,000; the peer shuffles the same pool.
void SampleExam(benchmark::State& state) {
    const bool sample = state.range(0) != 0;
    if (bank().size() < 5000) {
        state.SkipWithError("the generated content gave fewer than 5,000 questions");
        return;
    }
    std::vector<const qb::StudyQuestion*> pool;
    for (std::size_t i = 0; i < 5000; ++i)
        pool.push_back(&bank()[i * bank().size() / 5000]);
    std::mt19937 random(7);
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        timed(times, [&] {
            if (sample) {
                auto exam = qb::StudyBank::sampleExam(
                    std::span<const qb::StudyQuestion* const>(pool), 30, random);
                benchmark::DoNotOptimize(exam);
            } else {
                std::shuffle(pool.begin(), pool.end(), random);
                benchmark::DoNotOptimize(pool);
            }
        });
    }
    times.report(state);
    state.SetLabel(sample ? "sampleExam" : "shuffle only");
}
BENCHMARK(SampleExam)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
