// The first line is a drawing spec; the remaining bytes are placed points, two bytes each
// (signed, so points off the grid are tried too).
#include "core/answers/GridDrawing.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t cut = all.find('\n');
    const std::string_view spec = all.substr(0, cut);
    std::vector<qb::GridPoint> placed;
    if (cut != std::string_view::npos) {
        for (size_t i = cut + 1; i + 1 < size; i += 2) {
            placed.push_back({static_cast<int8_t>(data[i]), static_cast<int8_t>(data[i + 1])});
        }
    }

    const int need = qb::mathDrawNeed(spec);
    (void)qb::mathDrawGiven(spec);
    (void)qb::mParseXY(spec);
    if (qb::mathDrawOk(spec, placed)) {
        // A right drawing has exactly the needed points, all on the grid.
        if (need < 0 || placed.size() != static_cast<size_t>(need)) {
            __builtin_trap();
        }
        for (const qb::GridPoint& p : placed) {
            if (p.x < 0 || p.x > 10 || p.y < 0 || p.y > 8) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
