#include "support/WavFormat.h"

#include <cstdint>

namespace qb::test {

namespace {

std::uint32_t get(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

} // namespace

double WavFormat::seconds() const {
    auto const bytesPerSecond =
        static_cast<double>(sampleRate) * channels * (static_cast<double>(bitsPerSample) / 8);
    return bytesPerSecond > 0 ? static_cast<double>(dataBytes) / bytesPerSecond : 0;
}

std::optional<WavFormat> readWavFormat(std::string_view file) {
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE")
        return std::nullopt;
    WavFormat format;
    bool sawFormat = false;
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        std::string_view const id = file.substr(at, 4);
        std::size_t const size = get(file, at + 4, 4);
        std::size_t const body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= file.size()) {
            if (get(file, body, 2) != 1)
                return std::nullopt;
            format.channels = static_cast<int>(get(file, body + 2, 2));
            format.sampleRate = static_cast<int>(get(file, body + 4, 4));
            format.bitsPerSample = static_cast<int>(get(file, body + 14, 2));
            sawFormat = true;
        } else if (id == "data") {
            if (!sawFormat || size > file.size() - body)
                return std::nullopt;
            format.dataBytes = size;
            return format;
        }
        if (size > file.size() - body)
            return std::nullopt;
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace qb::test
