// Rendering cheat sheets: the largest lesson of the shipped content and a generated sheet of
// about fifty pages, each beside a bare cairo document that draws the same texts in one
// layout per page (the floor any renderer on this machine pays). And a note of one line long
// enough to fill 2,000 printed lines, split over pages, beside 2,000 separate lines of the
// same words (target: at most 1.2 times their time).
#include "Percentiles.h"
#include "core/content/Content.h"
#include "lessons/pdf/StudyPdfExporter.h"
#include "lessons/pdf/StudySheetLayout.h"
#include "lessons/slides/SlidesSheet.h"
#include "platform/CairoPdfDocument.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using qb::bench::OperationTimes;
using qb::bench::TimeUnit;

// The lesson with the most slide text among every lesson list of the shipped content.
qb::StudySheet largestShippedLesson() {
    auto content = qb::Content::load(std::string(QB_SOURCE_DIR) + "/resources/content.json");
    const qb::J* best = nullptr;
    size_t bestSize = 0;
    const auto consider = [&](const qb::JList& lessons) {
        for (const qb::J& lesson : lessons) {
            size_t size = 0;
            for (const qb::J& slide : lesson.arr("slides")) {
                size += slide.str("title").size() + slide.str("tip").size();
                for (const std::string& line : slide.strs("lines"))
                    size += line.size();
            }
            if (size > bestSize) {
                bestSize = size;
                best = &lesson;
            }
        }
    };
    for (const qb::JList* list :
         {&content->netLessons, &content->hw,   &content->net2, &content->net3, &content->net4,
          &content->hw2,        &content->hw3,  &content->hw4,  &content->on,   &content->on2,
          &content->on3,        &content->on4,  &content->lit,  &content->lit2, &content->lit3,
          &content->lit4,       &content->chem, &content->bio,  &content->fyz,  &content->fyz2,
          &content->fyz3,       &content->fyz4, &content->tg,   &content->tg2,  &content->tg3,
          &content->tg4,        &content->pg,   &content->pg2,  &content->pg3,  &content->pg4,
          &content->sw,         &content->sw2,  &content->sw3,  &content->sw4,  &content->cs,
          &content->cs2,        &content->cs3,  &content->cs4,  &content->mat0, &content->mat,
          &content->mat2,       &content->mat3, &content->mat4, &content->en,   &content->en2,
          &content->en3,        &content->en4,  &content->de,   &content->de2,  &content->de3,
          &content->de4})
        consider(*list);
    if (!best)
        return {};
    return qb::slidesSheet(content->tr(best->str("titleKey"), qb::UiLang::cs),
                           content->tr(best->str("subKey"), qb::UiLang::cs), "Technické vybavení",
                           content->tr("pdf_sheet_footer", qb::UiLang::cs), best->arr("slides"));
}

// About fifty pages: sections with a heading, a tip and a dozen bullets of a sentence each.
qb::StudySheet generatedSheet(int sections) {
    qb::StudySheet sheet{"Vygenerovaný tahák",
                         "Padesát stran",
                         "Technické vybavení",
                         "Vytvořeno v aplikaci Quillbrook",
                         {}};
    for (int s = 1; s <= sections; ++s) {
        qb::StudySheetSection section{"Kapitola " + std::to_string(s),
                                      "Téma číslo " + std::to_string(s),
                                      "Tip: zopakuj si pojmy z kapitoly " + std::to_string(s),
                                      {}};
        for (int l = 1; l <= 12; ++l)
            section.lines.push_back("Řádek " + std::to_string(l) +
                                    ": základní deska propojuje součásti počítače a nese "
                                    "patici procesoru, sloty pamětí a rozšiřujících karet.");
        sheet.sections.push_back(std::move(section));
    }
    return sheet;
}

// A sentence of a note, about half a printed line long.
std::string noteSentence(int n) {
    return "Věta " + std::to_string(n) + ": operační paměť uchovává data běžících programů. ";
}

// The printed lines of one bullet of `text`, as the sheet sets it.
std::size_t printedLines(const std::string& text) {
    qb::CairoPdfDocument document(qb::sheetLayout::pageWidth, qb::sheetLayout::pageHeight);
    const qb::PdfTextStyle bullet{{"", 11, false, false}, qb::sheetLayout::ink, 2.5};
    return document.lines("\u2022  " + text, bullet, qb::sheetLayout::textWidth - 4).size();
}

qb::StudySheet noteSheet(std::vector<std::string> lines) {
    return {"Dlouhá poznámka",
            "",
            "Technické vybavení",
            "Vytvořeno v aplikaci Quillbrook",
            {{"", "Poznámka", std::nullopt, std::move(lines)}}};
}

