// Feeds arbitrary bytes to routeFromPage. Besides the sanitizers' checks, a route that was read
// must write a page id and a stack, and that page id must read back as the same route, except
// for the one lossy form: a book whose id ends in "-quiz" or "-dej".
#include "core/routes/RouteFromPage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const auto route = qb::routeFromPage(page);
    if (!route)
        return 0;

    const auto stack = route->stack();
    if (!stack.empty() && stack.back() != *route)
        __builtin_trap();

    const auto written = route->page();
    const auto bookId = route->bookId();
    const bool lossyBook = route->kind() == qb::RouteKind::book &&
                           (bookId.ends_with("-quiz") || bookId.ends_with("-dej"));
    if (!lossyBook && qb::routeFromPage(written) != route)
        __builtin_trap();
    return 0;
}
