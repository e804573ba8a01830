// Loads one content file in a fresh process and prints how long it took in microseconds: the
// program's start-up case, where every page of the parsed document is touched for the first
// time. Run by the ContentLoadFreshProcess benchmark.
#include "core/content/Content.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    auto start = std::chrono::steady_clock::now();
    auto content = qb::Content::load(argv[1]);
    auto took = std::chrono::steady_clock::now() - start;
    if (content->hw.empty())
        return 1;
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    return 0;
}
