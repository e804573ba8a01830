#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qb::test {

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t dataBytes = 0;

    double seconds() const;
};

// The format of a RIFF WAVE file of PCM samples, or nothing when the bytes are not one.
std::optional<WavFormat> readWavFormat(std::string_view file);

} // namespace qb::test