// One note whose single line wraps into `lines` printed lines (or the first count above).
qb::StudySheet singleBlockSheet(std::size_t lines) {
    std::string text;
    int sentences = 0;
    while (true) {
        // Grown in steps a little short of what the lines so far suggest, so that the count
        // is reached from below.
        const std::size_t now = text.empty() ? 0 : printedLines(text);
        if (now >= lines)
            break;
        const double perLine = now == 0 ? 1 : static_cast<double>(sentences) / now;
        const int step =
            std::max(1, static_cast<int>(0.95 * perLine * static_cast<double>(lines - now)));
        for (int i = 0; i < step; ++i)
            text += noteSentence(++sentences);
    }
    return noteSheet({text});
}

// `lines` bullets of the same sentences, each filled word by word to one full printed line.
qb::StudySheet separateLinesSheet(std::size_t lines) {
    std::vector<std::string> bullets;
    std::string bullet;
    for (int sentence = 1; bullets.size() < lines; ++sentence) {
        const std::string words = noteSentence(sentence);
        for (std::size_t at = 0; at < words.size() && bullets.size() < lines;) {
            const std::size_t blank = words.find(' ', at);
            const std::string word = words.substr(at, blank - at);
            at = blank == std::string::npos ? words.size() : blank + 1;
            const std::string longer = bullet.empty() ? word : bullet + " " + word;
            if (!bullet.empty() && printedLines(longer) > 1) {
                bullets.push_back(bullet);
                bullet = word;
            } else {
                bullet = longer;
            }
        }
    }
    return noteSheet(std::move(bullets));
}

std::size_t printedLines(const qb::StudySheet& sheet) {
    std::size_t lines = 0;
    for (const std::string& line : sheet.sections[0].lines)
        lines += printedLines(line);
    return lines;
}

int pagesOf(const qb::StudySheet& sheet) {
    qb::CairoPdfDocument document(qb::sheetLayout::pageWidth, qb::sheetLayout::pageHeight);
    const int pages = qb::drawStudySheet(sheet, document);
    document.finish();
    return pages;
}

void renderSheet(benchmark::State& state, const qb::StudySheet& sheet) {
    OperationTimes times(TimeUnit::milliseconds);
    size_t bytes = 0;
    for (auto _ : state) {
        times.start();
        const std::string pdf = qb::StudyPdfExporter::renderData(sheet);
        times.stop();
        bytes = pdf.size();
        if (bytes == 0)
            state.SkipWithError("nothing rendered");
    }
    times.report(state);
    state.counters["pages"] = pagesOf(sheet);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The same texts in one wrapped layout per page, without placement.
void renderBare(benchmark::State& state, const qb::StudySheet& sheet) {
    std::string all;
    for (const auto& section : sheet.sections) {
        all += section.title + "\n";
        for (const std::string& line : section.lines)
            all += "\u2022  " + line + "\n";
    }
    const int pages = pagesOf(sheet);
    const size_t perPage = all.size() / static_cast<size_t>(pages) + 1;
    const qb::PdfTextStyle style{{"", 11, false, false}, {29, 26, 23}, 2.5};
    OperationTimes times(TimeUnit::milliseconds);
    for (auto _ : state) {
        times.start();
        qb::CairoPdfDocument document(595, 842);
        for (int p = 0; p < pages; ++p) {
            document.beginPage();
            const size_t from = static_cast<size_t>(p) * perPage;
            document.drawText(from < all.size() ? all.substr(from, perPage) : std::string(), style,
                              {44, 44, 507, 742}, 0);
        }
        benchmark::DoNotOptimize(document.finish());
        times.stop();
    }
    times.report(state);
    state.counters["pages"] = pages;
}

void BM_RenderLargestShippedLesson(benchmark::State& state) {
    static const qb::StudySheet sheet = largestShippedLesson();
    renderSheet(state, sheet);
}
BENCHMARK(BM_RenderLargestShippedLesson)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareCairo_LargestShippedLesson(benchmark::State& state) {
    static const qb::StudySheet sheet = largestShippedLesson();
    renderBare(state, sheet);
}
BENCHMARK(BM_BareCairo_LargestShippedLesson)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderGeneratedFiftyPages(benchmark::State& state) {
    static const qb::StudySheet sheet = generatedSheet(78);
    renderSheet(state, sheet);
}
BENCHMARK(BM_RenderGeneratedFiftyPages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareCairo_GeneratedFiftyPages(benchmark::State& state) {
    static const qb::StudySheet sheet = generatedSheet(78);
    renderBare(state, sheet);
}
BENCHMARK(BM_BareCairo_GeneratedFiftyPages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSingleBlock_2000Lines(benchmark::State& state) {
    static const qb::StudySheet sheet = singleBlockSheet(2000);
    renderSheet(state, sheet);
    state.counters["lines"] = static_cast<double>(printedLines(sheet));
}
BENCHMARK(BM_RenderSingleBlock_2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSeparateLines_2000Lines(benchmark::State& state) {
    static const qb::StudySheet sheet = separateLinesSheet(2000);
    renderSheet(state, sheet);
    state.counters["lines"] = static_cast<double>(printedLines(sheet));
}
BENCHMARK(BM_RenderSeparateLines_2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
