// Any text either fails to parse or gives a normalised exact value.
#include "core/answers/MParse.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool reduced(qb::MFrac f) {
    return f.d > 0 && qb::mGcd(f.n, f.d) == 1;
}

bool squareFree(int64_t n) {
    for (int64_t f = 2; f * f <= n; ++f) {
        if (n % (f * f) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto term = qb::mParseTerm(text);
    if (!term) {
        return 0;
    }
    if (!term->ok || !reduced(term->a) || !reduced(term->b) || !reduced(term->p)) {
        __builtin_trap();
    }
    const bool noRoot = term->rad == 0 && term->b == qb::MFrac{0, 1};
    const bool root =
        term->rad >= 2 && term->rad <= 1'000'000 && term->b.n != 0 && squareFree(term->rad);
    if (!noRoot && !root) {
        __builtin_trap();
    }
    return 0;
}
