// Reading a page id back into its route, and writing a route's page id: p50, p95 and p99 per
// call.
#include "Percentiles.h"
#include "core/routes/RouteFromPage.h"
#include "core/routes/RouteSamples.h"

#include <benchmark/benchmark.h>

namespace {

// The page id of every case, with three sets of payloads.
std::vector<std::string> everyPageId() {
    const std::vector<qb::SampleValues> payloads{
        {.number = 3,
         .year = 1,
         .unit = 0,
         .bookId = "1984",
         .courseCode = "it1",
         .examSubject = std::nullopt},
        {.number = 42,
         .year = 3,
         .unit = 12,
         .bookId = "red-fox",
         .courseCode = "prog2",
         .examSubject = std::nullopt},
        {.number = 1234567,
         .year = 4,
         .unit = 7,
         .bookId = "the-long-book-id",
         .courseCode = "databases",
         .examSubject = std::nullopt},
    };
    std::vector<std::string> pages;
    for (const auto& values : payloads) {
        for (const auto& route : qb::routesOfEveryCase(values))
            pages.push_back(route.page());
    }
    return pages;
}

void readPages(benchmark::State& state, const std::vector<std::string>& pages) {
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        for (const auto& page : pages) {
            times.start();
            benchmark::DoNotOptimize(qb::routeFromPage(page));
            times.stop();
        }
    }
    times.report(state);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pages.size()));
}

void RouteFromPageEveryPageId(benchmark::State& state) {
    readPages(state, everyPageId());
}
BENCHMARK(RouteFromPageEveryPageId);

// Ids that are no page id are tried against every pattern: the slowest path.
void RouteFromPageUnknownIds(benchmark::State& state) {
    readPages(state, {"", "Welcome", "netunit", "netunit-4", "net5unit4", "de10map",
                      "course_IT_years", "course_it1_y2_q5", "search hit of some length",
                      "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"});
}
BENCHMARK(RouteFromPageUnknownIds);

void RoutePageEveryCase(benchmark::State& state) {
    const auto routes = qb::routesOfEveryCase({.number = 42,
                                               .year = 3,
                                               .unit = 12,
                                               .bookId = "red-fox",
                                               .courseCode = "prog2",
                                               .examSubject = std::nullopt});
    qb::bench::OperationTimes times;
    for (auto _ : state) {
        for (const auto& route : routes) {
            times.start();
            benchmark::DoNotOptimize(route.page());
            times.stop();
        }
    }
    times.report(state);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(routes.size()));
}
BENCHMARK(RoutePageEveryCase);

} // namespace
